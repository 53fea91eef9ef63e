#include "platform/office/uno/UnoPowerPointDocument.h"

#include "platform/office/PowerPointMapping.h"
#include "platform/office/WordMapping.h"
#include "platform/office/uno/OfficeFetchCounters.h"
#include "platform/office/uno/UnoDocument.h"
#include "platform/office/uno/UnoValues.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <com/sun/star/animations/AnimationNodeType.hpp>
#include <com/sun/star/animations/XAnimate.hpp>
#include <com/sun/star/animations/XAnimateTransform.hpp>
#include <com/sun/star/animations/XAnimationNode.hpp>
#include <com/sun/star/animations/XAnimationNodeSupplier.hpp>
#include <com/sun/star/awt/FontSlant.hpp>
#include <com/sun/star/awt/Gradient.hpp>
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
#include <com/sun/star/container/XNamed.hpp>
#include <com/sun/star/document/XDocumentProperties.hpp>
#include <com/sun/star/document/XDocumentPropertiesSupplier.hpp>
#include <com/sun/star/drawing/XDrawPage.hpp>
#include <com/sun/star/drawing/XDrawPagesSupplier.hpp>
#include <com/sun/star/drawing/XMasterPageTarget.hpp>
#include <com/sun/star/drawing/XShape.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/presentation/EffectNodeType.hpp>
#include <com/sun/star/presentation/ParagraphTarget.hpp>
#include <com/sun/star/presentation/XPresentationPage.hpp>
#include <com/sun/star/presentation/XPresentationSupplier.hpp>
#include <com/sun/star/text/XText.hpp>
#include <com/sun/star/text/XTextCursor.hpp>
#include <com/sun/star/text/XTextRange.hpp>

namespace platform::office {

namespace {

using css::uno::Any;
using css::uno::Sequence;
using css::uno::UNO_QUERY;
using css::uno::UNO_QUERY_THROW;
using Properties = Reference<css::beans::XPropertySet>;
namespace map = mapping;

// ---- the model -------------------------------------------------------------------

// What an animation node's user data says of it.
struct NodeFacts
{
    int nodeType = -1; // EffectNodeType
    QString presetId;
    QString presetSubType;
};

// An effect of a slide's main sequence.
struct EffectNode
{
    Reference<css::animations::XAnimationNode> node;
    NodeFacts facts;
};

struct ShapeFacts;

// The presentation is opened read-only and nothing changes it, so what was
// read once is kept for the points that read it again.
struct SlideInfo
{
    Reference<css::drawing::XDrawPage> page; // fetched when the slide is first read
    OfficeLink *link = nullptr;              // the office of the read in hand
    // Counted at the first need; each shape fetched when first asked for.
    std::optional<int> shapeCount;
    std::vector<std::optional<Reference<css::drawing::XShape>>> shapes;
    std::map<int, std::shared_ptr<const ShapeFacts>> factsCache;
    std::map<int, PptShape> shapeCache;
    std::map<int, OfficeReading<PptTextRange>> textCache;
    std::map<int, OfficeReading<QString>> plainTextCache;
    std::map<int, OfficeReading<PptHyperlink>> linkCache;
    std::map<int, OfficeReading<PptTextEffect>> wordArtCache;
    std::optional<PptTransition> transition;
    std::optional<PptFill> fill;
    bool effectsListed = false;
    std::vector<EffectNode> effects;
    std::map<int, PptEffect> effectCache;
};

struct PresentationModel : UnoDocumentModel
{
    // Counted at the first need; each slide fetched when first asked for,
    // so the points on a deck's first slides cost the same for any deck.
    bool slidesListed = false;
    Reference<css::container::XIndexAccess> pages;
    std::vector<SlideInfo> slides;
    std::optional<bool> transitionOnClick;
    std::optional<QString> filter; // the import filter it was loaded with
};

// Several properties of one object, in one round trip where the object
// offers that; a property it lacks reads void.
class Values
{
public:
    Values(const Reference<css::uno::XInterface> &object, std::vector<const char *> names)
    {
        std::sort(names.begin(), names.end(), [](const char *a, const char *b) { return std::strcmp(a, b) < 0; });
        const Reference<css::beans::XMultiPropertySet> multi(object, UNO_QUERY);
        if (multi.is()) {
            std::vector<rtl::OUString> request;
            for (const char *name : names)
                request.push_back(ou(name));
            try {
                const Sequence<Any> values =
                    multi->getPropertyValues(Sequence<rtl::OUString>(request.data(), sal_Int32(request.size())));
                for (sal_Int32 i = 0; i < values.getLength() && i < sal_Int32(names.size()); ++i)
                    m_values[names[size_t(i)]] = values[i];
                return;
            } catch (const css::uno::RuntimeException &) {
                throw;
            } catch (const css::uno::Exception &) {
            }
        }
        const Properties single(object, UNO_QUERY);
        for (const char *name : names)
            m_values[name] = property(single, name).value_or(Any());
    }

