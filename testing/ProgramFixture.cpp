#include "testing/ProgramFixture.h"

#include "exampad/shared/GlobalState.h"
#include "exampad/shared/ProgramDefaults.h"
#include "exampad/shared/Windows.h"
#include "platform/registry/RegStore.h"
#include "platform/text/TextFile.h"

#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QWidget>

namespace {
// A test closes every window it opened: a window left behind is a window a
// student would be left with, so it fails the test. It is deleted after
// that, so the next test still starts clean.
void expectNoWindowLeft()
{
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Deleting one window can delete others it owns: hold them loosely.
    QList<QPointer<QWidget>> windows;
    QStringList names;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        // Menus and dialogs go with the window that owns them.
        if (widget->parentWidget())
            continue;
        windows.append(widget);
        names.append(QString::fromLatin1(widget->metaObject()->className()) + QLatin1Char(' ') + widget->objectName());
    }
    EXPECT_TRUE(names.isEmpty()) << "windows left behind: " << names.join(QStringLiteral(", ")).toStdString();
    for (const QPointer<QWidget> &window : std::as_const(windows))
        delete window.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void forgetEveryOpener()
{
    exampad::windows::forgetOpeners();
}
} // namespace

void ProgramFixture::SetUp()
{
    if (qEnvironmentVariableIsSet("HOME"))
        m_savedHome = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(m_home.path()));
    platform::registry::setDefaultStoreFile(m_config.file(QStringLiteral("registry.json")));

    exampad::resetGlobalState();
    m_program.makeDir(QStringLiteral("exdata"));
    exampad::ProgramFolder = m_program.path();
    exampad::DataPath = m_program.file(QStringLiteral("exdata/"));
    exampad::KsPath = m_answers.file(QStringLiteral("Answer"));
    exampad::applyProgramDefaults();
}

void ProgramFixture::TearDown()
{
    expectNoWindowLeft();
    forgetEveryOpener();
    exampad::resetGlobalState();
    platform::registry::setDefaultStoreFile({});
    if (m_savedHome)
        qputenv("HOME", *m_savedHome);
    else
        qunsetenv("HOME");
}

void ProgramFixture::writeData(const char *name, const QStringList &lines) const
{
    const platform::text::WriteResult written =
        platform::text::writeLines(exampad::DataPath + QString::fromUtf8(name), lines);
    EXPECT_TRUE(written.ok) << name << ": " << written.error.toStdString();
}

void ProgramFixture::writeData(const char *name, const char *utf8Line) const
{
    writeData(name, QStringList{QString::fromUtf8(utf8Line)});
}
