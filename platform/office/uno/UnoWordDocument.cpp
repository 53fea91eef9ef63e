#include "platform/office/uno/UnoWordDocument.h"

#include "platform/office/WordMapping.h"
#include "platform/office/uno/UnoDocument.h"
#include "platform/office/uno/UnoValues.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <vector>

#include <com/sun/star/awt/FontSlant.hpp>
#include <com/sun/star/awt/FontWeight.hpp>
#include <com/sun/star/awt/Size.hpp>
#include <com/sun/star/beans/PropertyState.hpp>
#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/beans/UnknownPropertyException.hpp>
#include <com/sun/star/beans/XMultiPropertySet.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/beans/XPropertySetInfo.hpp>
#include <com/sun/star/beans/XPropertyState.hpp>
#include <com/sun/star/container/XEnumeration.hpp>
#include <com/sun/star/container/XEnumerationAccess.hpp>
#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/drawing/FillStyle.hpp>
#include <com/sun/star/drawing/LineDash.hpp>
#include <com/sun/star/drawing/XDrawPageSupplier.hpp>
#include <com/sun/star/drawing/XShape.hpp>
#include <com/sun/star/lang/XServiceInfo.hpp>
#include <com/sun/star/style/BreakType.hpp>
#include <com/sun/star/style/LineSpacing.hpp>
#include <com/sun/star/style/XStyleFamiliesSupplier.hpp>
#include <com/sun/star/table/BorderLine2.hpp>
#include <com/sun/star/table/XCell.hpp>
#include <com/sun/star/table/XTableRows.hpp>
#include <com/sun/star/text/SizeType.hpp>
#include <com/sun/star/text/TableColumnSeparator.hpp>
#include <com/sun/star/text/TextColumn.hpp>
#include <com/sun/star/text/TextContentAnchorType.hpp>
#include <com/sun/star/text/XText.hpp>
#include <com/sun/star/text/XTextColumns.hpp>
#include <com/sun/star/text/XTextContent.hpp>
#include <com/sun/star/text/XTextCursor.hpp>
#include <com/sun/star/text/XTextDocument.hpp>
#include <com/sun/star/text/XTextRange.hpp>
#include <com/sun/star/text/XTextRangeCompare.hpp>
#include <com/sun/star/text/XTextTable.hpp>
#include <com/sun/star/util/CloseVetoException.hpp>
#include <com/sun/star/util/XCloseable.hpp>

namespace platform::office {

namespace {

using css::uno::Any;
using css::uno::Sequence;
using css::uno::UNO_QUERY;
using css::uno::UNO_QUERY_THROW;
namespace map = mapping;

const QString CrossingNote = QStringLiteral("the range crosses into another text");
const QString NoTextNote = QStringLiteral("the range has no text to format");

// ---- the text model ------------------------------------------------------

// One paragraph of a story, or a table row's end mark (no paragraph).
struct Entry
{
    int start = 0;
    int lead = 0;       // Word's page-break character before the office's text
    int length = 0;     // the office's text, without the mark
    int markLength = 1; // CR, or CR + chr(7) at a cell's or row's end
    Reference<css::text::XTextRange> paragraph;
    int textId = -1;            // the office text (body, one cell) it lies in
    bool unoBreakAfter = false; // the office has a paragraph break after it in the same text

