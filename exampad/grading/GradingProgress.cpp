#include "exampad/grading/GradingProgress.h"

namespace exampad {

namespace {
GradingProgressSink &currentSink()
{
    static GradingProgressSink sink;
    return sink;
}
} // namespace

void reportGradingProgress(const QString &text)
{
    if (const GradingProgressSink &sink = currentSink())
        sink(text);
}

void setGradingProgressSink(GradingProgressSink sink)
{
    currentSink() = std::move(sink);
}

} // namespace exampad
