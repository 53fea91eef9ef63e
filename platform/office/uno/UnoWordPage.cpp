#include "platform/office/uno/UnoWordModel.h"

#include "platform/office/inoffice/WordPrimitives.h"
#include "platform/office/uno/OfficePrimitives.h"

#include <algorithm>

#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/text/TextColumn.hpp>
#include <com/sun/star/text/XTextColumns.hpp>

// The page style: page setup, text columns, the primary header and footer.

namespace platform::office::unoword {

namespace {

OfficeReading<double> columnSpacing(const Reference<css::text::XTextColumns> &columns)
{
    const Reference<css::beans::XPropertySet> properties(columns, UNO_QUERY);
    const Sequence<css::text::TextColumn> each = columns->getColumns();
    if (propertyAs<bool>(properties, "IsAutomatic").value_or(true) || each.getLength() < 2)
        return points(propertyAs<qint32>(properties, "AutomaticDistance"), "the column distance");
    return map::pointsFromHundredthMm(each[0].RightMargin + each[1].LeftMargin);
}

// The row of a header's or a footer's text, which comes with its whole
// string.
template <auto Text, auto String> constexpr PropertyRow<PageStyleValues> textRow(const char *name)
{
    return {name, [](const Any &value, const rtl::OUString &text, PageStyleValues &into) {
                into.*Text = anyAs<Reference<css::text::XText>>(value);
                into.*String = toQString(text);
            }};
}

// The page style's properties the reader asks for, sorted: some property
// sets expect the names of a multiple request so.
const PropertyRow<PageStyleValues> PageRows[] = {
    propertyRow<&PageStyleValues::bottomMargin>("BottomMargin"),
    propertyRow<&PageStyleValues::footerHeight>("FooterHeight"),
    propertyRow<&PageStyleValues::footerIsOn>("FooterIsOn"),
    textRow<&PageStyleValues::footerText, &PageStyleValues::footerString>("FooterText"),
    propertyRow<&PageStyleValues::headerHeight>("HeaderHeight"),
    propertyRow<&PageStyleValues::headerIsOn>("HeaderIsOn"),
    textRow<&PageStyleValues::headerText, &PageStyleValues::headerString>("HeaderText"),
    propertyRow<&PageStyleValues::height>("Height"),
    propertyRow<&PageStyleValues::isLandscape>("IsLandscape"),
    propertyRow<&PageStyleValues::leftMargin>("LeftMargin"),
    propertyRow<&PageStyleValues::rightMargin>("RightMargin"),
    propertyRow<&PageStyleValues::textColumns>("TextColumns"),
    propertyRow<&PageStyleValues::topMargin>("TopMargin"),
    propertyRow<&PageStyleValues::width>("Width"),
};

} // namespace

// The properties of the page style in force at the first paragraph that
// any reading of the page asks for, read once together.
const PageStyleValues &pageStyleValues(DocModel &m)
{
    if (m.pageStyle)
        return *m.pageStyle;
    Reference<css::uno::XInterface> paragraph;
    for (size_t k = 0;; ++k) {
        ensureMainEntries(m, k + 1);
        if (k >= m.main.entries.size())
            break;
        const Entry &entry = m.main.entries[k];
        if (entry.textId < 0)
            continue;
        // A body paragraph as listed has the property itself: no need to
        // fetch its text range for it.
        if (!entry.paragraph.is() && bodyContentOf(m, m.main, k).is())
            paragraph = entry.content;
        else
            paragraph = paragraphOf(m, m.main, k);
        break;
    }
    const std::span<const PropertyRow<PageStyleValues>> rows = PageRows;
    const inoffice::PageStyle::Answer read =
        callRecord<inoffice::PageStyle>(m.primitives, {m.component, paragraph, rowNames(rows)});
    if (read.values.size() != rows.size() || read.strings.size() != rows.size())
        throw css::uno::RuntimeException(ou("the page style was not read"));
    m.pageStyle = readRows(rows, read.values, read.strings);
    return *m.pageStyle;
}

// Word's primary header always exists: a page style without one gives a
// story of one empty paragraph.
void ensureHeaderFooter(DocModel &m)
{
    if (m.header.built && m.footer.built)
        return;
    m.header = Story();
    m.footer = Story();
    const PageStyleValues &style = pageStyleValues(m);
    if (style.headerIsOn.value_or(false) && style.headerText)
        appendWholeText(m, m.header, *style.headerText, true, style.headerString);
    if (style.footerIsOn.value_or(false) && style.footerText)
        appendWholeText(m, m.footer, *style.footerText, true, style.footerString);
    // An empty story still has the one paragraph mark Word keeps in it.
    for (Story *story : {&m.header, &m.footer}) {
        if (story->entries.empty()) {
            Entry mark;
            story->text += QLatin1Char('\r');
            story->entries.push_back(mark);
        }
    }
    m.header.built = true;
    m.footer.built = true;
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
    const Reference<css::beans::XPropertySet> paragraph(paragraphOf(m, *story, size_t(first)), UNO_QUERY);
    if (const std::optional<Any> section = property(paragraph, "TextSection")) {
        const Reference<css::beans::XPropertySet> sectionProperties(*section, UNO_QUERY);
        if (const std::optional<Any> sectionColumns = property(sectionProperties, "TextColumns"))
            columns.set(*sectionColumns, UNO_QUERY);
    }
    if (!columns.is() && r.story == WordStory::Main) {
        if (const std::optional<Any> &pageColumns = pageStyleValues(m).textColumns)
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
    const PageStyleValues &style = pageStyleValues(m);
    WordPageSetup p;
    // Word counts the header's room into the margin (the import moved it
    // out of there).
    const qint32 headerRoom = style.headerIsOn.value_or(false) ? style.headerHeight.value_or(0) : 0;
    const qint32 footerRoom = style.footerIsOn.value_or(false) ? style.footerHeight.value_or(0) : 0;
    p.topMargin = points(fmap(style.topMargin, [&](qint32 v) { return v + headerRoom; }), "the top margin");
    p.bottomMargin = points(fmap(style.bottomMargin, [&](qint32 v) { return v + footerRoom; }), "the bottom margin");
    p.leftMargin = points(style.leftMargin, "LeftMargin");
    p.rightMargin = points(style.rightMargin, "RightMargin");
    p.pageWidth = points(style.width, "Width");
    p.pageHeight = points(style.height, "Height");
    if (style.width && style.height)
        p.paperSize = map::wordPaperSize(*style.width, *style.height);
    else
        p.paperSize = OfficeReading<int>::unsupported(QStringLiteral("the page size cannot be read"));
    p.orientation = reading(fmap(style.isLandscape, [](bool l) { return l ? 1 : 0; }), "the orientation");
    return p;
}

} // namespace platform::office::unoword
