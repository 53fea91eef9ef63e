#pragma once

#include "testing/TempFolder.h"

#include <QProcess>
#include <QString>

// A copy of sleep running under a name nothing else on the machine has, for
// tests that end processes by name; ended, if still running, afterwards.
class UniqueProcess
{
public:
    // `prefix` starts the name; six random characters follow.
    explicit UniqueProcess(const QString &prefix);
    ~UniqueProcess();

    // False when the copy could not be made or started.
    bool start();
    const QString &name() const { return m_name; }
    // The copy's path, for a second process of the same name.
    QString program() const { return m_folder.file(m_name); }
    QProcess &process() { return m_child; }
    // Running and not a zombie, as /proc tells.
    bool runsStill() const;

private:
    TempFolder m_folder;
    QString m_name;
    QProcess m_child;
};
