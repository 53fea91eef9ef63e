#pragma once

#include <QString>

#include <functional>

// What a shared program folder may hold in place of a plain file, made for
// tests: links leading elsewhere, FIFOs, devices. A call that would block on
// a FIFO runs with a guard that opens the FIFO's other end after a while, so
// a regression fails its row instead of hanging the whole test program.
namespace hostile {

// A symbolic link at `link` to `target`; fails the test when it cannot be made.
void makeLink(const QString &target, const QString &link);
// A second name at `link` for the file `target` (a hard link).
void makeHardLink(const QString &target, const QString &link);
// A FIFO at `path`.
void makeFifo(const QString &path);

// Makes `file` one that the program cannot delete: root gives it the
// immutable flag. False for an ordinary user, who can always give a folder
// of their own its write bit back, and where the flag cannot be set (then
// the caller skips).
bool makeUndeletable(const QString &file);
// Undoes makeUndeletable().
void makeDeletable(const QString &file);

// Makes `folder` one where no file can be made, by its write bit or, for
// root, the immutable flag; false when neither works here.
bool makeFolderTakeNoFiles(const QString &folder);
// Undoes makeFolderTakeNoFiles().
void makeFolderTakeFiles(const QString &folder);

// Runs `call` on a thread and waits for it up to `seconds`. When it has not
// returned by then, `fifo` is opened from both ends and closed again, which
// ends any read or open waiting on it, and the result is false.
bool returnsPromptly(const std::function<void()> &call, const QString &fifo, int seconds = 10);

} // namespace hostile
