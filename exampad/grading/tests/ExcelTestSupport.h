#pragma once

#include "GradingTestSupport.h"
#include "exampad/grading/GradingOffice.h"
#include "exampad/grading/GradingProgress.h"
#include "exampad/shared/GlobalState.h"
#include "testing/TempFolder.h"
#include "testing/TestText.h"

namespace grading_fixtures {

// A question row of kind "E" in row 22 with its program, data and answer
// folders in `tmp`; the given file copies the student's `workbook` from the
// office folder, so the grader looks for it in the answer folder.
inline void setUpExcelQuestion(const TempFolder &tmp, const QString &workbook)
{
    using namespace exampad;
    resetGlobalState();
    SepChar = u("◎");
    ProgramFolder = tmp.makeDir(u("program"));
    DataPath = tmp.makeDir(u("data")) + u("/");
    KsPath = tmp.makeDir(u("Answer"));
    ShiTi(22, Kind) = u("E");
    ShiTi(22, Points) = u("K");
    ShiTi(22, Given) = tmp.write(u("data/330104.rar"), gbkLines({u("CF@") + workbook + u("#office\\3301.ods")}));
    ShiTi(22, Answer) = tmp.file(u("data/330103.rar"));
    ShiTi(22, Folder) = KsPath;
}

inline void writeExcelPoints(const TempFolder &tmp, const QStringList &lines)
{
    tmp.write(u("data/330103.rar"), gbkLines(lines));
}

inline void tearDownExcelQuestion()
{
    exampad::grading::setOfficeApp(nullptr);
    exampad::setGradingProgressSink({});
    exampad::resetGlobalState();
}

} // namespace grading_fixtures
