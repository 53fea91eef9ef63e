#pragma once

#include "exampad/grading/GradingContract.h"
#include "exampad/grading/WordChecks.h"

#include <QString>

namespace platform::office {
class OfficeApp;
}

// The Word grader's new-file points (selector "NF"): a document the question
// asked the student to make in the answer folder, one of whose paragraphs
// must hold a text.
namespace exampad::grading {

struct NewFilePlace
{
    QString answerFolder;  // as the data writes it
    QString programFolder; // its copy "mvwonew.rar" is made here
    platform::office::OfficeApp *office = nullptr;
};

// `Expected` names the file below the answer folder, `CheckCode` the
// paragraph and `ExtraText` what "=" & its text & "=" must contain ("=" at
// either end anchors it). The student's file is never opened, only a copy.
PointResult checkNewFile(const WordPoint &point, const NewFilePlace &place);

} // namespace exampad::grading
