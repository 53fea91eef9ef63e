#include "platform/office/inoffice/WordPrimitives.h"

#include <algorithm>
#include <vector>

#include <com/sun/star/beans/PropertyState.hpp>
#include <com/sun/star/beans/UnknownPropertyException.hpp>
#include <com/sun/star/beans/XMultiPropertySet.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/beans/XPropertySetInfo.hpp>
#include <com/sun/star/beans/XPropertyState.hpp>
#include <com/sun/star/container/NoSuchElementException.hpp>
#include <com/sun/star/container/XEnumeration.hpp>
#include <com/sun/star/container/XEnumerationAccess.hpp>
#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/container/XNameAccess.hpp>
#include <com/sun/star/drawing/XDrawPage.hpp>
#include <com/sun/star/drawing/XDrawPageSupplier.hpp>
#include <com/sun/star/drawing/XShape.hpp>
#include <com/sun/star/frame/XController.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/lang/DisposedException.hpp>
#include <com/sun/star/lang/IllegalArgumentException.hpp>
#include <com/sun/star/lang/XServiceInfo.hpp>
#include <com/sun/star/sheet/XCellRangeData.hpp>
#include <com/sun/star/style/BreakType.hpp>
#include <com/sun/star/style/XStyleFamiliesSupplier.hpp>
#include <com/sun/star/table/XTableRows.hpp>
#include <com/sun/star/text/TextContentAnchorType.hpp>
#include <com/sun/star/text/XText.hpp>
#include <com/sun/star/text/XTextContent.hpp>
#include <com/sun/star/text/XTextCursor.hpp>
#include <com/sun/star/text/XTextDocument.hpp>
#include <com/sun/star/text/XTextEmbeddedObjectsSupplier.hpp>
#include <com/sun/star/text/XTextFramesSupplier.hpp>
#include <com/sun/star/text/XTextGraphicObjectsSupplier.hpp>
#include <com/sun/star/text/XTextTable.hpp>
#include <com/sun/star/text/XTextTablesSupplier.hpp>

