/*
 * Carries out the Word grader's per-point checks. wordPoint splits a scoring-point line into
 * selector, code, expected text and that text's number. checkWordText wraps the document, point
 * and target in a Context, then looks the code up first in NumberChecks and then in TextChecks.
 * NumberChecks rows each read one numeric font, paragraph or column property and compare it with a
 * tolerance or exactly. TextChecks covers text content, font names, style, list numbering, bold
 * and italic, and marks confined to the found text. An unknown code gets a failure without
 * penalty. Every check reads an OfficeReading and hands it to judge, which delegates to verdict
 * and builds the detail line with detailText. formattingReadBy lists the ranges a point's check
 * will read formatting from, so a grader can fetch them ahead.
 */
#include "exampad/grading/WordChecks.h"

#include "exampad/grading/PointChecks.h"
#include "exampad/grading/ReadingVerdict.h"
#include "platform/vb/VbText.h"

#include <QStringView>

#include <algorithm>
#include <cmath>
#include <span>

namespace exampad::grading {

namespace {
using namespace platform::office;
using platform::vb::shortestDecimal;
using platform::vb::trim;

// Holds references only, so it is built per call in checkWordText and must not outlive the
// document, point or target.
struct Context
{
    WordDocument &doc;
    const WordPoint &point;
    const WordTarget &target;
};

// The detail texts of the checks: the value read against `Expected` (D1),
// against `ExpectedValue` (D2), the selector alone (D3), or nothing.
enum class Detail { Value, ValueNumber, Selector, None };

QString detailText(Detail form, const WordPoint &p, const QString &value)
{
    // Example: selector "03", value "12" and expected "14" give the head followed by "U12A14".
    const QString head = QStringLiteral("第") + p.selector + QStringLiteral("段");
    switch (form) {
    case Detail::Value:
        return head + QLatin1Char('U') + value + QLatin1Char('A') + p.expected;
    case Detail::ValueNumber:
        // The expected number as shortestDecimal writes it, not the text as typed.
        return head + QLatin1Char('U') + value + QLatin1Char('A') + shortestDecimal(p.expectedValue);
    case Detail::Selector:
        return head;
    case Detail::None:
        break;
    }
    return {};
}

// A value passes or fails; a value the document no longer has fails; one
// the office cannot report is not the student's loss.
template <typename T, typename Pass>
PointResult judge(const Context &c, const OfficeReading<T> &reading, Pass passes, QStringView message, Detail form)
{
    return verdict(reading, passes, message.toString(),
                   [&](const QString &value) { return detailText(form, c.point, value); });
}

template <typename F> OfficeReading<QString> mapped(const OfficeReading<QString> &r, F f)
{
    // Only a present value is transformed; absent and unsupported readings pass through unchanged
    // with their notes.
    return r.hasValue() ? OfficeReading<QString>(f(r.value())) : r;
}

// ---- numbers: one row per code --------------------------------------------

using NumberReader = OfficeReading<double> (*)(WordDocument &, const WordRange &);

template <auto Member> OfficeReading<double> fontNumber(WordDocument &doc, const WordRange &range)
{
    // Each instantiation is a plain function matching NumberReader, which lets the table below be
    // constexpr; asNumber turns the member's reading into a reading of a double.
    return asNumber(doc.font(range).*Member);
}

template <auto Member> OfficeReading<double> paragraphNumber(WordDocument &doc, const WordRange &range)
{
    return asNumber(doc.paragraphFormat(range).*Member);
}

template <auto Member> OfficeReading<double> columnsNumber(WordDocument &doc, const WordRange &range)
{
    return asNumber(doc.textColumns(range).*Member);
}

using NumberRow = NumberCheck<NumberReader, Detail>;

// Each row gives a code, a reader, a test against expectedValue, a message shown verbatim and a
// detail form. Example: FS with within(0.1) and expected "12" passes 12.05 but fails 12.2.
constexpr NumberRow NumberChecks[] = {
    {u"FS", fontNumber<&WordFont::size>, within(0.1), u" 字号设置有误。", Detail::Value},
    {u"FC", fontNumber<&WordFont::color>, within(10), u" 颜色设置有误。", Detail::Value},
    {u"FJ", fontNumber<&WordFont::spacing>, within(0.1), u" 字符间距设置有误。", Detail::Value},
    {u"BC", fontNumber<&WordFont::shading>, within(10), u" 背景颜色设置有误。", Detail::Value},
    {u"UN", fontNumber<&WordFont::underline>, Equal, u" 下划线设置有误。 ", Detail::Value},
    {u"UC", fontNumber<&WordFont::underlineColor>, Equal, u" 下划线颜色设置有误。 ", Detail::Value},
    {u"SF", fontNumber<&WordFont::scaling>, within(0.1), u" 缩放设置有误。 ", Detail::Value},
    {u"FK", fontNumber<&WordFont::strikethrough>, Equal, u" 删除线设置有误。", Detail::ValueNumber},
    {u"FD", fontNumber<&WordFont::doubleStrikethrough>, Equal, u" 双删除线设置有误。", Detail::ValueNumber},
    {u"FP", fontNumber<&WordFont::superscript>, Equal, u" 上标设置有误。", Detail::ValueNumber},
    {u"FQ", fontNumber<&WordFont::subscript>, Equal, u" 下标设置有误。", Detail::ValueNumber},
    {u"FY", fontNumber<&WordFont::shadow>, Equal, u" 阴影设置有误。", Detail::ValueNumber},
    {u"FO", fontNumber<&WordFont::outline>, Equal, u" 空心设置有误。", Detail::ValueNumber},
    {u"FE", fontNumber<&WordFont::emboss>, Equal, u" 阳文设置有误。", Detail::ValueNumber},
    {u"FF", fontNumber<&WordFont::engrave>, Equal, u" 阴文设置有误。", Detail::ValueNumber},
    {u"FU", fontNumber<&WordFont::position>, Equal, u" 位置设置有误。", Detail::ValueNumber},
    {u"AL", paragraphNumber<&WordParagraphFormat::alignment>, Equal, u" 对齐方式设置有误。", Detail::ValueNumber},
    {u"FI", paragraphNumber<&WordParagraphFormat::firstLineIndent>, within(0.1), u" 首行缩进设置有误。 ",
     Detail::Value},
    {u"LI", paragraphNumber<&WordParagraphFormat::leftIndent>, within(0.1), u" 左缩进设置有误。 ", Detail::Value},
    {u"RI", paragraphNumber<&WordParagraphFormat::rightIndent>, within(0.1), u" 右缩进设置有误。 ", Detail::Value},
    {u"BS", paragraphNumber<&WordParagraphFormat::spaceBefore>, within(0.1), u" 段前距设置有误。 ", Detail::Value},
    {u"AS", paragraphNumber<&WordParagraphFormat::spaceAfter>, within(0.1), u" 段后距设置有误。 ", Detail::Value},
    {u"LS", paragraphNumber<&WordParagraphFormat::lineSpacing>, within(0.1), u" 行间距设置有误。 ", Detail::Value},
    {u"CN", columnsNumber<&WordTextColumns::count>, Equal, u" 栏数设置有误。 ", Detail::Value},
    {u"CJ", columnsNumber<&WordTextColumns::spacing>, within(0.1), u" 栏间距设置有误。 ", Detail::Value},
};

PointResult numberCheck(const Context &c, const NumberRow &check)
{
    const auto passes = [&](double v) { return check.test.passes(v, c.point.expectedValue); };
    return judge(c, check.read(c.doc, c.target.range), passes, QStringView(check.message), check.form);
}

// ---- texts, flags and marks -------------------------------------------------

QString withoutMarks(QString text, bool spacesToo)
{
    // Line breaks are removed anywhere in the text, not only at its ends; only ASCII spaces go
    // when spacesToo is set.
    text.remove(QLatin1Char('\r'));
    text.remove(QLatin1Char('\n'));
    if (spacesToo)
        text.remove(QLatin1Char(' '));
    return text;
}

PointResult contentIs(const Context &c)
{
    // Example: "Hello World\r" read from the range becomes "HelloWorld" before the comparison.
    const OfficeReading<QString> text =
        mapped(c.doc.text(c.target.range), [](const QString &t) { return withoutMarks(trim(t), true); });
    const QString expected = trim(c.point.expected);
    return judge(
        c, text, [&](const QString &v) { return v == expected; }, u" 内容设置有误。", Detail::Value);
}

PointResult fontNameBegins(const Context &c)
{
    const QString &expected = c.point.expected;
    return judge(
        c, c.doc.font(c.target.range).name,
        [&](const QString &v) { return platform::vb::left(v, expected.size()) == expected; }, u" 字体设置有误。",
        Detail::Value);
}

PointResult farEastFont(const Context &c)
{
    return judge(
        c, c.doc.font(c.target.range).nameFarEast, [&](const QString &v) { return v == c.point.expected; },
        u" 中文字体设置有误。", Detail::Value);
}

PointResult asciiFont(const Context &c)
{
    return judge(
        c, c.doc.font(c.target.range).nameAscii, [&](const QString &v) { return v == c.point.expected; },
        u" 西文字体设置有误。", Detail::Value);
}

PointResult styleIs(const Context &c)
{
    const QString expected = trim(c.point.expected);
    return judge(
        c, c.doc.paragraphFormat(c.target.range).style, [&](const QString &v) { return trim(v) == expected; },
        u" 样式设置有误。 ", Detail::Value);
}

PointResult listStringIs(const Context &c)
{
    const QString expected = trim(c.point.expected);
    return judge(
        c, c.doc.paragraphFormat(c.target.range).listString, [&](const QString &v) { return trim(v) == expected; },
        u" 项目编号有误。", Detail::Selector);
}

// "=" on either side of the expected text anchors it to that end.
PointResult textPresent(const Context &c, QStringView message)
{
    // With '=' added at both ends, expected "=abc" matches only at the start, "abc=" only at the
    // end and "=abc=" only the whole text; spaces are kept and the comparison is case-sensitive.
    const OfficeReading<QString> text = mapped(c.doc.text(c.target.range), [](const QString &t) {
        return QLatin1Char('=') + withoutMarks(trim(t), false) + QLatin1Char('=');
    });
    return judge(
        c, text, [&](const QString &v) { return v.contains(c.point.expected); }, message, Detail::Selector);
}

PointResult textReplaced(const Context &c)
{
    return textPresent(c, u" 文字替换有误。");
}

PointResult textEdited(const Context &c)
{
    return textPresent(c, u" 文字编辑有误。");
}

PointResult textRemoved(const Context &c)
{
    return judge(
        c, c.doc.text(c.target.range), [&](const QString &v) { return platform::vb::inStr(v, c.point.expected) == 0; },
        u" 文字编辑有误。", Detail::Selector);
}

// k = 0 plain, 1 italic, 2 bold, 3 bold italic; flags compare by their
// absolute value, so Word's -1 and a mixed 9999999 both count as they did.
PointResult boldItalic(const Context &c)
{
    const QStringView message = u" 字型（粗、斜）设置有误。 ";
    const WordFont font = c.doc.font(c.target.range);
    // Unsupported flags are checked for both before absence, so one unsupported flag makes the
    // point not checkable even if the other is absent.
    for (const OfficeReading<int> *flag : {&font.bold, &font.italic}) {
        if (flag->isUnsupported())
            return PointResult::notCheckable(platformGapNote(flag->note()));
    }
    for (const OfficeReading<int> *flag : {&font.bold, &font.italic}) {
        if (flag->isAbsent())
            return PointResult::failed(message.toString(), detailText(Detail::Selector, c.point, {}));
    }
    // Clamping keeps the rounded value within qint64 range.
    const double bounded = std::clamp(c.point.expectedValue, -1e9, 1e9);
    const qint64 k = qint64(platform::vb::roundHalfEven(bounded));
    // Examples: k = 3 gives bold 1 and italic 1; k = 2 gives bold only; k = 5 gives italic only. A
    // negative k yields a negative part that no absolute value equals, so it never passes.
    const qint64 bold = (k / 2) % 2;
    const qint64 italic = k % 2;
    if (std::abs(qint64(font.bold.value())) == bold && std::abs(qint64(font.italic.value())) == italic)
        return PointResult::passed();
    return PointResult::failed(message.toString(), detailText(Detail::Selector, c.point, {}));
}

// A neighbour that is not there, or cannot be read, carries no mark.
bool neighbourMarked(const Context &c, const std::optional<WordRange> &neighbour, OfficeReading<int> WordFont::*member)
{
    if (!neighbour)
        return false;
    const OfficeReading<int> r = c.doc.font(*neighbour).*member;
    // An exact comparison with expectedValue, without tolerance.
    return r.hasValue() && double(r.value()) == c.point.expectedValue;
}

// The mark on exactly the found text: the text has it, its neighbours not.
PointResult onlyTargetMarked(const Context &c, OfficeReading<int> WordFont::*member, QStringView message, Detail detail)
{
    // Absent or unsupported states of the target's own mark go through judge, unlike those of its
    // neighbours.
    const OfficeReading<double> mark = asNumber(c.doc.font(c.target.range).*member);
    // Example: with expected underline 1, a target at 1 fails if the character after it also reads
    // 1.
    const auto passes = [&](double v) {
        return v == c.point.expectedValue && !neighbourMarked(c, c.target.before, member) &&
               !neighbourMarked(c, c.target.after, member);
    };
    return judge(c, mark, passes, message, detail);
}

PointResult emphasisOnlyHere(const Context &c)
{
    return onlyTargetMarked(c, &WordFont::emphasisMark, u" 着重号设置有误。", Detail::Value);
}

PointResult underlineOnlyHere(const Context &c)
{
    // Detail::None: this check writes no detail line.
    return onlyTargetMarked(c, &WordFont::underline, u" 下划线设置有误。", Detail::None);
}

// Codes found in neither table reach the fallback in checkWordText.
constexpr Check<Context> TextChecks[] = {
    {u"NR", contentIs},         {u"FN", fontNameBegins}, {u"BI", boldItalic},  {u"EM", emphasisOnlyHere},
    {u"EU", underlineOnlyHere}, {u"FZ", farEastFont},    {u"FX", asciiFont},   {u"ST", styleIs},
    {u"RE", textReplaced},      {u"RW", textEdited},     {u"RD", textRemoved}, {u"RX", textRemoved},
    {u"LG", listStringIs},
};
// Checks that read no font or paragraph formatting (the text, the columns),
// and those that read their target's neighbours' too.
constexpr const char16_t *NoFormattingChecks[] = {u"NR", u"RE", u"RW", u"RD", u"RX", u"CN", u"CJ"};
// Only EM and EU read beyond the target; formattingReadBy adds the neighbours that exist.
constexpr const char16_t *NeighbourChecks[] = {u"EM", u"EU"};

} // namespace

QList<platform::office::WordRange> formattingReadBy(const WordPoint &point, const WordTarget &target)
{
    // An unknown code is not listed here, so it still gets the target's range.
    if (listedCode(NoFormattingChecks, point.checkCode))
        return {};
    QList<platform::office::WordRange> ranges{target.range};
    if (listedCode(NeighbourChecks, point.checkCode)) {
        for (const std::optional<platform::office::WordRange> &neighbour : {target.before, target.after}) {
            if (neighbour)
                ranges.append(*neighbour);
        }
    }
    return ranges;
}

WordPoint wordPoint(const QString &line)
{
    using platform::vb::mid;
    WordPoint p;
    p.selector = mid(line, 3, 2);
    p.checkCode = mid(line, 5, 2);
    const BarSplit rest = splitAtFirstBar(mid(line, 7));
    p.expected = rest.before;
    p.extraText = rest.after;
    // The number every numeric check and boldItalic compares against; for example, expected "12.5"
    // gives 12.5.
    p.expectedValue = platform::vb::val(p.expected);
    return p;
}

QString editedWrongly()
{
    return QStringLiteral(" 考生编辑有误");
}

PointResult checkWordText(WordDocument &doc, const WordPoint &point, const WordTarget &target)
{
    const Context c{doc, point, target};
    // NumberChecks is searched first; no code appears in both tables.
    if (const NumberRow *check = findCheck<NumberRow>(NumberChecks, point.checkCode))
        return numberCheck(c, *check);
    // An unknown code fails without a penalty.
    return runCheck<Context>(TextChecks, point.checkCode, c, PointResult::failedWithoutPenalty(noSuchRequirement()));
}

} // namespace exampad::grading
