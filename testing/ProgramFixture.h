#pragma once

#include "testing/TempFolder.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <optional>

// A fresh program for every test. Before it: the program-wide state reset
// and given its defaults (applyProgramDefaults), ProgramFolder a temporary
// folder with its data folder "exdata/" (DataPath; the state folder
// "ksdata" is left to the test), KsPath "Answer" in a folder of its own (not made), HOME and
// the registry store moved into temporary folders, so nothing reaches the
// user's own. After it: no window may be left open (one left fails the
// test), every window opener forgotten, HOME and the registry store back,
// the state reset again.
class ProgramFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Replaces a data-folder file with the lines in code page 936, each
    // ended by CR LF.
    void writeData(const char *name, const QStringList &lines) const;
    // The same for one line given in UTF-8.
    void writeData(const char *name, const char *utf8Line) const;

    TempFolder m_program;
    TempFolder m_answers;
    TempFolder m_home;
    TempFolder m_config;

private:
    std::optional<QByteArray> m_savedHome;
};