    int textStart() const { return start + lead; }
    int textEnd() const { return start + lead + length; }
    int end() const { return textEnd() + markLength; }
};

struct Story
{
    bool built = false;
    QString text;
    std::vector<Entry> entries;
    QSet<QString> cursorProperties; // what this story's cursors can tell
};

struct CellInfo
{
    int row = 0;
    int column = 0;
    int rowPosition = 0; // 0-based office row
    int boxPosition = 0; // 0-based place in that row, covered cells counted
    Reference<css::beans::XPropertySet> cell;
    int start = 0;
    int end = 0;
};

struct TableInfo
{
    Reference<css::text::XTextTable> table;
    std::vector<CellInfo> cells;
    int rowCount = 0;
    int columnCount = 0;
};

struct ShapeInfo
{
    int id = 0;
    Reference<css::drawing::XShape> shape;
    qint32 zOrder = 0;
    int textPosition = -1; // an inline shape's place in the main story, once known
};

// Document.InlineShapes in text order and Document.Shapes: the objects of
// the body, not those of headers, footers or text frames.
struct ShapeLists
{
    bool built = false;
    std::vector<ShapeInfo> inlineShapes;
    std::vector<ShapeInfo> floating;
};

struct DocModel : UnoDocumentModel
{
    int nextTextId = 0;
    Story main;
    // The office texts the main story is made of (the body, every cell),
    // by text id.
    std::map<int, Reference<css::text::XText>> mainTexts;
    std::vector<TableInfo> tables;
    Story header;
    Story footer;
    std::map<int, Story> shapeStories;
    ShapeLists shapes;
    int nextShapeId = 1;
};

void appendTable(DocModel &m, Story &story, const Reference<css::text::XTextTable> &table,
                 std::vector<TableInfo> *tables);

// A page break before a paragraph is a character of Word's text (chr(12)
// at the paragraph's start); the office keeps it as the paragraph's break.
// A break the paragraph style brings is a property in Word too.
bool startsWithPageBreak(const Reference<css::text::XTextRange> &paragraph)
{
    const Reference<css::beans::XPropertySet> properties(paragraph, UNO_QUERY);
    const std::optional<qint32> type = propertyAs<qint32>(properties, "BreakType");
    if (!type || (*type != int(css::style::BreakType_PAGE_BEFORE) && *type != int(css::style::BreakType_PAGE_BOTH)))
        return false;
    const Reference<css::beans::XPropertyState> state(paragraph, UNO_QUERY);
    return state.is() && state->getPropertyState(ou("BreakType")) == css::beans::PropertyState_DIRECT_VALUE;
}

// The paragraphs of one office text, tables inside it included.
void appendText(DocModel &m, Story &story, const Reference<css::text::XText> &text, std::vector<TableInfo> *tables)
{
    const int textId = m.nextTextId++;
    const bool body = &story == &m.main;
    if (body)
        m.mainTexts[textId] = text;
    Reference<css::container::XEnumerationAccess> access(text, UNO_QUERY);
    if (!access.is())
        return;
    const Reference<css::container::XEnumeration> elements = access->createEnumeration();
    int lastParagraph = -1;
    while (elements->hasMoreElements()) {
        const Reference<css::lang::XServiceInfo> info(elements->nextElement(), UNO_QUERY);
        if (!info.is())
            continue;
        if (info->supportsService(ou("com.sun.star.text.TextTable"))) {
            appendTable(m, story, Reference<css::text::XTextTable>(info, UNO_QUERY), tables);
            continue;
        }
        const Reference<css::text::XTextRange> paragraph(info, UNO_QUERY);
        if (!paragraph.is())
            continue;
        QString t = toQString(paragraph->getString());
        t.replace(QLatin1Char('\n'), QChar(11)); // a line break reads as Word's vertical tab
        Entry entry;
        entry.start = int(story.text.size());
        // Only the body's own paragraphs: Word has no page break in a cell.
        if (tables != nullptr && startsWithPageBreak(paragraph)) {
            entry.lead = 1;
            story.text += QChar(12);
        }
        entry.length = int(t.size());
        entry.paragraph = paragraph;
        entry.textId = textId;
        entry.unoBreakAfter = true;
        story.text += t;
        story.text += QLatin1Char('\r');
        story.entries.push_back(entry);
        lastParagraph = int(story.entries.size()) - 1;
    }
    if (lastParagraph >= 0)
        story.entries[size_t(lastParagraph)].unoBreakAfter = false;
}

// A cell's place from its name: the letters number the box in its row
// (A-Z, a-z, then AA...), covered boxes counted, which is Word's column;
// the digits are the row. "B12.1.2" (a split cell) is its box's.
struct CellPlace
{
    int row = 0;
    int column = 0;
};

CellPlace placeOfCellName(const QString &name)
{
    CellPlace place;
    qsizetype i = 0;
    for (; i < name.size(); ++i) {
        const QChar c = name.at(i);
        int digit = 0;
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            digit = c.unicode() - 'A' + 1;
        else if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            digit = c.unicode() - 'a' + 27;
        else
            break;
        place.column = place.column * 52 + digit;
    }
    qsizetype j = i;
    while (j < name.size() && name.at(j).isDigit())
        ++j;
    place.row = name.mid(i, j - i).toInt();
    return place;
}

// Cells row by row in Word's order; each cell's last paragraph ends with
// CR + chr(7) and every row with one more CR + chr(7). The office names only
// the cells Word has: one merged over from the row above is none.
void appendTable(DocModel &m, Story &story, const Reference<css::text::XTextTable> &table,
                 std::vector<TableInfo> *tables)
{
    if (!table.is())
        return;
    TableInfo info;
    info.table = table;
    std::map<int, std::map<int, rtl::OUString>> rows;
    for (const rtl::OUString &name : table->getCellNames()) {
        const CellPlace place = placeOfCellName(toQString(name));
        if (place.row >= 1 && place.column >= 1)
            rows[place.row].emplace(place.column, name);
    }
    info.rowCount = std::max<int>(table->getRows()->getCount(), rows.empty() ? 0 : rows.rbegin()->first);
    for (int row = 1; row <= info.rowCount; ++row) {
        for (const auto &[column, name] : rows[row]) {
            const Reference<css::table::XCell> cell = table->getCellByName(name);
            CellInfo c;
            c.row = row;
            c.column = column;
            c.rowPosition = row - 1;
            c.boxPosition = column - 1;
            c.cell.set(cell, UNO_QUERY);
            c.start = int(story.text.size());
            const size_t before = story.entries.size();
            appendText(m, story, Reference<css::text::XText>(cell, UNO_QUERY), nullptr);
            if (story.entries.size() == before) {
                Entry empty;
                empty.start = int(story.text.size());
                empty.textId = -1;
                story.text += QLatin1Char('\r');
                story.entries.push_back(empty);
            }
            story.text += QChar(7);
            story.entries.back().markLength = 2;
            c.end = int(story.text.size());
            info.cells.push_back(c);
            info.columnCount = std::max(info.columnCount, column);
        }
        Entry rowEnd;
        rowEnd.start = int(story.text.size());
        rowEnd.markLength = 2;
        story.text += QLatin1Char('\r');
        story.text += QChar(7);
        story.entries.push_back(rowEnd);
    }
    if (tables != nullptr)
        tables->push_back(info);
}

void ensureMain(DocModel &m)
{
    if (m.main.built)
        return;
    m.main = Story();
    m.mainTexts.clear();
    m.tables.clear();
    const Reference<css::text::XTextDocument> document(m.component, UNO_QUERY_THROW);
    appendText(m, m.main, document->getText(), &m.tables);
    m.main.built = true;
}

// The page style in force at the first paragraph.
Reference<css::beans::XPropertySet> firstPageStyle(DocModel &m)
{
    ensureMain(m);
    QString name = QStringLiteral("Standard");
    for (const Entry &e : m.main.entries) {
        if (!e.paragraph.is())
            continue;
        const std::optional<QString> style =
            propertyAs<QString>(Reference<css::beans::XPropertySet>(e.paragraph, UNO_QUERY), "PageStyleName");
        if (style && !style->isEmpty())
            name = *style;
        break;
    }
    const Reference<css::style::XStyleFamiliesSupplier> supplier(m.component, UNO_QUERY_THROW);
    const Reference<css::container::XNameAccess> pages(supplier->getStyleFamilies()->getByName(ou("PageStyles")),
                                                       UNO_QUERY_THROW);
    return Reference<css::beans::XPropertySet>(pages->getByName(toOUString(name)), UNO_QUERY_THROW);
}

// Word's primary header always exists: a page style without one gives an
// empty story.
void ensureHeaderFooter(DocModel &m)
{
    if (m.header.built && m.footer.built)
        return;
    m.header = Story();
    m.footer = Story();
    const Reference<css::beans::XPropertySet> style = firstPageStyle(m);
    if (propertyAs<bool>(style, "HeaderIsOn").value_or(false)) {
        if (const std::optional<Any> text = property(style, "HeaderText"))
            appendText(m, m.header, Reference<css::text::XText>(*text, UNO_QUERY), nullptr);
    }
    if (propertyAs<bool>(style, "FooterIsOn").value_or(false)) {
        if (const std::optional<Any> text = property(style, "FooterText"))
            appendText(m, m.footer, Reference<css::text::XText>(*text, UNO_QUERY), nullptr);
    }
    m.header.built = true;
    m.footer.built = true;
}

Story *storyOf(DocModel &m, const WordRange &r)
{
    switch (r.story) {
    case WordStory::Main:
        ensureMain(m);
        return &m.main;
    case WordStory::PrimaryHeader:
        ensureHeaderFooter(m);
        return &m.header;
    case WordStory::PrimaryFooter:
        ensureHeaderFooter(m);
        return &m.footer;
    case WordStory::ShapeText: {
        const auto it = m.shapeStories.find(r.storyId);
        return it == m.shapeStories.end() ? nullptr : &it->second;
    }
    }
    return nullptr;
}

bool validSpan(const Story &story, const WordRange &r)
{
    return r.start >= 0 && r.start <= r.end && r.end <= story.text.size();
}

// Index of the entry whose text or mark holds `position`.
int entryAt(const Story &story, int position)
{
    const auto it = std::upper_bound(story.entries.begin(), story.entries.end(), position,
                                     [](int p, const Entry &e) { return p < e.start; });
    return int(it - story.entries.begin()) - 1;
}

struct Span
{
    Reference<css::text::XTextCursor> cursor;
    QString text; // the characters it formats, marks left out
    bool wholeParagraphs = false;
    QString why;
};

// A cursor over the characters of [start, end). A trailing paragraph mark
// is left out: its own formatting is not the student's to see.
Span spanOf(const Story &story, const WordRange &r)
{
    Span span;
    if (story.entries.empty()) {
        span.why = NoTextNote;
        return span;
    }
    const int s = r.start;
    int e = r.end;
    while (e > s) {
        const int k = entryAt(story, e - 1);
        if (k < 0)
            break;
        const Entry &entry = story.entries[size_t(k)];
        const int textEnd = entry.textEnd();
        if (e - 1 < textEnd)
            break;
        e = std::max(s, textEnd);
    }
    const int first = std::max(0, entryAt(story, std::min(s, int(story.text.size()) - 1)));
    const int last = e > s ? entryAt(story, e - 1) : first;
    for (int k = first; k <= last; ++k) {
        const Entry &entry = story.entries[size_t(k)];
        if (!entry.paragraph.is() || entry.textId != story.entries[size_t(first)].textId) {
            span.why = first == last ? NoTextNote : CrossingNote;
            return span;
        }
    }
    int steps = 0;
    for (int k = first; k <= last; ++k) {
        const Entry &entry = story.entries[size_t(k)];
        const int textStart = entry.textStart();
        const int textEnd = entry.textEnd();
        steps += std::max(0, std::min(e, textEnd) - std::max(s, textStart));
        const int markEnd = textEnd + entry.markLength;
        if (entry.unoBreakAfter && s < markEnd && e > textEnd)
            steps += 1;
    }
    const Entry &firstEntry = story.entries[size_t(first)];
    const Entry &lastEntry = story.entries[size_t(last)];
    span.wholeParagraphs = s <= firstEntry.textStart() && e >= lastEntry.textEnd();
    span.text = story.text.mid(s, e - s);
    const Reference<css::text::XText> text = firstEntry.paragraph->getText();
    span.cursor = text->createTextCursorByRange(firstEntry.paragraph->getStart());
    int offset = std::clamp(s - firstEntry.textStart(), 0, firstEntry.length);
    while (offset > 0) {
        const int step = std::min(offset, 32767);
        span.cursor->goRight(sal_Int16(step), false);
        offset -= step;
    }
    while (steps > 0) {
        const int step = std::min(steps, 32767);
        span.cursor->goRight(sal_Int16(step), true);
        steps -= step;
    }
    return span;
}

// Values of several properties of one cursor, with their mixed state.
struct Batch
{
    QHash<QString, Any> values;
    QSet<QString> mixed;