    Any any(const char *name) const
    {
        const auto it = m_values.find(name);
        return it == m_values.end() ? Any() : it->second;
    }
    template <typename T> std::optional<T> as(const char *name) const
    {
        const Any a = any(name);
        if constexpr (std::is_same_v<T, qint32>)
            return asInt(a);
        else if constexpr (std::is_same_v<T, double>)
            return asDouble(a);
        else if constexpr (std::is_same_v<T, bool>)
            return asBool(a);
        else
            return asString(a);
    }

private:
    std::map<std::string, Any> m_values;
};

QString noSlide(int n)
{
    return QStringLiteral("no slide %1").arg(n);
}

void listSlides(PresentationModel &m)
{
    if (m.slidesListed)
        return;
    const Reference<css::drawing::XDrawPagesSupplier> supplier(m.component, UNO_QUERY_THROW);
    m.pages.set(supplier->getDrawPages(), UNO_QUERY_THROW);
    m.slides.assign(size_t(std::max<sal_Int32>(m.pages->getCount(), 0)), SlideInfo());
    m.slidesListed = true;
}

// The page of slide index i (from 0), fetched at its first need.
const Reference<css::drawing::XDrawPage> &pageOf(PresentationModel &m, size_t i)
{
    SlideInfo &slide = m.slides[i];
    if (!slide.page.is()) {
        slide.page.set(m.pages->getByIndex(sal_Int32(i)), UNO_QUERY_THROW);
        countFetchedSlide();
    }
    return slide.page;
}

SlideInfo *slideOf(PresentationModel &m, int n)
{
    listSlides(m);
    if (n < 1 || n > int(m.slides.size()))
        return nullptr;
    pageOf(m, size_t(n) - 1);
    SlideInfo &slide = m.slides[size_t(n) - 1];
    slide.link = m.link;
    return &slide;
}

int shapeCountOf(SlideInfo &slide)
{
    if (!slide.shapeCount) {
        slide.shapeCount = int(slide.page->getCount());
        slide.shapes.resize(size_t(std::max(*slide.shapeCount, 0)));
    }
    return *slide.shapeCount;
}

Reference<css::drawing::XShape> shapeOf(SlideInfo &slide, int k)
{
    if (k < 1 || k > shapeCountOf(slide))
        return {};
    std::optional<Reference<css::drawing::XShape>> &shape = slide.shapes[size_t(k) - 1];
    if (!shape)
        shape = Reference<css::drawing::XShape>(slide.page->getByIndex(k - 1), UNO_QUERY);
    return *shape;
}

// Calls `fn` with each element until it returns false. The office ends an
// enumeration with NoSuchElementException, so asking hasMoreElements()
// before every element, one more round trip each, is left to the odd
// element that is void.
template <typename F> void forEachElement(const Reference<css::container::XEnumeration> &e, F fn)
{
    for (;;) {
        Any element;
        try {
            element = e->nextElement();
        } catch (const css::container::NoSuchElementException &) {
            return;
        }
        if (!element.hasValue()) {
            if (e->hasMoreElements())
                continue;
            return;
        }
        if (!fn(element))
            return;
    }
}

// ---- shapes --------------------------------------------------------------------

struct Geometry
{
    QString type;
    bool textPath = false;
    bool sameLetterHeights = false;
    int textPathMode = 0;
};

Geometry geometryOf(const Any &geometry)
{
    Geometry g;
    Sequence<css::beans::PropertyValue> values;
    if (!(geometry >>= values))
        return g;
    for (const css::beans::PropertyValue &v : values) {
        if (v.Name == "Type") {
            g.type = asString(v.Value).value_or(QString());
        } else if (v.Name == "TextPath") {
            Sequence<css::beans::PropertyValue> path;
            v.Value >>= path;
            for (const css::beans::PropertyValue &p : path) {
                if (p.Name == "TextPath")
                    g.textPath = asBool(p.Value).value_or(false);
                else if (p.Name == "SameLetterHeights")
                    g.sameLetterHeights = asBool(p.Value).value_or(false);
                else if (p.Name == "TextPathMode")
                    g.textPathMode = asInt(p.Value).value_or(0);
            }
        }
    }
    return g;
}

QString serviceOf(const Reference<css::drawing::XShape> &shape)
{
    if (!shape.is())
        return QString();
        // The one name of a shape's kind, deprecated in name only.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    return toQString(shape->getShapeType());
#pragma GCC diagnostic pop
}

// A shape's properties and its service: all that its kind needs, and
// most of the rest.
struct ShapeFacts
{
    Values values;
    QString service;
    Geometry geometry;

    explicit ShapeFacts(const Reference<css::drawing::XShape> &shape)
        : values(shape, {"Bookmark", "CustomShapeGeometry", "IsPresentationObject", "Name", "OnClick", "WritingMode"})
        , service(serviceOf(shape))
        , geometry(geometryOf(values.any("CustomShapeGeometry")))
    {}

