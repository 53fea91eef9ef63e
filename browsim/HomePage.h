#pragma once

#include "browsim/ExamState.h"

#include <QString>
#include <QUrl>

namespace platform::registry {
class RegStore;
}

// Home opens the start page the system's browser settings name, the same
// setting the browser grader reads; without one it stays in the pages folder.
namespace browsim {

inline constexpr const char *BrowserSettingsKey = "Software\\WebBrowser\\Main";
inline constexpr const char *StartPageValue = "Start Page";

// The setting's text; empty when it is missing or not text.
QString readStartPageSetting(const platform::registry::RegStore &store);

// An address ("http://...", "about:blank") or a local path from the setting,
// else "blank.htm" of the pages folder.
QUrl homePageUrl(const QString &startPageSetting, const ExamState &state);

} // namespace browsim