    bool has(const char *name) const { return values.contains(QLatin1String(name)); }
    bool isMixed(const char *name) const { return mixed.contains(QLatin1String(name)); }
    const Any &value(const char *name) const
    {
        static const Any none;
        const auto it = values.constFind(QLatin1String(name));
        return it == values.cend() ? none : it.value();
    }
};

Batch readBatch(Story &story, const Reference<css::text::XTextCursor> &cursor, const std::vector<const char *> &names)
{
    Batch batch;
    const Reference<css::beans::XPropertySet> properties(cursor, UNO_QUERY_THROW);
    if (story.cursorProperties.isEmpty()) {
        for (const css::beans::Property &p : properties->getPropertySetInfo()->getProperties())
            story.cursorProperties.insert(toQString(p.Name));
    }
    std::vector<rtl::OUString> known;
    for (const char *name : names) {
        if (story.cursorProperties.contains(QLatin1String(name)))
            known.push_back(ou(name));
    }
    // Some property sets expect the names of a multiple request sorted.
    std::sort(known.begin(), known.end());
    const Sequence<rtl::OUString> request(known.data(), sal_Int32(known.size()));
    const Reference<css::beans::XPropertyState> state(cursor, UNO_QUERY);
    Sequence<css::beans::PropertyState> states;
    if (state.is())
        states = state->getPropertyStates(request);
    std::vector<rtl::OUString> plain;
    for (sal_Int32 i = 0; i < request.getLength(); ++i) {
        if (i < states.getLength() && states[i] == css::beans::PropertyState_AMBIGUOUS_VALUE) {
            const QString name = toQString(request[i]);
            batch.mixed.insert(name);
            batch.values.insert(name, Any());
        } else {
            plain.push_back(request[i]);
        }
    }
    // One round trip for all the others where the cursor offers it.
    const Sequence<rtl::OUString> rest(plain.data(), sal_Int32(plain.size()));
    const Reference<css::beans::XMultiPropertySet> multi(cursor, UNO_QUERY);
    if (multi.is()) {
        try {
            const Sequence<Any> values = multi->getPropertyValues(rest);
            for (sal_Int32 i = 0; i < rest.getLength() && i < values.getLength(); ++i)
                batch.values.insert(toQString(rest[i]), values[i]);
            return batch;
        } catch (const css::uno::RuntimeException &) {
            throw;
        } catch (const css::uno::Exception &) {
        }
    }
    for (const rtl::OUString &name : plain) {
        try {
            batch.values.insert(toQString(name), properties->getPropertyValue(name));
        } catch (const css::beans::UnknownPropertyException &) {
        }
    }
    return batch;
}

QString fontName(const QString &name)
{
    // An import may keep "Name;AltName".
    return name.section(QLatin1Char(';'), 0, 0);
}

int flag(bool on)
{
    return on ? -1 : 0;
}

WordFont absentFont(const QString &note)
{
    WordFont f;
    for (OfficeReading<QString> *r : {&f.name, &f.nameAscii, &f.nameFarEast})
        *r = OfficeReading<QString>::absent(note);
    for (OfficeReading<double> *r : {&f.size, &f.spacing, &f.position})
        *r = OfficeReading<double>::absent(note);
    for (OfficeReading<int> *r : {&f.color, &f.bold, &f.italic, &f.underline, &f.underlineColor, &f.scaling,
                                  &f.emphasisMark, &f.strikethrough, &f.doubleStrikethrough, &f.superscript,
                                  &f.subscript, &f.shadow, &f.outline, &f.emboss, &f.engrave, &f.shading})
        *r = OfficeReading<int>::absent(note);
    return f;
}

WordParagraphFormat absentParagraphFormat(const QString &note)
{
    WordParagraphFormat p;
    p.alignment = p.lineSpacingRule = OfficeReading<int>::absent(note);
    p.style = p.listString = OfficeReading<QString>::absent(note);
    for (OfficeReading<double> *r :
         {&p.firstLineIndent, &p.leftIndent, &p.rightIndent, &p.spaceBefore, &p.spaceAfter, &p.lineSpacing})
        *r = OfficeReading<double>::absent(note);
    return p;
}

WordFont readFont(DocModel &m, const WordRange &r)
{
    Story *story = storyOf(m, r);
    if (story == nullptr || !validSpan(*story, r))
        return absentFont(QStringLiteral("no such range"));
    const Span span = spanOf(*story, r);
    if (!span.cursor.is())
        return absentFont(span.why);
    const Batch b = readBatch(
        *story, span.cursor,
        {"CharFontName",       "CharFontNameAsian", "CharHeight",         "CharHeightAsian",       "CharColor",
         "CharKerning",        "CharWeight",        "CharWeightAsian",    "CharPosture",           "CharPostureAsian",
         "CharUnderline",      "CharWordMode",      "CharUnderlineColor", "CharUnderlineHasColor", "CharScaleWidth",
         "CharEmphasis",       "CharStrikeout",     "CharEscapement",     "CharEscapementHeight",  "CharShadowed",
         "CharContoured",      "CharRelief",        "CharBackColor",      "CharBackTransparent",   "ParaBackColor",
         "ParaBackTransparent"});
    // Word has one size and one weight for all scripts; the office keeps the
    // Chinese text's in its Asian set.
    const bool asian = map::hasAsianText(span.text);
    const auto text = [](const Any &a) { return fmap(asString(a), fontName); };
    const auto integer = [](const Any &a) { return asInt(a); };
    const auto real = [](const Any &a) { return asDouble(a); };
    const auto onOff = [](const Any &a) { return fmap(asBool(a), flag); };

    WordFont f;
    f.nameAscii = rangeValue<QString>(b, "CharFontName", QString(), text);
    f.nameFarEast = rangeValue<QString>(b, "CharFontNameAsian", QString(), text);
    f.name = asian ? f.nameFarEast : f.nameAscii;
    f.size = rangeValue<double>(b, asian ? "CharHeightAsian" : "CharHeight", WdUndefined, [&](const Any &a) {
        return fmap(real(a), [](double v) { return std::round(v * 100.0) / 100.0; });
    });
    f.color =
        rangeValue<int>(b, "CharColor", WdUndefined, [&](const Any &a) { return fmap(integer(a), map::wordColor); });
    f.spacing = rangeValue<double>(b, "CharKerning", WdUndefined, [&](const Any &a) {
        return fmap(integer(a), [](qint32 v) { return map::pointsFromHundredthMm(v); });
    });
    f.bold = rangeValue<int>(b, asian ? "CharWeightAsian" : "CharWeight", WdUndefined, [&](const Any &a) {
        return fmap(real(a), [](double w) { return flag(w > css::awt::FontWeight::NORMAL); });
    });
    f.italic = rangeValue<int>(b, asian ? "CharPostureAsian" : "CharPosture", WdUndefined, [&](const Any &a) {
        return fmap(integer(a), [](qint32 s) { return flag(s != int(css::awt::FontSlant_NONE)); });
    });
    if (b.isMixed("CharUnderline") || b.isMixed("CharWordMode"))
        f.underline = WdUndefined;
    else
        f.underline = rangeValue<int>(b, "CharUnderline", WdUndefined, [&](const Any &a) {
            const bool words = asBool(b.value("CharWordMode")).value_or(false);
            return fmap(integer(a), [words](qint32 u) { return map::wordUnderline(u, words); });
        });
    if (b.isMixed("CharUnderlineColor") || b.isMixed("CharUnderlineHasColor"))
        f.underlineColor = WdUndefined;
    else
        f.underlineColor = rangeValue<int>(b, "CharUnderlineColor", WdUndefined, [&](const Any &a) {
            const bool has = asBool(b.value("CharUnderlineHasColor")).value_or(true);
            return fmap(integer(a), [has](qint32 c) { return has ? map::wordColor(c) : WdColorAutomatic; });
        });
    f.scaling = rangeValue<int>(b, "CharScaleWidth", WdUndefined, integer);
    f.emphasisMark = rangeValue<int>(b, "CharEmphasis", WdUndefined,
                                     [&](const Any &a) { return fmap(integer(a), map::wordEmphasisMark); });
    f.strikethrough = rangeValue<int>(b, "CharStrikeout", WdUndefined, [&](const Any &a) {
        return fmap(integer(a), [](qint32 s) { return flag(s == 1 || s == 4 || s == 5 || s == 6); });
    });
    f.doubleStrikethrough = rangeValue<int>(b, "CharStrikeout", WdUndefined, [&](const Any &a) {
        return fmap(integer(a), [](qint32 s) { return flag(s == 2); });
    });
    const bool escapementMixed = b.isMixed("CharEscapement") || b.isMixed("CharEscapementHeight");
    const std::optional<qint32> escapement = asInt(b.value("CharEscapement"));
    const std::optional<qint32> escapementHeight = asInt(b.value("CharEscapementHeight"));
    const std::optional<double> height = asDouble(b.value(asian ? "CharHeightAsian" : "CharHeight"));
    if (escapementMixed) {
        f.superscript = f.subscript = WdUndefined;
        f.position = WdUndefined;
    } else if (!escapement || !escapementHeight) {
        f.superscript = f.subscript = OfficeReading<int>::unsupported(QStringLiteral("escapement cannot be read"));
        f.position = OfficeReading<double>::unsupported(QStringLiteral("escapement cannot be read"));
    } else {
        const bool raisedSmall = *escapementHeight < 100;
        f.superscript = flag(raisedSmall && *escapement > 0);
        f.subscript = flag(raisedSmall && *escapement < 0);
        if (raisedSmall || *escapement == 0)
            f.position = 0.0;
        else if (!height || b.isMixed(asian ? "CharHeightAsian" : "CharHeight"))
            f.position = WdUndefined;
        else
            f.position = std::round(*escapement * *height / 100.0 * 2.0) / 2.0;
    }
    f.shadow = rangeValue<int>(b, "CharShadowed", WdUndefined, onOff);
    f.outline = rangeValue<int>(b, "CharContoured", WdUndefined, onOff);
    f.emboss = rangeValue<int>(b, "CharRelief", WdUndefined,
                               [&](const Any &a) { return fmap(integer(a), [](qint32 v) { return flag(v == 1); }); });
    f.engrave = rangeValue<int>(b, "CharRelief", WdUndefined,
                                [&](const Any &a) { return fmap(integer(a), [](qint32 v) { return flag(v == 2); }); });

    // Character shading first; a whole paragraph without it shows the
    // paragraph's background.
    if (b.isMixed("CharBackColor") || b.isMixed("CharBackTransparent")) {
        f.shading = WdUndefined;
    } else {
        const std::optional<qint32> back = asInt(b.value("CharBackColor"));
        const bool transparent = asBool(b.value("CharBackTransparent")).value_or(false) || !back || *back == -1;
        if (!transparent) {
            f.shading = map::wordColor(*back);
        } else if (span.wholeParagraphs && b.has("ParaBackColor")) {
            if (b.isMixed("ParaBackColor"))
                f.shading = WdUndefined;
            else {
                const std::optional<qint32> para = asInt(b.value("ParaBackColor"));
                const bool paraTransparent = asBool(b.value("ParaBackTransparent")).value_or(false) || !para;
                f.shading = paraTransparent ? WdColorAutomatic : map::wordColor(*para);
            }
        } else {
            f.shading = WdColorAutomatic;
        }
    }
    return f;
}

WordParagraphFormat readParagraphFormat(DocModel &m, const WordRange &r)
{
    Story *story = storyOf(m, r);
    if (story == nullptr || !validSpan(*story, r))
        return absentParagraphFormat(QStringLiteral("no such range"));
    const Span span = spanOf(*story, r);
    if (!span.cursor.is())
        return absentParagraphFormat(span.why);
    const Batch b =
        readBatch(*story, span.cursor,
                  {"ParaAdjust", "ParaLastLineAdjust", "ParaStyleName", "ParaFirstLineIndent", "ParaLeftMargin",
                   "ParaRightMargin", "ParaTopMargin", "ParaBottomMargin", "ParaLineSpacing", "ListLabelString"});
    const auto length = [](const Any &a) {
        return fmap(asInt(a), [](qint32 v) { return map::pointsFromHundredthMm(v); });
    };
    WordParagraphFormat p;
    if (b.isMixed("ParaAdjust") || b.isMixed("ParaLastLineAdjust"))
        p.alignment = WdUndefined;
    else
        p.alignment = rangeValue<int>(b, "ParaAdjust", WdUndefined, [&](const Any &a) {
            const qint32 last = asInt(b.value("ParaLastLineAdjust")).value_or(0);
            return fmap(asInt(a), [last](qint32 adjust) { return map::wordAlignment(adjust, last); });
        });
    p.style = rangeValue<QString>(b, "ParaStyleName", QString(), [](const Any &a) {
        return fmap(asString(a), [](const QString &s) { return map::wordStyleName(s); });
    });
    p.firstLineIndent = rangeValue<double>(b, "ParaFirstLineIndent", WdUndefined, length);
    p.leftIndent = rangeValue<double>(b, "ParaLeftMargin", WdUndefined, length);
    p.rightIndent = rangeValue<double>(b, "ParaRightMargin", WdUndefined, length);
    p.spaceBefore = rangeValue<double>(b, "ParaTopMargin", WdUndefined, length);
    p.spaceAfter = rangeValue<double>(b, "ParaBottomMargin", WdUndefined, length);
    if (b.isMixed("ParaLineSpacing")) {
        p.lineSpacing = WdUndefined;
        p.lineSpacingRule = WdUndefined;
    } else {
        css::style::LineSpacing spacing;
        if (!b.has("ParaLineSpacing") || !(b.value("ParaLineSpacing") >>= spacing)) {
            p.lineSpacing = OfficeReading<double>::unsupported(QStringLiteral("line spacing cannot be read"));
            p.lineSpacingRule = OfficeReading<int>::unsupported(QStringLiteral("line spacing cannot be read"));
        } else {
            const map::LineSpacing word = map::wordLineSpacing(spacing.Mode, spacing.Height);
            if (word.supported) {
                p.lineSpacing = word.points;
                p.lineSpacingRule = word.rule;
            } else {
                p.lineSpacing = OfficeReading<double>::unsupported(QStringLiteral("leading spacing has no Word form"));
                p.lineSpacingRule = OfficeReading<int>::unsupported(QStringLiteral("leading spacing has no Word form"));
            }
        }
    }
    // The list label of the range's first paragraph.
    const int first = std::max(0, entryAt(*story, r.start));
    const Reference<css::beans::XPropertySet> paragraph(story->entries[size_t(first)].paragraph, UNO_QUERY);
    p.listString = reading(propertyAs<QString>(paragraph, "ListLabelString"), "the list label");
    return p;
}

OfficeReading<double> columnSpacing(const Reference<css::text::XTextColumns> &columns)
{
    const Reference<css::beans::XPropertySet> properties(columns, UNO_QUERY);
    const Sequence<css::text::TextColumn> each = columns->getColumns();
    if (propertyAs<bool>(properties, "IsAutomatic").value_or(true) || each.getLength() < 2)
        return points(propertyAs<qint32>(properties, "AutomaticDistance"), "the column distance");
    return map::pointsFromHundredthMm(each[0].RightMargin + each[1].LeftMargin);
}

WordTextColumns readTextColumns(DocModel &m, const WordRange &r)
{
    WordTextColumns c;
    Story *story = storyOf(m, r);
    if (story == nullptr || !validSpan(*story, r) || story->entries.empty()) {
        c.count = OfficeReading<int>::absent(QStringLiteral("no such range"));
        c.spacing = OfficeReading<double>::absent(QStringLiteral("no such range"));
        return c;
    }
    // A section's columns where the range starts in one, else the page's.
    Reference<css::text::XTextColumns> columns;
    const int first = std::max(0, entryAt(*story, r.start));
    const Reference<css::beans::XPropertySet> paragraph(story->entries[size_t(first)].paragraph, UNO_QUERY);
    if (const std::optional<Any> section = property(paragraph, "TextSection")) {
        const Reference<css::beans::XPropertySet> sectionProperties(*section, UNO_QUERY);
        if (const std::optional<Any> sectionColumns = property(sectionProperties, "TextColumns"))
            columns.set(*sectionColumns, UNO_QUERY);
    }
    if (!columns.is() && r.story == WordStory::Main) {
        if (const std::optional<Any> pageColumns = property(firstPageStyle(m), "TextColumns"))
            columns.set(*pageColumns, UNO_QUERY);
    }
    if (!columns.is()) {
        c.count = OfficeReading<int>::unsupported(QStringLiteral("no columns to read"));
        c.spacing = OfficeReading<double>::unsupported(QStringLiteral("no columns to read"));
        return c;
    }
    c.count = std::max<int>(1, columns->getColumnCount());
    c.spacing = columnSpacing(columns);
    return c;
}

WordPageSetup readPageSetup(DocModel &m)
{
    const Reference<css::beans::XPropertySet> style = firstPageStyle(m);
    const auto length = [&](const char *name) { return points(propertyAs<qint32>(style, name), name); };
    WordPageSetup p;
    // Word counts the header's room into the margin (the import moved it
    // out of there).
    const std::optional<qint32> top = propertyAs<qint32>(style, "TopMargin");
    const std::optional<qint32> bottom = propertyAs<qint32>(style, "BottomMargin");
    const qint32 headerRoom = propertyAs<bool>(style, "HeaderIsOn").value_or(false)
                                  ? propertyAs<qint32>(style, "HeaderHeight").value_or(0)
                                  : 0;
    const qint32 footerRoom = propertyAs<bool>(style, "FooterIsOn").value_or(false)
                                  ? propertyAs<qint32>(style, "FooterHeight").value_or(0)
                                  : 0;
    p.topMargin = points(fmap(top, [&](qint32 v) { return v + headerRoom; }), "the top margin");
    p.bottomMargin = points(fmap(bottom, [&](qint32 v) { return v + footerRoom; }), "the bottom margin");
    p.leftMargin = length("LeftMargin");
    p.rightMargin = length("RightMargin");
    p.pageWidth = length("Width");
    p.pageHeight = length("Height");
    const std::optional<qint32> width = propertyAs<qint32>(style, "Width");
    const std::optional<qint32> height = propertyAs<qint32>(style, "Height");
    if (width && height)
        p.paperSize = map::wordPaperSize(*width, *height);
    else
        p.paperSize = OfficeReading<int>::unsupported(QStringLiteral("the page size cannot be read"));
    p.orientation =
        reading(fmap(propertyAs<bool>(style, "IsLandscape"), [](bool l) { return l ? 1 : 0; }), "the orientation");
    return p;
}

// ---- tables ---------------------------------------------------------------

WordBorder readBorder(const Reference<css::beans::XPropertySet> &cell, const char *name)
{
    WordBorder b;
    const std::optional<css::table::BorderLine2> line = propertyAs<css::table::BorderLine2>(cell, name);
    if (!line) {
        b.lineStyle = b.lineWidth = b.color = OfficeReading<int>::unsupported(QStringLiteral("no border to read"));
        return b;
    }
    const int width = std::max<int>(line->LineWidth, line->OuterLineWidth + line->InnerLineWidth + line->LineDistance);
    b.lineStyle = map::wordBorderLineStyle(line->LineStyle, width);
    b.lineWidth = map::wordBorderLineWidth(width);
    b.color = map::wordColor(line->Color);
    return b;
}

OfficeReading<double> cellWidth(const TableInfo &t, const CellInfo &c)
{
    const Reference<css::beans::XPropertySet> table(t.table, UNO_QUERY);
    const std::optional<qint32> tableWidth = propertyAs<qint32>(table, "Width");
    const std::optional<qint32> relativeSum = propertyAs<qint32>(table, "TableColumnRelativeSum");
    const Reference<css::beans::XPropertySet> row(t.table->getRows()->getByIndex(c.rowPosition), UNO_QUERY);
    const std::optional<Sequence<css::text::TableColumnSeparator>> separators =
        propertyAs<Sequence<css::text::TableColumnSeparator>>(row, "TableColumnSeparators");
    if (!tableWidth || !relativeSum || *relativeSum <= 0 || !separators)
        return OfficeReading<double>::unsupported(QStringLiteral("the cell width cannot be read"));
    std::vector<int> bounds{0};
    for (const css::text::TableColumnSeparator &s : *separators)
        bounds.push_back(s.Position);
    bounds.push_back(*relativeSum);
    if (c.boxPosition + 1 >= int(bounds.size()))
        return OfficeReading<double>::unsupported(QStringLiteral("the cell width cannot be read"));
    const double share = double(bounds[size_t(c.boxPosition) + 1] - bounds[size_t(c.boxPosition)]) / *relativeSum;
    return map::pointsFromHundredthMm(share * *tableWidth);
}

WordCell readCell(const TableInfo &t, const CellInfo &c)
{
    WordCell cell;
    cell.rowIndex = c.row;
    cell.columnIndex = c.column;
    cell.range = WordRange{WordStory::Main, 0, c.start, c.end};
    cell.width = cellWidth(t, c);
    const Reference<css::beans::XPropertySet> row(t.table->getRows()->getByIndex(c.rowPosition), UNO_QUERY);
    // A fixed row is Word's exact height, a row of a least height Word's
    // "at least"; a row that only fits its text has Word's automatic height.
    const std::optional<qint32> sizeType = propertyAs<qint32>(row, "SizeType");
    const std::optional<qint32> height = propertyAs<qint32>(row, "Height");
    if (!sizeType || !height) {
        cell.height = OfficeReading<double>::unsupported(QStringLiteral("the row height cannot be read"));
        cell.heightRule = OfficeReading<int>::unsupported(QStringLiteral("the row height cannot be read"));
    } else if (*sizeType == css::text::SizeType::FIX || *sizeType == css::text::SizeType::MIN) {
        cell.heightRule = *sizeType == css::text::SizeType::FIX ? WdRowHeightExactly : WdRowHeightAtLeast;
        cell.height = map::pointsFromHundredthMm(*height);
    } else {
        cell.heightRule = WdRowHeightAuto;
        cell.height = double(WdUndefined);
    }
    cell.verticalAlignment =
        reading(fmap(propertyAs<qint32>(c.cell, "VertOrient"), map::wordCellVerticalAlignment), "the alignment");
    const std::optional<qint32> back = propertyAs<qint32>(c.cell, "BackColor");
    const bool transparent = propertyAs<bool>(c.cell, "BackTransparent").value_or(false);
    if (!back)
        cell.shading = OfficeReading<int>::unsupported(QStringLiteral("the shading cannot be read"));
    else
        cell.shading = transparent ? WdColorAutomatic : map::wordColor(*back);
    cell.top = readBorder(c.cell, "TopBorder");
    cell.left = readBorder(c.cell, "LeftBorder");
    cell.bottom = readBorder(c.cell, "BottomBorder");
    cell.right = readBorder(c.cell, "RightBorder");
    return cell;
}

WordTable readTable(const TableInfo &t)
{
    WordTable w;
    w.rowCount = t.rowCount;
    w.columnCount = t.columnCount;
    const Reference<css::beans::XPropertySet> table(t.table, UNO_QUERY);
    const std::optional<qint32> orient = propertyAs<qint32>(table, "HoriOrient");
    w.rowsAlignment = reading(fmap(orient, map::wordRowAlignment), "the table alignment");
    const bool relative = propertyAs<bool>(table, "IsWidthRelative").value_or(false);
    if (orient && *orient == 6) { // FULL: as wide as the text, Word's automatic width
        w.preferredWidth = 0.0;
        w.preferredWidthType = 1;
    } else if (relative) {
        w.preferredWidth = reading(fmap(propertyAs<qint32>(table, "RelativeWidth"), [](qint32 v) { return double(v); }),
                                   "the relative width");
        w.preferredWidthType = 2;
    } else {
        w.preferredWidth = points(propertyAs<qint32>(table, "Width"), "the table width");
        w.preferredWidthType = 3;
    }
    return w;
}

// ---- shapes ---------------------------------------------------------------

bool isAsCharacter(const Reference<css::beans::XPropertySet> &shape)
{
    return propertyAs<qint32>(shape, "AnchorType") == int(css::text::TextContentAnchorType_AS_CHARACTER);
}

// The id of `text` when it is the body or one of its cells.
std::optional<int> mainTextId(const DocModel &m, const Reference<css::text::XText> &text)
{
    for (const auto &[id, candidate] : m.mainTexts) {
        if (candidate == text)
            return id;
    }
    return std::nullopt;
}

struct Anchored
{
    ShapeInfo info;
    int textId = 0;
    Reference<css::text::XTextRange> anchor;
};

// Where an anchor in main-story text `textId` lies in the main story: the
// last paragraph of that text starting at or before it, plus the
// characters before it there.
int mainPosition(const DocModel &m, const Anchored &a)
{
    std::vector<const Entry *> paragraphs;
    for (const Entry &e : m.main.entries) {
        if (e.textId == a.textId && e.paragraph.is())
            paragraphs.push_back(&e);
    }
    const auto text = m.mainTexts.find(a.textId);
    if (paragraphs.empty() || text == m.mainTexts.end())
        return std::numeric_limits<int>::max();
    const Reference<css::text::XTextRangeCompare> compare(text->second, UNO_QUERY_THROW);
    const Reference<css::text::XTextRange> at = a.anchor->getStart();
    size_t low = 0;
    size_t high = paragraphs.size();
    while (high - low > 1) {
        const size_t middle = (low + high) / 2;
        if (compare->compareRegionStarts(paragraphs[middle]->paragraph, at) >= 0)
            low = middle;
        else
            high = middle;
    }
    const Entry &paragraph = *paragraphs[low];
    const Reference<css::text::XTextCursor> cursor =
        text->second->createTextCursorByRange(paragraph.paragraph->getStart());
    cursor->gotoRange(at, true);
    return paragraph.textStart() + int(cursor->getString().getLength());
}

// Document.InlineShapes and Document.Shapes, built once: every object of
// the draw page that the body holds, with an id that stays with it. Objects
// of headers, footers and text frames belong to their own stories. Inline
// shapes come in text order, floating ones in drawing order.
ShapeLists &listShapes(DocModel &m)
{
    if (m.shapes.built)
        return m.shapes;
    ensureMain(m);
    ShapeLists lists;
    const Reference<css::drawing::XDrawPageSupplier> supplier(m.component, UNO_QUERY_THROW);
    // Writer's only way to its draw page, deprecated in name only.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    const Reference<css::container::XIndexAccess> page(supplier->getDrawPage(), UNO_QUERY_THROW);
#pragma GCC diagnostic pop
    std::vector<Anchored> inlineShapes;
    const sal_Int32 count = page->getCount();
    for (sal_Int32 i = 0; i < count; ++i) {
        const Reference<css::drawing::XShape> shape(page->getByIndex(i), UNO_QUERY);
        if (!shape.is())
            continue;
        const Reference<css::beans::XPropertySet> properties(shape, UNO_QUERY);
        const std::optional<qint32> anchorType = propertyAs<qint32>(properties, "AnchorType");
        Anchored a;
        a.info.shape = shape;
        // A shape on the page is the body's: only the body has pages to hold it.
        if (anchorType != int(css::text::TextContentAnchorType_AT_PAGE)) {
            const Reference<css::text::XTextContent> content(shape, UNO_QUERY);
            a.anchor = content.is() ? content->getAnchor() : Reference<css::text::XTextRange>();
            const std::optional<int> textId = a.anchor.is() ? mainTextId(m, a.anchor->getText()) : std::nullopt;
            if (!textId)
                continue;
            a.textId = *textId;
        }
        a.info.id = m.nextShapeId++;
        if (anchorType == int(css::text::TextContentAnchorType_AS_CHARACTER)) {
            inlineShapes.push_back(a);
            continue;
        }
        a.info.zOrder = propertyAs<qint32>(properties, "ZOrder").value_or(i);
        lists.floating.push_back(a.info);
    }
    if (inlineShapes.size() > 1) {
        for (Anchored &a : inlineShapes)
            a.info.textPosition = mainPosition(m, a);
        std::stable_sort(inlineShapes.begin(), inlineShapes.end(), [](const Anchored &x, const Anchored &y) {
            return x.info.textPosition < y.info.textPosition;
        });
    }
    for (const Anchored &a : inlineShapes)
        lists.inlineShapes.push_back(a.info);
    std::stable_sort(lists.floating.begin(), lists.floating.end(),
                     [](const ShapeInfo &x, const ShapeInfo &y) { return x.zOrder < y.zOrder; });
    lists.built = true;
    m.shapes = std::move(lists);
    return m.shapes;
}

bool isFontwork(const Reference<css::beans::XPropertySet> &shape)
{
    const std::optional<Sequence<css::beans::PropertyValue>> geometry =
        propertyAs<Sequence<css::beans::PropertyValue>>(shape, "CustomShapeGeometry");
    if (!geometry)
        return false;
    for (const css::beans::PropertyValue &p : *geometry) {
        if (p.Name != "TextPath")
            continue;
        Sequence<css::beans::PropertyValue> textPath;
        if (!(p.Value >>= textPath))
            continue;
        for (const css::beans::PropertyValue &q : textPath) {
            if (q.Name == "TextPath")
                return asBool(q.Value).value_or(false);
        }
    }
    return false;
}

WordShape readShape(DocModel &m, const ShapeInfo &info)
{
    WordShape s;
    s.id = info.id;
    const Reference<css::beans::XPropertySet> p(info.shape, UNO_QUERY);
    const std::optional<qint32> surround = propertyAs<qint32>(p, "Surround");
    const bool asCharacter = isAsCharacter(p);
    if (surround || asCharacter) {
        s.wrapType = map::wordWrapType(asCharacter, surround.value_or(0), propertyAs<bool>(p, "Opaque").value_or(true),
                                       propertyAs<bool>(p, "SurroundContour").value_or(false),
                                       propertyAs<bool>(p, "ContourOutside").value_or(false));
        s.wrapSide = map::wordWrapSide(surround.value_or(0));
    } else {
        s.wrapType = s.wrapSide = OfficeReading<int>::unsupported(QStringLiteral("the wrapping cannot be read"));
    }
    s.distanceLeft = points(propertyAs<qint32>(p, "LeftMargin"), "the distance");
    s.distanceRight = points(propertyAs<qint32>(p, "RightMargin"), "the distance");
    s.distanceTop = points(propertyAs<qint32>(p, "TopMargin"), "the distance");
    s.distanceBottom = points(propertyAs<qint32>(p, "BottomMargin"), "the distance");
    const auto place = [&](const char *orient, const char *position, double (*constant)(int)) -> OfficeReading<double> {
        const std::optional<qint32> o = propertyAs<qint32>(p, orient);
        if (o && *o != 0)
            return constant(*o) != 0 ? OfficeReading<double>(constant(*o))
                                     : OfficeReading<double>::unsupported(QStringLiteral("no Word form"));
        return points(propertyAs<qint32>(p, position), position);
    };
    s.left = place("HoriOrient", "HoriOrientPosition", map::wordShapeHorizontal);
    s.top = place("VertOrient", "VertOrientPosition", map::wordShapeVertical);
    const css::awt::Size size = info.shape->getSize();
    s.width = map::pointsFromHundredthMm(size.Width);
    s.height = map::pointsFromHundredthMm(size.Height);

    const Reference<css::text::XText> text(info.shape, UNO_QUERY);
    if (isFontwork(p)) {
        s.textEffectText = text.is() ? OfficeReading<QString>(toQString(text->getString()))
                                     : OfficeReading<QString>::unsupported(QStringLiteral("no WordArt text"));
        s.presetTextEffect = OfficeReading<int>::unsupported(QStringLiteral("the office keeps no WordArt style"));
        s.textFrameRange = OfficeReading<WordRange>::absent(QStringLiteral("WordArt has no text frame"));
    } else {
        s.textEffectText = OfficeReading<QString>::absent(QStringLiteral("not WordArt"));
        s.presetTextEffect = OfficeReading<int>::absent(QStringLiteral("not WordArt"));
        if (text.is()) {
            Story &story = m.shapeStories[info.id];
            if (!story.built) {
                story = Story();
                appendText(m, story, text, nullptr);
                story.built = true;
            }
            s.textFrameRange = WordRange{WordStory::ShapeText, info.id, 0, int(story.text.size())};
        } else {
            s.textFrameRange = OfficeReading<WordRange>::absent(QStringLiteral("the shape has no text frame"));
        }
    }

    // Frames and pictures have borders and a background; drawing shapes a
    // line and a fill.
    const Reference<css::lang::XServiceInfo> services(info.shape, UNO_QUERY);
    const bool frame = services.is() && services->supportsService(ou("com.sun.star.text.BaseFrame"));
    const std::optional<qint32> lineStyle = frame ? std::nullopt : propertyAs<qint32>(p, "LineStyle");
    if (lineStyle) {
        map::LineDash dash;
        if (const std::optional<css::drawing::LineDash> d = propertyAs<css::drawing::LineDash>(p, "LineDash"))
            dash = {int(d->Style), d->Dots, int(d->DotLen), d->Dashes, int(d->DashLen), int(d->Distance)};
        const qint32 width = propertyAs<qint32>(p, "LineWidth").value_or(0);
        s.lineStyle = 1;
        s.lineDashStyle = map::msoDashStyle(*lineStyle, dash, width);
        s.lineWeight = width == 0 ? 0.25 : map::pointsFromHundredthMm(width);
        s.lineForeColor = reading(fmap(propertyAs<qint32>(p, "LineColor"), map::wordColor), "the line colour");
    } else if (const std::optional<css::table::BorderLine2> border =
                   propertyAs<css::table::BorderLine2>(p, "LeftBorder")) {
        const int width = std::max<int>(border->LineWidth, border->OuterLineWidth + border->InnerLineWidth);
        s.lineStyle = map::msoFrameLineStyle(border->LineStyle);
        s.lineDashStyle = OfficeReading<int>::unsupported(QStringLiteral("a frame border has no dash style"));
        s.lineWeight = map::pointsFromHundredthMm(width);
        s.lineForeColor = map::wordColor(border->Color);
    } else {
        s.lineStyle = s.lineDashStyle = s.lineForeColor = OfficeReading<int>::unsupported(QStringLiteral("no line"));
        s.lineWeight = OfficeReading<double>::unsupported(QStringLiteral("no line"));
    }
    const std::optional<qint32> fillStyle = propertyAs<qint32>(p, "FillStyle");
    const std::optional<qint32> fillColor = propertyAs<qint32>(p, "FillColor");
    const std::optional<qint32> backColor = propertyAs<qint32>(p, "BackColor");
    if (fillStyle && *fillStyle == int(css::drawing::FillStyle_SOLID) && fillColor)
        s.fillForeColor = map::wordColor(*fillColor);
    else if (frame && backColor && !propertyAs<bool>(p, "BackTransparent").value_or(true))
        s.fillForeColor = map::wordColor(*backColor);
    else if (fillStyle && *fillStyle == int(css::drawing::FillStyle_NONE))
        s.fillForeColor = WdColorAutomatic; // no fill
    else
        s.fillForeColor = OfficeReading<int>::unsupported(QStringLiteral("the fill has no single colour"));
    return s;
}

// ---- the document -----------------------------------------------------------

class UnoWordDocument : public UnoDocument<WordDocument, DocModel>
{
public:
    using UnoDocument::UnoDocument;

