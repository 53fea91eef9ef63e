#include "exampad/grading/GradingOffice.h"

#include "platform/office/OfficeSession.h"

#include <memory>

namespace exampad::grading {

namespace {
platform::office::OfficeApp *installedApp = nullptr;
}

platform::office::OfficeApp &officeApp()
{
    if (installedApp != nullptr)
        return *installedApp;
    // Made on the first grading and kept to the end: starting the office
    // costs far more than a grading.
    static const std::unique_ptr<platform::office::OfficeSession> session =
        std::make_unique<platform::office::OfficeSession>();
    return *session;
}

void setOfficeApp(platform::office::OfficeApp *app)
{
    installedApp = app;
}

platform::office::OfficeApp &officeOf(const GradingContext &context)
{
    return context.office != nullptr ? *context.office : officeApp();
}

} // namespace exampad::grading
