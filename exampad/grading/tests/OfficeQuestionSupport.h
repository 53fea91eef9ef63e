#pragma once

#include "GradingTestSupport.h"
#include "exampad/grading/GradingOffice.h"
#include "exampad/grading/GradingProgress.h"
#include "exampad/shared/GlobalState.h"
#include "testing/TempFolder.h"
#include "testing/TestText.h"

namespace grading_fixtures {

// Where an Office question of one kind stands in the tests.
struct OfficeQuestion
{
    int row;              // of ShiTi
    const char *kind;     // "W", "E"
    const char *number;   // its files: "<number>03.rar" scoring points, "<number>04.rar" script
    const char *workName; // the work document the script copies: "3201.odt"
};

// A question row with its program, data and answer folders in `tmp`; the
// script copies the student's `document` from the office folder, so the
// grader looks for it in the answer folder.
inline void setUpOfficeQuestion(const TempFolder &tmp, const OfficeQuestion &q, const QString &document)
{
    using namespace exampad;
    resetGlobalState();
    SepChar = u("◎");
    ProgramFolder = tmp.makeDir(u("program"));
    DataPath = tmp.makeDir(u("data")) + u("/");
    KsPath = tmp.makeDir(u("Answer"));
    const QString number = u(q.number);
    ShiTi(q.row, Kind) = u(q.kind);
    ShiTi(q.row, Points) = u("K");
    ShiTi(q.row, Given) =
        tmp.write(u("data/") + number + u("04.rar"), gbkLines({u("CF@") + document + u("#office\\") + u(q.workName)}));
    ShiTi(q.row, Answer) = tmp.file(u("data/") + number + u("03.rar"));
    ShiTi(q.row, Folder) = KsPath;
}

inline void writeOfficePoints(const TempFolder &tmp, const OfficeQuestion &q, const QStringList &lines)
{
    tmp.write(u("data/") + u(q.number) + u("03.rar"), gbkLines(lines));
}

inline void tearDownOfficeQuestion()
{
    exampad::grading::setOfficeApp(nullptr);
    exampad::setGradingProgressSink({});
    exampad::resetGlobalState();
}

} // namespace grading_fixtures