    OfficeReading<int> type() const
    {
        const bool placeholder = values.as<bool>("IsPresentationObject").value_or(false);
        return reading(map::pptShapeType(service, placeholder, geometry.type, geometry.textPath), "the shape's kind");
    }
};

PptShape readShape(const ShapeFacts &facts, const Reference<css::drawing::XShape> &shape)
{
    PptShape s;
    const Values &v = facts.values;
    const QString &service = facts.service;
    const Geometry &g = facts.geometry;
    s.type = facts.type();
    s.name = reading(v.as<QString>("Name"), "Name");
    s.textOrientation = map::pptTextOrientation(v.as<qint32>("WritingMode").value_or(0));
    s.autoShapeType = reading(map::pptAutoShapeType(service, g.type), "the shape's geometry");
    const css::awt::Point position = shape->getPosition();
    const css::awt::Size size = shape->getSize();
    s.left = map::pptPoints(position.X);
    s.top = map::pptPoints(position.Y);
    s.width = map::pptPoints(size.Width);
    s.height = map::pptPoints(size.Height);
    const std::optional<qint32> action = v.as<qint32>("OnClick");
    s.clickAction = map::pptAction(action.value_or(0));
    s.clickSubAddress = map::pptClickSubAddress(action.value_or(0), v.as<QString>("Bookmark").value_or(QString()));
    return s;
}

const ShapeFacts &cachedFacts(SlideInfo &slide, int k)
{
    auto it = slide.factsCache.find(k);
    if (it == slide.factsCache.end())
        it = slide.factsCache.emplace(k, std::make_shared<const ShapeFacts>(shapeOf(slide, k))).first;
    return *it->second;
}

const PptShape &cachedShape(SlideInfo &slide, int k)
{
    const auto it = slide.shapeCache.find(k);
    if (it != slide.shapeCache.end())
        return it->second;
    return slide.shapeCache.emplace(k, readShape(cachedFacts(slide, k), shapeOf(slide, k))).first->second;
}

// ---- text -----------------------------------------------------------------------

// Calls `fn` with each paragraph of the text until it returns false. The
// paragraphs live as long as their enumeration: the office disposes of them
// once it is released, so they are used only while it is held.
template <typename F> void forEachParagraph(const Reference<css::text::XText> &text, F fn)
{
    const Reference<css::container::XEnumerationAccess> access(text, UNO_QUERY);
    if (!access.is())
        return;
    forEachElement(access->createEnumeration(), [&fn](const Any &element) {
        const Reference<css::text::XTextRange> paragraph(element, UNO_QUERY);
        return !paragraph.is() || fn(paragraph);
    });
}

// Paragraphs joined by CR as PowerPoint's text has them; a line break
// inside a paragraph reads chr(11). The office reads both as LF in the
// whole text, so only a text with one of them needs its paragraphs.
struct Adjustment
{
    int paragraph = 0; // ParagraphAdjust
    int lastLine = 0;
};

Adjustment adjustmentOf(const Properties &paragraph)
{
    const Values v(paragraph, {"ParaAdjust", "ParaLastLineAdjust"});
    return {v.as<qint32>("ParaAdjust").value_or(0), v.as<qint32>("ParaLastLineAdjust").value_or(0)};
}

struct ShapeText
{
    QString text;
    // The first paragraph's; none for a text of one paragraph, whose cursor
    // has them.
    std::optional<Adjustment> firstAdjustment;
};

ShapeText shapeText(const Reference<css::text::XText> &text)
{
    ShapeText t;
    t.text = toQString(text->getString());
    if (!t.text.contains(QLatin1Char('\n')))
        return t;
    t.text.clear();
    bool first = true;
    forEachParagraph(text, [&](const Reference<css::text::XTextRange> &paragraph) {
        if (!first)
            t.text += QLatin1Char('\r');
        QString line = toQString(paragraph->getString());
        line.replace(QLatin1Char('\n'), QChar(11));
        t.text += line;
        if (first)
            t.firstAdjustment = adjustmentOf(Properties(paragraph, UNO_QUERY));
        first = false;
        return true;
    });
    return t;
}

// The first URL field of the text.
PptHyperlink readHyperlink(const Reference<css::text::XText> &text)
{
    PptHyperlink link;
    link.action = 0;
    link.subAddress = QString();
    link.textToDisplay = QString();
    forEachParagraph(text, [&link](const Reference<css::text::XTextRange> &paragraph) {
        const Reference<css::container::XEnumerationAccess> portionAccess(paragraph, UNO_QUERY);
        if (!portionAccess.is())
            return true;
        bool found = false;
        forEachElement(portionAccess->createEnumeration(), [&](const Any &element) {
            const Values portion(Reference<css::uno::XInterface>(element, UNO_QUERY), {"TextField", "TextPortionType"});
            if (portion.as<QString>("TextPortionType").value_or(QString()) != QLatin1String("TextField"))
                return true;
            const Values field(Reference<css::uno::XInterface>(portion.any("TextField"), UNO_QUERY),
                               {"Representation", "URL"});
            const std::optional<QString> url = field.as<QString>("URL");
            if (!url)
                return true;
            link.action = 7; // ppActionHyperlink
            link.subAddress = map::linkSubAddress(*url);
            link.textToDisplay = field.as<QString>("Representation").value_or(QString());
            found = true;
            return false;
        });
        return !found;
    });
    return link;
}

// Character properties of the whole text, through a cursor over it: one
// round trip for their states, one for their values. A property that
// differs within the text is mixed; one the text lacks is not known.
struct CharValues
{
    std::map<std::string, Any> values;
    std::set<std::string> mixed;

