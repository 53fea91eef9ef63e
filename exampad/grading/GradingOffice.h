#pragma once

#include "exampad/grading/GradingContract.h"
#include "platform/office/OfficeDocument.h"

#include <QStringView>

// The office every document grader and the Word table reader open their
// work copies in: one private office for the whole program, whatever the
// document kind, started on first use.
namespace exampad::grading {

platform::office::OfficeApp &officeApp();
// Another office for tests; nullptr gives the program's own back.
void setOfficeApp(platform::office::OfficeApp *app);

// The context's office, else officeApp().
platform::office::OfficeApp &officeOf(const GradingContext &context);

// A window that will grade a question of this kind opens: the office starts
// in the background, warmed up for that kind's documents first, so that the
// first grading finds it running. Returns at once.
void startOfficeFor(QStringView kind);

} // namespace exampad::grading
