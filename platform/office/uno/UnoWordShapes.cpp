/*
 * Lists the body's shapes and reads each one's layout, line and fill. listShapes asks the office
 * for every drawing shape once, keeps those anchored to the page or to the main story (the body or
 * a cell), gives each a lasting id and splits them into inline shapes in text order and floating
 * shapes in drawing order. readShape then reads one listed shape's properties in a single request
 * and maps them to Word's values. A shape with a text frame gets its own story in the model, keyed
 * by its id, built on its first reading.
 */
#include "platform/office/uno/UnoWordModel.h"

#include "platform/office/inoffice/WordPrimitives.h"
#include "platform/office/uno/OfficePrimitives.h"

#include <algorithm>
#include <limits>

#include <com/sun/star/awt/Size.hpp>
#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/drawing/FillStyle.hpp>
#include <com/sun/star/drawing/LineDash.hpp>
#include <com/sun/star/table/BorderLine2.hpp>
#include <com/sun/star/text/TextContentAnchorType.hpp>
#include <com/sun/star/text/XTextCursor.hpp>
#include <com/sun/star/text/XTextRangeCompare.hpp>

// Document.InlineShapes and Document.Shapes, and each shape's reading.

namespace platform::office::unoword {

namespace {

// The id of `text` when it is the body or one of its cells.
std::optional<int> mainTextId(DocModel &m, const Reference<css::text::XText> &text)
{
    // Matching is by bridge identity: a shape's anchor text and the listed text may be different
    // references to one object.
    const rtl::OUString identity = identityOf(text);
    // The texts at hand first: most shapes lie in the body.
    for (const int id : m.mainTexts) {
        // Only texts already held are compared first, so no cell is fetched when the body already
        // matches.
        if (m.texts[id].is() && identityOf(m.texts[id]) == identity)
            return id;
    }
    // Then the cells whose text came with their table, each fetched now through textOf just to
    // compare it.
    for (const int id : m.mainTexts) {
        if (!m.texts[id].is() && identityOf(textOf(m, id)) == identity)
            return id;
    }
    // Any other text (a header, a footer, a frame's) is not the main story's, and listShapes drops
    // the shape.
    return std::nullopt;
}

// A shape on its way into the lists: its public info, plus the main-story text and range it is
// anchored at, which only inline shapes use to be sorted.
struct Anchored
{
    ShapeInfo info;
    // Stays 0 for a page-anchored shape, which has no anchor text.
    int textId = 0;
    Reference<css::text::XTextRange> anchor;
};

// Where an anchor in main-story text `textId` lies in the main story: the
// last paragraph of that text starting at or before it, plus the
// characters before it there.
int mainPosition(DocModel &m, const Anchored &a)
{
    // Every paragraph of the text is compared: the body's come in one request.
    ensureMain(m);
    // The body's paragraphs all come in one request, not block by block as paragraphOf would fetch
    // them.
    if (a.textId == m.bodyTextId)
        fetchBodyParagraphs(m, 0, m.bodyFetched.size());
    std::vector<size_t> paragraphs;
    for (size_t k = 0; k < m.main.entries.size(); ++k) {
        // Only entries whose office paragraph is known can be compared.
        if (m.main.entries[k].textId == a.textId && paragraphOf(m, m.main, k).is())
            paragraphs.push_back(k);
    }
    // No paragraph to place the anchor by: the shape sorts after all placed ones.
    if (paragraphs.empty())
        return std::numeric_limits<int>::max();
    const Reference<css::text::XText> &text = textOf(m, a.textId);
    const Reference<css::text::XTextRangeCompare> compare(text, UNO_QUERY_THROW);
    const Reference<css::text::XTextRange> at = a.anchor->getStart();
    size_t low = 0;
    size_t high = paragraphs.size();
    // Binary search keeping paragraphs[low] starting at or before the anchor; compareRegionStarts
    // gives 1 or 0 when the paragraph starts before or at it. With four paragraphs and the anchor
    // in the third: middle 2 starts before, low = 2; middle 3 starts after, high = 3; low ends at
    // 2.
    while (high - low > 1) {
        const size_t middle = (low + high) / 2;
        if (compare->compareRegionStarts(m.main.entries[paragraphs[middle]].paragraph, at) >= 0)
            low = middle;
        else
            high = middle;
    }
    const Entry &paragraph = m.main.entries[paragraphs[low]];
    // The text from the paragraph's start to the anchor; its length is the count of characters
    // before the anchor there.
    const Reference<css::text::XTextCursor> cursor = text->createTextCursorByRange(paragraph.paragraph);
    cursor->collapseToStart();
    cursor->gotoRange(at, true);
    return paragraph.textStart() + int(cursor->getString().getLength());
}

// The properties of a shape the reader asks for. Frames and pictures have
// borders and a background; drawing shapes a line and a fill: whichever
// the shape has is read.
struct ShapeProperties
{
    std::optional<qint32> surround;
    std::optional<qint32> anchorType;
    std::optional<bool> opaque;
    std::optional<bool> surroundContour;
    std::optional<bool> contourOutside;
    std::optional<qint32> leftMargin;
    std::optional<qint32> rightMargin;
    std::optional<qint32> topMargin;
    std::optional<qint32> bottomMargin;
    std::optional<qint32> horiOrient;
    std::optional<qint32> horiOrientPosition;
    std::optional<qint32> vertOrient;
    std::optional<qint32> vertOrientPosition;
    std::optional<Sequence<css::beans::PropertyValue>> customShapeGeometry;
    std::optional<qint32> lineStyle;
    std::optional<css::drawing::LineDash> lineDash;
    std::optional<qint32> lineWidth;
    std::optional<qint32> lineColor;
    std::optional<css::table::BorderLine2> leftBorder;
    std::optional<qint32> fillStyle;
    std::optional<qint32> fillColor;
    std::optional<qint32> backColor;
    std::optional<bool> backTransparent;
};

// Each row names one property and the member it fills; readShape takes the answer's values one per
// row and throws if their count differs.
const PropertyRow<ShapeProperties> ShapeRows[] = {
    propertyRow<&ShapeProperties::surround>("Surround"),
    propertyRow<&ShapeProperties::anchorType>("AnchorType"),
    propertyRow<&ShapeProperties::opaque>("Opaque"),
    propertyRow<&ShapeProperties::surroundContour>("SurroundContour"),
    propertyRow<&ShapeProperties::contourOutside>("ContourOutside"),
    propertyRow<&ShapeProperties::leftMargin>("LeftMargin"),
    propertyRow<&ShapeProperties::rightMargin>("RightMargin"),
    propertyRow<&ShapeProperties::topMargin>("TopMargin"),
    propertyRow<&ShapeProperties::bottomMargin>("BottomMargin"),
    propertyRow<&ShapeProperties::horiOrient>("HoriOrient"),
    propertyRow<&ShapeProperties::horiOrientPosition>("HoriOrientPosition"),
    propertyRow<&ShapeProperties::vertOrient>("VertOrient"),
    propertyRow<&ShapeProperties::vertOrientPosition>("VertOrientPosition"),
    propertyRow<&ShapeProperties::customShapeGeometry>("CustomShapeGeometry"),
    propertyRow<&ShapeProperties::lineStyle>("LineStyle"),
    propertyRow<&ShapeProperties::lineDash>("LineDash"),
    propertyRow<&ShapeProperties::lineWidth>("LineWidth"),
    propertyRow<&ShapeProperties::lineColor>("LineColor"),
    propertyRow<&ShapeProperties::leftBorder>("LeftBorder"),
    propertyRow<&ShapeProperties::fillStyle>("FillStyle"),
    propertyRow<&ShapeProperties::fillColor>("FillColor"),
    propertyRow<&ShapeProperties::backColor>("BackColor"),
    propertyRow<&ShapeProperties::backTransparent>("BackTransparent"),
};

// True only where the custom geometry has a TextPath entry holding a sequence, and a TextPath flag
// inside it is true.
bool isFontwork(const std::optional<Sequence<css::beans::PropertyValue>> &geometry)
{
    if (!geometry)
        return false;
    for (const css::beans::PropertyValue &p : *geometry) {
        if (p.Name != "TextPath")
            continue;
        Sequence<css::beans::PropertyValue> textPath;
        // An entry of that name whose value is not a sequence is passed over.
        if (!(p.Value >>= textPath))
            continue;
        for (const css::beans::PropertyValue &q : textPath) {
            if (q.Name == "TextPath")
                return asBool(q.Value).value_or(false);
        }
    }
    return false;
}

} // namespace

// Document.InlineShapes and Document.Shapes, built once: every shape the
// body holds, with an id that stays with it. Objects of headers, footers
// and text frames belong to their own stories. Inline shapes come in text
// order, floating ones in drawing order; a frame the layout has not drawn
// yet comes after those it has.
ShapeLists &listShapes(DocModel &m)
{
    // Built once, so ids and order stay the same across every later reading.
    if (m.shapes.built)
        return m.shapes;
    // An anchor in the body or any of its cells: every cell is listed once
    // every table is.
    ensureMainTables(m);
    ShapeLists lists;
    std::vector<Anchored> inlineShapes;
    for (const inoffice::DrawingShapes::Shape &shape :
         callRecord<inoffice::DrawingShapes>(m.primitives, {m.component}).shapes) {
        Anchored a;
        a.info.shape = shape.shape;
        // A shape without a reference is dropped before it takes an id.
        if (!a.info.shape.is())
            continue;
        const std::optional<qint32> pageOrder = shape.pageOrder;
        const std::optional<qint32> anchorType = asInt(shape.anchorType);
        // A shape on the page is the body's: only the body has pages to hold it.
        if (anchorType != int(css::text::TextContentAnchorType_AT_PAGE)) {
            a.anchor = shape.anchor;
            // A shape with no anchor, or anchored outside the main story, is not the body's and is
            // dropped.
            const std::optional<int> textId =
                a.anchor.is() && shape.anchorText.is() ? mainTextId(m, shape.anchorText) : std::nullopt;
            if (!textId)
                continue;
            a.textId = *textId;
        }
        // Ids are given only to kept shapes, in the order the office lists them.
        a.info.id = m.nextShapeId++;
        if (anchorType == int(css::text::TextContentAnchorType_AS_CHARACTER)) {
            inlineShapes.push_back(a);
            continue;
        }
        // A shape the layout has placed (page order 0 or more) sorts by its z-order, or by its
        // page order when it has none; any other gets the largest value and sorts last.
        a.info.zOrder = pageOrder && *pageOrder >= 0 ? asInt(shape.zOrder).value_or(*pageOrder)
                                                     : std::numeric_limits<qint32>::max();
        lists.floating.push_back(a.info);
    }
    // Sorting needs each anchor's position, which lists the whole body; with one inline shape or
    // none it is skipped.
    if (inlineShapes.size() > 1) {
        for (Anchored &a : inlineShapes)
            a.info.textPosition = mainPosition(m, a);
        // Stable: inline shapes at one position keep the office's order.
        std::stable_sort(inlineShapes.begin(), inlineShapes.end(), [](const Anchored &x, const Anchored &y) {
            return x.info.textPosition < y.info.textPosition;
        });
    }
    for (const Anchored &a : inlineShapes)
        lists.inlineShapes.push_back(a.info);
    if (lists.floating.size() > 1) {
        std::stable_sort(lists.floating.begin(), lists.floating.end(),
                         [](const ShapeInfo &x, const ShapeInfo &y) { return x.zOrder < y.zOrder; });
    }
    lists.built = true;
    m.shapes = std::move(lists);
    return m.shapes;
}

// The wrapping, distances, position, size, text frame, line and fill of one listed shape, from one
// request; throws when the office returns a different count of values than asked.
WordShape readShape(DocModel &m, const ShapeInfo &info)
{
    WordShape s;
    s.id = info.id;
    const std::span<const PropertyRow<ShapeProperties>> rows = ShapeRows;
    const inoffice::ShapeValues::Answer read =
        callRecord<inoffice::ShapeValues>(m.primitives, {info.shape, rowNames(rows)});
    if (read.values.size() != rows.size())
        throw css::uno::RuntimeException(ou("the shape was not read"));
    const ShapeProperties p = readRows(rows, read.values);
    const css::awt::Size &size = read.size;
    const Reference<css::text::XText> &text = read.text;
    const std::optional<QString> whole = toQString(read.string);
    const std::optional<qint32> surround = p.surround;
    const bool asCharacter = p.anchorType == int(css::text::TextContentAnchorType_AS_CHARACTER);
    // Wrapping is known when the shape has a surround setting or sits as a character; an absent
    // surround then reads as 0.
    if (surround || asCharacter) {
        s.wrapType = map::wordWrapType(asCharacter, surround.value_or(0), p.opaque.value_or(true),
                                       p.surroundContour.value_or(false), p.contourOutside.value_or(false));
        s.wrapSide = map::wordWrapSide(surround.value_or(0));
    } else {
        s.wrapType = s.wrapSide = OfficeReading<int>::unsupported(QStringLiteral("the wrapping cannot be read"));
    }
    s.distanceLeft = points(p.leftMargin, "the distance");
    s.distanceRight = points(p.rightMargin, "the distance");
    s.distanceTop = points(p.topMargin, "the distance");
    s.distanceBottom = points(p.bottomMargin, "the distance");
    // A nonzero orientation is a fixed placement given as Word's constant; a mapping of 0 means
    // Word has no such placement. Orientation 0 or absent reads the explicit position in points.
    const auto place = [](const std::optional<qint32> &orient, const std::optional<qint32> &position, const char *what,
                          double (*constant)(int)) -> OfficeReading<double> {
        if (orient && *orient != 0)
            return constant(*orient) != 0 ? OfficeReading<double>(constant(*orient))
                                          : OfficeReading<double>::unsupported(QStringLiteral("no Word form"));
        return points(position, what);
    };
    s.left = place(p.horiOrient, p.horiOrientPosition, "HoriOrientPosition", map::wordShapeHorizontal);
    s.top = place(p.vertOrient, p.vertOrientPosition, "VertOrientPosition", map::wordShapeVertical);
    // The office gives the size in hundredths of a millimetre.
    s.width = map::pointsFromHundredthMm(size.Width);
    s.height = map::pointsFromHundredthMm(size.Height);

    if (isFontwork(p.customShapeGeometry)) {
        // WordArt's text is the shape's whole string, empty where that string is missing.
        s.textEffectText = text.is() ? OfficeReading<QString>(whole.value_or(QString()))
                                     : OfficeReading<QString>::unsupported(QStringLiteral("no WordArt text"));
        s.presetTextEffect = OfficeReading<int>::unsupported(QStringLiteral("the office keeps no WordArt style"));
        s.textFrameRange = OfficeReading<WordRange>::absent(QStringLiteral("WordArt has no text frame"));
    } else {
        s.textEffectText = OfficeReading<QString>::absent(QStringLiteral("not WordArt"));
        s.presetTextEffect = OfficeReading<int>::absent(QStringLiteral("not WordArt"));
        if (text.is()) {
            // The story is keyed by the shape's id, which storyOf finds through the range's story
            // id; it is built only on the first reading.
            Story &story = m.shapeStories[info.id];
            if (!story.built) {
                story = Story();
                appendWholeText(m, story, text, false, whole);
                story.built = true;
            }
            // The range covers the whole story, paragraph marks included.
            s.textFrameRange = WordRange{WordStory::ShapeText, info.id, 0, int(story.text.size())};
        } else {
            s.textFrameRange = OfficeReading<WordRange>::absent(QStringLiteral("the shape has no text frame"));
        }
    }

    // A frame has a border and no line of its own.
    const std::optional<css::table::BorderLine2> &border = p.leftBorder;
    // The left border stands for the frame's lines; its presence alone marks the shape as a frame,
    // whose line properties are then ignored.
    const bool frame = border.has_value();
    const std::optional<qint32> lineStyle = frame ? std::nullopt : p.lineStyle;
    if (lineStyle) {
        map::LineDash dash;
        if (const std::optional<css::drawing::LineDash> &d = p.lineDash)
            dash = {int(d->Style), d->Dots, int(d->DotLen), d->Dashes, int(d->DashLen), int(d->Distance)};
        const qint32 width = p.lineWidth.value_or(0);
        s.lineStyle = 1;
        s.lineDashStyle = map::msoDashStyle(*lineStyle, dash, width);
        // A line width of 0 reads as a 0.25-point hairline.
        s.lineWeight = width == 0 ? 0.25 : map::pointsFromHundredthMm(width);
        s.lineForeColor = reading(fmap(p.lineColor, map::wordColor), "the line colour");
    } else if (border) {
        // A double border's width is its outer and inner lines together, when that is more than
        // the line width.
        const int width = std::max<int>(border->LineWidth, border->OuterLineWidth + border->InnerLineWidth);
        s.lineStyle = map::msoFrameLineStyle(border->LineStyle);
        s.lineDashStyle = OfficeReading<int>::unsupported(QStringLiteral("a frame border has no dash style"));
        s.lineWeight = map::pointsFromHundredthMm(width);
        s.lineForeColor = map::wordColor(border->Color);
    } else {
        s.lineStyle = s.lineDashStyle = s.lineForeColor = OfficeReading<int>::unsupported(QStringLiteral("no line"));
        s.lineWeight = OfficeReading<double>::unsupported(QStringLiteral("no line"));
    }
    const std::optional<qint32> &fillStyle = p.fillStyle;
    const std::optional<qint32> &fillColor = p.fillColor;
    const std::optional<qint32> &backColor = p.backColor;
    // A solid fill gives its colour first; then a frame's background, only when it is stated not
    // to be transparent; then no fill reads as automatic.
    if (fillStyle && *fillStyle == int(css::drawing::FillStyle_SOLID) && fillColor)
        s.fillForeColor = map::wordColor(*fillColor);
    else if (frame && backColor && !p.backTransparent.value_or(true))
        s.fillForeColor = map::wordColor(*backColor);
    else if (fillStyle && *fillStyle == int(css::drawing::FillStyle_NONE))
        s.fillForeColor = WdColorAutomatic; // no fill
    else
        s.fillForeColor = OfficeReading<int>::unsupported(QStringLiteral("the fill has no single colour"));
    return s;
}

} // namespace platform::office::unoword