    bool has(const char *name) const { return values.count(name) > 0; }
    bool isMixed(const char *name) const { return mixed.count(name) > 0; }
    Any value(const char *name) const
    {
        const auto it = values.find(name);
        return it == values.end() ? Any() : it->second;
    }
};

CharValues characterValues(const Reference<css::text::XText> &text, std::vector<const char *> names)
{
    CharValues v;
    // A new cursor stands at the start of the text.
    const Reference<css::text::XTextCursor> cursor = text->createTextCursor();
    cursor->gotoEnd(true);
    std::sort(names.begin(), names.end(), [](const char *a, const char *b) { return std::strcmp(a, b) < 0; });
    std::vector<rtl::OUString> request;
    for (const char *name : names)
        request.push_back(ou(name));
    Sequence<css::beans::PropertyState> states;
    const Reference<css::beans::XPropertyState> state(cursor, UNO_QUERY);
    if (state.is()) {
        try {
            states = state->getPropertyStates(Sequence<rtl::OUString>(request.data(), sal_Int32(request.size())));
        } catch (const css::beans::UnknownPropertyException &) {
        }
    }
    const Values values(cursor, names);
    for (size_t i = 0; i < names.size(); ++i) {
        if (sal_Int32(i) < states.getLength() && states[sal_Int32(i)] == css::beans::PropertyState_AMBIGUOUS_VALUE) {
            v.values[names[i]] = Any();
            v.mixed.insert(names[i]);
        } else if (const Any a = values.any(names[i]); a.hasValue()) {
            v.values[names[i]] = a;
        }
    }
    return v;
}

int flag(bool on)
{
    return on ? -1 : 0;
}

// The Asian property for Chinese text, as the office's font box sets it.
const char *script(bool asian, const char *latin, const char *asianName)
{
    return asian ? asianName : latin;
}

// Chinese text without an Asian font of the file's reads the Western name
// (chineseTextFontName()); `link` tells the office's own default.
OfficeReading<QString> fontNameOf(const CharValues &v, bool asian, OfficeLink *link)
{
    const auto name = [&v](const char *property) {
        return rangeValue<QString>(v, property, QString(), [](const Any &a) -> std::optional<QString> {
            const std::optional<QString> s = asString(a);
            if (!s)
                return std::nullopt;
            return s->section(QLatin1Char(';'), 0, 0); // "Name;AltName"
        });
    };
    if (!asian)
        return name("CharFontName");
    const OfficeReading<QString> asianName = name("CharFontNameAsian");
    if (asianName.hasValue() && !v.isMixed("CharFontNameAsian") && link != nullptr &&
        map::asianFontNotGiven(asianName.value(),
                               officeDefaultAsianFont(*link, "private:factory/simpress", "graphics/standard")))
        return name("CharFontName");
    return asianName;
}

OfficeReading<double> fontSizeOf(const CharValues &v, bool asian)
{
    return rangeValue<double>(v, script(asian, "CharHeight", "CharHeightAsian"), double(MsoMixed),
                              [](const Any &a) -> std::optional<double> {
                                  if (const std::optional<double> d = asDouble(a))
                                      return *d;
                                  float f = 0;
                                  if (a >>= f)
                                      return double(f);
                                  return std::nullopt;
                              });
}

OfficeReading<int> boldOf(const CharValues &v, bool asian)
{
    return rangeValue<int>(v, script(asian, "CharWeight", "CharWeightAsian"), MsoMixed,
                           [](const Any &a) -> std::optional<int> {
                               float weight = 0;
                               if (!(a >>= weight))
                                   return std::nullopt;
                               return flag(weight >= 150.0f);
                           });
}

OfficeReading<int> italicOf(const CharValues &v, bool asian)
{
    return rangeValue<int>(v, script(asian, "CharPosture", "CharPostureAsian"), MsoMixed,
                           [](const Any &a) -> std::optional<int> {
                               const std::optional<qint32> slant = asInt(a);
                               if (!slant)
                                   return std::nullopt;
                               return flag(*slant != css::awt::FontSlant_NONE);
                           });
}

const std::vector<const char *> TextProperties = {
    "ParaAdjust",      "ParaLastLineAdjust", "CharFontName",  "CharFontNameAsian", "CharHeight",
    "CharHeightAsian", "CharColor",          "CharShadowed",  "CharWeight",        "CharWeightAsian",
    "CharPosture",     "CharPostureAsian",   "CharUnderline", "CharScaleWidth"};

// PowerPoint's text frame: shapes that hold text of their own.
bool hasTextFrame(const OfficeReading<int> &shapeType)
{
    const int type = shapeType.valueOr(0);
    return type == MsoAutoShape || type == MsoFreeform || type == MsoPlaceholder || type == MsoTextEffect ||
           type == MsoTextBox;
}

// The first paragraph's: a text of one paragraph has them in its cursor.
Adjustment firstAdjustment(const ShapeText &t, const CharValues &cursor)
{
    if (t.firstAdjustment)
        return *t.firstAdjustment;
    return {asInt(cursor.value("ParaAdjust")).value_or(0), asInt(cursor.value("ParaLastLineAdjust")).value_or(0)};
}

PptTextRange readTextRange(const Reference<css::text::XText> &text, OfficeLink *link)
{
    PptTextRange r;
    const ShapeText t = shapeText(text);
    const bool asian = map::hasAsianText(t.text);
    const CharValues v = characterValues(text, TextProperties);
    r.text = t.text;
    r.fontName = fontNameOf(v, asian, link);
    r.fontSize = fontSizeOf(v, asian);
    r.fontColor = rangeValue<int>(v, "CharColor", MsoMixed, [](const Any &a) -> std::optional<int> {
        return fmap(asInt(a), [](qint32 c) { return map::pptColor(c); });
    });
    r.shadow = rangeValue<int>(v, "CharShadowed", MsoMixed,
                               [](const Any &a) { return fmap(asBool(a), [](bool b) { return flag(b); }); });
    r.bold = boldOf(v, asian);
    r.italic = italicOf(v, asian);
    r.underline = rangeValue<int>(v, "CharUnderline", MsoMixed,
                                  [](const Any &a) { return fmap(asInt(a), [](qint32 u) { return flag(u != 0); }); });
    const Adjustment adjustment = firstAdjustment(t, v);
    r.alignment = map::pptParagraphAlignment(adjustment.paragraph, adjustment.lastLine);
    return r;
}

PptTextEffect readTextEffect(const Reference<css::drawing::XShape> &shape, const Geometry &g, OfficeLink *link)
{
    PptTextEffect e;
    const Reference<css::text::XText> text(shape, UNO_QUERY_THROW);
    const ShapeText t = shapeText(text);
    const bool asian = map::hasAsianText(t.text);
    const CharValues v = characterValues(text, TextProperties);
    e.text = t.text;
    e.presetTextEffect = OfficeReading<int>::unsupported(QStringLiteral("the office keeps no WordArt style"));
    e.fontName = fontNameOf(v, asian, link);
    e.fontSize = fontSizeOf(v, asian);
    e.fontBold = boldOf(v, asian);
    e.fontItalic = italicOf(v, asian);
    e.presetShape = map::pptTextEffectShape(g.type);
    e.normalizedHeight = flag(g.sameLetterHeights);
    e.rotatedChars = OfficeReading<int>::unsupported(QStringLiteral("the office has no vertical WordArt letters"));
    e.alignment = map::pptTextEffectAlignment(g.textPathMode, firstAdjustment(t, v).paragraph);
    e.tracking = rangeValue<double>(v, "CharScaleWidth", double(MsoMixed), [](const Any &a) {
        return fmap(asInt(a), [](qint32 percent) { return percent / 100.0; });
    });
    return e;
}

// ---- slides ---------------------------------------------------------------------

Properties presentationSettings(PresentationModel &m)
{
    const Reference<css::presentation::XPresentationSupplier> supplier(m.component, UNO_QUERY_THROW);
    return Properties(supplier->getPresentation(), UNO_QUERY_THROW);
}

bool transitionOnClick(PresentationModel &m)
{
    if (!m.transitionOnClick)
        m.transitionOnClick = propertyAs<bool>(presentationSettings(m), "IsTransitionOnClick").value_or(true);
    return *m.transitionOnClick;
}

// The import filter the presentation was loaded with: the office's imports
// of PowerPoint's files keep transitions in terms of their own.
const QString &importFilter(PresentationModel &m)
{
    if (!m.filter) {
        rtl::OUString filter;
        const Reference<css::frame::XModel> model(m.component, UNO_QUERY);
        if (model.is()) {
            for (const css::beans::PropertyValue &p : model->getArgs()) {
                if (p.Name == "FilterName")
                    p.Value >>= filter;
            }
        }
        m.filter = toQString(filter);
    }
    return *m.filter;
}

PptTransition readTransition(const Reference<css::drawing::XDrawPage> &page, bool onClick, const QString &filter)
{
    const bool fromOoxml = map::isOoxmlPresentationFilter(filter);
    const Values v(page, {"Change", "Duration", "HighResDuration", "LoopSound", "Sound", "Speed", "TransitionDirection",
                          "TransitionDuration", "TransitionSubtype", "TransitionType"});
    PptTransition t;
    const int type = v.as<qint32>("TransitionType").value_or(0);
    int subtype = v.as<qint32>("TransitionSubtype").value_or(0);
    if (fromOoxml)
        subtype = map::slideWipeSubtypeOfOoxml(type, subtype);
    t.entryEffect = map::pptEntryEffect(type, subtype, v.as<bool>("TransitionDirection").value_or(true));
    // PowerPoint's files come in as a length on PowerPoint's own bounds,
    // whose legacy speed the office reads on a scale of its own; other
    // formats come in as that speed.
    const std::optional<double> duration = v.as<double>("TransitionDuration");
    const std::optional<qint32> speed = v.as<qint32>("Speed");
    if (map::isPowerPointFilter(filter) && duration)
        t.speed = map::pptTransitionSpeedOfDuration(*duration);
    else if (speed)
        t.speed = map::pptTransitionSpeed(*speed);
    else
        t.speed = OfficeReading<int>::unsupported(QStringLiteral("Speed cannot be read"));
    // The office advances a slide either by itself after its time or not;
    // whether a click advances is one setting of the whole show.
    const bool automatic = v.as<qint32>("Change").value_or(0) == 1;
    t.advanceOnTime = flag(automatic);
    t.advanceOnClick = flag(onClick);
    std::optional<double> time = v.as<double>("HighResDuration");
    if (!time)
        time = fmap(v.as<qint32>("Duration"), [](qint32 s) { return double(s); });
    t.advanceTime = automatic ? time.value_or(0) : 0.0;
    const Any sound = v.any("Sound");
    const std::optional<QString> soundUrl = asString(sound);
    const bool stopPrevious = asBool(sound).value_or(false);
    if (soundUrl && !soundUrl->isEmpty()) {
        t.soundType = 2; // ppSoundFile
        t.soundName = map::pptSoundName(*soundUrl);
    } else {
        t.soundType = stopPrevious ? 1 : 0;
        t.soundName = QString();
    }
    t.loopSoundUntilNext = flag(v.as<bool>("LoopSound").value_or(false));
    return t;
}

map::FillFacts fillFacts(const Properties &fill)
{
    map::FillFacts f;
    if (!fill.is())
        return f; // nothing: the white page
    const Values v(fill,
                   {"FillBitmapMode", "FillBitmapName", "FillColor", "FillGradient", "FillGradientName", "FillStyle"});
    f.fillStyle = v.as<qint32>("FillStyle").value_or(0);
    f.fillColor = v.as<qint32>("FillColor").value_or(0xFFFFFF);
    f.bitmapName = v.as<QString>("FillBitmapName").value_or(QString());
    f.bitmapMode = v.as<qint32>("FillBitmapMode").value_or(0);
    f.gradientName = v.as<QString>("FillGradientName").value_or(QString());
    css::awt::Gradient gradient;
    if (v.any("FillGradient") >>= gradient) {
        f.gradientStyle = gradient.Style;
        f.gradientAngle = gradient.Angle;
        f.gradientXOffset = gradient.XOffset;
        f.gradientYOffset = gradient.YOffset;
        f.gradientStart = gradient.StartColor;
        f.gradientEnd = gradient.EndColor;
    }
    return f;
}

// The slide's own background, else its master's: the background in force,
// as PowerPoint reads it after the slide stops following the master.
Properties backgroundOf(const Reference<css::drawing::XDrawPage> &page)
{
    const Properties own(property(Properties(page, UNO_QUERY), "Background").value_or(Any()), UNO_QUERY);
    if (own.is())
        return own;
    const Reference<css::drawing::XMasterPageTarget> target(page, UNO_QUERY);
    if (!target.is())
        return {};
    return Properties(property(Properties(target->getMasterPage(), UNO_QUERY), "Background").value_or(Any()),
                      UNO_QUERY);
}

PptFill readFill(const Properties &fill)
{
    const map::FillFacts f = fillFacts(fill);
    PptFill r;
    r.type = map::pptFillType(f);
    r.presetTexture = map::pptPresetTexture(f);
    r.pattern = map::pptPattern(f);
    r.presetGradientType =
        reading(map::pptPresetGradientType(f), "the preset of a gradient (the office keeps two colours)");
    r.gradientColorType = map::pptGradientColorType(f);
    r.gradientStyle = map::pptGradientStyle(f);
    r.foreColorScheme = OfficeReading<int>::unsupported(QStringLiteral("the office keeps no scheme colours"));
    r.foreColorRgb = map::pptFillForeColor(f);
    return r;
}

QString notesOf(const Reference<css::drawing::XDrawPage> &page)
{
    const Reference<css::presentation::XPresentationPage> presentationPage(page, UNO_QUERY);
    if (!presentationPage.is())
        return QString();
    const Reference<css::drawing::XDrawPage> notes = presentationPage->getNotesPage();
    if (!notes.is())
        return QString();
    for (sal_Int32 i = 0; i < notes->getCount(); ++i) {
        const Reference<css::drawing::XShape> shape(notes->getByIndex(i), UNO_QUERY);
        if (serviceOf(shape) != QLatin1String("com.sun.star.presentation.NotesShape"))
            continue;
        const Reference<css::text::XText> text(shape, UNO_QUERY);
        return text.is() ? shapeText(text).text : QString();
    }
    return QString();
}

// ---- animation --------------------------------------------------------------------

NodeFacts factsOf(const Reference<css::animations::XAnimationNode> &node)
{
    NodeFacts facts;
    for (const css::beans::NamedValue &v : node->getUserData()) {
        if (v.Name == "node-type")
            facts.nodeType = asInt(v.Value).value_or(-1);
        else if (v.Name == "preset-id")
            facts.presetId = asString(v.Value).value_or(QString());
        else if (v.Name == "preset-sub-type")
            facts.presetSubType = asString(v.Value).value_or(QString());
    }
    return facts;
}

std::vector<Reference<css::animations::XAnimationNode>>
childrenOf(const Reference<css::animations::XAnimationNode> &node)
{
    std::vector<Reference<css::animations::XAnimationNode>> children;
    const Reference<css::container::XEnumerationAccess> access(node, UNO_QUERY);
    if (!access.is())
        return children;
    forEachElement(access->createEnumeration(), [&children](const Any &element) {
        const Reference<css::animations::XAnimationNode> child(element, UNO_QUERY);
        if (child.is())
            children.push_back(child);
        return true;
    });
    return children;
}

// The effects of the main sequence in order: the nodes that start on a
// click, with the previous or after it.
void collectEffects(const Reference<css::animations::XAnimationNode> &node, std::vector<EffectNode> &effects)
{
    namespace E = css::presentation::EffectNodeType;
    for (const Reference<css::animations::XAnimationNode> &child : childrenOf(node)) {
        const NodeFacts facts = factsOf(child);
        if (facts.nodeType == E::ON_CLICK || facts.nodeType == E::WITH_PREVIOUS || facts.nodeType == E::AFTER_PREVIOUS)
            effects.push_back({child, facts});
        else
            collectEffects(child, effects);
    }
}

void listEffects(SlideInfo &slide)
{
    if (slide.effectsListed)
        return;
    slide.effectsListed = true;
    const Reference<css::animations::XAnimationNodeSupplier> supplier(slide.page, UNO_QUERY);
    if (!supplier.is())
        return;
    const Reference<css::animations::XAnimationNode> root = supplier->getAnimationNode();
    if (!root.is())
        return;
    for (const Reference<css::animations::XAnimationNode> &child : childrenOf(root)) {
        if (factsOf(child).nodeType == css::presentation::EffectNodeType::MAIN_SEQUENCE)
            collectEffects(child, slide.effects);
    }
}

// The shape the first of the behaviours that has a target animates.
Reference<css::drawing::XShape> targetOf(const std::vector<Reference<css::animations::XAnimationNode>> &behaviours)
{
    for (const Reference<css::animations::XAnimationNode> &b : behaviours) {
        const Reference<css::animations::XAnimate> animate(b, UNO_QUERY);
        if (animate.is()) {
            const Any target = animate->getTarget();
            Reference<css::drawing::XShape> shape(target, UNO_QUERY);
            if (shape.is())
                return shape;
            css::presentation::ParagraphTarget paragraph;
            if (target >>= paragraph)
                return paragraph.Shape;
        } else if (const Reference<css::drawing::XShape> shape = targetOf(childrenOf(b)); shape.is()) {
            return shape;
        }
    }
    return {};
}

// The name of a shape of the slide whose properties were read already;
// nothing for another shape.
std::optional<QString> knownName(const SlideInfo &slide, const Reference<css::drawing::XShape> &shape)
{
    // One remote object has one proxy per interface here.
    for (const auto &[k, facts] : slide.factsCache) {
        if (k < 1 || size_t(k) > slide.shapes.size())
            continue;
        const std::optional<Reference<css::drawing::XShape>> &listed = slide.shapes[size_t(k) - 1];
        if (listed && listed->get() == shape.get())
            return facts->values.as<QString>("Name").value_or(QString());
    }
    return std::nullopt;
}

PptEffect readEffect(const SlideInfo &slide, const EffectNode &effect)
{
    PptEffect e;
    e.effectType = map::pptAnimEffect(effect.facts.presetId);
    e.direction = map::pptAnimDirection(effect.facts.presetSubType);
    const std::vector<Reference<css::animations::XAnimationNode>> behaviours = childrenOf(effect.node);
    if (behaviours.empty()) {
        e.behaviourType = OfficeReading<int>::absent(QStringLiteral("the effect has no behaviour"));
    } else {
        const sal_Int16 type = behaviours.front()->getType();
        int transformType = 0;
        if (type == css::animations::AnimationNodeType::ANIMATETRANSFORM) {
            const Reference<css::animations::XAnimateTransform> transform(behaviours.front(), UNO_QUERY);
            transformType = transform.is() ? transform->getTransformType() : 0;
        }
        e.behaviourType = map::pptAnimType(type, transformType);
    }
    double duration = 0;
    for (const Reference<css::animations::XAnimationNode> &b : behaviours)
        duration = std::max(duration, asDouble(b->getDuration()).value_or(0));
    e.duration = duration;
    const Reference<css::drawing::XShape> target = targetOf(behaviours);
    if (!target.is()) {
        e.shapeName = e.displayName = OfficeReading<QString>::absent(QStringLiteral("the effect animates no shape"));
        return e;
    }
    const std::optional<QString> known = knownName(slide, target);
    const QString name =
        known ? *known : propertyAs<QString>(Properties(target, UNO_QUERY), "Name").value_or(QString());
    e.shapeName = name;
    // PowerPoint's animation pane label: the shape's name and its text.
    const Reference<css::text::XTextRange> shapeText(target, UNO_QUERY);
    const QString label = shapeText.is() ? toQString(shapeText->getString()).simplified() : QString();
    e.displayName = label.isEmpty() ? name : name.isEmpty() ? label : name + QStringLiteral(": ") + label;
    return e;
}

const QString NoTextFrame = QStringLiteral("the shape has no text frame");

// The shape's text where PowerPoint gives the shape a text frame; null
// elsewhere.
Reference<css::text::XText> textFrameOf(SlideInfo &slide, int k)
{
    if (!hasTextFrame(cachedFacts(slide, k).type()))
        return {};
    return Reference<css::text::XText>(shapeOf(slide, k), UNO_QUERY);
}

OfficeReading<PptTextRange> readTextFrame(SlideInfo &slide, int k)
{
    const Reference<css::text::XText> text = textFrameOf(slide, k);
    if (!text.is())
        return OfficeReading<PptTextRange>::absent(NoTextFrame);
    return readTextRange(text, slide.link);
}

OfficeReading<QString> readPlainText(SlideInfo &slide, int k)
{
    const Reference<css::text::XText> text = textFrameOf(slide, k);
    if (!text.is())
        return OfficeReading<QString>::absent(NoTextFrame);
    return shapeText(text).text;
}

OfficeReading<PptHyperlink> readTextLink(SlideInfo &slide, int k)
{
    const Reference<css::text::XText> text = textFrameOf(slide, k);
    if (!text.is())
        return OfficeReading<PptHyperlink>::absent(NoTextFrame);
    return readHyperlink(text);
}

OfficeReading<PptTextEffect> readWordArt(SlideInfo &slide, int k)
{
    const Reference<css::drawing::XShape> shape = shapeOf(slide, k);
    const Geometry &g = cachedFacts(slide, k).geometry;
    if (!g.textPath)
        return OfficeReading<PptTextEffect>::absent(QStringLiteral("the shape is no WordArt"));
    return readTextEffect(shape, g, slide.link);
}

// ---- the presentation -------------------------------------------------------------

class UnoPowerPointDocument : public UnoDocument<PowerPointDocument, PresentationModel>
{
public:
    using UnoDocument::UnoDocument;

