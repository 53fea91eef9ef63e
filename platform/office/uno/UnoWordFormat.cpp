/*
 * Reads a Word range's character and paragraph formatting from the office, in one request per
 * range or one for a batch of ranges. prepareRange finds the range's story and narrows the range
 * to a Span inside one office text, or gives an absent reading with a note when there is nothing
 * to ask. batchRequest turns the span into a primitive's arguments with the property names sorted.
 * batchOf turns the answer into a Batch of values and mixed states, and finishRange runs every
 * RangeRow over it to fill one RangeReading. readRanges stores its results in m.ranges by
 * rangeKey; readRange returns its result without storing it.
 */
#include "platform/office/uno/UnoWordModel.h"

#include "platform/office/inoffice/WordPrimitives.h"
#include "platform/office/uno/OfficeFetchCounters.h"
#include "platform/office/uno/OfficePrimitives.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include <com/sun/star/awt/FontSlant.hpp>
#include <com/sun/star/awt/FontWeight.hpp>
#include <com/sun/star/beans/PropertyState.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/style/LineSpacing.hpp>

// The character and paragraph formatting of a range, read in one request.

namespace platform::office::unoword {

namespace {

// The notes absent readings carry when spanOf finds nothing it can read: the first when the
// range's entries lie in different office texts, the second when it has a single entry without a
// text.
const QString CrossingNote = QStringLiteral("the range crosses into another text");
const QString NoTextNote = QStringLiteral("the range has no text to format");

// The characters of [start, end) a range's formatting is read over. A
// trailing paragraph mark is left out: its own formatting is not the
// student's to see. The office's cursor over them starts at entry `first`
// of the story and, unless it holds that paragraph whole, is moved
// `offset` characters in and then over `steps` characters.
struct Span
{
    QString text; // the characters it formats, marks left out
    bool wholeParagraphs = false;
    QString why; // set when there is nothing to read
    // The office text every entry of the span lies in; spanOf refuses a span whose entries differ
    // here.
    int textId = -1;
    size_t first = 0;
    // False only when the cursor's starting paragraph already covers the span exactly, so the
    // office skips the moves.
    bool move = false;
    int offset = 0;
    int steps = 0;
};

// Trims the range's trailing paragraph marks, checks that its entries share one office text, and
// counts the cursor steps over it. Example: entry A has text [0,5) with its mark at 5, entry B has
// text [6,10), and r is [2,8). The trim loop leaves e at 8, since 7 lies in B's text. A gives
// min(8,5)-max(2,0)=3 steps. A has unoBreakAfter, 2<6 and 8>5, so it adds 1. B gives
// min(8,10)-max(2,6)=2. That makes steps 6 and offset 2.
Span spanOf(const Story &story, const WordRange &r)
{
    Span span;
    if (story.entries.empty()) {
        span.why = NoTextNote;
        return span;
    }
    const int s = r.start;
    int e = r.end;
    // Walks back while the last character lies in a mark. Each pass sets e to that entry's text
    // end, never below s. So [0,6) over a text [0,5) with its mark at 5 becomes [0,5), and a range
    // of only marks becomes empty.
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
    // The entry at the start, with s clamped to the last character. A result of -1 falls back to
    // entry 0.
    const int first = std::max(0, entryAt(story, std::min(s, int(story.text.size()) - 1)));
    // An empty span after trimming has the start's entry as its only entry.
    const int last = e > s ? entryAt(story, e - 1) : first;
    const int textId = story.entries[size_t(first)].textId;
    // Any entry with no text id, or with another text's id, stops the read. One entry gives
    // NoTextNote, several give CrossingNote.
    for (int k = first; k <= last; ++k) {
        const Entry &entry = story.entries[size_t(k)];
        if (entry.textId < 0 || entry.textId != textId) {
            span.why = first == last ? NoTextNote : CrossingNote;
            return span;
        }
    }
    // The characters of each entry's text inside [s,e), plus one step for each office paragraph
    // break the span passes over, since the cursor counts that break as a character.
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
    // True when the span reaches from its first entry's text start to its last entry's text end.
    // The shading row then falls back to the paragraph background.
    span.wholeParagraphs = s <= firstEntry.textStart() && e >= lastEntry.textEnd();
    span.text = story.text.mid(s, e - s);
    span.textId = textId;
    span.first = size_t(first);
    // A start inside the lead (the page-break character before the text) clamps to offset 0.
    span.offset = std::clamp(s - firstEntry.textStart(), 0, firstEntry.length);
    span.steps = steps;
    // One paragraph whole: a cursor over the paragraph already holds it.
    span.move = !(first == last && span.offset == 0 && steps == firstEntry.length);
    return span;
}

// Values of several properties of a span, with their mixed state.
struct Batch
{
    // Keyed by property name. A name whose state was ambiguous holds a void value, so has() is
    // true for it while value() reads as nothing.
    QHash<QString, Any> values;
    QSet<QString> mixed;

