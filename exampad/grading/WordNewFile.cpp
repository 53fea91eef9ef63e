/*
 * Grades a new-file point by finding the expected file under the answer folder, copying it over a
 * fixed copy in the program folder, opening that copy in the Office app and reading the paragraph
 * the check code names. The document is closed before the text is judged. The point passes when
 * the paragraph text, wrapped in "=", contains the extra text. A missing file has its own message.
 * Copy, open and paragraph failures go through unreadFile. Every failure here is without penalty.
 */
#include "exampad/grading/WordNewFile.h"

#include "exampad/grading/StudentFiles.h"
#include "exampad/grading/WorkCopy.h"
#include "exampad/shared/DataFiles.h"
#include "exampad/shared/Logging.h"
#include "platform/office/ReadingReason.h"
#include "platform/office/WordDocument.h"
#include "platform/paths/DataPath.h"
#include "platform/vb/VbText.h"

#include <algorithm>

namespace exampad::grading {

namespace {
using namespace platform::office;

// Every case where the file cannot be read shares the plain text-editing message, with `why` in
// full-width brackets as the detail, and fails without penalty.
PointResult unreadFile(const QString &why)
{
    return PointResult::failedWithoutPenalty(QStringLiteral(" 文字编辑有误。"),
                                             QStringLiteral("（") + why + QStringLiteral("）"));
}

// Paragraph n of the open document, mark included.
OfficeReading<QString> paragraphText(WordDocument &doc, int n)
{
    const OfficeReading<WordRange> paragraph = doc.paragraph(n);
    // A paragraph that cannot be read passes its own failure on, and no text is read.
    return paragraph.hasValue() ? doc.text(paragraph.value()) : paragraph.withoutValue<QString>();
}
} // namespace

PointResult checkNewFile(const WordPoint &point, const NewFilePlace &place)
{
    const StudentPath file = findInFolder(platform::paths::fromData(place.answerFolder), point.expected);
    if (!file.isFile())
        return PointResult::failedWithoutPenalty(QStringLiteral(" 没有找到文件") + point.expected);
    const QString copy = platform::paths::join(place.programFolder, QString::fromLatin1(files::WordNewFileCopy));
    // A null Office app fails the same way as a failed copy, and because of the short-circuit no
    // copy is attempted.
    if (place.office == nullptr || !copyOver(file.path, copy, platform::paths::fromData(place.answerFolder)))
        return unreadFile(QStringLiteral("无法复制") + point.expected);
    WordOpenResult opened = openAs<WordDocument>(*place.office, copy);
    if (!opened.ok()) {
        qCInfo(lcGrading).noquote() << QStringLiteral("grading: cannot open") << copy << opened.error;
        return unreadFile(QStringLiteral("无法打开") + point.expected + QStringLiteral("：") +
                          platform::errors::reasonText(platform::office::openFailureKind(opened.failure)));
    }
    // CheckCode is read with VB Val and clamped so the int conversion cannot overflow, then
    // rounded half to even: "2.5" gives paragraph 2 and "3.5" gives paragraph 4.
    const double n = std::clamp(platform::vb::val(point.checkCode), -1e6, 1e6);
    const OfficeReading<QString> text = paragraphText(*opened.document, int(platform::vb::roundHalfEven(n)));
    // Closing here, before any verdict, means no return path after a successful open leaves the
    // document open.
    opened.document->close();
    if (!text.hasValue())
        return unreadFile(QStringLiteral("没有第") + point.checkCode + QStringLiteral("段"));
    // For a paragraph that begins "Title", ExtraText "=Tit" passes and "=itle" fails.
    if ((QLatin1Char('=') + text.value() + QLatin1Char('=')).contains(point.extraText))
        return PointResult::passed();
    return PointResult::failedWithoutPenalty(QStringLiteral(" 文字编辑有误。"));
}

} // namespace exampad::grading