    OfficeReading<int> slideCount() override
    {
        return read<int>([](PresentationModel &m) -> OfficeReading<int> {
            listSlides(m);
            return int(m.slides.size());
        });
    }

    OfficeReading<QString> templateName() override
    {
        return read<QString>([](PresentationModel &m) -> OfficeReading<QString> {
            const Reference<css::document::XDocumentPropertiesSupplier> supplier(m.component, UNO_QUERY_THROW);
            const QString name = toQString(supplier->getDocumentProperties()->getTemplateName());
            if (!name.isEmpty())
                return name;
            // A design applied from a template names the masters after it.
            listSlides(m);
            QStringList masters;
            for (size_t i = 0; i < m.slides.size(); ++i) {
                const Reference<css::drawing::XMasterPageTarget> target(pageOf(m, i), UNO_QUERY);
                const Reference<css::container::XNamed> master(target.is() ? target->getMasterPage() : nullptr,
                                                               UNO_QUERY);
                const QString masterName = master.is() ? toQString(master->getName()) : QString();
                if (!masterName.isEmpty() && !masters.contains(masterName))
                    masters << masterName;
            }
            return masters.join(QLatin1Char(';'));
        });
    }

    OfficeReading<PptSlideShowSettings> slideShowSettings() override
    {
        return read<PptSlideShowSettings>([](PresentationModel &m) -> OfficeReading<PptSlideShowSettings> {
            const Values p(presentationSettings(m), {"AllowAnimations", "CustomShow", "FirstPage", "IsAutomatic",
                                                     "IsEndless", "IsFullScreen", "IsShowAll"});
            PptSlideShowSettings s;
            s.showType = p.as<bool>("IsFullScreen").value_or(true) ? 1 : 2; // speaker, window
            s.loopUntilStopped = flag(p.as<bool>("IsEndless").value_or(false));
            s.showWithNarration = OfficeReading<int>::unsupported(QStringLiteral("the office records no narration"));
            s.showWithAnimation = flag(p.as<bool>("AllowAnimations").value_or(true));
            const bool all = p.as<bool>("IsShowAll").value_or(true);
            const QString customShow = p.as<QString>("CustomShow").value_or(QString());
            const QString firstPage = p.as<QString>("FirstPage").value_or(QString());
            int starting = 1;
            if (!all && customShow.isEmpty() && !firstPage.isEmpty()) {
                listSlides(m);
                for (size_t i = 0; i < m.slides.size(); ++i) {
                    const Reference<css::container::XNamed> named(pageOf(m, i), UNO_QUERY);
                    if (named.is() && toQString(named->getName()) == firstPage)
                        starting = int(i) + 1;
                }
            }
            s.rangeType = all ? 1 : !customShow.isEmpty() ? 3 : !firstPage.isEmpty() ? 2 : 1;
            s.startingSlide = starting;
            s.endingSlide = OfficeReading<int>::unsupported(QStringLiteral("the office shows to the last slide"));
            s.pointerColor = OfficeReading<int>::unsupported(QStringLiteral("the office keeps no pen colour"));
            // "Change slides manually" against the slides' own timings.
            s.advanceMode = p.as<bool>("IsAutomatic").value_or(false) ? 1 : 2;
            return s;
        });
    }