    OfficeReading<int> paragraphCount() override
    {
        return read<int>([](DocModel &m) -> OfficeReading<int> {
            ensureMain(m);
            return int(m.main.entries.size());
        });
    }

    OfficeReading<WordRange> paragraph(int n) override
    {
        return read<WordRange>([n](DocModel &m) -> OfficeReading<WordRange> {
            ensureMain(m);
            if (n < 1 || n > int(m.main.entries.size()))
                return OfficeReading<WordRange>::absent(QStringLiteral("no paragraph %1").arg(n));
            const Entry &e = m.main.entries[size_t(n) - 1];
            return WordRange{WordStory::Main, 0, e.start, e.end()};
        });
    }

    OfficeReading<WordRange> content() override
    {
        return read<WordRange>([](DocModel &m) -> OfficeReading<WordRange> {
            ensureMain(m);
            return WordRange{WordStory::Main, 0, 0, int(m.main.text.size())};
        });
    }

    OfficeReading<WordRange> range(int start, int end) override
    {
        return read<WordRange>([start, end](DocModel &m) -> OfficeReading<WordRange> {
            ensureMain(m);
            const int length = int(m.main.text.size());
            if (start < 0 || start > end || start > length)
                return OfficeReading<WordRange>::absent(QStringLiteral("no range %1 to %2").arg(start).arg(end));
            return WordRange{WordStory::Main, 0, start, std::min(end, length)};
        });
    }

