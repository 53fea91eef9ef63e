/*
 * Records each URL and each detached start in public lists instead of acting, and answers both
 * calls with one settable result; ScopedLauncher swaps a launcher in for its lifetime.
 */
#include "testing/RecordingLauncher.h"

bool RecordingLauncher::openUrl(const QUrl &url)
{
    opened.append(url);
    return m_result;
}

bool RecordingLauncher::startDetached(const QString &program, const QStringList &arguments,
                                      const QString &workingFolder)
{
    started.append({program, arguments, workingFolder});
    return m_result;
}

ScopedLauncher::ScopedLauncher(platform::shell::Launcher &launcher)
    : m_previous(&platform::shell::launcher())
{
    platform::shell::install(&launcher);
}

ScopedLauncher::~ScopedLauncher()
{
    // Puts back the launcher that was current when this object was made.
    platform::shell::install(m_previous);
}
