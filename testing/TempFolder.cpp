/*
 * Wraps a QTemporaryDir that is removed with the object, checking file work with gtest
 * expectations that fail the test but let it run on.
 */
#include "testing/TempFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

TempFolder::TempFolder()
{
    EXPECT_TRUE(m_dir.isValid());
}

QString TempFolder::file(const QString &relative) const
{
    return m_dir.path() + QLatin1Char('/') + relative;
}

QString TempFolder::write(const QString &relative, const QByteArray &bytes) const
{
    const QString target = file(relative);
    QDir().mkpath(QFileInfo(target).absolutePath());
    QFile f(target);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << target.toStdString();
    // A short write fails the test; the path is returned either way.
    EXPECT_EQ(f.write(bytes), bytes.size());
    return target;
}

QByteArray TempFolder::read(const QString &relative) const
{
    QFile f(file(relative));
    // A missing file reads as no bytes, the same as an empty file.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

QString TempFolder::makeDir(const QString &relative) const
{
    const QString target = file(relative);
    EXPECT_TRUE(QDir().mkpath(target)) << target.toStdString();
    return target;
}