    OfficeReading<WordRange> primaryHeader() override
    {
        return read<WordRange>([](DocModel &m) -> OfficeReading<WordRange> {
            ensureHeaderFooter(m);
            return WordRange{WordStory::PrimaryHeader, 0, 0, int(m.header.text.size())};
        });
    }

    OfficeReading<WordRange> primaryFooter() override
    {
        return read<WordRange>([](DocModel &m) -> OfficeReading<WordRange> {
            ensureHeaderFooter(m);
            return WordRange{WordStory::PrimaryFooter, 0, 0, int(m.footer.text.size())};
        });
    }

    OfficeReading<QString> text(const WordRange &r) override
    {
        return read<QString>([r](DocModel &m) -> OfficeReading<QString> {
            const Story *story = storyOf(m, r);
            if (story == nullptr || !validSpan(*story, r))
                return OfficeReading<QString>::absent(QStringLiteral("no such range"));
            return story->text.mid(r.start, r.end - r.start);
        });
    }

    WordFont font(const WordRange &r) override
    {
        return call<WordFont>(absentFont(goneNote()), [r](DocModel &m) { return readFont(m, r); });
    }

    WordParagraphFormat paragraphFormat(const WordRange &r) override
    {
        return call<WordParagraphFormat>(absentParagraphFormat(goneNote()),
                                         [r](DocModel &m) { return readParagraphFormat(m, r); });
    }

