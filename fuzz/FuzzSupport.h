#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

// What every fuzz target shares: a scratch folder of its own for the files
// it hands the readers, and a quiet log (a reader that skips a bad line
// warns, and millions of warnings would drown the fuzzer's own output).
namespace fuzzing {

QByteArray bytes(const std::uint8_t *data, std::size_t size);

// The process's scratch folder, made at the first call and removed at exit.
const QString &scratch();
// Absolute path of a name inside the scratch folder.
QString scratchFile(const QString &relative);
// Writes the bytes there, creating parent folders; aborts when it cannot,
// since every later result would be meaningless.
QString writeScratch(const QString &relative, const QByteArray &bytes);
// Removes a file or folder tree below the scratch folder.
void removeScratch(const QString &relative);

// Drops every Qt message below a fatal one.
void silenceMessages();

// Stops the run with a message when a property the readers promise fails.
[[noreturn]] void fail(const char *what);
inline void require(bool condition, const char *what)
{
    if (!condition)
        fail(what);
}

} // namespace fuzzing
