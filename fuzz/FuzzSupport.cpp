/*
 * Implements the helpers every fuzz target shares. They are a process-wide scratch folder made on
 * first use, path building, writing and removal beneath it, a message handler that passes only
 * fatal Qt messages, and a failure report that aborts. scratchFile and writeScratch go through
 * scratch(), so whichever runs first creates the folder.
 */
#include "fuzz/FuzzSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace fuzzing {

QByteArray bytes(const std::uint8_t *data, std::size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

const QString &scratch()
{
    // A function-local static builds the QTemporaryDir once, and its destructor removes the folder
    // at normal exit. abort() skips that destructor, so a failing run leaves the folder behind.
    static const std::unique_ptr<QTemporaryDir> folder = [] {
        auto made = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/fuzz-XXXXXX"));
        if (!made->isValid())
            fail("cannot make the scratch folder");
        return made;
    }();
    // Cached as a static so the returned reference stays valid for every caller.
    static const QString path = folder->path();
    return path;
}

QString scratchFile(const QString &relative)
{
    return scratch() + QLatin1Char('/') + relative;
}

QString writeScratch(const QString &relative, const QByteArray &bytes)
{
    const QString path = scratchFile(relative);
    // mkpath creates every missing parent, so a nested name works on a fresh scratch folder.
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        fail("cannot make a scratch folder");
    QFile file(path);
    // A short write fails just as a failed open does. Truncate makes each call replace what an
    // earlier run wrote.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        fail("cannot write a scratch file");
    return path;
}

void removeScratch(const QString &relative)
{
    const QString path = scratchFile(relative);
    const QFileInfo info(path);
    // A link to a folder is removed as a link and not followed, so removeRecursively is never run
    // on the folder it points to.
    if (info.isDir() && !info.isSymLink())
        QDir(path).removeRecursively();
    else if (info.exists() || info.isSymLink())
        QFile::remove(path);
}

namespace {
void quietHandler(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    // Fatal messages are printed and then stop the process. Every other type returns without
    // output.
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
        std::abort();
    }
}
} // namespace

void silenceMessages()
{
    qInstallMessageHandler(quietHandler);
}

void fail(const char *what)
{
    std::fprintf(stderr, "fuzz property failed: %s\n", what);
    std::abort();
}

} // namespace fuzzing
