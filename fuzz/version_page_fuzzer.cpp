// The version page reader on any page from the network: its first line is
// the Content-Type the server sent, the rest the page's bytes (a page
// without a line end comes with no type). Whatever the type, the charset it
// names or the markup, the text comes back, never a fault.
#include "exampad/home/UpdateCheck.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzzing::silenceMessages();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // The update check reads no larger page.
    if (qint64(size) > exampad::VersionPageLimit)
        return 0;
    const QByteArray input = fuzzing::bytes(data, size);
    const qsizetype lineEnd = input.indexOf('\n');
    const QByteArray contentType = lineEnd < 0 ? QByteArray() : input.left(lineEnd);
    const QByteArray body = lineEnd < 0 ? input : input.mid(lineEnd + 1);

    const QString text = exampad::versionPageText(body, contentType);
    // An HTML page by its media type, or, without one, by its first mark.
    const QByteArray mediaType = contentType.split(';').value(0).trimmed().toLower();
    if (mediaType.contains("html") || (mediaType.isEmpty() && body.trimmed().startsWith('<')))
        fuzzing::require(!text.endsWith(QLatin1Char('\n')) && !text.endsWith(QLatin1Char(' ')),
                         "the text of an HTML page ends with neither a blank nor a line end");
    else
        fuzzing::require(!text.contains(QLatin1Char('\r')), "a plain page's lines end with LF alone");
    return 0;
}