    WordTextColumns textColumns(const WordRange &r) override
    {
        WordTextColumns gone;
        gone.count = OfficeReading<int>::absent(goneNote());
        gone.spacing = OfficeReading<double>::absent(goneNote());
        return call<WordTextColumns>(gone, [r](DocModel &m) { return readTextColumns(m, r); });
    }

    WordPageSetup pageSetup() override
    {
        WordPageSetup gone;
        for (OfficeReading<double> *v : {&gone.topMargin, &gone.bottomMargin, &gone.leftMargin, &gone.rightMargin,
                                         &gone.pageWidth, &gone.pageHeight})
            *v = OfficeReading<double>::absent(goneNote());
        gone.paperSize = gone.orientation = OfficeReading<int>::absent(goneNote());
        return call<WordPageSetup>(gone, [](DocModel &m) { return readPageSetup(m); });
    }

    OfficeReading<int> tableCount() override
    {
        return read<int>([](DocModel &m) -> OfficeReading<int> {
            ensureMain(m);
            return int(m.tables.size());
        });
    }

    OfficeReading<WordTable> table(int n) override
    {
        return read<WordTable>([n](DocModel &m) -> OfficeReading<WordTable> {
            ensureMain(m);
            if (n < 1 || n > int(m.tables.size()))
                return OfficeReading<WordTable>::absent(QStringLiteral("no table %1").arg(n));
            return readTable(m.tables[size_t(n) - 1]);
        });
    }

