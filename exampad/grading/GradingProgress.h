#pragma once

#include <QString>

#include <functional>

// The graders' progress text ("正在评Word第3个得分点") goes to whoever shows
// it; the exam window installs itself as the sink. Without a sink the text
// goes nowhere, so grading never needs a window.
namespace exampad {

using GradingProgressSink = std::function<void(const QString &)>;

void reportGradingProgress(const QString &text);

// An empty function removes the sink.
void setGradingProgressSink(GradingProgressSink sink);

} // namespace exampad
