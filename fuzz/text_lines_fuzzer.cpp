// The code page 936 line reader on any file: the lines it reads never hold a
// line end, and written back and read again they come back the same.
#include "fuzz/FuzzSupport.h"
#include "platform/text/TextFile.h"

namespace text = platform::text;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString path = fuzzing::writeScratch(QStringLiteral("input.txt"), fuzzing::bytes(data, size));
    const text::ReadResult read = text::readLines(path);
    fuzzing::require(read.ok, "a readable file reads");
    for (const QString &line : read.lines)
        fuzzing::require(!line.contains(QLatin1Char('\r')) && !line.contains(QLatin1Char('\n')),
                         "no line holds a line end");
    const std::optional<QString> first = text::firstLine(path);
    fuzzing::require(first.has_value() == !read.lines.isEmpty(), "the first line is there when a line is");

    const QString copy = fuzzing::scratchFile(QStringLiteral("copy.txt"));
    fuzzing::require(text::writeLines(copy, read.lines).ok, "the lines are written");
    fuzzing::require(text::readLines(copy).lines == read.lines, "written lines read back the same");

    if (!read.lines.isEmpty()) {
        fuzzing::require(text::appendLine(path, read.lines.first()).ok, "a line is appended");
        const text::ReadResult appended = text::readLines(path);
        fuzzing::require(appended.lines.size() == read.lines.size() + 1 && appended.lines.last() == read.lines.first(),
                         "an appended line is a line of its own");
    }
    return 0;
}