    OfficeReading<PptPageSetup> pageSetup() override
    {
        return read<PptPageSetup>([](PresentationModel &m) -> OfficeReading<PptPageSetup> {
            listSlides(m);
            if (m.slides.empty())
                return OfficeReading<PptPageSetup>::absent(QStringLiteral("the presentation has no slide"));
            const Values page(pageOf(m, 0), {"Height", "Width"});
            const qint32 width = page.as<qint32>("Width").value_or(0);
            const qint32 height = page.as<qint32>("Height").value_or(0);
            PptPageSetup s;
            s.slideSize = map::pptSlideSize(width, height);
            s.slideWidth = map::pptPoints(width);
            s.slideHeight = map::pptPoints(height);
            s.firstSlideNumber = OfficeReading<int>::unsupported(QStringLiteral("the office numbers slides from 1"));
            s.slideOrientation = map::pptOrientation(width, height);
            const Reference<css::presentation::XPresentationPage> presentationPage(pageOf(m, 0), UNO_QUERY);
            const Reference<css::drawing::XDrawPage> notes =
                presentationPage.is() ? presentationPage->getNotesPage() : nullptr;
            if (notes.is()) {
                const Values size(notes, {"Height", "Width"});
                s.notesOrientation =
                    map::pptOrientation(size.as<qint32>("Width").value_or(0), size.as<qint32>("Height").value_or(0));
            } else {
                s.notesOrientation = OfficeReading<int>::unsupported(QStringLiteral("no notes page"));
            }
            return s;
        });
    }