    OfficeReading<QList<WordCellRef>> tableCells(int n) override
    {
        return read<QList<WordCellRef>>([n](DocModel &m) -> OfficeReading<QList<WordCellRef>> {
            ensureMain(m);
            if (n < 1 || n > int(m.tables.size()))
                return OfficeReading<QList<WordCellRef>>::absent(QStringLiteral("no table %1").arg(n));
            QList<WordCellRef> cells;
            for (const CellInfo &c : m.tables[size_t(n) - 1].cells)
                cells.append(WordCellRef{c.row, c.column, WordRange{WordStory::Main, 0, c.start, c.end}});
            return cells;
        });
    }

    OfficeReading<WordCell> cell(int n, int row, int column) override
    {
        return read<WordCell>([n, row, column](DocModel &m) -> OfficeReading<WordCell> {
            ensureMain(m);
            if (n < 1 || n > int(m.tables.size()))
                return OfficeReading<WordCell>::absent(QStringLiteral("no table %1").arg(n));
            const TableInfo &t = m.tables[size_t(n) - 1];
            for (const CellInfo &c : t.cells) {
                if (c.row == row && c.column == column)
                    return readCell(t, c);
            }
            return OfficeReading<WordCell>::absent(QStringLiteral("no cell (%1, %2)").arg(row).arg(column));
        });
    }