    bool has(const char *name) const { return values.contains(QLatin1String(name)); }
    bool isMixed(const char *name) const { return mixed.contains(QLatin1String(name)); }
    const Any &value(const char *name) const
    {
        // The empty value for a name the batch lacks, so the asAs readers see void instead of a
        // missing entry.
        static const Any none;
        const auto it = values.constFind(QLatin1String(name));
        return it == values.cend() ? none : it.value();
    }
};

// The request for the properties `names` of a span (inside the office, one
// primitive): its cursor placed and every value read with its state.
inoffice::RangeValues::Arguments batchRequest(DocModel &m, Story &story, const Span &span,
                                              const std::vector<const char *> &names)
{
    // The cursor starts from the whole text source when the entry is its text's only paragraph.
    // Otherwise it starts from the paragraph already fetched, then from the listed body content,
    // and last from a paragraph paragraphOf fetches.
    const Entry &firstEntry = story.entries[span.first];
    const auto [source, cell] = textSource(m, span.textId);
    // A cell's only paragraph is its whole text: no need to fetch it.
    Reference<css::uno::XInterface> start = source;
    if (!firstEntry.onlyParagraph) {
        if (firstEntry.paragraph.is())
            start = firstEntry.paragraph;
        else if (bodyContentOf(m, story, span.first).is())
            start = firstEntry.content;
        else
            start = paragraphOf(m, story, span.first);
    }
    // Some property sets expect the names of a multiple request sorted.
    std::vector<rtl::OUString> asked;
    for (const char *name : names)
        asked.push_back(ou(name));
    // The answer's states and values follow this sorted order. For that reason finishRange hands
    // batchOf the request's own names, not the rows' unsorted list.
    std::sort(asked.begin(), asked.end());
    return {source,    cell, start, firstEntry.onlyParagraph, sal_Int32(span.offset), sal_Int32(span.steps),
            span.move, asked};
}

// The values a request read, by name; a mixed one void.
Batch batchOf(const std::vector<rtl::OUString> &asked, const inoffice::RangeValues::Answer &read)
{
    const std::vector<sal_Int32> &states = read.states;
    const std::vector<Any> &values = read.values;
    Batch batch;
    // Stops at the shortest of the three lists, so a short answer drops the trailing names and
    // never reads past its end.
    for (size_t i = 0; i < asked.size() && i < states.size() && i < values.size(); ++i) {
        const sal_Int32 state = states[i];
        // A skipped name stays out of the batch: has() is false for it and value() returns void.
        if (state < 0)
            continue; // not a property of this text
        const QString name = toQString(asked[i]);
        // An ambiguous state marks the name as mixed and stores a void value; any other state
        // keeps the value read.
        if (state == int(css::beans::PropertyState_AMBIGUOUS_VALUE)) {
            batch.mixed.insert(name);
            batch.values.insert(name, Any());
        } else {
            batch.values.insert(name, values[i]);
        }
    }
    return batch;
}

// Keeps the part before the first semicolon: "A;B" gives "A", and a name with no semicolon comes
// back whole.
QString fontName(const QString &name)
{
    // An import may keep "Name;AltName".
    return name.section(QLatin1Char(';'), 0, 0);
}

// Word's boolean as the rows give it: -1 for on, 0 for off.
int flag(bool on)
{
    return on ? -1 : 0;
}

// A range's formatting as it is turned into Word's: its properties' values
// and the range they were read over.
struct RangeSource
{
    // References into finishRange's locals; a RangeSource lives only while the rows read it.
    const Batch &b;
    const Span &span;
    // Word has one size and one weight for all scripts; the office keeps the
    // Chinese text's in its Asian set.
    bool asian = false;
    // Empty unless the span holds Asian text and the document has an office link.
    QString officeAsian; // the office's default Asian font, for a range of Asian text
    DocModel &m;
    Story &story;
    const WordRange &r;

