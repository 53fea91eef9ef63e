#include "platform/office/WordMapping.h"

#include "platform/office/OfficeReading.h"
#include "platform/office/WordDocument.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <com/sun/star/awt/FontUnderline.hpp>
#include <com/sun/star/drawing/DashStyle.hpp>
#include <com/sun/star/drawing/LineStyle.hpp>
#include <com/sun/star/style/LineSpacingMode.hpp>
#include <com/sun/star/style/ParagraphAdjust.hpp>
#include <com/sun/star/table/BorderLineStyle.hpp>
#include <com/sun/star/text/FontEmphasis.hpp>
#include <com/sun/star/text/HoriOrientation.hpp>
#include <com/sun/star/text/VertOrientation.hpp>
#include <com/sun/star/text/WrapTextMode.hpp>

namespace platform::office::mapping {

namespace css = com::sun::star;

double snapToTwips(double points)
{
    return std::round(points * 20.0) / 20.0;
}

double pointsFromHundredthMm(double hundredthMm)
{
    return snapToTwips(hundredthMm * 72.0 / 2540.0);
}

int wordColor(qint32 officeColor)
{
    if (officeColor < 0)
        return WdColorAutomatic;
    const int red = (officeColor >> 16) & 0xFF;
    const int green = (officeColor >> 8) & 0xFF;
    const int blue = officeColor & 0xFF;
    return (blue << 16) | (green << 8) | red;
}

int wordUnderline(int fontUnderline, bool wordMode)
{
    namespace U = css::awt::FontUnderline;
    switch (fontUnderline) {
    case U::NONE:
        return 0;
    case U::SINGLE:
        return wordMode ? 2 : 1;
    case U::DOUBLE:
        return 3;
    case U::DOTTED:
        return 4;
    case U::BOLD:
        return 6;
    case U::DASH:
        return 7;
    case U::DASHDOT:
        return 9;
    case U::DASHDOTDOT:
        return 10;
    case U::WAVE:
    case U::SMALLWAVE:
        return 11;
    case U::BOLDDOTTED:
        return 20;
    case U::BOLDDASH:
        return 23;
    case U::BOLDDASHDOT:
        return 25;
    case U::BOLDDASHDOTDOT:
        return 26;
    case U::BOLDWAVE:
        return 27;
    case U::LONGDASH:
        return 39;
    case U::DOUBLEWAVE:
        return 43;
    case U::BOLDLONGDASH:
        return 55;
    default:
        return 1; // DONTKNOW: some underline
    }
}

int wordEmphasisMark(int fontEmphasis)
{
    namespace E = css::text::FontEmphasis;
    switch (fontEmphasis) {
    case E::NONE:
        return 0;
    case E::DOT_ABOVE:
    case E::DISK_ABOVE:
        return 1;
    case E::ACCENT_ABOVE:
        return 2;
    case E::CIRCLE_ABOVE:
        return 3;
    default:
        return 4; // the marks below the text
    }
}

int wordAlignment(int paragraphAdjust, int lastLineAdjust)
{
    using css::style::ParagraphAdjust;
    switch (static_cast<ParagraphAdjust>(paragraphAdjust)) {
    case ParagraphAdjust::ParagraphAdjust_CENTER:
        return 1;
    case ParagraphAdjust::ParagraphAdjust_RIGHT:
        return 2;
    case ParagraphAdjust::ParagraphAdjust_BLOCK:
    case ParagraphAdjust::ParagraphAdjust_STRETCH:
        // Word's "distribute" justifies the last line too.
        return lastLineAdjust == int(ParagraphAdjust::ParagraphAdjust_BLOCK) ? 4 : 3;
    default:
        return 0;
    }
}

LineSpacing wordLineSpacing(int mode, int height)
{
    namespace M = css::style::LineSpacingMode;
    LineSpacing r;
    switch (mode) {
    case M::PROP:
        r.supported = true;
        r.points = 12.0 * height / 100.0; // Word reports 12 pt a line
        r.rule = height == 100   ? WdLineSpaceSingle
                 : height == 150 ? WdLineSpace1pt5
                 : height == 200 ? WdLineSpaceDouble
                                 : WdLineSpaceMultiple;
        break;
    case M::MINIMUM:
        r.supported = true;
        r.points = pointsFromHundredthMm(height);
        r.rule = WdLineSpaceAtLeast;
        break;
    case M::FIX:
        r.supported = true;
        r.points = pointsFromHundredthMm(height);
        r.rule = WdLineSpaceExactly;
        break;
    default:
        break; // LEADING adds to the font's height: Word has no such rule
    }
    return r;
}

QString wordStyleName(QStringView officeName)
{
    static const QHash<QString, QString> names = {
        {QStringLiteral("Standard"), QString::fromUtf8("正文")},
        {QStringLiteral("Title"), QString::fromUtf8("标题")},
        {QStringLiteral("Subtitle"), QString::fromUtf8("副标题")},
        {QStringLiteral("Header"), QString::fromUtf8("页眉")},
        {QStringLiteral("Footer"), QString::fromUtf8("页脚")},
        {QStringLiteral("Caption"), QString::fromUtf8("题注")},
        {QStringLiteral("Text body"), QString::fromUtf8("正文文本")},
        {QStringLiteral("List Paragraph"), QString::fromUtf8("列表段落")},
        {QStringLiteral("No Spacing"), QString::fromUtf8("无间隔")},
        {QStringLiteral("Footnote"), QString::fromUtf8("脚注文本")},
        {QStringLiteral("Endnote"), QString::fromUtf8("尾注文本")},
        {QStringLiteral("Quote"), QString::fromUtf8("引用")},
    };
    const QString name = officeName.toString();
    if (const auto it = names.constFind(name); it != names.cend())
        return it.value();
    // "Heading 1" ... "Heading 9", "Contents 1" ... (Word's "TOC n")
    for (const auto &[prefix, local] : {std::pair{QStringLiteral("Heading "), QString::fromUtf8("标题 ")},
                                        std::pair{QStringLiteral("Contents "), QString::fromUtf8("目录 ")}}) {
        if (name.startsWith(prefix)) {
            bool ok = false;
            const int level = name.mid(prefix.size()).toInt(&ok);
            if (ok && level >= 1 && level <= 9)
                return local + QString::number(level);
        }
    }
    return name;
}

int wordPaperSize(int width, int height)
{
    struct Paper
    {
        int shortSide;
        int longSide;
        int word;
    };
    static constexpr Paper papers[] = {
        {21000, 29700, WdPaperA4},     {29700, 42000, WdPaperA3},    {14800, 21000, WdPaperA5},
        {25700, 36400, WdPaperB4},     {18200, 25700, WdPaperB5},    {17600, 25000, WdPaperIsoB5},
        {21590, 27940, WdPaperLetter}, {21590, 35560, WdPaperLegal}, {18415, 26670, WdPaperExecutive},
    };
    const int shortSide = std::min(width, height);
    const int longSide = std::max(width, height);
    for (const Paper &p : papers) {
        if (std::abs(shortSide - p.shortSide) <= 100 && std::abs(longSide - p.longSide) <= 100)
            return p.word;
    }
    return WdPaperCustom;
}

namespace {

namespace B = css::table::BorderLineStyle;

// Where the width Word gave a border lies among the office's lines.
enum class WordWidthIn {
    Whole,      // one line, or all of the lines and the gap
    OneOfThree, // two lines and the gap, all as wide as each other
    OuterLine,  // the office's outer line; the other line and the gap follow the style
    InnerLine,  // the office's inner line
    Gap,        // the gap between two lines the style fixes
};

struct BorderStyle
{
    int office; // BorderLineStyle
    int word;   // WdLineStyle
    WordWidthIn width;
};

// Of a thin-thick or thick-thin border, the office gives Word's width to one
// line and keeps the other and the gap at 0.75 pt (a small gap) or at half
// that line (a medium gap); with a large gap it keeps the lines at 0.75 and
// 1.5 pt and gives Word's width to the gap.
constexpr BorderStyle BorderStyles[] = {
    {B::SOLID, 1, WordWidthIn::Whole},
    {B::DOTTED, 2, WordWidthIn::Whole},
    {B::FINE_DASHED, 3, WordWidthIn::Whole},
    {B::DASHED, 4, WordWidthIn::Whole},
    {B::DASH_DOT, 5, WordWidthIn::Whole},
    {B::DASH_DOT_DOT, 6, WordWidthIn::Whole},
    {B::DOUBLE, 7, WordWidthIn::OneOfThree},
    {B::DOUBLE_THIN, 7, WordWidthIn::OneOfThree},
    {B::THINTHICK_SMALLGAP, 9, WordWidthIn::OuterLine},
    {B::THICKTHIN_SMALLGAP, 10, WordWidthIn::InnerLine},
    {B::THINTHICK_MEDIUMGAP, 12, WordWidthIn::OuterLine},
    {B::THICKTHIN_MEDIUMGAP, 13, WordWidthIn::InnerLine},
    {B::THINTHICK_LARGEGAP, 15, WordWidthIn::Gap},
    {B::THICKTHIN_LARGEGAP, 16, WordWidthIn::Gap},
    {B::EMBOSSED, 21, WordWidthIn::Whole},
    {B::ENGRAVED, 22, WordWidthIn::Whole},
    {B::OUTSET, 23, WordWidthIn::Whole},
    {B::INSET, 24, WordWidthIn::Whole},
};

const BorderStyle *borderStyle(int borderLineStyle)
{
    const auto found = std::find_if(std::begin(BorderStyles), std::end(BorderStyles),
                                    [&](const BorderStyle &s) { return s.office == borderLineStyle; });
    return found != std::end(BorderStyles) ? found : nullptr;
}

} // namespace

int wordBorderLineStyle(int borderLineStyle, int lineWidth)
{
    const BorderStyle *style = borderStyle(borderLineStyle);
    return lineWidth > 0 && style != nullptr ? style->word : 0; // NONE
}

int wordBorderLineWidth(int lineWidth)
{
    if (lineWidth <= 0)
        return 0;
    static constexpr int steps[] = {2, 4, 6, 8, 12, 18, 24, 36, 48};
    const double eighths = lineWidth * 72.0 / 2540.0 * 8.0;
    int best = steps[0];
    for (int step : steps) {
        if (std::abs(step - eighths) < std::abs(best - eighths))
            best = step;
    }
    return best;
}

int wordBorderWidthOfLines(int borderLineStyle, int lineWidth, int outer, int inner, int distance)
{
    const int whole = std::max(lineWidth, outer + inner + distance);
    const BorderStyle *style = borderStyle(borderLineStyle);
    if (style == nullptr)
        return whole;
    switch (style->width) {
    case WordWidthIn::OneOfThree:
        return (whole + 1) / 3;
    case WordWidthIn::OuterLine:
        return outer;
    case WordWidthIn::InnerLine:
        return inner;
    case WordWidthIn::Gap:
        return distance;
    case WordWidthIn::Whole:
        break;
    }
    return whole;
}

int wordRowAlignment(int horiOrient)
{
    namespace H = css::text::HoriOrientation;
    switch (horiOrient) {
    case H::CENTER:
        return 1;
    case H::RIGHT:
        return 2;
    default:
        return 0;
    }
}

int wordCellVerticalAlignment(int vertOrient)
{
    namespace V = css::text::VertOrientation;
    switch (vertOrient) {
    case V::CENTER:
        return 1;
    case V::BOTTOM:
        return 3;
    default:
        return 0;
    }
}

int wordWrapType(bool asCharacter, int wrapMode, bool opaque, bool contour, bool contourOutside)
{
    using css::text::WrapTextMode;
    if (asCharacter)
        return 7;
    switch (static_cast<WrapTextMode>(wrapMode)) {
    case WrapTextMode::WrapTextMode_THROUGH:
        return opaque ? 3 : 5; // in front of the text, or behind it
    case WrapTextMode::WrapTextMode_NONE:
        return 4; // top and bottom
    default:
        if (!contour)
            return 0;
        return contourOutside ? 1 : 2;
    }
}

int wordWrapSide(int wrapMode)
{
    using css::text::WrapTextMode;
    switch (static_cast<WrapTextMode>(wrapMode)) {
    case WrapTextMode::WrapTextMode_LEFT:
        return 1;
    case WrapTextMode::WrapTextMode_RIGHT:
        return 2;
    case WrapTextMode::WrapTextMode_DYNAMIC:
        return 3;
    default:
        return 0;
    }
}

double wordShapeHorizontal(int horiOrient)
{
    namespace H = css::text::HoriOrientation;
    switch (horiOrient) {
    case H::LEFT:
        return WdShapeLeft;
    case H::CENTER:
        return WdShapeCenter;
    case H::RIGHT:
        return WdShapeRight;
    case H::INSIDE:
        return WdShapeInside;
    case H::OUTSIDE:
        return WdShapeOutside;
    default:
        return 0;
    }
}

double wordShapeVertical(int vertOrient)
{
    namespace V = css::text::VertOrientation;
    switch (vertOrient) {
    case V::TOP:
    case V::CHAR_TOP:
    case V::LINE_TOP:
        return WdShapeTop;
    case V::CENTER:
    case V::CHAR_CENTER:
    case V::LINE_CENTER:
        return WdShapeCenter;
    case V::BOTTOM:
    case V::CHAR_BOTTOM:
    case V::LINE_BOTTOM:
        return WdShapeBottom;
    default:
        return 0;
    }
}

int msoDashStyle(int lineStyle, const LineDash &dash, int lineWidth)
{
    using css::drawing::DashStyle;
    using css::drawing::LineStyle;
    if (lineStyle != int(LineStyle::LineStyle_DASH))
        return 1; // solid (or no line, which Word still reports as solid)
    const bool relative =
        dash.style == int(DashStyle::DashStyle_RECTRELATIVE) || dash.style == int(DashStyle::DashStyle_ROUNDRELATIVE);
    const bool round =
        dash.style == int(DashStyle::DashStyle_ROUND) || dash.style == int(DashStyle::DashStyle_ROUNDRELATIVE);
    // Lengths as percent of the line width, as Office presets are defined.
    const double width = lineWidth > 0 ? lineWidth : 1;
    auto percent = [&](int length) {
        return relative ? (length == 0 ? 100.0 : double(length)) : length * 100.0 / width;
    };
    double longPart = dash.dots > 0 ? percent(dash.dotLength) : percent(dash.dashLength);
    int shortParts = dash.dots > 0 ? dash.dashes : 0;
    if (dash.dots > 0 && dash.dashes > 0 && percent(dash.dashLength) > longPart) {
        longPart = percent(dash.dashLength);
        shortParts = dash.dots;
    }
    const bool isLong = longPart >= 600;
    if (shortParts == 0) {
        if (longPart <= 150)
            return round ? 3 : 2;
        return isLong ? 7 : 4;
    }
    if (shortParts == 1)
        return isLong ? 8 : 5;
    return isLong ? 9 : 6;
}

int msoFrameLineStyle(int borderLineStyle)
{
    namespace B = css::table::BorderLineStyle;
    switch (borderLineStyle) {
    case B::DOUBLE:
    case B::DOUBLE_THIN:
        return 2;
    case B::THINTHICK_SMALLGAP:
    case B::THINTHICK_MEDIUMGAP:
    case B::THINTHICK_LARGEGAP:
        return 3;
    case B::THICKTHIN_SMALLGAP:
    case B::THICKTHIN_MEDIUMGAP:
    case B::THICKTHIN_LARGEGAP:
        return 4;
    default:
        return 1;
    }
}

bool hasAsianText(QStringView text)
{
    for (const char32_t u : text.toUcs4()) {
        if ((u >= 0x2E80 && u <= 0x9FFF) || (u >= 0xAC00 && u <= 0xD7AF) || (u >= 0xF900 && u <= 0xFAFF) ||
            (u >= 0xFE30 && u <= 0xFE4F) || (u >= 0xFF00 && u <= 0xFFEF) || (u >= 0x20000 && u <= 0x3FFFF))
            return true;
    }
    return false;
}

bool asianFontNotGiven(const QString &asian, const QString &officeDefault)
{
    const auto bare = [](const QString &name) { return name.section(QLatin1Char(';'), 0, 0).trimmed(); };
    return !officeDefault.isEmpty() && bare(asian) == bare(officeDefault);
}

QString chineseTextFontName(const QString &western, const QString &asian, const QString &officeDefault)
{
    return asianFontNotGiven(asian, officeDefault) && !western.isEmpty() ? western : asian;
}

} // namespace platform::office::mapping
