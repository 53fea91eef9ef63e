/*
 * Opens Qt's own, non-native file dialog on a temporary folder holding note.txt and a subfolder
 * named "folder", and reads the column headers and the folder's type from its tree view, before
 * and after installQtChinese. Each test stores what it installed in m_installed so that TearDown
 * uninstalls it even when the test fails. Further tests check uninstalling, a missing catalogue,
 * and a folder with no catalogues in it.
 */
#include "platform/translations/QtTranslations.h"
#include "testing/TempFolder.h"
#include "testing/TestText.h"

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QFileDialog>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>

namespace pt = platform::translations;

namespace {

// Qt's own file dialog, as the programs open it, showing `folder` with
// `file` in it: its column headers once the file is listed.
struct DialogTexts
{
    QStringList headers;
    QString file;
    QString folderType;
};

DialogTexts fileDialogTexts(const QString &folder, const QString &file)
{
    // The Qt widget dialog is forced so that its tree view can be found by object name below.
    QFileDialog dialog(nullptr, QString(), folder);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setViewMode(QFileDialog::Detail);
    dialog.show();
    auto *view = dialog.findChild<QTreeView *>(QStringLiteral("treeView"));
    EXPECT_NE(view, nullptr);
    // A missing view has already failed the test; the empty texts then fail its comparisons too.
    if (view == nullptr)
        return {};
    QAbstractItemModel *model = view->model();
    DialogTexts texts;
    // The folder is read on a thread of the dialog's own.
    const auto listed = [&] {
        for (int row = 0; row < model->rowCount(view->rootIndex()); ++row) {
            const QString name = model->index(row, 0, view->rootIndex()).data().toString();
            if (name == file)
                texts.file = file;
            if (name == u("folder"))
                texts.folderType = model->index(row, 2, view->rootIndex()).data().toString();
        }
        return !texts.file.isEmpty() && !texts.folderType.isEmpty();
    };
    // qWaitFor keeps processing events until the check holds or 5000 ms pass.
    EXPECT_TRUE(QTest::qWaitFor(listed, 5000)) << "the dialog never listed " << file.toStdString();
    for (int column = 0; column < model->columnCount(); ++column)
        texts.headers.append(model->headerData(column, Qt::Horizontal).toString());
    return texts;
}

class QtChinese : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_folder.write(u("note.txt"), "a note");
        m_folder.makeDir(u("folder"));
        // The default folder of installQtChinese; an empty path stops the test here.
        ASSERT_TRUE(pt::qtTranslationsFolder().size() > 0);
    }
    void TearDown() override { pt::uninstall(m_installed); }

    TempFolder m_folder;
    pt::Installed m_installed;
};

} // namespace

TEST_F(QtChinese, TheFileDialogSpeaksChineseOnceInstalled)
{
    const DialogTexts before = fileDialogTexts(m_folder.path(), u("note.txt"));
    EXPECT_EQ(before.headers, (QStringList{u("Name"), u("Size"), u("Type"), u("Date Modified")}));
    EXPECT_EQ(before.folderType, u("Folder"));

    m_installed = pt::installQtChinese();
    ASSERT_TRUE(m_installed.ok()) << m_installed.error.toStdString();

    const DialogTexts after = fileDialogTexts(m_folder.path(), u("note.txt"));
    EXPECT_EQ(after.file, u("note.txt"));
    EXPECT_EQ(after.headers, (QStringList{u("名称"), u("体积"), u("类型"), u("修改日期")}));
    // What Qt's own catalogue lacks: the type of a folder.
    EXPECT_EQ(after.folderType, u("文件夹"));
    // Cancel is not in the gap table, so this proves the qtbase catalogue itself is installed.
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), u("取消"));
}

TEST_F(QtChinese, UninstallingGivesTheEnglishBack)
{
    m_installed = pt::installQtChinese();
    ASSERT_TRUE(m_installed.ok()) << m_installed.error.toStdString();
    pt::uninstall(m_installed);
    // Cleared because uninstall has already deleted these translators; TearDown then has nothing
    // left to remove.
    m_installed = {};
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), u("Cancel"));
    EXPECT_EQ(QCoreApplication::translate("QAbstractFileIconProvider", "Folder"), u("Folder"));
}

TEST_F(QtChinese, AMissingCatalogueIsNamedAndTheOthersStillLoad)
{
    m_installed = pt::installQtChinese({u("qtbase"), u("qtnosuchpart")});
    EXPECT_FALSE(m_installed.ok());
    // The missing file is named, while qtbase is still installed and translating.
    EXPECT_NE(m_installed.error.indexOf(u("qtnosuchpart_zh_CN.qm")), -1) << m_installed.error.toStdString();
    EXPECT_FALSE(m_installed.translators.isEmpty());
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), u("取消"));
}

TEST_F(QtChinese, AFolderWithoutTheCataloguesInstallsNothing)
{
    // The temporary folder holds no catalogue files, so nothing is installed, not even the gap
    // translator, and Cancel stays English.
    m_installed = pt::installQtChinese({u("qtbase")}, m_folder.path());
    EXPECT_FALSE(m_installed.ok());
    EXPECT_TRUE(m_installed.translators.isEmpty());
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), u("Cancel"));
}
