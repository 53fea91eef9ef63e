/*
 * Tests the filter helpers on a sample four-type filter. It also runs the real SystemFileDialogs
 * through its modal exec. Before ask() is called, whenDialogShows arms a timer that polls for the
 * active modal QFileDialog. The timer reads the dialog's state and then accepts or rejects it,
 * which ends exec and lets ask() return.
 */
#include "platform/dialogs/FileDialogs.h"
#include "testing/TempFolder.h"
#include "testing/TestText.h"

#include <QApplication>
#include <QFileDialog>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

using namespace platform::dialogs;

namespace {
// A filter with a type of two patterns, one whose description repeats a
// pattern, and a description with a blank.
QString saveFilter()
{
    // This gives four types. Only the third description has a blank before its bracket, and the
    // filterIndexOf case on that type depends on it.
    return u("网页，全部(*.htm;*.html)|*.htm|Web档案，单一文件(*.mht)|*.mht|网页，仅 HTML (*.htm;*.html)|*.htm|"
             "文本文件(*.txt)|*.txt");
}
} // namespace

TEST(NameFilters, PairDescriptionsWithPatterns)
{
    EXPECT_EQ(nameFilters(saveFilter()),
              (QStringList{u("网页，全部(*.htm;*.html) (*.htm)"), u("Web档案，单一文件(*.mht) (*.mht)"),
                           u("网页，仅 HTML (*.htm;*.html) (*.htm)"), u("文本文件(*.txt) (*.txt)")}));
    EXPECT_EQ(nameFilters(u("图片|*.png;*.gif|odd")), QStringList{u("图片 (*.png *.gif)")});
    EXPECT_TRUE(nameFilters(QString()).isEmpty());
}

TEST(NameFilters, TheTypePickedIsFoundByNameOrDescription)
{
    EXPECT_EQ(filterIndexOf(saveFilter(), u("网页，全部(*.htm;*.html) (*.htm)")), 1);
    // The description alone matches type 3 here, not type 1, so the match compares the whole
    // description and not a shared prefix.
    EXPECT_EQ(filterIndexOf(saveFilter(), u("网页，仅 HTML (*.htm;*.html)")), 3);
    EXPECT_EQ(filterIndexOf(saveFilter(), u("文本文件(*.txt)")), 4);
    EXPECT_EQ(filterIndexOf(saveFilter(), u("其他")), 0);
}

namespace {
// Acts on the file dialog once it is up, the way a student would.
void whenDialogShows(std::function<void(QFileDialog *)> act)
{
    // The timer lives on the heap and is deleted after it fires. It ticks inside the dialog's own
    // event loop while exec blocks.
    auto *poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, act] {
        // Before exec shows the dialog, the active modal widget is null or not a file dialog, so
        // polling simply goes on.
        if (auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget())) {
            poll->stop();
            poll->deleteLater();
            act(dialog);
        }
    });
    poll->start();
}
} // namespace

TEST(SystemFileDialogs, ReturnsThePathAndTheTypePicked)
{
    TempFolder dir;
    SystemFileDialogs dialogs;
    QString acceptLabel;
    QString typeLabel;
    bool confirmsOverwrite = true;
    whenDialogShows([&](QFileDialog *dialog) {
        acceptLabel = dialog->labelText(QFileDialog::Accept);
        typeLabel = dialog->labelText(QFileDialog::FileType);
        confirmsOverwrite = !dialog->testOption(QFileDialog::DontConfirmOverwrite);
        EXPECT_EQ(dialog->directory().absolutePath(), dir.path());
        EXPECT_EQ(filterIndexOf(saveFilter(), dialog->selectedNameFilter()), 1);
        // at(3) is the fourth type, so ask() is expected to report filterIndex 4.
        dialog->selectNameFilter(nameFilters(saveFilter()).at(3));
        dialog->selectFile(u("简介"));
        QMetaObject::invokeMethod(dialog, "accept");
    });
    const FileChoice choice = dialogs.ask({DialogKind::Save, u("另存为"), saveFilter(), 1, dir.path(), {}}, nullptr);
    EXPECT_EQ(choice.path, dir.file(u("简介")));
    EXPECT_EQ(choice.filterIndex, 4);
    EXPECT_EQ(acceptLabel, u("保存(&S)"));
    EXPECT_EQ(typeLabel, u("保存类型:"));
    EXPECT_FALSE(confirmsOverwrite);
}

TEST(SystemFileDialogs, OpensInTheFolderOfTheLastNameAndCancels)
{
    TempFolder dir;
    dir.makeDir(u("answer"));
    SystemFileDialogs dialogs;
    QString directory;
    whenDialogShows([&](QFileDialog *dialog) {
        directory = dialog->directory().absolutePath();
        QMetaObject::invokeMethod(dialog, "reject");
    });
    // The answer folder exists but news.htm does not. The dialog still opens in the folder of the
    // full path instead of dir.path().
    const FileChoice choice = dialogs.ask(
        {DialogKind::Open, u("打开"), saveFilter(), 1, dir.path(), dir.file(u("answer/news.htm"))}, nullptr);
    EXPECT_TRUE(choice.cancelled());
    EXPECT_EQ(directory, dir.file(u("answer")));
}