    OfficeReading<int> slideId(int) override
    {
        return OfficeReading<int>::unsupported(QStringLiteral("the office keeps no slide identifiers"));
    }

    OfficeReading<int> layout(int n) override
    {
        return onSlide<int>(n, [](SlideInfo &slide) -> OfficeReading<int> {
            const std::optional<qint32> autoLayout = propertyAs<qint32>(Properties(slide.page, UNO_QUERY), "Layout");
            if (!autoLayout)
                return OfficeReading<int>::unsupported(QStringLiteral("Layout cannot be read"));
            return map::pptSlideLayout(*autoLayout);
        });
    }

    OfficeReading<QString> notesText(int n) override
    {
        return onSlide<QString>(n, [](SlideInfo &slide) -> OfficeReading<QString> { return notesOf(slide.page); });
    }

    OfficeReading<PptTransition> transition(int n) override
    {
        return read<PptTransition>([n](PresentationModel &m) -> OfficeReading<PptTransition> {
            SlideInfo *slide = slideOf(m, n);
            if (slide == nullptr)
                return OfficeReading<PptTransition>::absent(noSlide(n));
            if (!slide->transition)
                slide->transition = readTransition(slide->page, transitionOnClick(m), importFilter(m));
            return *slide->transition;
        });
    }

    OfficeReading<PptFill> background(int n) override
    {
        return onSlide<PptFill>(n, [](SlideInfo &slide) -> OfficeReading<PptFill> {
            if (!slide.fill)
                slide.fill = readFill(backgroundOf(slide.page));
            return *slide.fill;
        });
    }

