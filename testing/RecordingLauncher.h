#pragma once

#include "platform/shell/Shell.h"

#include <QList>

// Records what would have been opened or started and opens nothing.
class RecordingLauncher : public platform::shell::Launcher
{
public:
    struct Start
    {
        QString program;
        QStringList arguments;
        QString workingFolder;
        friend bool operator==(const Start &, const Start &) = default;
    };

    bool openUrl(const QUrl &url) override;
    bool startDetached(const QString &program, const QStringList &arguments, const QString &workingFolder) override;

    // What both calls report back; true unless changed.
    void setResult(bool result) { m_result = result; }

    QList<QUrl> opened;
    QList<Start> started;

private:
    bool m_result = true;
};

// Installs a launcher for the lifetime of the object, then puts back the one
// that was in use before.
class ScopedLauncher
{
public:
    explicit ScopedLauncher(platform::shell::Launcher &launcher);
    ~ScopedLauncher();
    ScopedLauncher(const ScopedLauncher &) = delete;
    ScopedLauncher &operator=(const ScopedLauncher &) = delete;

private:
    platform::shell::Launcher *m_previous;
};
