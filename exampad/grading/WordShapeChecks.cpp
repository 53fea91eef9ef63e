/*
 * Grades shape points on shape 1 of the document. Before the shape is read, the first inline
 * shape, if there is one, is converted to a floating shape. CheckCode then picks a row from the
 * number table or, failing that, the text table. Number rows read one value and apply their test
 * against ExpectedValue. Text rows read a string that must begin with Expected. Both go through
 * verdict with a "U"…"A" detail. A missing shape and an unknown code each fail without penalty.
 */
#include "exampad/grading/WordShapeChecks.h"

#include "exampad/grading/PointChecks.h"
#include "exampad/grading/ReadingVerdict.h"
#include "platform/vb/VbText.h"

#include <QStringView>

namespace exampad::grading {

namespace {
using namespace platform::office;

// Holds references only. `shape` points into the reading held by checkWordShape, so a Context must
// not outlive that call.
struct Context
{
    WordDocument &doc;
    const WordPoint &point;
    const WordShape &shape;
};

// The detail texts: the value against `ExpectedValue` in its general form,
// or against `Expected` as written.
enum class Detail { Number, Text };

QString detailText(const Context &c, Detail form, const QString &value)
{
    // Number rows print ExpectedValue through valueText. Text rows show Expected instead, even
    // when their test compares numbers, as the style, line, fill and font-size rows do.
    const QString expected = form == Detail::Number ? valueText(c.point.expectedValue) : c.point.expected;
    return QLatin1Char('U') + value + QLatin1Char('A') + expected;
}

using ShapeValue = OfficeReading<double> (*)(WordDocument &, const WordShape &);

// The field is chosen by a pointer-to-member template argument, so every row shares the one
// ShapeValue type.
template <auto Member> OfficeReading<double> shapeValue(WordDocument &, const WordShape &shape)
{
    return asNumber(shape.*Member);
}

OfficeReading<double> frameFontSize(WordDocument &doc, const WordShape &shape)
{
    // A shape without a text-frame range passes that range's failure on instead of reading a font.
    return shape.textFrameRange.hasValue() ? asNumber(doc.font(shape.textFrameRange.value()).size)
                                           : shape.textFrameRange.withoutValue<double>();
}

constexpr NumberTest WithinATenth = within(0.1);

using NumberRow = NumberCheck<ShapeValue, Detail>;

// Rows are found by code through findCheck. AL, XL and NL all read `left` with different tests, so
// the code alone picks the test. AT, XT and NT do the same for `top`.
constexpr NumberRow NumberChecks[] = {
    {u"WT", shapeValue<&WordShape::wrapType>, Equal, u" 图形环绕方式有误。 ", Detail::Number},
    {u"WS", shapeValue<&WordShape::wrapSide>, Equal, u" 图形环绕方式有误。", Detail::Number},
    {u"DL", shapeValue<&WordShape::distanceLeft>, Equal, u" 图形距正文左有误。", Detail::Number},
    {u"DR", shapeValue<&WordShape::distanceRight>, Equal, u" 图形距正文右有误。", Detail::Number},
    {u"DT", shapeValue<&WordShape::distanceTop>, Equal, u" 图形距正文上有误。", Detail::Number},
    {u"DB", shapeValue<&WordShape::distanceBottom>, Equal, u" 图形距正文下有误。", Detail::Number},
    {u"AL", shapeValue<&WordShape::left>, WithinATenth, u" 图形对齐方式L有误。", Detail::Number},
    {u"AT", shapeValue<&WordShape::top>, WithinATenth, u" 图形对齐方式T有误。", Detail::Number},
    {u"XL", shapeValue<&WordShape::left>, AtMost, u" 图形对齐方式L有误。", Detail::Number},
    {u"NL", shapeValue<&WordShape::left>, AtLeast, u" 图形对齐方式L有误。", Detail::Number},
    {u"XT", shapeValue<&WordShape::top>, AtMost, u" 图形对齐方式T有误。", Detail::Number},
    {u"NT", shapeValue<&WordShape::top>, AtLeast, u" 图形对齐方式T有误。", Detail::Number},
    {u"AW", shapeValue<&WordShape::width>, WithinATenth, u" 图形宽度有误。", Detail::Number},
    {u"AH", shapeValue<&WordShape::height>, WithinATenth, u" 图形高度有误。", Detail::Number},
    {u"TS", shapeValue<&WordShape::presetTextEffect>, Equal, u" 艺术字样式有误。", Detail::Text},
    {u"LS", shapeValue<&WordShape::lineStyle>, Equal, u" 图形边框样式有误。", Detail::Text},
    {u"LL", shapeValue<&WordShape::lineDashStyle>, Equal, u" 图形边框线型有误。", Detail::Text},
    {u"LW", shapeValue<&WordShape::lineWeight>, Equal, u" 图形边框粗细有误。", Detail::Text},
    {u"LF", shapeValue<&WordShape::lineForeColor>, Equal, u" 图形边框颜色有误。", Detail::Text},
    {u"FF", shapeValue<&WordShape::fillForeColor>, Equal, u" 图形边填充色有误。", Detail::Text},
    {u"FS", frameFontSize, Equal, u" 文本框字号有误。", Detail::Text},
};

using ShapeText = OfficeReading<QString> (*)(WordDocument &, const WordShape &);

OfficeReading<QString> wordArtText(WordDocument &, const WordShape &shape)
{
    // The WordArt text is returned as read, including a failed reading.
    return shape.textEffectText;
}

OfficeReading<QString> frameText(WordDocument &doc, const WordShape &shape)
{
    // Like frameFontSize, a missing text frame passes its failure on.
    return shape.textFrameRange.hasValue() ? doc.text(shape.textFrameRange.value())
                                           : shape.textFrameRange.withoutValue<QString>();
}

OfficeReading<QString> frameFontName(WordDocument &doc, const WordShape &shape)
{
    return shape.textFrameRange.hasValue() ? doc.font(shape.textFrameRange.value()).name
                                           : shape.textFrameRange.withoutValue<QString>();
}

// Texts pass when they begin with `Expected`.
struct TextCheck
{
    const char16_t *code;
    ShapeText read;
    const char16_t *message;
};

// These codes are searched only after the number table, so a code found in both would always take
// the number row.
constexpr TextCheck TextChecks[] = {
    {u"TX", wordArtText, u" 艺术字文字有误。"},
    {u"TE", frameText, u" 文本框内容有误。"},
    {u"FN", frameFontName, u" 文本框字体有误。"},
};
} // namespace

PointResult checkWordShape(WordDocument &doc, const WordPoint &point)
{
    const OfficeReading<int> inlineShapes = doc.inlineShapeCount();
    // A count that cannot be read is treated as no inline shapes, and nothing is converted.
    if (inlineShapes.hasValue() && inlineShapes.value() > 0)
        doc.convertFirstInlineShape();
    const OfficeReading<WordShape> shape = doc.shape(1);
    // A shape that cannot be read fails without penalty, whatever the check code.
    if (!shape.hasValue())
        return PointResult::failedWithoutPenalty(QStringLiteral(" 没有找到图形"));
    const Context c{doc, point, shape.value()};
    if (const NumberRow *check = findCheck<NumberRow>(NumberChecks, point.checkCode)) {
        return verdict(
            check->read(doc, c.shape), [&](double v) { return check->test.passes(v, point.expectedValue); },
            QString::fromUtf16(check->message), [&](const QString &v) { return detailText(c, check->form, v); });
    }
    // A text row passes on a prefix: Expected "Hello" passes "Hello world", and an empty Expected
    // passes any text that could be read.
    for (const TextCheck &check : TextChecks) {
        if (point.checkCode != QStringView(check.code))
            continue;
        return verdict(
            check.read(doc, c.shape), [&](const QString &v) { return v.startsWith(point.expected); },
            QString::fromUtf16(check.message), [&](const QString &v) { return detailText(c, Detail::Text, v); });
    }
    // Reached only when neither table holds the check code.
    return PointResult::failedWithoutPenalty(noSuchRequirement());
}

} // namespace exampad::grading
