#pragma once

#include <QString>

// Loading one question of the running set into its row of the question
// table, from the banks and question files of the data folder.
namespace exampad {

// "3", the kind's position in "XWEPFNHLO" (0 when not there) and the last
// two digits of the number: a bank keeps at most 99 questions per kind, as
// question 100 would share the stem of question 0.
QString questionStem(const QString &kind, int number);

struct QuestionLoadResult
{
    bool ok = false;
    QString error;
};

// Fills row nBtNo of ShiTi with question nTmNo of kind cTmClass. The row is
// cleared first, so a question missing from its bank leaves an empty Text
// rather than an earlier set's question. An operation question's file is
// split into the "03" (scoring points), "04" (script), "05" (text) and "06"
// (hint) files beside it in the data folder. Reads DataPath, KsPath and
// SepChar.
QuestionLoadResult InitShiTi(qint16 nBtNo, qint16 nBLNo, const QString &cTmClass, qint16 nTmNo, const QString &nFenZhi,
                             const QString &KsDIR);

} // namespace exampad
