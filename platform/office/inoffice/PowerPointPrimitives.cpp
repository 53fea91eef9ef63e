/*
 * Reads a presentation through the office's UNO API and answers four primitives: deck-wide facts,
 * the shapes of one slide, a slide's transition and click-driven effects, and a slide's layout,
 * background, size and notes text. Properties are read in batches through valuesOf, which falls
 * back to one-by-one reads. A missing property becomes a void Any, so each result slot stays at
 * the index of its name. The slide primitives reach their page through pageOf, which indexes the
 * draw-page container a slide argument carries; PptPresentation returns that kind of container. A
 * DisposedException ends the whole read, while any other UNO failure is kept in the record of the
 * shape or text it hit.
 */
#include "platform/office/inoffice/PowerPointPrimitives.h"

#include "platform/office/inoffice/AnyValues.h"

#include <algorithm>
#include <optional>
#include <span>
#include <string_view>

#include <com/sun/star/animations/AnimationNodeType.hpp>
#include <com/sun/star/animations/XAnimate.hpp>
#include <com/sun/star/animations/XAnimateTransform.hpp>
#include <com/sun/star/animations/XAnimationNode.hpp>
#include <com/sun/star/animations/XAnimationNodeSupplier.hpp>
#include <com/sun/star/beans/NamedValue.hpp>
#include <com/sun/star/beans/PropertyState.hpp>
#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/beans/UnknownPropertyException.hpp>
#include <com/sun/star/beans/XMultiPropertySet.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/beans/XPropertyState.hpp>
#include <com/sun/star/container/NoSuchElementException.hpp>
#include <com/sun/star/container/XEnumeration.hpp>
#include <com/sun/star/container/XEnumerationAccess.hpp>
#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/drawing/XDrawPage.hpp>
#include <com/sun/star/drawing/XDrawPagesSupplier.hpp>
#include <com/sun/star/drawing/XMasterPageTarget.hpp>
#include <com/sun/star/drawing/XShape.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/lang/DisposedException.hpp>
#include <com/sun/star/lang/WrappedTargetException.hpp>
#include <com/sun/star/presentation/ClickAction.hpp>
#include <com/sun/star/presentation/EffectNodeType.hpp>
#include <com/sun/star/presentation/ParagraphTarget.hpp>
#include <com/sun/star/presentation/XPresentationPage.hpp>
#include <com/sun/star/presentation/XPresentationSupplier.hpp>
#include <com/sun/star/text/XText.hpp>
#include <com/sun/star/text/XTextCursor.hpp>
#include <com/sun/star/text/XTextRange.hpp>