    // The size property that applies: the Asian set's for Asian text, else the Western one.
    const char *height() const { return asian ? "CharHeightAsian" : "CharHeight"; }
};

// One part of a range's formatting: the office properties it is read from
// and how it turns them into Word's. The properties of every row are read
// together, in one request.
struct RangeRow
{
    // Empty slots are null, and rangePropertyNames skips them.
    std::array<const char *, 4> names; // the rest null
    // Writes only its own members of the reading; finishRange calls each row once, in table order.
    void (*read)(const RangeSource &s, RangeReading &out);
};

// A flag as Word gives it.
std::optional<int> asFlag(const Any &a)
{
    return fmap(asBool(a), flag);
}

// A length in 1/100 mm as points.
std::optional<double> asPoints(const Any &a)
{
    return fmap(asInt(a), [](qint32 v) { return map::pointsFromHundredthMm(v); });
}

// A row may read any name in the batch, not only its own. The escapement row lists both heights so
// that the batch always carries the size it needs for the position.
const RangeRow RangeRows[] = {
    {{"CharFontName", "CharFontNameAsian"},
     [](const RangeSource &s, RangeReading &out) {
         WordFont &f = out.font;
         const auto text = [](const Any &a) { return fmap(asString(a), fontName); };
         f.nameAscii = rangeValue<QString>(s.b, "CharFontName", QString(), text);
         f.nameFarEast = rangeValue<QString>(s.b, "CharFontNameAsian", QString(), text);
         // Asian text takes the far-east name. When that name is single, and
         // map::asianFontNotGiven judges it against the office's default Asian font, the Western
         // name is used instead.
         f.name = s.asian ? f.nameFarEast : f.nameAscii;
         if (s.asian && f.nameFarEast.hasValue() && !s.b.isMixed("CharFontNameAsian") &&
             map::asianFontNotGiven(f.nameFarEast.value(), s.officeAsian))
             f.name = f.nameAscii; // no Asian font of the file's: the Western one, mixed or not
     }},
    {{"CharHeight", "CharHeightAsian"},
     [](const RangeSource &s, RangeReading &out) {
         // Rounded to two decimals, so 11.999999 reads as 12 while 10.5 stays as it is.
         out.font.size = rangeValue<double>(s.b, s.height(), WdUndefined, [](const Any &a) {
             return fmap(asDouble(a), [](double v) { return std::round(v * 100.0) / 100.0; });
         });
     }},
    {{"CharColor"},
     [](const RangeSource &s, RangeReading &out) {
         out.font.color = rangeValue<int>(s.b, "CharColor", WdUndefined,
                                          [](const Any &a) { return fmap(asInt(a), map::wordColor); });
     }},
    {{"CharKerning"},
     [](const RangeSource &s, RangeReading &out) {
         out.font.spacing = rangeValue<double>(s.b, "CharKerning", WdUndefined, asPoints);
     }},
    {{"CharWeight", "CharWeightAsian"},
     [](const RangeSource &s, RangeReading &out) {
         out.font.bold =
             rangeValue<int>(s.b, s.asian ? "CharWeightAsian" : "CharWeight", WdUndefined, [](const Any &a) {
                 // Any weight above NORMAL is bold; NORMAL and lighter weights read as off.
                 return fmap(asDouble(a), [](double w) { return flag(w > css::awt::FontWeight::NORMAL); });
             });
     }},
    {{"CharPosture", "CharPostureAsian"},
     [](const RangeSource &s, RangeReading &out) {
         out.font.italic =
             rangeValue<int>(s.b, s.asian ? "CharPostureAsian" : "CharPosture", WdUndefined, [](const Any &a) {
                 // Any slant other than none counts as italic.
                 return fmap(asInt(a), [](qint32 v) { return flag(v != int(css::awt::FontSlant_NONE)); });
             });
     }},
    {{"CharUnderline", "CharWordMode"},
     [](const RangeSource &s, RangeReading &out) {
         // The style depends on both properties, so a mix in either makes it undefined. Word mode
         // is taken as off when unread.
         if (s.b.isMixed("CharUnderline") || s.b.isMixed("CharWordMode")) {
             out.font.underline = WdUndefined;
             return;
         }
         const bool words = asBool(s.b.value("CharWordMode")).value_or(false);
         out.font.underline = rangeValue<int>(s.b, "CharUnderline", WdUndefined, [words](const Any &a) {
             return fmap(asInt(a), [words](qint32 u) { return map::wordUnderline(u, words); });
         });
     }},
    {{"CharUnderlineColor", "CharUnderlineHasColor"},
     [](const RangeSource &s, RangeReading &out) {
         if (s.b.isMixed("CharUnderlineColor") || s.b.isMixed("CharUnderlineHasColor")) {
             out.font.underlineColor = WdUndefined;
             return;
         }
         // When it is unknown whether the underline has its own color, the color is taken as its
         // own. Without one, the result is automatic whatever the color value.
         const bool has = asBool(s.b.value("CharUnderlineHasColor")).value_or(true);
         out.font.underlineColor = rangeValue<int>(s.b, "CharUnderlineColor", WdUndefined, [has](const Any &a) {
             return fmap(asInt(a), [has](qint32 c) { return has ? map::wordColor(c) : WdColorAutomatic; });
         });
     }},
    {{"CharScaleWidth"},
     [](const RangeSource &s, RangeReading &out) {
         out.font.scaling = rangeValue<int>(s.b, "CharScaleWidth", WdUndefined, asInt);
     }},
    {{"CharEmphasis"},
     [](const RangeSource &s, RangeReading &out) {
         out.font.emphasisMark = rangeValue<int>(s.b, "CharEmphasis", WdUndefined,
                                                 [](const Any &a) { return fmap(asInt(a), map::wordEmphasisMark); });
     }},
    {{"CharStrikeout"},
     [](const RangeSource &s, RangeReading &out) {
         out.font.strikethrough = rangeValue<int>(s.b, "CharStrikeout", WdUndefined, [](const Any &a) {
             // Both flags come from one property. Code 2 sets only the double flag; 1, 4, 5 and 6
             // set only the single one; any other code sets neither.
             return fmap(asInt(a), [](qint32 v) { return flag(v == 1 || v == 4 || v == 5 || v == 6); });
         });
         out.font.doubleStrikethrough = rangeValue<int>(s.b, "CharStrikeout", WdUndefined, [](const Any &a) {
             return fmap(asInt(a), [](qint32 v) { return flag(v == 2); });
         });
     }},
    {{"CharEscapement", "CharEscapementHeight", "CharHeight", "CharHeightAsian"},
     [](const RangeSource &s, RangeReading &out) {
         WordFont &f = out.font;
         const std::optional<qint32> escapement = asInt(s.b.value("CharEscapement"));
         const std::optional<qint32> escapementHeight = asInt(s.b.value("CharEscapementHeight"));
         const std::optional<double> height = asDouble(s.b.value(s.height()));
         // A mix in either escapement property leaves all three members undefined, while an
         // unreadable value marks them unsupported.
         if (s.b.isMixed("CharEscapement") || s.b.isMixed("CharEscapementHeight")) {
             f.superscript = f.subscript = WdUndefined;
             f.position = WdUndefined;
         } else if (!escapement || !escapementHeight) {
             f.superscript = f.subscript = OfficeReading<int>::unsupported(QStringLiteral("escapement cannot be read"));
             f.position = OfficeReading<double>::unsupported(QStringLiteral("escapement cannot be read"));
         } else {
             // A reduced escape height is Word's super- or subscript, with no position. A full
             // height is a raised or lowered position. Example: escapement 10 on 12 pt text gives
             // round(10*12/100*2)/2 = round(2.4)/2 = 1.0 pt.
             const bool raisedSmall = *escapementHeight < 100;
             f.superscript = flag(raisedSmall && *escapement > 0);
             f.subscript = flag(raisedSmall && *escapement < 0);
             if (raisedSmall || *escapement == 0)
                 f.position = 0.0;
             else if (!height || s.b.isMixed(s.height()))
                 f.position = WdUndefined;
             else
                 f.position = std::round(*escapement * *height / 100.0 * 2.0) / 2.0;
         }
     }},
    {{"CharShadowed"},
     [](const RangeSource &s, RangeReading &out) {
         out.font.shadow = rangeValue<int>(s.b, "CharShadowed", WdUndefined, asFlag);
     }},
    {{"CharContoured"},
     [](const RangeSource &s, RangeReading &out) {
         out.font.outline = rangeValue<int>(s.b, "CharContoured", WdUndefined, asFlag);
     }},
    {{"CharRelief"},
     [](const RangeSource &s, RangeReading &out) {
         out.font.emboss = rangeValue<int>(s.b, "CharRelief", WdUndefined, [](const Any &a) {
             return fmap(asInt(a), [](qint32 v) { return flag(v == 1); });
         });
         out.font.engrave = rangeValue<int>(s.b, "CharRelief", WdUndefined, [](const Any &a) {
             return fmap(asInt(a), [](qint32 v) { return flag(v == 2); });
         });
     }},
    // Character shading first; a whole paragraph without it shows the
    // paragraph's background.
    {{"CharBackColor", "CharBackTransparent", "ParaBackColor", "ParaBackTransparent"},
     [](const RangeSource &s, RangeReading &out) {
         WordFont &f = out.font;
         const Batch &b = s.b;
         // A mixed character background makes the shading undefined even when the paragraph
         // background is known.
         if (b.isMixed("CharBackColor") || b.isMixed("CharBackTransparent")) {
             f.shading = WdUndefined;
             return;
         }
         const std::optional<qint32> back = asInt(b.value("CharBackColor"));
         // An unreadable color or -1 counts as transparent, the same as the transparent flag.
         const bool transparent = asBool(b.value("CharBackTransparent")).value_or(false) || !back || *back == -1;
         if (!transparent) {
             f.shading = map::wordColor(*back);
         } else if (s.span.wholeParagraphs && b.has("ParaBackColor")) {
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
     }},
    {{"ParaAdjust", "ParaLastLineAdjust"},
     [](const RangeSource &s, RangeReading &out) {
         if (s.b.isMixed("ParaAdjust") || s.b.isMixed("ParaLastLineAdjust")) {
             out.format.alignment = WdUndefined;
             return;
         }
         // An unread last-line adjustment is passed to wordAlignment as 0.
         const qint32 last = asInt(s.b.value("ParaLastLineAdjust")).value_or(0);
         out.format.alignment = rangeValue<int>(s.b, "ParaAdjust", WdUndefined, [last](const Any &a) {
             return fmap(asInt(a), [last](qint32 adjust) { return map::wordAlignment(adjust, last); });
         });
     }},
    {{"ParaStyleName"},
     [](const RangeSource &s, RangeReading &out) {
         out.format.style = rangeValue<QString>(s.b, "ParaStyleName", QString(), [](const Any &a) {
             return fmap(asString(a), [](const QString &v) { return map::wordStyleName(v); });
         });
     }},
    {{"ParaFirstLineIndent"},
     [](const RangeSource &s, RangeReading &out) {
         out.format.firstLineIndent = rangeValue<double>(s.b, "ParaFirstLineIndent", WdUndefined, asPoints);
     }},
    {{"ParaLeftMargin"},
     [](const RangeSource &s, RangeReading &out) {
         out.format.leftIndent = rangeValue<double>(s.b, "ParaLeftMargin", WdUndefined, asPoints);
     }},
    {{"ParaRightMargin"},
     [](const RangeSource &s, RangeReading &out) {
         out.format.rightIndent = rangeValue<double>(s.b, "ParaRightMargin", WdUndefined, asPoints);
     }},
    {{"ParaTopMargin"},
     [](const RangeSource &s, RangeReading &out) {
         out.format.spaceBefore = rangeValue<double>(s.b, "ParaTopMargin", WdUndefined, asPoints);
     }},
    {{"ParaBottomMargin"},
     [](const RangeSource &s, RangeReading &out) {
         out.format.spaceAfter = rangeValue<double>(s.b, "ParaBottomMargin", WdUndefined, asPoints);
     }},
    {{"ParaLineSpacing"},
     [](const RangeSource &s, RangeReading &out) {
         WordParagraphFormat &p = out.format;
         css::style::LineSpacing spacing;
         // Four outcomes: mixed gives undefined. Unreadable, or not a LineSpacing struct, gives
         // unsupported. A mode wordLineSpacing maps gives its points and rule, and any other gives
         // the note that Word has no such form.
         if (s.b.isMixed("ParaLineSpacing")) {
             p.lineSpacing = WdUndefined;
             p.lineSpacingRule = WdUndefined;
         } else if (!s.b.has("ParaLineSpacing") || !(s.b.value("ParaLineSpacing") >>= spacing)) {
             p.lineSpacing = OfficeReading<double>::unsupported(QStringLiteral("line spacing cannot be read"));
             p.lineSpacingRule = OfficeReading<int>::unsupported(QStringLiteral("line spacing cannot be read"));
         } else if (const map::LineSpacing word = map::wordLineSpacing(spacing.Mode, spacing.Height); word.supported) {
             p.lineSpacing = word.points;
             p.lineSpacingRule = word.rule;
         } else {
             p.lineSpacing = OfficeReading<double>::unsupported(QStringLiteral("leading spacing has no Word form"));
             p.lineSpacingRule = OfficeReading<int>::unsupported(QStringLiteral("leading spacing has no Word form"));
         }
     }},
    // The list label of the range's first paragraph: the cursor's, unless
    // its paragraphs differ.
    {{"ListLabelString"},
     [](const RangeSource &s, RangeReading &out) {
         // A single label in the batch is used as read. A mixed one, or a missing one, is read
         // again on its own from the paragraph of the entry at r.start. That costs one more office
         // call.
         if (s.b.has("ListLabelString") && !s.b.isMixed("ListLabelString")) {
             out.format.listString = reading(asString(s.b.value("ListLabelString")), "the list label");
             return;
         }
         // The entry at the range's original start, not the span's first entry, with -1 falling
         // back to entry 0.
         const int first = std::max(0, entryAt(s.story, s.r.start));
         const Reference<css::beans::XPropertySet> paragraph(paragraphOf(s.m, s.story, size_t(first)), UNO_QUERY);
         out.format.listString = reading(propertyAs<QString>(paragraph, "ListLabelString"), "the list label");
     }},
};

// Every property the rows read, each once.
const std::vector<const char *> &rangePropertyNames()
{
    // Built once, on the first call, in row order. Names are compared by content, so CharHeight,
    // which two rows list, is asked for only once.
    static const std::vector<const char *> names = [] {
        std::vector<const char *> all;
        for (const RangeRow &row : RangeRows) {
            for (const char *name : row.names) {
                if (name != nullptr &&
                    std::none_of(all.begin(), all.end(), [&](const char *n) { return std::strcmp(n, name) == 0; }))
                    all.push_back(name);
            }
        }
        return all;
    }();
    return names;
}

} // namespace

// Each listed member is set absent and carries `note`, which a check can report in place of a
// value.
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

// Each listed member of the paragraph format is set absent with `note`, the same way as
// absentFont.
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

namespace {

// A range's reading before the office is asked: what it reads absent as
// without it, or the span and the request to make.
struct RangeRequest
{
    // Set when the office need not be asked; the other members are then left unset.
    std::optional<RangeReading> absent;
    // Points into `m`, and stays valid as long as the model's stories are not rebuilt.
    Story *story = nullptr;
    Span span;
    inoffice::RangeValues::Arguments request;
};

// A missing story or an invalid range reads as "no such range". A span spanOf refuses reads with
// its own note, and any other range gets the request for every row's properties.
RangeRequest prepareRange(DocModel &m, const WordRange &r)
{
    RangeRequest out;
    out.story = storyOf(m, r);
    if (out.story == nullptr || !validSpan(*out.story, r)) {
        out.absent = {absentFont(QStringLiteral("no such range")),
                      absentParagraphFormat(QStringLiteral("no such range"))};
        return out;
    }
    out.span = spanOf(*out.story, r);
    if (!out.span.why.isEmpty()) {
        out.absent = {absentFont(out.span.why), absentParagraphFormat(out.span.why)};
        return out;
    }
    out.request = batchRequest(m, *out.story, out.span, rangePropertyNames());
    return out;
}

// Must get the RangeRequest whose `request` produced `read`, since batchOf pairs the answer with
// that request's sorted names.
RangeReading finishRange(DocModel &m, const WordRange &r, const RangeRequest &asked,
                         const inoffice::RangeValues::Answer &read)
{
    const Batch b = batchOf(asked.request.names, read);
    const Span &span = asked.span;
    // Asian text switches several rows to the office's Asian properties.
    const bool asian = map::hasAsianText(span.text);
    // The office's default Asian font is fetched only for Asian text with a link present. It is
    // read for each range, and no value is kept between calls.
    const QString officeAsian = asian && m.link != nullptr ? officeDefaultAsianFont(*m.link, "private:factory/swriter",
                                                                                    "com.sun.star.text.Defaults")
                                                           : QString();
    const RangeSource source{b, span, asian, officeAsian, m, *asked.story, r};
    RangeReading reading;
    for (const RangeRow &row : RangeRows)
        row.read(source, reading);
    return reading;
}

} // namespace

// One office request for a range that needs it, counted by countRangeRequest. Absent readings are
// returned without asking the office.
RangeReading readRange(DocModel &m, const WordRange &r)
{
    const RangeRequest asked = prepareRange(m, r);
    if (asked.absent)
        return *asked.absent;
    countRangeRequest();
    return finishRange(m, r, asked, callRecord<inoffice::RangeValues>(m.primitives, asked.request));
}

// Batches every range not yet in m.ranges into one RangesValues call. Absent readings are stored
// at once without asking. A range listed twice is asked twice, but emplace keeps only the first
// reading.
void readRanges(DocModel &m, const std::vector<WordRange> &ranges)
{
    std::map<DocModel::RangeKey, RangeReading> &into = m.ranges;
    std::vector<std::pair<WordRange, RangeRequest>> asked;
    inoffice::RangesValues::Arguments all;
    for (const WordRange &r : ranges) {
        if (into.count(rangeKey(r)) != 0)
            continue;
        RangeRequest request = prepareRange(m, r);
        if (request.absent) {
            into.emplace(rangeKey(r), *request.absent);
            continue;
        }
        all.ranges.push_back(request.request);
        asked.emplace_back(r, std::move(request));
    }
    // Nothing left to ask: no request is made or counted.
    if (asked.empty())
        return;
    countRangeRequest();
    const inoffice::RangesValues::Answer read = callRecord<inoffice::RangesValues>(m.primitives, all);
    // Answers are matched to `asked` by index. A short answer leaves the remaining ranges
    // unstored, just like ones the office failed to read.
    for (size_t i = 0; i < asked.size() && i < read.read.size() && i < read.answers.size(); ++i) {
        // One the office failed to read is asked again on its own when read.
        if (read.read[i])
            into.emplace(rangeKey(asked[i].first), finishRange(m, asked[i].first, asked[i].second, read.answers[i]));
    }
}

} // namespace platform::office::unoword