    OfficeReading<int> shapeCount(int n) override
    {
        return onSlide<int>(n, [](SlideInfo &slide) -> OfficeReading<int> { return shapeCountOf(slide); });
    }

    OfficeReading<PptShape> shape(int n, int k) override
    {
        return onShape<PptShape>(n, k,
                                 [k](SlideInfo &slide) -> OfficeReading<PptShape> { return cachedShape(slide, k); });
    }

    OfficeReading<int> shapeType(int n, int k) override
    {
        return onShape<int>(n, k, [k](SlideInfo &slide) { return cachedFacts(slide, k).type(); });
    }

    OfficeReading<QString> text(int n, int k) override
    {
        return onShape<QString>(n, k, [k](SlideInfo &slide) -> OfficeReading<QString> {
            if (const auto full = slide.textCache.find(k); full != slide.textCache.end())
                return member(full->second, &PptTextRange::text);
            auto it = slide.plainTextCache.find(k);
            if (it == slide.plainTextCache.end())
                it = slide.plainTextCache.emplace(k, readPlainText(slide, k)).first;
            return it->second;
        });
    }

    OfficeReading<PptTextRange> textRange(int n, int k) override
    {
        return onShape<PptTextRange>(n, k, [k](SlideInfo &slide) -> OfficeReading<PptTextRange> {
            auto it = slide.textCache.find(k);
            if (it == slide.textCache.end())
                it = slide.textCache.emplace(k, readTextFrame(slide, k)).first;
            return it->second;
        });
    }

    OfficeReading<PptHyperlink> textHyperlink(int n, int k) override
    {
        return onShape<PptHyperlink>(n, k, [k](SlideInfo &slide) -> OfficeReading<PptHyperlink> {
            auto it = slide.linkCache.find(k);
            if (it == slide.linkCache.end())
                it = slide.linkCache.emplace(k, readTextLink(slide, k)).first;
            return it->second;
        });
    }

    OfficeReading<PptTextEffect> textEffect(int n, int k) override
    {
        return onShape<PptTextEffect>(n, k, [k](SlideInfo &slide) -> OfficeReading<PptTextEffect> {
            auto it = slide.wordArtCache.find(k);
            if (it == slide.wordArtCache.end())
                it = slide.wordArtCache.emplace(k, readWordArt(slide, k)).first;
            return it->second;
        });
    }

    OfficeReading<int> mainSequenceCount(int n) override
    {
        return onSlide<int>(n, [](SlideInfo &slide) -> OfficeReading<int> {
            listEffects(slide);
            return int(slide.effects.size());
        });
    }

    OfficeReading<PptEffect> effect(int n, int k) override
    {
        return onSlide<PptEffect>(n, [k](SlideInfo &slide) -> OfficeReading<PptEffect> {
            listEffects(slide);
            if (k < 1 || k > int(slide.effects.size()))
                return OfficeReading<PptEffect>::absent(QStringLiteral("no effect %1").arg(k));
            auto it = slide.effectCache.find(k);
            if (it == slide.effectCache.end())
                it = slide.effectCache.emplace(k, readEffect(slide, slide.effects[size_t(k) - 1])).first;
            return it->second;
        });
    }

private:
    template <typename T, typename F> OfficeReading<T> onSlide(int n, F fn)
    {
        return read<T>([n, fn](PresentationModel &m) -> OfficeReading<T> {
            SlideInfo *slide = slideOf(m, n);
            if (slide == nullptr)
                return OfficeReading<T>::absent(noSlide(n));
            return fn(*slide);
        });
    }

    template <typename T, typename F> OfficeReading<T> onShape(int n, int k, F fn)
    {
        return onSlide<T>(n, [k, fn](SlideInfo &slide) -> OfficeReading<T> {
            if (!shapeOf(slide, k).is())
                return OfficeReading<T>::absent(QStringLiteral("no shape %1").arg(k));
            return fn(slide);
        });
    }
};

} // namespace

std::unique_ptr<PowerPointDocument> makeUnoPowerPointDocument(std::shared_ptr<OfficeSession::Core> core,
                                                              Reference<css::lang::XComponent> component,
                                                              int generation)
{
    return std::make_unique<UnoPowerPointDocument>(std::move(core), std::move(component), generation);
}

} // namespace platform::office
