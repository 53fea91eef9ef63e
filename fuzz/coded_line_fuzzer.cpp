// The coded line format of the installation files: a line decodes to text
// that codes back to a line decoding the same, and the program reads its
// installation from such files without fault.
#include "exampad/home/InstallInfo.h"
#include "exampad/shared/DataFiles.h"
#include "exampad/shared/GlobalState.h"
#include "fuzz/FuzzSupport.h"
#include "platform/registry/RegStore.h"
#include "platform/text/CodedLine.h"

namespace coded = platform::text::coded;

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzzing::silenceMessages();
    platform::registry::setDefaultStoreFile(fuzzing::scratchFile(QStringLiteral("config/registry.json")));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray input = fuzzing::bytes(data, size);
    const QString decoded = coded::decodeLine(QString::fromLatin1(input));
    if (const std::optional<QString> line = coded::encodeLine(decoded))
        fuzzing::require(coded::decodeLine(*line) == decoded, "a coded line decodes to what was coded");

    // The same bytes as the version file and the product information, read as
    // at a start; the first-run marker asks for the registry values too.
    exampad::resetGlobalState();
    exampad::ProgramFolder = fuzzing::scratchFile(QStringLiteral("prog"));
    fuzzing::writeScratch(QStringLiteral("prog/") + QLatin1String(exampad::files::VersionFile), input);
    fuzzing::writeScratch(QStringLiteral("prog/exdata/") + QLatin1String(exampad::files::ProductInfo), input);
    fuzzing::writeScratch(QStringLiteral("prog/exdata/") + QLatin1String(exampad::files::FirstRunMarker), "0\r\n");
    exampad::readInfo();
    fuzzing::removeScratch(QStringLiteral("prog"));
    fuzzing::removeScratch(QStringLiteral("config"));
    return 0;
}
