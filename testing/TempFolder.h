#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// A fresh folder per test, removed afterwards, with small helpers to lay out
// fixtures byte for byte.
class TempFolder
{
public:
    TempFolder();

    QString path() const { return m_dir.path(); }
    // Absolute path of a name inside the folder ('/' separated).
    QString file(const QString &relative) const;
    // Writes raw bytes, creating parent folders; fails the test on error.
    QString write(const QString &relative, const QByteArray &bytes) const;
    QByteArray read(const QString &relative) const;
    QString makeDir(const QString &relative) const;

private:
    QTemporaryDir m_dir;
};
