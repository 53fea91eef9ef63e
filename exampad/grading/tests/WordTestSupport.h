#pragma once

#include "GradingTestSupport.h"
#include "exampad/grading/GradingOffice.h"
#include "exampad/grading/GradingProgress.h"
#include "exampad/grading/PingWord.h"
#include "exampad/shared/GlobalState.h"
#include "testing/TempFolder.h"
#include "testing/TestText.h"

namespace grading_fixtures {

// A question row of kind "W" in row 21 with its program, data and answer
// folders in `tmp`; the given file copies the student's `document` from the
// office folder, so the grader looks for it in the answer folder.
inline void setUpWordQuestion(const TempFolder &tmp, const QString &document)
{
    using namespace exampad;
    resetGlobalState();
    SepChar = u("◎");
    ProgramFolder = tmp.makeDir(u("program"));
    DataPath = tmp.makeDir(u("data")) + u("/");
    KsPath = tmp.makeDir(u("Answer"));
    ShiTi(21, Kind) = u("W");
    ShiTi(21, Points) = u("K");
    ShiTi(21, Given) = tmp.write(u("data/320104.rar"), gbkLines({u("CF@") + document + u("#office\\3201.odt")}));
    ShiTi(21, Answer) = tmp.file(u("data/320103.rar"));
    ShiTi(21, Folder) = KsPath;
}

inline void writeWordPoints(const TempFolder &tmp, const QStringList &lines)
{
    tmp.write(u("data/320103.rar"), gbkLines(lines));
}

inline void tearDownWordQuestion()
{
    exampad::grading::setOfficeApp(nullptr);
    exampad::setGradingProgressSink({});
    exampad::resetGlobalState();
}

} // namespace grading_fixtures