    OfficeReading<int> inlineShapeCount() override
    {
        return read<int>([](DocModel &m) -> OfficeReading<int> { return int(listShapes(m).inlineShapes.size()); });
    }

    OfficeReading<bool> convertFirstInlineShape() override
    {
        return read<bool>([](DocModel &m) -> OfficeReading<bool> {
            ShapeLists &lists = listShapes(m);
            if (lists.inlineShapes.empty())
                return OfficeReading<bool>::absent(QStringLiteral("no inline shape"));
            ShapeInfo converted = lists.inlineShapes.front();
            const Reference<css::beans::XPropertySet> p(converted.shape, UNO_QUERY_THROW);
            p->setPropertyValue(ou("AnchorType"), Any(css::text::TextContentAnchorType_AT_CHARACTER));
            lists.inlineShapes.erase(lists.inlineShapes.begin());
            converted.zOrder = propertyAs<qint32>(p, "ZOrder").value_or(converted.zOrder);
            const auto place = std::upper_bound(lists.floating.begin(), lists.floating.end(), converted.zOrder,
                                                [](qint32 z, const ShapeInfo &s) { return z < s.zOrder; });
            lists.floating.insert(place, converted);
            return true;
        });
    }

    OfficeReading<int> shapeCount() override
    {
        return read<int>([](DocModel &m) -> OfficeReading<int> { return int(listShapes(m).floating.size()); });
    }

    OfficeReading<WordShape> shape(int n) override
    {
        return read<WordShape>([n](DocModel &m) -> OfficeReading<WordShape> {
            const ShapeLists &lists = listShapes(m);
            if (n < 1 || n > int(lists.floating.size()))
                return OfficeReading<WordShape>::absent(QStringLiteral("no shape %1").arg(n));
            return readShape(m, lists.floating[size_t(n) - 1]);
        });
    }
};

} // namespace

std::unique_ptr<WordDocument> makeUnoWordDocument(std::shared_ptr<OfficeSession::Core> core,
                                                  Reference<css::lang::XComponent> component, int generation)
{
    return std::make_unique<UnoWordDocument>(std::move(core), std::move(component), generation);
}

} // namespace platform::office
