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
void closeEveryWindow()
{
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    // Deleting one window can delete others it owns: hold them loosely.
    QList<QPointer<QWidget>> windows;
    for (QWidget *widget : QApplication::topLevelWidgets())
        windows.append(widget);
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
    closeEveryWindow();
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
