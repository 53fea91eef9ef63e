#pragma once

#include "exampad/shared/GlobalState.h"
#include "exampad/shared/Windows.h"
#include "platform/text/TextFile.h"
#include "testing/TempFolder.h"
#include "testing/TestText.h"

#include <QApplication>
#include <QFile>
#include <QWidget>
#include <gtest/gtest.h>

// An installed edition 12 in a temporary program folder, with HOME moved
// aside so the windows' settings never reach the real one. Closes every
// window and forgets every opener afterwards.
class InstalledProgram : public ::testing::Test
{
protected:
    void SetUp() override
    {
        exampad::resetGlobalState();
        m_savedHome = qgetenv("HOME");
        qputenv("HOME", QFile::encodeName(m_home.path()));
        exampad::ProgramFolder = m_program.path();
        exampad::DataPath = m_program.file(u("exdata/"));
        exampad::EditionNo = 12;
        m_program.makeDir(u("ksdata"));
        m_program.makeDir(u("exdata"));
        data("288899.rar", {u("12")});
    }

    void TearDown() override
    {
        using exampad::windows::Window;
        for (const Window window : {Window::Home, Window::Exam, Window::Select, Window::Type, Window::Oper})
            exampad::windows::setOpener(window, nullptr);
        for (QWidget *widget : QApplication::topLevelWidgets())
            delete widget;
        qputenv("HOME", m_savedHome);
        exampad::resetGlobalState();
    }

    void data(const char *name, const QStringList &lines)
    {
        ASSERT_TRUE(platform::text::writeLines(exampad::DataPath + u(name), lines).ok);
    }

    TempFolder m_program;
    TempFolder m_home;
    QByteArray m_savedHome;
};