namespace platform::office::inoffice {

namespace {

namespace css = com::sun::star;
using css::uno::Any;
using css::uno::Reference;
using css::uno::Sequence;
using css::uno::UNO_QUERY;
using css::uno::UNO_QUERY_THROW;
using Properties = Reference<css::beans::XPropertySet>;
using Node = Reference<css::animations::XAnimationNode>;

// Strict byte-wise less-than on NUL-terminated strings, comparing as unsigned char; "Bookmark" is
// before "CustomShapeGeometry" since 'B' < 'C', and a prefix is before any longer string since its
// NUL compares lowest.
constexpr bool before(const char *a, const char *b)
{
    while (*a != 0 && *a == *b) {
        ++a;
        ++b;
    }
    return static_cast<unsigned char>(*a) < static_cast<unsigned char>(*b);
}

// True only when each neighbouring pair is strictly in order, so a duplicate name fails; a table
// of one name passes.
template <size_t N> constexpr bool ascending(const char *const (&names)[N])
{
    for (size_t i = 1; i < N; ++i) {
        if (!before(names[i - 1], names[i]))
            return false;
    }
    return true;
}
// Keeps every name table strictly sorted at compile time, the order in which valuesOf hands it to
// getPropertyValues, where the office expects sorted names.
static_assert(ascending(PptShapePropertyNames) && ascending(PptParagraphPropertyNames) &&
              ascending(PptCharacterPropertyNames) && ascending(PptTransitionPropertyNames) &&
              ascending(PptFillPropertyNames) && ascending(PptPageSizeNames));

// Where PptShapePropertyNames has the names a shape's reading looks at.
constexpr size_t BookmarkAt = 0;
constexpr size_t GeometryAt = 1;
constexpr size_t PlaceholderAt = 2;
constexpr size_t OnClickAt = 4;
// Ties each index to its name, so inserting a name that shifts the table stops the build instead
// of reading the wrong slot.
static_assert(std::string_view(PptShapePropertyNames[BookmarkAt]) == "Bookmark" &&
              std::string_view(PptShapePropertyNames[GeometryAt]) == "CustomShapeGeometry" &&
              std::string_view(PptShapePropertyNames[PlaceholderAt]) == "IsPresentationObject" &&
              std::string_view(PptShapePropertyNames[OnClickAt]) == "OnClick");

// Converts the ASCII names in their given order; the sequence length is the span's size cast to
// sal_Int32.
Sequence<rtl::OUString> unoNames(std::span<const char *const> names)
{
    Sequence<rtl::OUString> out(sal_Int32(names.size()));
    for (size_t i = 0; i < names.size(); ++i)
        out.getArray()[i] = rtl::OUString::createFromAscii(names[i]);
    return out;
}

// One property; nothing where the object lacks it.
Any property(const Properties &object, const char *name)
{
    // A null object yields void instead of throwing, so callers may pass the result of a failed
    // query.
    if (!object.is())
        return {};
    try {
        return object->getPropertyValue(rtl::OUString::createFromAscii(name));
    } catch (const css::beans::UnknownPropertyException &) {
        return {};
    } catch (const css::lang::WrappedTargetException &) {
        return {};
    }
}

// The properties `names` of an object, in one call where it takes several
// at once; void where it lacks one.
std::vector<Any> valuesOf(const Reference<css::uno::XInterface> &object, std::span<const char *const> names)
{
    // Sized to the names up front, so callers can index by position even where a read fails;
    // unfilled slots stay void.
    std::vector<Any> out(names.size());
    const Reference<css::beans::XMultiPropertySet> multi(object, UNO_QUERY);
    if (multi.is()) {
        try {
            const Sequence<Any> values = multi->getPropertyValues(unoNames(names));
            // Bounded by both lengths, so an answer of another length neither overruns `out` nor
            // leaves it short.
            for (sal_Int32 i = 0; i < values.getLength() && size_t(i) < names.size(); ++i)
                out[size_t(i)] = values[i];
            return out;
        } catch (const css::uno::RuntimeException &) {
            throw;
        } catch (const css::uno::Exception &) {
        }
    }
    // Without a single-property interface either, every slot comes back void through property().
    const Properties single(object, UNO_QUERY);
    for (size_t i = 0; i < names.size(); ++i)
        out[i] = property(single, names[i]);
    return out;
}

// An Any that holds no string yields an empty string.
rtl::OUString stringOf(const Any &a)
{
    rtl::OUString s;
    a >>= s;
    return s;
}

// Calls `fn` with each element until it returns false. The office ends an
// enumeration with NoSuchElementException; a void element asks whether
// more follow.
template <typename F> void forEachElement(const Reference<css::container::XEnumeration> &e, F fn)
{
    for (;;) {
        Any element;
        try {
            // The exception, not hasMoreElements, is the normal end of the loop.
            element = e->nextElement();
        } catch (const css::container::NoSuchElementException &) {
            return;
        }
        // A void element is skipped only while more follow; otherwise the loop ends.
        if (!element.hasValue()) {
            if (e->hasMoreElements())
                continue;
            return;
        }
        if (!fn(element))
            return;
    }
}

// ---- shapes -------------------------------------------------------------------------

rtl::OUString serviceOf(const Reference<css::drawing::XShape> &shape)
{
    // The one name of a shape's kind, deprecated in name only.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    return shape->getShapeType();
#pragma GCC diagnostic pop
}

// Unpacks the custom-shape geometry sequence: "Type" directly, and three entries nested under
// "TextPath". Any other entry is ignored, and an Any that is not a sequence leaves the record
// untouched.
void readGeometry(const Any &geometry, PptShapeRecord &r)
{
    Sequence<css::beans::PropertyValue> values;
    if (!(geometry >>= values))
        return;
    for (const css::beans::PropertyValue &v : values) {
        if (v.Name == "Type") {
            r.geometryType = v.Value;
        } else if (v.Name == "TextPath") {
            Sequence<css::beans::PropertyValue> path;
            // A TextPath value that is not a sequence leaves `path` empty, so none of the three
            // fields is set.
            v.Value >>= path;
            for (const css::beans::PropertyValue &p : path) {
                if (p.Name == "TextPath")
                    r.textPath = p.Value;
                else if (p.Name == "SameLetterHeights")
                    r.sameLetterHeights = p.Value;
                else if (p.Name == "TextPathMode")
                    r.textPathMode = p.Value;
            }
        }
    }
}

// The first URL field among a paragraph's portions, if none was found
// before. Every portion and field asked for is kept in `held`.
void findLink(const Reference<css::text::XTextRange> &paragraph, PptTextRecord &r,
              std::vector<Reference<css::uno::XInterface>> &held)
{
    // Both arrays are in ascending order for valuesOf, so values[0] is TextField and values[1] is
    // TextPortionType; likewise fieldValues[0] is Representation and fieldValues[1] is URL.
    static constexpr const char *PortionNames[] = {"TextField", "TextPortionType"};
    static constexpr const char *FieldNames[] = {"Representation", "URL"};
    const Reference<css::container::XEnumerationAccess> portionAccess(paragraph, UNO_QUERY);
    // Once a link is found, later paragraphs create no portion enumeration at all.
    if (r.hasLink || !portionAccess.is())
        return;
    const Reference<css::container::XEnumeration> portions = portionAccess->createEnumeration();
    held.emplace_back(portions, UNO_QUERY);
    forEachElement(portions, [&r, &held](const Any &element) {
        const Reference<css::uno::XInterface> portion(element, UNO_QUERY);
        // Each portion is held even when it is not a field, since it is a live range of the text.
        held.push_back(portion);
        const std::vector<Any> values = valuesOf(portion, PortionNames);
        rtl::OUString kind;
        // Returning true moves on to the next portion; only portions of type "TextField" are
        // looked into.
        if (!(values[1] >>= kind) || kind != "TextField")
            return true;
        const Reference<css::uno::XInterface> field(values[0], UNO_QUERY);
        held.push_back(field);
        const std::vector<Any> fieldValues = valuesOf(field, FieldNames);
        // A field without a string URL, such as a page number, is passed over and the search goes
        // on.
        if (!(fieldValues[1] >>= r.linkUrl))
            return true;
        r.hasLink = true;
        r.linkRepresentation = fieldValues[0];
        // False stops the enumeration at the first link.
        return false;
    });
}

// `formatting`: also the character properties and the first link.
//
// The office lists a text's live ranges (paragraphs, portions, cursors) and
// looks through that list whenever the text is enumerated. Asked from
// another process, a range is let go on a thread of the office's own, which
// may run while the list is looked through and bring the office down. So a
// text is enumerated once, before any cursor, and every range made while
// it is read is held until the read ends.
void readText(const Reference<css::text::XText> &text, PptTextRecord &r, bool formatting)
{
    // hasText is set first; on failure readTextOrFailure sets it again on a fresh record.
    r.hasText = true;
    r.whole = text->getString();
    // A string without '\n' is read as one piece: paragraphs stay empty and firstParagraph is
    // never read.
    const bool paragraphs = r.whole.indexOf('\n') >= 0;
    // Releasing `held` at return is what lets every range go only after the read ends.
    std::vector<Reference<css::uno::XInterface>> held;
    if (paragraphs || formatting) {
        const Reference<css::container::XEnumerationAccess> access(text, UNO_QUERY);
        if (access.is()) {
            const Reference<css::container::XEnumeration> all = access->createEnumeration();
            held.emplace_back(all, UNO_QUERY);
            forEachElement(all, [&](const Any &element) {
                const Reference<css::text::XTextRange> paragraph(element, UNO_QUERY);
                if (!paragraph.is())
                    return true;
                held.emplace_back(paragraph, UNO_QUERY);
                if (paragraphs) {
                    // Only the first paragraph's paragraph properties are read.
                    if (r.paragraphs.empty())
                        r.firstParagraph = valuesOf(paragraph, PptParagraphPropertyNames);
                    r.paragraphs.push_back(paragraph->getString());
                }
                if (formatting)
                    findLink(paragraph, r, held);
                // The enumeration runs to its end while paragraphs are collected; for formatting
                // alone it stops at the first link.
                return paragraphs || !r.hasLink;
            });
        }
    }
    if (!formatting)
        return;

    // A new cursor stands at the start of the text.
    const Reference<css::text::XTextCursor> cursor = text->createTextCursor();
    held.emplace_back(cursor, UNO_QUERY);
    // Selects from the start to the end, so the states and values below cover the whole text.
    cursor->gotoEnd(true);
    const Reference<css::beans::XPropertyState> state(cursor, UNO_QUERY);
    if (state.is()) {
        try {
            // One state per character property name, in the name order.
            for (const css::beans::PropertyState s : state->getPropertyStates(unoNames(PptCharacterPropertyNames)))
                r.states.push_back(sal_Int32(s));
        } catch (const css::beans::UnknownPropertyException &) {
            // Leaves the states empty when a name is unknown; the values are still read below.
            r.states.clear();
        }
    }
    r.values = valuesOf(cursor, PptCharacterPropertyNames);
}

// The shapes PowerPoint gives a text frame: a layout's placeholder, the
// office's text objects, custom shapes and the other closed or drawn
// outlines. Nothing else has its text read, so an embedded object or a form
// control is never woken for it.
bool hasTextFrame(const rtl::OUString &service, bool placeholder)
{
    // Compared with what follows the "com.sun.star.drawing." or "com.sun.star.presentation."
    // prefix.
    static constexpr const char *WithText[] = {"CustomShape",       "TextShape",          "RectangleShape",
                                               "EllipseShape",      "ConnectorShape",     "MeasureShape",
                                               "PolyLineShape",     "PolyPolygonShape",   "OpenBezierShape",
                                               "ClosedBezierShape", "PolyLinePathShape",  "PolyPolygonPathShape",
                                               "OpenFreeHandShape", "ClosedFreeHandShape"};
    static constexpr const char *PresentationText[] = {"TitleTextShape", "OutlinerShape", "SubtitleShape",
                                                       "NotesShape"};
    rtl::OUString kind;
    // startsWith puts the rest of the name in `kind`. A presentation shape counts when it is a
    // placeholder or one of the four text kinds; otherwise it falls through to the drawing list.
    // "com.sun.star.presentation.TitleTextShape" passes even with placeholder false.
    if (service.startsWith("com.sun.star.presentation.", &kind)) {
        if (placeholder)
            return true;
        for (const char *text : PresentationText) {
            if (kind.equalsAscii(text))
                return true;
        }
    } else if (!service.startsWith("com.sun.star.drawing.", &kind)) {
        return false;
    }
    for (const char *text : WithText) {
        if (kind.equalsAscii(text))
            return true;
    }
    return false;
}

// Why the office failed: its own message, else a word of ours.
rtl::OUString failureOf(const css::uno::Exception &e)
{
    // An empty office message is replaced, so a failure never reads as blank.
    return e.Message.isEmpty() ? rtl::OUString::createFromAscii("the office could not read it") : e.Message;
}

// A lost office fails the whole read; anything else fails this text only.
void readTextOrFailure(const Reference<css::text::XText> &text, PptTextRecord &r, bool formatting)
{
    try {
        readText(text, r, formatting);
    } catch (const css::lang::DisposedException &) {
        throw;
    } catch (const css::uno::Exception &e) {
        // The partial read is thrown away, so the record holds only the failure and hasText.
        r = PptTextRecord();
        r.hasText = true;
        r.failure = failureOf(e);
    }
}

PptShapeRecord readShape(const Reference<css::drawing::XShape> &shape)
{
    PptShapeRecord r;
    r.isShape = true;
    r.service = serviceOf(shape);
    // "Bookmark" has the office look through the name of every slide, the
    // longer the deck the longer; only a jump to a bookmark or a document
    // has one to tell, so it is asked for those alone (void for the rest).
    const std::vector<Any> rest = valuesOf(shape, std::span(PptShapePropertyNames).subspan(BookmarkAt + 1));
    // Slot 0 is a void Bookmark, so r.values keeps the index of each name: OnClickAt 4 is rest[3].
    r.values.assign(1, Any());
    r.values.insert(r.values.end(), rest.begin(), rest.end());
    css::presentation::ClickAction action = css::presentation::ClickAction_NONE;
    // The bookmark is read only when OnClick holds a click action of bookmark or document; a void
    // OnClick leaves it void.
    if ((r.values[OnClickAt] >>= action) &&
        (action == css::presentation::ClickAction_BOOKMARK || action == css::presentation::ClickAction_DOCUMENT))
        r.values[BookmarkAt] = property(Properties(shape, UNO_QUERY), PptShapePropertyNames[BookmarkAt]);
    // Sent apart from its parts, which are all our process reads of it.
    Any &geometry = r.values[GeometryAt];
    readGeometry(geometry, r);
    // Cleared after unpacking, so the raw geometry sequence is not sent on.
    geometry.clear();
    r.position = shape->getPosition();
    r.size = shape->getSize();
    bool placeholder = false;
    // A void or non-bool IsPresentationObject counts as no placeholder.
    r.values[PlaceholderAt] >>= placeholder;
    if (!hasTextFrame(r.service, placeholder))
        return r;
    // Shape text is read with formatting, unlike notes text.
    if (const Reference<css::text::XText> text(shape, UNO_QUERY); text.is())
        readTextOrFailure(text, r.text, true);
    return r;
}

// ---- animation ----------------------------------------------------------------------

struct NodeFacts
{
    // Stays -1 when the user data has no "node-type" or intOf finds no integer in it.
    sal_Int32 nodeType = -1; // EffectNodeType
    rtl::OUString presetId;
    rtl::OUString presetSubType;
};

// Scans the node's user data; a repeated name keeps its last value.
NodeFacts factsOf(const Node &node)
{
    NodeFacts facts;
    for (const css::beans::NamedValue &v : node->getUserData()) {
        if (v.Name == "node-type")
            facts.nodeType = intOf(v.Value).value_or(-1);
        else if (v.Name == "preset-id")
            facts.presetId = stringOf(v.Value);
        else if (v.Name == "preset-sub-type")
            facts.presetSubType = stringOf(v.Value);
    }
    return facts;
}

// A node that cannot be enumerated has no children; elements that are not animation nodes are
// skipped.
std::vector<Node> childrenOf(const Node &node)
{
    std::vector<Node> children;
    const Reference<css::container::XEnumerationAccess> access(node, UNO_QUERY);
    if (!access.is())
        return children;
    forEachElement(access->createEnumeration(), [&children](const Any &element) {
        const Node child(element, UNO_QUERY);
        if (child.is())
            children.push_back(child);
        return true;
    });
    return children;
}

// The shape the first of the behaviours that has a target animates.
Reference<css::drawing::XShape> targetOf(const std::vector<Node> &behaviours)
{
    // Depth-first in order: a behaviour that is not an XAnimate is searched through its children.
    for (const Node &b : behaviours) {
        const Reference<css::animations::XAnimate> animate(b, UNO_QUERY);
        if (animate.is()) {
            const Any target = animate->getTarget();
            Reference<css::drawing::XShape> shape(target, UNO_QUERY);
            if (shape.is())
                return shape;
            css::presentation::ParagraphTarget paragraph;
            // A paragraph target gives its shape; a target of neither kind moves on to the next
            // behaviour.
            if (target >>= paragraph)
                return paragraph.Shape;
        } else if (const Reference<css::drawing::XShape> shape = targetOf(childrenOf(b)); shape.is()) {
            return shape;
        }
    }
    return {};
}

// Records the behaviour count, the first behaviour's type and transform kind, the longest double
// duration and the target's name and text.
PptEffectRecord readEffect(const Node &node, const NodeFacts &facts)
{
    PptEffectRecord e;
    e.presetId = facts.presetId;
    e.presetSubType = facts.presetSubType;
    const std::vector<Node> behaviours = childrenOf(node);
    e.behaviours = sal_Int32(behaviours.size());
    if (!behaviours.empty()) {
        e.firstType = behaviours.front()->getType();
        if (e.firstType == css::animations::AnimationNodeType::ANIMATETRANSFORM) {
            const Reference<css::animations::XAnimateTransform> transform(behaviours.front(), UNO_QUERY);
            // Zero where the node does not offer XAnimateTransform.
            e.transformType = transform.is() ? transform->getTransformType() : 0;
        }
    }
    for (const Node &b : behaviours) {
        double duration = 0;
        // Durations that are not doubles are passed over, so e.duration stays at its default.
        if (b->getDuration() >>= duration)
            e.duration = std::max(e.duration, duration);
    }
    const Reference<css::drawing::XShape> target = targetOf(behaviours);
    if (!target.is())
        return e;
    e.hasTarget = true;
    e.targetName = stringOf(property(Properties(target, UNO_QUERY), "Name"));
    const Reference<css::text::XTextRange> text(target, UNO_QUERY);
    // A target that is no text range leaves targetText empty.
    if (text.is())
        e.targetText = text->getString();
    return e;
}

// The effects of the main sequence in order: the nodes that start on a
// click, with the previous or after it.
void collectEffects(const Node &node, std::vector<PptEffectRecord> &effects)
{
    namespace E = css::presentation::EffectNodeType;
    // Effect nodes are recorded and not descended into; other nodes, such as groups, are searched
    // through, keeping document order.
    for (const Node &child : childrenOf(node)) {
        const NodeFacts facts = factsOf(child);
        if (facts.nodeType == E::ON_CLICK || facts.nodeType == E::WITH_PREVIOUS || facts.nodeType == E::AFTER_PREVIOUS)
            effects.push_back(readEffect(child, facts));
        else
            collectEffects(child, effects);
    }
}

// The slide's own background, else its master's.
Properties backgroundOf(const Reference<css::drawing::XDrawPage> &page)
{
    // The slide's own Background wins; a void one falls back to the master page's.
    const Properties own(property(Properties(page, UNO_QUERY), "Background"), UNO_QUERY);
    if (own.is())
        return own;
    const Reference<css::drawing::XMasterPageTarget> target(page, UNO_QUERY);
    if (!target.is())
        return {};
    return Properties(property(Properties(target->getMasterPage(), UNO_QUERY), "Background"), UNO_QUERY);
}

Reference<css::drawing::XDrawPage> pageOf(const PptSlide &slide)
{
    // getByIndex may still throw for an index outside the container, and UNO_QUERY_THROW throws
    // for an element that is not a draw page.
    if (!slide.pages.is())
        throw css::lang::IllegalArgumentException(rtl::OUString::createFromAscii("no slides given"), {}, 0);
    return Reference<css::drawing::XDrawPage>(slide.pages->getByIndex(slide.index), UNO_QUERY_THROW);
}

} // namespace

// One record per shape index, so record positions match the page's own indices.
PptSlideShapes::Answer PptSlideShapes::run(const Arguments &arguments)
{
    const Reference<css::drawing::XDrawPage> page = pageOf(arguments);
    Answer answer;
    const sal_Int32 count = page->getCount();
    // A negative count reserves nothing and runs no loop.
    answer.shapes.reserve(size_t(std::max<sal_Int32>(count, 0)));
    for (sal_Int32 i = 0; i < count; ++i) {
        const Reference<css::drawing::XShape> shape(page->getByIndex(i), UNO_QUERY);
        if (!shape.is()) {
            // A non-shape element still takes a default record, keeping positions aligned.
            answer.shapes.emplace_back();
            continue;
        }
        try {
            answer.shapes.push_back(readShape(shape));
        } catch (const css::lang::DisposedException &) {
            throw;
        } catch (const css::uno::Exception &e) {
            // A failed shape keeps only isShape and the failure, dropping whatever was read before
            // the throw.
            PptShapeRecord failed;
            failed.isShape = true;
            failed.failure = failureOf(e);
            answer.shapes.push_back(failed);
        }
    }
    return answer;
}

PptSlideTiming::Answer PptSlideTiming::run(const Arguments &arguments)
{
    const Reference<css::drawing::XDrawPage> page = pageOf(arguments);
    Answer answer;
    // The transition values come back in PptTransitionPropertyNames order, void where the page
    // lacks one.
    answer.transition = valuesOf(page, PptTransitionPropertyNames);
    const Reference<css::animations::XAnimationNodeSupplier> supplier(page, UNO_QUERY);
    const Node root = supplier.is() ? supplier->getAnimationNode() : Node();
    if (!root.is())
        return answer;
    // Only top-level children marked as the main sequence are searched; a slide without animations
    // answers with no effects.
    for (const Node &child : childrenOf(root)) {
        if (factsOf(child).nodeType == css::presentation::EffectNodeType::MAIN_SEQUENCE)
            collectEffects(child, answer.effects);
    }
    return answer;
}

PptPresentation::Answer PptPresentation::run(const Arguments &arguments)
{
    Answer answer;
    // The document must supply draw pages; otherwise this throws.
    const Reference<css::drawing::XDrawPagesSupplier> supplier(arguments.document, UNO_QUERY_THROW);
    const Reference<css::container::XIndexAccess> pages(supplier->getDrawPages(), UNO_QUERY_THROW);
    answer.pages = pages;
    answer.count = pages->getCount();
    const Reference<css::presentation::XPresentationSupplier> show(arguments.document, UNO_QUERY);
    // transitionOnClick stays void without a presentation object.
    if (show.is())
        answer.transitionOnClick = property(Properties(show->getPresentation(), UNO_QUERY), "IsTransitionOnClick");
    const Reference<css::frame::XModel> model(arguments.document, UNO_QUERY);
    if (model.is()) {
        // FilterName comes from the model's load arguments; if it appears more than once, the last
        // wins.
        for (const css::beans::PropertyValue &p : model->getArgs()) {
            if (p.Name == "FilterName")
                p.Value >>= answer.filter;
        }
    }
    return answer;
}

PptSlideLook::Answer PptSlideLook::run(const Arguments &arguments)
{
    const Reference<css::drawing::XDrawPage> page = pageOf(arguments);
    Answer answer;
    // The layout and the fill, size and notes values are read without throwing when the page lacks
    // them; the fill stays empty when there is no background.
    answer.layout = property(Properties(page, UNO_QUERY), "Layout");
    const Properties fill = backgroundOf(page);
    answer.hasFill = fill.is();
    if (fill.is())
        answer.fill = valuesOf(fill, PptFillPropertyNames);
    answer.size = valuesOf(page, PptPageSizeNames);
    const Reference<css::presentation::XPresentationPage> presentationPage(page, UNO_QUERY);
    const Reference<css::drawing::XDrawPage> notes =
        presentationPage.is() ? presentationPage->getNotesPage() : Reference<css::drawing::XDrawPage>();
    answer.hasNotesPage = notes.is();
    if (!notes.is())
        return answer;
    answer.notesSize = valuesOf(notes, PptPageSizeNames);
    // Only the first NotesShape is read, without formatting; the loop stops at it even if it
    // offers no XText.
    for (sal_Int32 i = 0; i < notes->getCount(); ++i) {
        const Reference<css::drawing::XShape> shape(notes->getByIndex(i), UNO_QUERY);
        if (!shape.is() || serviceOf(shape) != "com.sun.star.presentation.NotesShape")
            continue;
        if (const Reference<css::text::XText> text(shape, UNO_QUERY); text.is())
            readTextOrFailure(text, answer.notes, false);
        break;
    }
    return answer;
}

std::span<const Primitive> powerPointPrimitives()
{
    // A static table built at compile time, returned as a span over storage that lives for the
    // whole run.
    static constexpr Primitive Table[] = {
        primitiveRow<PptPresentation>(),
        primitiveRow<PptSlideShapes>(),
        primitiveRow<PptSlideTiming>(),
        primitiveRow<PptSlideLook>(),
    };
    return Table;
}

} // namespace platform::office::inoffice
