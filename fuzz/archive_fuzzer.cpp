// The archive listing on any file: a listing or an error, never a fault,
// and every name it gives is text.
#include "exampad/grading/ArchiveListing.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzzing::silenceMessages();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // Students' archives keep the name the tool gave them.
    const QString path = fuzzing::writeScratch(QStringLiteral("作业.zip"), fuzzing::bytes(data, size));
    const exampad::grading::ArchiveListing listing = exampad::grading::listArchive(path);
    fuzzing::require(listing.ok || listing.entries.isEmpty(), "a failed listing names nothing");
    fuzzing::require(listing.ok || !listing.error.isEmpty(), "a failed listing says why");
    return 0;
}
