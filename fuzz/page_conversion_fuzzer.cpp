// browsim's readers of page text on any bytes: the Save As conversions (the
// page as text, the complete page with its pictures' prefix), the caption
// from the title, and the exam-state file exampad hands over.
#include "browsim/ExamState.h"
#include "browsim/Navigation.h"
#include "browsim/PageConversion.h"
#include "browsim/PageFolder.h"
#include "fuzz/FuzzSupport.h"
#include "platform/text/TextFile.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzzing::silenceMessages();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray input = fuzzing::bytes(data, size);
    const QString page = platform::text::decode(input);
    const QStringList lines = platform::text::splitLines(page);

    const QStringList text = browsim::HtmToTxt(lines);
    fuzzing::require(!text.isEmpty() && text.first().isEmpty(), "the text begins with its empty line");
    const QStringList complete = browsim::HtmToPICH(lines, QStringLiteral("新闻.files/"));
    fuzzing::require(!complete.isEmpty() && complete.first().isEmpty(), "the page begins with its empty line");
    browsim::captionForHtml(page);

    fuzzing::writeScratch(QStringLiteral("prog/") + QLatin1String(browsim::ExamStateFileName), input);
    const bool named = browsim::pageFolderRoot(browsim::parseExamState(lines).PageDir).has_value();
    fuzzing::require(browsim::readExamState(fuzzing::scratchFile(QStringLiteral("prog"))).has_value() == named,
                     "an exam-state file that is there is read, and refused only when it names no pages folder");
    return 0;
}
