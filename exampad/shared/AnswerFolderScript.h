#pragma once

#include <QString>
#include <QStringList>

// The folder-preparation script of an operation question: "MD", "CF" and
// "MF" lines that lay out the student's answer folder, and the exam-state
// file "ietest.rar" that tells browsim where a browser question's pages lie.
namespace exampad {

// One script line cut into its fields, as the question files write them:
// two command letters, the folder field up to the first "@", the name up to
// the first "#" after it, the text after that ("|" still in it).
struct ScriptLine
{
    QString command;
    QString folder;
    QString name;
    QString text;
};

// `line` is already trimmed.
ScriptLine parseScriptLine(const QString &line);

struct PrepareReport
{
    // False when no line of the script could be read.
    bool scriptRead = false;
    int linesRun = 0;
    // One message per line that did nothing: refused, failed or unknown.
    QStringList skipped;
    bool examStateWritten = false;
};

// Runs the script `ScriptFile` against the answer folder `TargetFolder`
// (an absolute path without a trailing separator). Reads DataPath, KsPath,
// ProgramFolder, CurTi and the Kind cell of row CurTi of ShiTi. Every target
// stays inside its base folder; a line that would leave it is skipped like
// one that fails, and the next line runs.
PrepareReport PrepareAnswerFolder(const QString &ScriptFile, const QString &TargetFolder);

} // namespace exampad
