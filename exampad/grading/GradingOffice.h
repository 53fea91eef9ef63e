#pragma once

#include "exampad/grading/GradingContract.h"
#include "platform/office/OfficeDocument.h"

// The office every document grader and the Word table reader open their
// work copies in: one private office for the whole program, whatever the
// document kind, started on first use.
namespace exampad::grading {

platform::office::OfficeApp &officeApp();
// Another office for tests; nullptr gives the program's own back.
void setOfficeApp(platform::office::OfficeApp *app);

// The context's office, else officeApp().
platform::office::OfficeApp &officeOf(const GradingContext &context);

} // namespace exampad::grading
