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

} // namespace

// The properties of the page style in force at the first paragraph that
// any reading of the page asks for, read once together.
const std::map<QString, Any> &pageStyleValues(DocModel &m)
{
    if (m.pageStyleValues)
        return *m.pageStyleValues;
    ensureMain(m);
    Reference<css::uno::XInterface> paragraph;
    for (size_t k = 0; k < m.main.entries.size(); ++k) {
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
    static const char *const Names[] = {"BottomMargin", "FooterHeight", "FooterIsOn", "FooterText",  "HeaderHeight",
                                        "HeaderIsOn",   "HeaderText",   "Height",     "IsLandscape", "LeftMargin",
                                        "RightMargin",  "TextColumns",  "TopMargin",  "Width"};
    const inoffice::PageStyle::Answer read =
        callRecord<inoffice::PageStyle>(m.primitives, {m.component, paragraph, unoNames(Names)});
    if (read.values.size() != std::size(Names) || read.strings.size() != std::size(Names))
        throw css::uno::RuntimeException(ou("the page style was not read"));
    for (size_t i = 0; i < std::size(Names); ++i)
        m.pageTextStrings.insert(QLatin1String(Names[i]), toQString(read.strings[i]));
    m.pageStyleValues = presentValues(Names, read.values);
    return *m.pageStyleValues;
}

// Word's primary header always exists: a page style without one gives a
// story of one empty paragraph.
void ensureHeaderFooter(DocModel &m)
{
    if (m.header.built && m.footer.built)
        return;
    m.header = Story();
    m.footer = Story();
    const std::map<QString, Any> &style = pageStyleValues(m);
    const auto known = [&](const char *name) -> std::optional<QString> {
        const auto it = m.pageTextStrings.constFind(QLatin1String(name));
        return it == m.pageTextStrings.cend() ? std::nullopt : std::optional<QString>(*it);
    };
    if (valueAs<bool>(style, "HeaderIsOn").value_or(false)) {
        if (const auto text = valueAs<Reference<css::text::XText>>(style, "HeaderText"))
            appendWholeText(m, m.header, *text, true, known("HeaderText"));
    }
    if (valueAs<bool>(style, "FooterIsOn").value_or(false)) {
        if (const auto text = valueAs<Reference<css::text::XText>>(style, "FooterText"))
            appendWholeText(m, m.footer, *text, true, known("FooterText"));
    }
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
        const std::map<QString, Any> &style = pageStyleValues(m);
        if (const auto pageColumns = style.find(QStringLiteral("TextColumns")); pageColumns != style.end())
            columns.set(pageColumns->second, UNO_QUERY);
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
    const std::map<QString, Any> &style = pageStyleValues(m);
    const auto length = [&](const char *name) { return points(valueAs<qint32>(style, name), name); };
    WordPageSetup p;
    // Word counts the header's room into the margin (the import moved it
    // out of there).
    const std::optional<qint32> top = valueAs<qint32>(style, "TopMargin");
    const std::optional<qint32> bottom = valueAs<qint32>(style, "BottomMargin");
    const qint32 headerRoom =
        valueAs<bool>(style, "HeaderIsOn").value_or(false) ? valueAs<qint32>(style, "HeaderHeight").value_or(0) : 0;
    const qint32 footerRoom =
        valueAs<bool>(style, "FooterIsOn").value_or(false) ? valueAs<qint32>(style, "FooterHeight").value_or(0) : 0;
    p.topMargin = points(fmap(top, [&](qint32 v) { return v + headerRoom; }), "the top margin");
    p.bottomMargin = points(fmap(bottom, [&](qint32 v) { return v + footerRoom; }), "the bottom margin");
    p.leftMargin = length("LeftMargin");
    p.rightMargin = length("RightMargin");
    p.pageWidth = length("Width");
    p.pageHeight = length("Height");
    const std::optional<qint32> width = valueAs<qint32>(style, "Width");
    const std::optional<qint32> height = valueAs<qint32>(style, "Height");
    if (width && height)
        p.paperSize = map::wordPaperSize(*width, *height);
    else
        p.paperSize = OfficeReading<int>::unsupported(QStringLiteral("the page size cannot be read"));
    p.orientation =
        reading(fmap(valueAs<bool>(style, "IsLandscape"), [](bool l) { return l ? 1 : 0; }), "the orientation");
    return p;
}

} // namespace platform::office::unoword
