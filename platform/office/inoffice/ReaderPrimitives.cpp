#include "platform/office/inoffice/ReaderPrimitives.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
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

namespace platform::office::inoffice {

namespace {

namespace css = com::sun::star;
using css::uno::Any;
using css::uno::Reference;
using css::uno::Sequence;
using css::uno::UNO_QUERY;
using css::uno::UNO_QUERY_THROW;

[[noreturn]] void badArguments(const char *primitive)
{
    throw css::lang::IllegalArgumentException(rtl::OUString::createFromAscii(primitive) + " got wrong arguments",
                                              Reference<css::uno::XInterface>(), 0);
}

template <typename T> T argument(const Arguments &arguments, sal_Int32 i, const char *primitive)
{
    T value{};
    if (i >= arguments.getLength() || !(arguments[i] >>= value))
        badArguments(primitive);
    return value;
}

template <typename T> Any sequenceOf(const std::vector<T> &items)
{
    return Any(Sequence<T>(items.data(), sal_Int32(items.size())));
}

// A primitive's answer of several parts, in order.
Any partsOf(std::initializer_list<Any> parts)
{
    return Any(Sequence<Any>(parts.begin(), sal_Int32(parts.size())));
}

// Moves a cursor `count` characters right, in the steps it takes.
void moveRight(const Reference<css::text::XTextCursor> &cursor, sal_Int32 count, bool select)
{
    while (count > 0) {
        const sal_Int32 step = std::min<sal_Int32>(count, 32767);
        cursor->goRight(sal_Int16(step), select);
        count -= step;
    }
}

// rangeValues(source, cell, start, whole, offset, steps, move, names): the
// properties `names` of a range of text and their states. The text is
// `source`, or its cell named `cell` when that is not empty. The range
// begins at the paragraph `start` of the text, or at the text itself when
// `whole`; when `move` it is the `steps` characters that begin `offset`
// characters in. Answers {states, values} over `names`: the state is -1 for
// a property the range does not have, else its PropertyState; the value is
// void where the state is -1 or mixed, or the property could not be read.
Any rangeValues(const Arguments &a)
{
    const char *const name = "rangeValues";
    const Reference<css::uno::XInterface> source = argument<Reference<css::uno::XInterface>>(a, 0, name);
    const rtl::OUString cell = argument<rtl::OUString>(a, 1, name);
    const Reference<css::uno::XInterface> start = argument<Reference<css::uno::XInterface>>(a, 2, name);
    const bool whole = argument<bool>(a, 3, name);
    const sal_Int32 offset = argument<sal_Int32>(a, 4, name);
    const sal_Int32 steps = argument<sal_Int32>(a, 5, name);
    const bool move = argument<bool>(a, 6, name);
    const Sequence<rtl::OUString> names = argument<Sequence<rtl::OUString>>(a, 7, name);

    Reference<css::text::XText> text;
    if (cell.isEmpty())
        text.set(source, UNO_QUERY_THROW);
    else
        text.set(Reference<css::text::XTextTable>(source, UNO_QUERY_THROW)->getCellByName(cell), UNO_QUERY_THROW);
    const Reference<css::text::XTextCursor> cursor = text->createTextCursorByRange(
        Reference<css::text::XTextRange>(whole ? Reference<css::uno::XInterface>(text) : start, UNO_QUERY_THROW));
    if (move) {
        cursor->collapseToStart();
        moveRight(cursor, offset, false);
        moveRight(cursor, steps, true);
    }

    const Reference<css::beans::XMultiPropertySet> multi(cursor, UNO_QUERY_THROW);
    const Reference<css::beans::XPropertySetInfo> info = multi->getPropertySetInfo();
    std::vector<sal_Int32> states(size_t(names.getLength()), -1);
    std::vector<Any> values(size_t(names.getLength()));
    std::vector<rtl::OUString> known;
    std::vector<size_t> knownAt;
    for (sal_Int32 i = 0; i < names.getLength(); ++i) {
        if (info.is() && info->hasPropertyByName(names[i])) {
            known.push_back(names[i]);
            knownAt.push_back(size_t(i));
        }
    }
    const Reference<css::beans::XPropertyState> state(cursor, UNO_QUERY);
    Sequence<css::beans::PropertyState> knownStates;
    if (state.is() && !known.empty())
        knownStates = state->getPropertyStates(Sequence<rtl::OUString>(known.data(), sal_Int32(known.size())));
    std::vector<rtl::OUString> plain;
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
                multi->getPropertyValues(Sequence<rtl::OUString>(plain.data(), sal_Int32(plain.size())));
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
    return partsOf({sequenceOf(states), sequenceOf(values)});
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
             size_t first, size_t last, std::vector<rtl::OUString> &texts)
{
    if (first == last) {
        texts[first] = paragraphs[first]->getString();
        return;
    }
    const Reference<css::text::XTextCursor> cursor = cursorOver(body, paragraphs, first, last);
    if (cursor.is()) {
        const rtl::OUString run = cursor->getString();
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

// The elements of a text's enumeration, in order.
std::vector<Any> elementsOf(const Reference<css::text::XText> &text, size_t end = size_t(-1))
{
    std::vector<Any> elements;
    const Reference<css::container::XEnumerationAccess> access(text, UNO_QUERY);
    if (!access.is())
        return elements;
    const Reference<css::container::XEnumeration> all = access->createEnumeration();
    // Asked for the next until there is none: one question each.
    while (elements.size() < end) {
        try {
            elements.push_back(all->nextElement());
        } catch (const css::container::NoSuchElementException &) {
            break;
        }
    }
    return elements;
}

// bodyText(document): the body of a text document as {body, paragraph
// flags, tables, texts, breaks}: the body's text object, and for each of
// its elements in order whether it is a paragraph, the table it is (void
// otherwise), the paragraph's text (empty for a table) and whether the
// paragraph begins with a page break of its own. The paragraphs themselves
// stay here: sending one costs more than its text, and a long body's are
// rarely all read (bodyParagraphs gives them).
Any bodyText(const Arguments &a)
{
    const char *const name = "bodyText";
    const Reference<css::text::XTextDocument> document(argument<Reference<css::uno::XInterface>>(a, 0, name),
                                                       UNO_QUERY_THROW);
    const Reference<css::text::XText> body = document->getText();
    const std::vector<Any> elements = elementsOf(body);
    std::vector<Any> tables;
    std::vector<sal_Bool> isParagraph;
    std::vector<Reference<css::text::XTextRange>> paragraphs;
    for (const Any &element : elements) {
        const Reference<css::text::XTextTable> table(element, UNO_QUERY);
        const Reference<css::text::XTextRange> paragraph(element, UNO_QUERY);
        tables.push_back(table.is() ? Any(table) : Any());
        isParagraph.push_back(!table.is() && paragraph.is());
        paragraphs.push_back(table.is() ? Reference<css::text::XTextRange>() : paragraph);
    }
    // A cursor over the body cannot begin in a table: then every run is
    // asked.
    const bool mayHaveBreaks = (!tables.empty() && tables.front().hasValue()) || bodyMayHavePageBreaks(body);
    std::vector<rtl::OUString> texts(elements.size());
    std::vector<sal_Bool> breaks(elements.size(), false);
    for (size_t i = 0; i < elements.size();) {
        if (!isParagraph[i]) {
            ++i;
            continue;
        }
        size_t last = i;
        while (last + 1 < elements.size() && isParagraph[last + 1])
            ++last;
        readRun(body, paragraphs, i, last, texts);
        if (mayHaveBreaks)
            findBreaks(body, paragraphs, i, last, breaks);
        i = last + 1;
    }
    return partsOf({Any(body), sequenceOf(isParagraph), sequenceOf(tables), sequenceOf(texts), sequenceOf(breaks)});
}

// bodyParagraphs(document, first, count): the body's elements `first` to
// `first + count` (fewer at its end) as bodyText() counts them, each the
// paragraph it is, void for a table.
Any bodyParagraphs(const Arguments &a)
{
    const char *const name = "bodyParagraphs";
    const Reference<css::text::XTextDocument> document(argument<Reference<css::uno::XInterface>>(a, 0, name),
                                                       UNO_QUERY_THROW);
    const sal_Int32 first = argument<sal_Int32>(a, 1, name);
    const sal_Int32 count = argument<sal_Int32>(a, 2, name);
    if (first < 0 || count < 0)
        badArguments(name);
    std::vector<Any> elements = elementsOf(document->getText(), size_t(first) + size_t(count));
    elements.erase(elements.begin(), elements.begin() + std::min<ptrdiff_t>(first, ptrdiff_t(elements.size())));
    for (Any &element : elements) {
        if (Reference<css::text::XTextTable>(element, UNO_QUERY).is())
            element.clear();
    }
    return sequenceOf(elements);
}

// Whether a cell holds a table of its own: its text and the office's data
// array of it leave the inner table out.
bool holdsTable(const Reference<css::text::XTextTable> &table, const rtl::OUString &cellName)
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

// tableCells(table): {cell names, row count, texts, nesting}: the names of
// the cells the table has, its number of rows, its cells' texts by row and
// column where the office can give them all at once (void otherwise), and
// the names of the cells that hold a table.
Any tableCells(const Arguments &a)
{
    const char *const name = "tableCells";
    const Reference<css::text::XTextTable> table(argument<Reference<css::uno::XInterface>>(a, 0, name),
                                                 UNO_QUERY_THROW);
    const Sequence<rtl::OUString> names = table->getCellNames();
    const sal_Int32 rows = table->getRows()->getCount();
    Any texts;
    const Reference<css::sheet::XCellRangeData> data(table, UNO_QUERY);
    if (data.is()) {
        try {
            texts <<= data->getDataArray();
        } catch (const css::lang::DisposedException &) {
            throw;
        } catch (const css::uno::RuntimeException &) {
            // too complex a table for one data array
        }
    }
    std::vector<rtl::OUString> nesting;
    for (const rtl::OUString &cellName : names) {
        if (holdsTable(table, cellName))
            nesting.push_back(cellName);
    }
    return partsOf({Any(names), Any(rows), texts, sequenceOf(nesting)});
}

// Frames and pictures get their drawing object, and with it their place
// on the draw page and among the drawing shapes, only once the office has
// laid out the pages, which it finishes in the background after loading;
// a drawing shape placed by its coordinates gets its position attributes
// then too. Asking the view for its page count lays the whole document out
// before it answers.
void finishLayout(const Reference<css::uno::XInterface> &document)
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

Any propertyOrVoid(const Reference<css::beans::XPropertySet> &object, const rtl::OUString &name)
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
std::vector<Any> valuesOf(const Reference<css::uno::XInterface> &object, const Sequence<rtl::OUString> &names)
{
    std::vector<Any> values(size_t(names.getLength()));
    if (const Reference<css::beans::XMultiPropertySet> multi(object, UNO_QUERY); multi.is()) {
        try {
            const Sequence<Any> got = multi->getPropertyValues(names);
            for (sal_Int32 i = 0; i < names.getLength() && i < got.getLength(); ++i)
                values[size_t(i)] = got[i];
            return values;
        } catch (const css::uno::RuntimeException &) {
            throw;
        } catch (const css::uno::Exception &) {
        }
    }
    const Reference<css::beans::XPropertySet> properties(object, UNO_QUERY);
    for (sal_Int32 i = 0; properties.is() && i < names.getLength(); ++i)
        values[size_t(i)] = propertyOrVoid(properties, names[i]);
    return values;
}

struct ShapeSource
{
    Reference<css::drawing::XShape> shape;
    sal_Int32 pageOrder = -1; // its place on the draw page, -1 when not there
};

// drawingShapes(document): every object of a text document that can be a
// shape, the document laid out first: the draw page's drawing shapes (in
// their order there), then text frames, pictures and embedded objects from
// the document's own collections, which hold them whether or not the
// layout has made their drawing objects yet. A frame the collections leave
// out is a drawing shape's text box, not a shape of its own. Answers one
// {shape, page order (-1: not on the page), anchor type (void: none),
// anchor (void: none or on the page), the anchor's text, z-order (void:
// none)} for each.
Any drawingShapes(const Arguments &a)
{
    const char *const name = "drawingShapes";
    const Reference<css::uno::XInterface> document = argument<Reference<css::uno::XInterface>>(a, 0, name);
    finishLayout(document);
    std::vector<ShapeSource> frames;
    const auto addFrames = [&](const Reference<css::container::XNameAccess> &collection) {
        if (!collection.is())
            return;
        for (const rtl::OUString &frameName : collection->getElementNames()) {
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
        const Reference<css::uno::XInterface> identity(shape, UNO_QUERY);
        const auto frame = std::find_if(frames.begin(), frames.end(), [&](const ShapeSource &f) {
            return Reference<css::uno::XInterface>(f.shape, UNO_QUERY) == identity;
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

    std::vector<Any> answer;
    for (const ShapeSource &source : sources) {
        const Reference<css::beans::XPropertySet> properties(source.shape, UNO_QUERY);
        const Any anchorType = propertyOrVoid(properties, "AnchorType");
        css::text::TextContentAnchorType type = css::text::TextContentAnchorType_AT_PARAGRAPH;
        const bool onPage = (anchorType >>= type) && type == css::text::TextContentAnchorType_AT_PAGE;
        Reference<css::text::XTextRange> anchor;
        Reference<css::text::XText> anchorText;
        if (!onPage) {
            const Reference<css::text::XTextContent> content(source.shape, UNO_QUERY);
            if (content.is())
                anchor = content->getAnchor();
            if (anchor.is())
                anchorText = anchor->getText();
        }
        const Any zOrder = source.pageOrder >= 0 ? propertyOrVoid(properties, "ZOrder") : Any();
        answer.push_back(
            partsOf({Any(source.shape), Any(source.pageOrder), anchorType, anchor.is() ? Any(anchor) : Any(),
                     anchorText.is() ? Any(anchorText) : Any(), zOrder}));
    }
    return sequenceOf(answer);
}

// pageStyle(document, paragraph, names): the page style in force at the
// paragraph (void: the default one) and its properties `names`, as
// {style, values, strings}: a value is void where the style lacks the
// property; a text value (a header's, a footer's) has its whole string
// there, any other an empty one.
Any pageStyle(const Arguments &a)
{
    const char *const name = "pageStyle";
    const Reference<css::style::XStyleFamiliesSupplier> supplier(argument<Reference<css::uno::XInterface>>(a, 0, name),
                                                                 UNO_QUERY_THROW);
    Reference<css::beans::XPropertySet> paragraph;
    if (a.getLength() > 1)
        a[1] >>= paragraph;
    const Sequence<rtl::OUString> names = argument<Sequence<rtl::OUString>>(a, 2, name);
    rtl::OUString styleName("Standard");
    rtl::OUString inForce;
    if ((propertyOrVoid(paragraph, "PageStyleName") >>= inForce) && !inForce.isEmpty())
        styleName = inForce;
    const Reference<css::container::XNameAccess> pages(supplier->getStyleFamilies()->getByName("PageStyles"),
                                                       UNO_QUERY_THROW);
    const Reference<css::beans::XPropertySet> style(pages->getByName(styleName), UNO_QUERY_THROW);
    const std::vector<Any> values = valuesOf(style, names);
    // A header's or footer's text comes with its string.
    std::vector<rtl::OUString> strings;
    for (const Any &value : values) {
        const Reference<css::text::XText> text(value, UNO_QUERY);
        strings.push_back(text.is() ? text->getString() : rtl::OUString());
    }
    return partsOf({Any(style), sequenceOf(values), sequenceOf(strings)});
}

// shapeValues(shape, names): a shape's properties `names` (void where it
// lacks one), its size and its text as {values, size, text, string}: the
// text object and its whole string, or void and "" for a shape without
// text.
Any shapeValues(const Arguments &a)
{
    const char *const name = "shapeValues";
    const Reference<css::drawing::XShape> shape(argument<Reference<css::uno::XInterface>>(a, 0, name), UNO_QUERY_THROW);
    const Sequence<rtl::OUString> names = argument<Sequence<rtl::OUString>>(a, 1, name);
    std::vector<Any> values(size_t(names.getLength()));
    const Reference<css::beans::XPropertySet> properties(shape, UNO_QUERY);
    const Reference<css::beans::XPropertySetInfo> info =
        properties.is() ? properties->getPropertySetInfo() : Reference<css::beans::XPropertySetInfo>();
    std::vector<rtl::OUString> present;
    std::vector<size_t> presentAt;
    for (sal_Int32 i = 0; info.is() && i < names.getLength(); ++i) {
        if (info->hasPropertyByName(names[i])) {
            present.push_back(names[i]);
            presentAt.push_back(size_t(i));
        }
    }
    // Only those it has: asking for another would fail the whole request.
    const std::vector<Any> got = valuesOf(shape, Sequence<rtl::OUString>(present.data(), sal_Int32(present.size())));
    for (size_t k = 0; k < present.size() && k < got.size(); ++k)
        values[presentAt[k]] = got[k];
    const Reference<css::text::XText> text(shape, UNO_QUERY);
    return partsOf({sequenceOf(values), Any(shape->getSize()), text.is() ? Any(text) : Any(),
                    Any(text.is() ? text->getString() : rtl::OUString())});
}

// objectValues(source, cell, row, names): the properties `names` of an
// object (void where it lacks one): `source` itself, or when `cell` is not
// empty that cell of the table `source`, or when `row` is not negative that
// row of it.
Any objectValues(const Arguments &a)
{
    const char *const name = "objectValues";
    const Reference<css::uno::XInterface> source = argument<Reference<css::uno::XInterface>>(a, 0, name);
    const rtl::OUString cell = argument<rtl::OUString>(a, 1, name);
    const sal_Int32 row = argument<sal_Int32>(a, 2, name);
    const Sequence<rtl::OUString> names = argument<Sequence<rtl::OUString>>(a, 3, name);
    Reference<css::uno::XInterface> object = source;
    if (!cell.isEmpty())
        object = Reference<css::text::XTextTable>(source, UNO_QUERY_THROW)->getCellByName(cell);
    else if (row >= 0)
        Reference<css::text::XTextTable>(source, UNO_QUERY_THROW)->getRows()->getByIndex(row) >>= object;
    return sequenceOf(valuesOf(object, names));
}

// clang-format off
const Primitive Primitives[] = {
    {"rangeValues", &rangeValues},
    {"bodyText", &bodyText},
    {"bodyParagraphs", &bodyParagraphs},
    {"tableCells", &tableCells},
    {"drawingShapes", &drawingShapes},
    {"pageStyle", &pageStyle},
    {"shapeValues", &shapeValues},
    {"objectValues", &objectValues},
};
// clang-format on

} // namespace

std::span<const Primitive> wordPrimitives()
{
    return Primitives;
}

const Primitive *findPrimitive(const char *name)
{
    for (const std::span<const Primitive> kind : {wordPrimitives(), excelPrimitives(), powerPointPrimitives()}) {
        for (const Primitive &p : kind) {
            if (std::strcmp(p.name, name) == 0)
                return &p;
        }
    }
    return nullptr;
}

} // namespace platform::office::inoffice