namespace platform::office::inoffice {

namespace {

namespace css = com::sun::star;
using css::uno::Sequence;
using css::uno::UNO_QUERY;
using css::uno::UNO_QUERY_THROW;

// Moves a cursor `count` characters right, in the steps it takes.
void moveRight(const Reference<css::text::XTextCursor> &cursor, sal_Int32 count, bool select)
{
    while (count > 0) {
        const sal_Int32 step = std::min<sal_Int32>(count, 32767);
        cursor->goRight(sal_Int16(step), select);
        count -= step;
    }
}

// Whether a paragraph begins with a page break of its own (a break its
// style brings is not one).
bool startsWithPageBreak(const Reference<css::text::XTextContent> &paragraph)
{
    const Reference<css::beans::XPropertySet> properties(paragraph, UNO_QUERY);
    const Reference<css::beans::XPropertyState> state(paragraph, UNO_QUERY);
    if (!properties.is() || !state.is())
        return false;
    css::style::BreakType type = css::style::BreakType_NONE;
    if (!(properties->getPropertyValue("BreakType") >>= type) ||
        (type != css::style::BreakType_PAGE_BEFORE && type != css::style::BreakType_PAGE_BOTH))
        return false;
    return state->getPropertyState("BreakType") == css::beans::PropertyState_DIRECT_VALUE;
}

// Whether any paragraph of the body may have a break of its own: one
// question over the whole body spares one for each paragraph of the usual
// document, which has none.
bool bodyMayHavePageBreaks(const Reference<css::text::XText> &body)
{
    try {
        const Reference<css::beans::XPropertyState> all(
            body->createTextCursorByRange(Reference<css::text::XTextRange>(body, UNO_QUERY_THROW)), UNO_QUERY);
        return !all.is() || all->getPropertyState("BreakType") != css::beans::PropertyState_DEFAULT_VALUE;
    } catch (const css::lang::DisposedException &) {
        throw;
    } catch (const css::uno::Exception &) {
        return true; // then every paragraph is asked
    }
}

// A cursor over paragraphs `first` to `last` of the body; null when the
// office cannot make one.
Reference<css::text::XTextCursor> cursorOver(const Reference<css::text::XText> &body,
                                             const std::vector<Reference<css::text::XTextRange>> &paragraphs,
                                             size_t first, size_t last)
{
    try {
        const Reference<css::text::XTextCursor> cursor = body->createTextCursorByRange(paragraphs[first]->getStart());
        cursor->gotoRange(paragraphs[last]->getEnd(), true);
        return cursor;
    } catch (const css::lang::DisposedException &) {
        throw;
    } catch (const css::uno::Exception &) {
        return {};
    }
}

// The texts of paragraphs `first` to `last` of the body, with no table
// between them, each as its own getString() gives it. One cursor over them
// reads them all with one export of the text, where a paragraph's own
// string costs an export each: the export ends each paragraph but the last
// with a line feed, and when it holds no more than that, the paragraphs
// hold none of their own (a line break reads as one) and it splits there.
// Otherwise each half is read so.
void readRun(const Reference<css::text::XText> &body, const std::vector<Reference<css::text::XTextRange>> &paragraphs,
             size_t first, size_t last, std::vector<OUString> &texts)
{
    if (first == last) {
        texts[first] = paragraphs[first]->getString();
        return;
    }
    const Reference<css::text::XTextCursor> cursor = cursorOver(body, paragraphs, first, last);
    if (cursor.is()) {
        const OUString run = cursor->getString();
        std::vector<sal_Int32> feeds;
        for (sal_Int32 i = 0; i < run.getLength() && feeds.size() <= last - first; ++i) {
            if (run[i] == '\n')
                feeds.push_back(i);
        }
        if (feeds.size() == last - first) {
            sal_Int32 from = 0;
            for (size_t k = 0; k < feeds.size(); ++k) {
                texts[first + k] = run.copy(from, feeds[k] - from);
                from = feeds[k] + 1;
            }
            texts[last] = run.copy(from);
            return;
        }
    }
    // More feeds, or no cursor over them: each half on its own.
    const size_t middle = first + (last - first) / 2;
    readRun(body, paragraphs, first, middle, texts);
    readRun(body, paragraphs, middle + 1, last, texts);
}

// Which of paragraphs `first` to `last` of one run begin with a page break
// of their own, into `breaks`. A cursor over them that has the default
// break says none does, in one question where each paragraph would take
// two; otherwise each half is asked so, and a few paragraphs one by one
// (a body whose every paragraph sets its break costs little more so).
void findBreaks(const Reference<css::text::XText> &body,
                const std::vector<Reference<css::text::XTextRange>> &paragraphs, size_t first, size_t last,
                std::vector<sal_Bool> &breaks)
{
    if (last - first < 8) {
        for (size_t i = first; i <= last; ++i)
            breaks[i] = startsWithPageBreak(Reference<css::text::XTextContent>(paragraphs[i], UNO_QUERY));
        return;
    }
    const Reference<css::beans::XPropertyState> state(cursorOver(body, paragraphs, first, last), UNO_QUERY);
    try {
        if (state.is() && state->getPropertyState("BreakType") == css::beans::PropertyState_DEFAULT_VALUE)
            return;
    } catch (const css::lang::DisposedException &) {
        throw;
    } catch (const css::uno::Exception &) {
        // asked half by half
    }
    const size_t middle = first + (last - first) / 2;
    findBreaks(body, paragraphs, first, middle, breaks);
    findBreaks(body, paragraphs, middle + 1, last, breaks);
}

// The elements of a text's enumeration, in order, up to `end`; `more` says
// whether any came after them.
std::vector<Any> elementsOf(const Reference<css::text::XText> &text, size_t end = size_t(-1), bool *more = nullptr)
{
    std::vector<Any> elements;
    if (more != nullptr)
        *more = false;
    const Reference<css::container::XEnumerationAccess> access(text, UNO_QUERY);
    if (!access.is())
        return elements;
    const Reference<css::container::XEnumeration> all = access->createEnumeration();
    // Asked for the next until there is none: one question each.
    while (elements.size() < end) {
        try {
            elements.push_back(all->nextElement());
        } catch (const css::container::NoSuchElementException &) {
            return elements;
        }
    }
    if (more != nullptr)
        *more = all->hasMoreElements();
    return elements;
}

// How many tables the document holds, wherever they are; -1 when the
// office cannot tell. (Whether a table lies in the body itself the office
// does not say: its anchor has no text.)
sal_Int32 tablesOf(const Reference<XInterface> &document)
{
    try {
        const Reference<css::text::XTextTablesSupplier> supplier(document, UNO_QUERY);
        if (!supplier.is())
            return -1;
        const Reference<css::container::XIndexAccess> tables(supplier->getTextTables(), UNO_QUERY);
        return tables.is() ? tables->getCount() : -1;
    } catch (const css::lang::DisposedException &) {
        throw;
    } catch (const css::uno::Exception &) {
        return -1;
    }
}

// Whether a cell holds a table of its own: its text and the office's data
// array of it leave the inner table out.
bool holdsTable(const Reference<css::text::XTextTable> &table, const OUString &cellName)
{
    const Reference<css::container::XEnumerationAccess> access(table->getCellByName(cellName), UNO_QUERY);
    if (!access.is())
        return false;
    const Reference<css::container::XEnumeration> all = access->createEnumeration();
    for (;;) {
        Any element;
        try {
            element = all->nextElement();
        } catch (const css::container::NoSuchElementException &) {
            return false;
        }
        if (Reference<css::text::XTextTable>(element, UNO_QUERY).is())
            return true;
    }
}

// Frames and pictures get their drawing object, and with it their place
// on the draw page and among the drawing shapes, only once the office has
// laid out the pages, which it finishes in the background after loading;
// a drawing shape placed by its coordinates gets its position attributes
// then too. Asking the view for its page count lays the whole document out
// before it answers.
void finishLayout(const Reference<XInterface> &document)
{
    const Reference<css::frame::XModel> model(document, UNO_QUERY);
    const Reference<css::beans::XPropertySet> view(
        model.is() ? model->getCurrentController() : Reference<css::frame::XController>(), UNO_QUERY);
    if (!view.is())
        return;
    try {
        view->getPropertyValue("PageCount");
    } catch (const css::lang::DisposedException &) {
        throw;
    } catch (const css::uno::Exception &) {
        // laid out as far as the office got
    }
}

Any propertyOrVoid(const Reference<css::beans::XPropertySet> &object, const OUString &name)
{
    if (!object.is())
        return {};
    try {
        return object->getPropertyValue(name);
    } catch (const css::lang::DisposedException &) {
        throw;
    } catch (const css::uno::RuntimeException &) {
        throw;
    } catch (const css::uno::Exception &) {
        return {};
    }
}

// The properties `names` of an object, void where it lacks one: read
// together where it offers that, else one by one (a table cell and a frame
// offer them one by one only).
std::vector<Any> valuesOf(const Reference<XInterface> &object, const std::vector<OUString> &names)
{
    std::vector<Any> values(names.size());
    if (const Reference<css::beans::XMultiPropertySet> multi(object, UNO_QUERY); multi.is()) {
        try {
            const Sequence<Any> got =
                multi->getPropertyValues(Sequence<OUString>(names.data(), sal_Int32(names.size())));
            for (size_t i = 0; i < names.size() && sal_Int32(i) < got.getLength(); ++i)
                values[i] = got[sal_Int32(i)];
            return values;
        } catch (const css::uno::RuntimeException &) {
            throw;
        } catch (const css::uno::Exception &) {
        }
    }
    const Reference<css::beans::XPropertySet> properties(object, UNO_QUERY);
    for (size_t i = 0; properties.is() && i < names.size(); ++i)
        values[i] = propertyOrVoid(properties, names[i]);
    return values;
}

struct ShapeSource
{
    Reference<css::drawing::XShape> shape;
    sal_Int32 pageOrder = -1; // its place on the draw page, -1 when not there
};

} // namespace

RangeValues::Answer RangeValues::run(const Arguments &a)
{
    Reference<css::text::XText> text;
    if (a.cell.isEmpty())
        text.set(a.source, UNO_QUERY_THROW);
    else
        text.set(Reference<css::text::XTextTable>(a.source, UNO_QUERY_THROW)->getCellByName(a.cell), UNO_QUERY_THROW);
    const Reference<css::text::XTextCursor> cursor = text->createTextCursorByRange(
        Reference<css::text::XTextRange>(a.whole ? Reference<XInterface>(text) : a.start, UNO_QUERY_THROW));
    if (a.move) {
        cursor->collapseToStart();
        moveRight(cursor, a.offset, false);
        moveRight(cursor, a.steps, true);
    }

    const std::vector<OUString> &names = a.names;
    const Reference<css::beans::XMultiPropertySet> multi(cursor, UNO_QUERY_THROW);
    const Reference<css::beans::XPropertySetInfo> info = multi->getPropertySetInfo();
    Answer out;
    std::vector<sal_Int32> &states = out.states;
    std::vector<Any> &values = out.values;
    states.assign(names.size(), -1);
    values.assign(names.size(), Any());
    std::vector<OUString> known;
    std::vector<size_t> knownAt;
    for (size_t i = 0; i < names.size(); ++i) {
        if (info.is() && info->hasPropertyByName(names[i])) {
            known.push_back(names[i]);
            knownAt.push_back(i);
        }
    }
    const Reference<css::beans::XPropertyState> state(cursor, UNO_QUERY);
    Sequence<css::beans::PropertyState> knownStates;
    if (state.is() && !known.empty())
        knownStates = state->getPropertyStates(Sequence<OUString>(known.data(), sal_Int32(known.size())));
    std::vector<OUString> plain;
    std::vector<size_t> plainAt;
    for (size_t k = 0; k < known.size(); ++k) {
        const css::beans::PropertyState s =
            sal_Int32(k) < knownStates.getLength() ? knownStates[sal_Int32(k)] : css::beans::PropertyState_DIRECT_VALUE;
        states[knownAt[k]] = sal_Int32(s);
        if (s != css::beans::PropertyState_AMBIGUOUS_VALUE) {
            plain.push_back(known[k]);
            plainAt.push_back(knownAt[k]);
        }
    }
    if (!plain.empty()) {
        try {
            const Sequence<Any> got =
                multi->getPropertyValues(Sequence<OUString>(plain.data(), sal_Int32(plain.size())));
            for (size_t k = 0; k < plain.size() && sal_Int32(k) < got.getLength(); ++k)
                values[plainAt[k]] = got[sal_Int32(k)];
        } catch (const css::uno::RuntimeException &) {
            throw;
        } catch (const css::uno::Exception &) {
            // One by one: a property that cannot be read stays void.
            const Reference<css::beans::XPropertySet> properties(cursor, UNO_QUERY_THROW);
            for (size_t k = 0; k < plain.size(); ++k) {
                try {
                    values[plainAt[k]] = properties->getPropertyValue(plain[k]);
                } catch (const css::beans::UnknownPropertyException &) {
                    states[plainAt[k]] = -1;
                }
            }
        }
    }
    return out;
}

RangesValues::Answer RangesValues::run(const Arguments &a)
{
    Answer out;
    for (const RangeValues::Arguments &range : a.ranges) {
        try {
            out.answers.push_back(RangeValues::run(range));
            out.read.push_back(true);
        } catch (const css::lang::DisposedException &) {
            throw;
        } catch (const css::uno::Exception &) {
            out.answers.emplace_back();
            out.read.push_back(false);
        }
    }
    return out;
}

BodyText::Answer BodyText::run(const Arguments &a)
{
    const Reference<css::text::XTextDocument> document(a.document, UNO_QUERY_THROW);
    if (a.first < 0 || a.count < 0)
        throw css::lang::IllegalArgumentException(OUString::createFromAscii(name) + " got wrong arguments",
                                                  Reference<XInterface>(), 0);
    const Reference<css::text::XText> body = document->getText();
    bool more = false;
    std::vector<Any> elements = elementsOf(body, size_t(a.first) + size_t(a.count), &more);
    elements.erase(elements.begin(), elements.begin() + std::min<ptrdiff_t>(a.first, ptrdiff_t(elements.size())));
    Answer out;
    out.body = body;
    out.complete = !more;
    if (more)
        out.documentTables = tablesOf(a.document);
    std::vector<Reference<css::text::XTextRange>> paragraphs;
    for (const Any &element : elements) {
        const Reference<css::text::XTextTable> table(element, UNO_QUERY);
        const Reference<css::text::XTextRange> paragraph(element, UNO_QUERY);
        out.tables.push_back(table);
        out.isParagraph.push_back(!table.is() && paragraph.is());
        paragraphs.push_back(table.is() ? Reference<css::text::XTextRange>() : paragraph);
    }
    // A cursor over the body cannot begin in a table: then every run is
    // asked. So is every run of a part of the body.
    const bool whole = a.first == 0 && out.complete;
    const bool mayHaveBreaks =
        !whole || (!out.tables.empty() && out.tables.front().is()) || bodyMayHavePageBreaks(body);
    out.texts.assign(elements.size(), OUString());
    std::vector<sal_Bool> breaks(elements.size(), false);
    for (size_t i = 0; i < elements.size();) {
        if (!out.isParagraph[i]) {
            ++i;
            continue;
        }
        size_t last = i;
        while (last + 1 < elements.size() && out.isParagraph[last + 1])
            ++last;
        readRun(body, paragraphs, i, last, out.texts);
        if (mayHaveBreaks)
            findBreaks(body, paragraphs, i, last, breaks);
        i = last + 1;
    }
    out.breaks.assign(breaks.begin(), breaks.end());
    return out;
}

BodyParagraphs::Answer BodyParagraphs::run(const Arguments &a)
{
    const Reference<css::text::XTextDocument> document(a.document, UNO_QUERY_THROW);
    if (a.first < 0 || a.count < 0)
        throw css::lang::IllegalArgumentException(OUString::createFromAscii(name) + " got wrong arguments",
                                                  Reference<XInterface>(), 0);
    std::vector<Any> elements = elementsOf(document->getText(), size_t(a.first) + size_t(a.count));
    elements.erase(elements.begin(), elements.begin() + std::min<ptrdiff_t>(a.first, ptrdiff_t(elements.size())));
    Answer out;
    for (const Any &element : elements) {
        Reference<css::text::XTextContent> paragraph;
        if (!Reference<css::text::XTextTable>(element, UNO_QUERY).is() && !(element >>= paragraph))
            paragraph.set(element, UNO_QUERY);
        out.paragraphs.push_back(paragraph);
    }
    return out;
}

TableCells::Answer TableCells::run(const Arguments &a)
{
    const Reference<css::text::XTextTable> table(a.table, UNO_QUERY_THROW);
    Answer out;
    const Sequence<OUString> names = table->getCellNames();
    out.names.assign(names.begin(), names.end());
    out.rows = table->getRows()->getCount();
    const Reference<css::sheet::XCellRangeData> data(table, UNO_QUERY);
    if (data.is()) {
        try {
            out.texts = data->getDataArray();
            out.hasTexts = true;
        } catch (const css::lang::DisposedException &) {
            throw;
        } catch (const css::uno::RuntimeException &) {
            // too complex a table for one data array
        }
    }
    for (const OUString &cellName : names) {
        if (holdsTable(table, cellName))
            out.nesting.push_back(cellName);
    }
    return out;
}

DrawingShapes::Answer DrawingShapes::run(const Arguments &a)
{
    const Reference<XInterface> &document = a.document;
    finishLayout(document);
    std::vector<ShapeSource> frames;
    const auto addFrames = [&](const Reference<css::container::XNameAccess> &collection) {
        if (!collection.is())
            return;
        for (const OUString &frameName : collection->getElementNames()) {
            const Reference<css::drawing::XShape> shape(collection->getByName(frameName), UNO_QUERY);
            if (shape.is())
                frames.push_back({shape, -1});
        }
    };
    if (const Reference<css::text::XTextFramesSupplier> s(document, UNO_QUERY); s.is())
        addFrames(s->getTextFrames());
    if (const Reference<css::text::XTextGraphicObjectsSupplier> s(document, UNO_QUERY); s.is())
        addFrames(s->getGraphicObjects());
    if (const Reference<css::text::XTextEmbeddedObjectsSupplier> s(document, UNO_QUERY); s.is())
        addFrames(s->getEmbeddedObjects());

    std::vector<ShapeSource> sources;
    const Reference<css::drawing::XDrawPageSupplier> supplier(document, UNO_QUERY_THROW);
    // Writer's only way to its draw page, deprecated in name only.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    const Reference<css::drawing::XDrawPage> drawPage = supplier->getDrawPage();
#pragma GCC diagnostic pop
    // One snapshot of the page: the layout may add to it meanwhile.
    const Reference<css::container::XEnumeration> onPage =
        Reference<css::container::XEnumerationAccess>(drawPage, UNO_QUERY_THROW)->createEnumeration();
    for (sal_Int32 order = 0;; ++order) {
        Reference<css::drawing::XShape> shape;
        try {
            onPage->nextElement() >>= shape;
        } catch (const css::container::NoSuchElementException &) {
            break;
        }
        if (!shape.is())
            continue;
        const Reference<XInterface> identity(shape, UNO_QUERY);
        const auto frame = std::find_if(frames.begin(), frames.end(), [&](const ShapeSource &f) {
            return Reference<XInterface>(f.shape, UNO_QUERY) == identity;
        });
        if (frame != frames.end()) {
            frame->pageOrder = order;
            continue;
        }
        const Reference<css::lang::XServiceInfo> info(shape, UNO_QUERY);
        if (info.is() && info->supportsService("com.sun.star.text.BaseFrame"))
            continue;
        sources.push_back({shape, order});
    }
    sources.insert(sources.end(), frames.begin(), frames.end());

    Answer out;
    for (const ShapeSource &source : sources) {
        const Reference<css::beans::XPropertySet> properties(source.shape, UNO_QUERY);
        Shape shape;
        shape.shape = source.shape;
        shape.pageOrder = source.pageOrder;
        shape.anchorType = propertyOrVoid(properties, "AnchorType");
        css::text::TextContentAnchorType type = css::text::TextContentAnchorType_AT_PARAGRAPH;
        const bool onPage = (shape.anchorType >>= type) && type == css::text::TextContentAnchorType_AT_PAGE;
        if (!onPage) {
            const Reference<css::text::XTextContent> content(source.shape, UNO_QUERY);
            if (content.is())
                shape.anchor = content->getAnchor();
            if (shape.anchor.is())
                shape.anchorText = shape.anchor->getText();
        }
        if (source.pageOrder >= 0)
            shape.zOrder = propertyOrVoid(properties, "ZOrder");
        out.shapes.push_back(shape);
    }
    return out;
}

PageStyle::Answer PageStyle::run(const Arguments &a)
{
    const Reference<css::style::XStyleFamiliesSupplier> supplier(a.document, UNO_QUERY_THROW);
    const Reference<css::beans::XPropertySet> paragraph(a.paragraph, UNO_QUERY);
    OUString styleName("Standard");
    OUString inForce;
    if ((propertyOrVoid(paragraph, "PageStyleName") >>= inForce) && !inForce.isEmpty())
        styleName = inForce;
    const Reference<css::container::XNameAccess> pages(supplier->getStyleFamilies()->getByName("PageStyles"),
                                                       UNO_QUERY_THROW);
    Answer out;
    out.style.set(pages->getByName(styleName), UNO_QUERY_THROW);
    out.values = valuesOf(out.style, a.names);
    // A header's or footer's text comes with its string.
    for (const Any &value : out.values) {
        const Reference<css::text::XText> text(value, UNO_QUERY);
        out.strings.push_back(text.is() ? text->getString() : OUString());
    }
    return out;
}

ShapeValues::Answer ShapeValues::run(const Arguments &a)
{
    const Reference<css::drawing::XShape> shape(a.shape, UNO_QUERY_THROW);
    Answer out;
    out.values.assign(a.names.size(), Any());
    const Reference<css::beans::XPropertySet> properties(shape, UNO_QUERY);
    const Reference<css::beans::XPropertySetInfo> info =
        properties.is() ? properties->getPropertySetInfo() : Reference<css::beans::XPropertySetInfo>();
    std::vector<OUString> present;
    std::vector<size_t> presentAt;
    for (size_t i = 0; info.is() && i < a.names.size(); ++i) {
        if (info->hasPropertyByName(a.names[i])) {
            present.push_back(a.names[i]);
            presentAt.push_back(i);
        }
    }
    // Only those it has: asking for another would fail the whole request.
    const std::vector<Any> got = valuesOf(shape, present);
    for (size_t k = 0; k < present.size() && k < got.size(); ++k)
        out.values[presentAt[k]] = got[k];
    out.size = shape->getSize();
    out.text.set(shape, UNO_QUERY);
    if (out.text.is())
        out.string = out.text->getString();
    return out;
}

ObjectValues::Answer ObjectValues::run(const Arguments &a)
{
    Reference<XInterface> object = a.source;
    if (!a.cell.isEmpty())
        object = Reference<css::text::XTextTable>(a.source, UNO_QUERY_THROW)->getCellByName(a.cell);
    else if (a.row >= 0)
        Reference<css::text::XTextTable>(a.source, UNO_QUERY_THROW)->getRows()->getByIndex(a.row) >>= object;
    return {valuesOf(object, a.names)};
}

std::span<const Primitive> wordPrimitives()
{
    static constexpr Primitive Primitives[] = {
        primitiveRow<RangeValues>(),    primitiveRow<RangesValues>(), primitiveRow<BodyText>(),
        primitiveRow<BodyParagraphs>(), primitiveRow<TableCells>(),   primitiveRow<DrawingShapes>(),
        primitiveRow<PageStyle>(),      primitiveRow<ShapeValues>(),  primitiveRow<ObjectValues>(),
    };
    return Primitives;
}

} // namespace platform::office::inoffice
