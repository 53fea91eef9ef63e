/*
 * Presents a presentation loaded in the office as a PowerPoint document. The office's data arrives
 * as records: one for the whole deck, and three for each slide (its shapes, its timing and its
 * look), fetched from the office on first need. PresentationModel keeps the deck record, and one
 * SlideInfo per slide keeps that slide's records and the readings built from them. Each public
 * method runs through read, onSlide or onShape, which look up slide n and shape k (both from 1)
 * and return an absent reading when either does not exist. Mapping functions then turn the
 * office's values into PowerPoint's numbers.
 */
#include "platform/office/uno/UnoPowerPointDocument.h"

#include "platform/office/PowerPointMapping.h"
#include "platform/office/WordMapping.h"
#include "platform/office/inoffice/PowerPointPrimitives.h"
#include "platform/office/uno/OfficeFetchCounters.h"
#include "platform/office/uno/OfficePrimitives.h"
#include "platform/office/uno/UnoDocument.h"
#include "platform/office/uno/UnoValues.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include <com/sun/star/awt/FontSlant.hpp>
#include <com/sun/star/awt/Gradient.hpp>
#include <com/sun/star/beans/PropertyState.hpp>
#include <com/sun/star/beans/XMultiPropertySet.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/container/XNamed.hpp>
#include <com/sun/star/document/XDocumentProperties.hpp>
#include <com/sun/star/document/XDocumentPropertiesSupplier.hpp>
#include <com/sun/star/drawing/XDrawPage.hpp>
#include <com/sun/star/drawing/XMasterPageTarget.hpp>
#include <com/sun/star/presentation/XPresentationSupplier.hpp>

namespace platform::office {

namespace {

using css::uno::Any;
using css::uno::Sequence;
using css::uno::UNO_QUERY;
using css::uno::UNO_QUERY_THROW;
using Properties = Reference<css::beans::XPropertySet>;
namespace map = mapping;

// ---- the model -------------------------------------------------------------------

namespace in = inoffice;

// Declared ahead because SlideInfo's factsCache holds shared pointers to it before its definition
// below.
struct ShapeFacts;

// The presentation is opened read-only and nothing changes it, so what was
// read once is kept for the points that read it again. A slide's reads are
// made in the office, a few parts each in one request, at their first need.
struct SlideInfo
{
    int index = 0;                           // from 0
    bool fetched = false;                    // counted in fetchedSlides()
    Reference<css::drawing::XDrawPage> page; // for the reads of the whole deck made from here
    // Of the read in hand.
    OfficeLink *link = nullptr;
    // Set again by slideOf on every lookup, together with link and pages, so a slide's reads use
    // the model's current primitives.
    OfficePrimitives *primitives = nullptr;
    // The deck's page list, copied from the presentation record; with index it forms the arguments
    // of every per-slide record call.
    Reference<css::container::XIndexAccess> pages;
    // Each of these three records stays empty until shapesOf, timingOf or lookOf first needs it,
    // and is then kept for the slide's lifetime.
    std::optional<in::PptSlideShapes::Answer> shapes;
    std::optional<in::PptSlideTiming::Answer> timing;
    std::optional<in::PptSlideLook::Answer> look;
    // Keyed by shape number k from 1, like the shape caches below it. An entry is added only after
    // the shape's record reports no failure.
    std::map<int, std::shared_ptr<const ShapeFacts>> factsCache;
    std::map<int, PptShape> shapeCache;
    // These keep absent readings too, so a shape found to have no text frame is not examined
    // again.
    std::map<int, OfficeReading<PptTextRange>> textCache;
    std::map<int, OfficeReading<QString>> plainTextCache;
    std::map<int, OfficeReading<PptHyperlink>> linkCache;
    std::map<int, OfficeReading<PptTextEffect>> wordArtCache;
    // Filled by transition() and background() on first request, then returned unchanged.
    std::optional<PptTransition> transition;
    std::optional<PptFill> fill;
    // Keyed by effect number from 1 in the slide's main sequence.
    std::map<int, PptEffect> effectCache;
};

struct PresentationModel : UnoDocumentModel
{
    // Read at the first need; each slide read when first asked for, so the
    // points on a deck's first slides cost the same for any deck.
    std::optional<in::PptPresentation::Answer> presentation;
    // Sized once by listSlides to the deck's slide count and never reassigned, so SlideInfo
    // pointers handed out by slideOf stay valid.
    std::vector<SlideInfo> slides;
};

// Several properties of one object, in one round trip where the object
// offers that; a property it lacks reads void.
class Values
{
public:
    // The names are sorted before the request so that the answers, which come back in request
    // order, pair with names by position.
    Values(const Reference<css::uno::XInterface> &object, std::vector<const char *> names)
    {
        std::sort(names.begin(), names.end(), [](const char *a, const char *b) { return std::strcmp(a, b) < 0; });
        const Reference<css::beans::XMultiPropertySet> multi(object, UNO_QUERY);
        // One getPropertyValues call covers all names. A RuntimeException propagates; any other
        // UNO exception drops through to the per-property reads below.
        if (multi.is()) {
            std::vector<rtl::OUString> request;
            for (const char *name : names)
                request.push_back(ou(name));
            try {
                const Sequence<Any> values =
                    multi->getPropertyValues(Sequence<rtl::OUString>(request.data(), sal_Int32(request.size())));
                // Pairs only as far as the shorter of the answer and the name list, so a short
                // answer leaves the remaining names void.
                for (sal_Int32 i = 0; i < values.getLength() && i < sal_Int32(names.size()); ++i)
                    m_values[names[size_t(i)]] = values[i];
                return;
            } catch (const css::uno::RuntimeException &) {
                throw;
            } catch (const css::uno::Exception &) {
            }
        }
        // Per-property fallback, used when the object lacks XMultiPropertySet or the batch call
        // failed; a property that cannot be read is stored as a void Any.
        const Properties single(object, UNO_QUERY);
        for (const char *name : names)
            m_values[name] = property(single, name).value_or(Any());
    }

    // Values a primitive read, in the order of `names`.
    Values(std::span<const char *const> names, const std::vector<Any> &values)
    {
        for (size_t i = 0; i < names.size() && i < values.size(); ++i)
            m_values[names[i]] = values[i];
    }

    // A name that was never requested, or that read void, gives an empty Any, which makes as()
    // return nullopt.
    Any any(const char *name) const
    {
        const auto it = m_values.find(name);
        return it == m_values.end() ? Any() : it->second;
    }
    // The converter is chosen at compile time. Any T other than qint32, double or bool reads as a
    // string, which is how QString requests are served.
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
    // Keyed by a copy of each name, so lookups compare string contents rather than pointer values.
    std::map<std::string, Any> m_values;
};

QString noSlide(int n)
{
    return QStringLiteral("no slide %1").arg(n);
}

// The first call fetches the deck record and creates one SlideInfo per slide, with index set to
// its position; a negative count gives no slides. Later calls return the cached record.
const in::PptPresentation::Answer &listSlides(PresentationModel &m)
{
    if (!m.presentation) {
        m.presentation = callRecord<in::PptPresentation>(m.primitives, {Reference<css::uno::XInterface>(m.component)});
        m.slides.assign(size_t(std::max<sal_Int32>(m.presentation->count, 0)), SlideInfo());
        for (size_t i = 0; i < m.slides.size(); ++i)
            m.slides[i].index = int(i);
    }
    return *m.presentation;
}

// Counts each slide at most once across both slideOf and pageOf.
void noteFetched(SlideInfo &slide)
{
    if (!slide.fetched) {
        slide.fetched = true;
        countFetchedSlide();
    }
}

// The page of slide index i (from 0), fetched here at its first need.
const Reference<css::drawing::XDrawPage> &pageOf(PresentationModel &m, size_t i)
{
    SlideInfo &slide = m.slides[i];
    if (!slide.page.is()) {
        slide.page.set(listSlides(m).pages->getByIndex(sal_Int32(i)), UNO_QUERY_THROW);
        noteFetched(slide);
    }
    return slide.page;
}

// For example, n = 3 gives slides[2], and n = 0 or a value above the count gives null. A slide
// counts as fetched on lookup, before any of its records are read.
SlideInfo *slideOf(PresentationModel &m, int n)
{
    const in::PptPresentation::Answer &presentation = listSlides(m);
    if (n < 1 || n > int(m.slides.size()))
        return nullptr;
    SlideInfo &slide = m.slides[size_t(n) - 1];
    noteFetched(slide);
    slide.link = m.link;
    slide.primitives = m.primitives;
    slide.pages = presentation.pages;
    return &slide;
}

// The slide's position is passed from 0, as the office indexes its pages.
in::PptSlide slideArguments(const SlideInfo &slide)
{
    return {slide.pages, sal_Int32(slide.index)};
}

const std::vector<in::PptShapeRecord> &shapesOf(SlideInfo &slide)
{
    if (!slide.shapes)
        slide.shapes = callRecord<in::PptSlideShapes>(slide.primitives, slideArguments(slide));
    return slide.shapes->shapes;
}

const in::PptSlideTiming::Answer &timingOf(SlideInfo &slide)
{
    if (!slide.timing)
        slide.timing = callRecord<in::PptSlideTiming>(slide.primitives, slideArguments(slide));
    return *slide.timing;
}

const in::PptSlideLook::Answer &lookOf(SlideInfo &slide)
{
    if (!slide.look)
        slide.look = callRecord<in::PptSlideLook>(slide.primitives, slideArguments(slide));
    return *slide.look;
}

int shapeCountOf(SlideInfo &slide)
{
    return int(shapesOf(slide).size());
}

// Shape k (from 1); null where there is no shape k.
const in::PptShapeRecord *shapeOf(SlideInfo &slide, int k)
{
    const std::vector<in::PptShapeRecord> &shapes = shapesOf(slide);
    if (k < 1 || k > int(shapes.size()) || !shapes[size_t(k) - 1].isShape)
        return nullptr;
    return &shapes[size_t(k) - 1];
}

// ---- shapes --------------------------------------------------------------------

struct Geometry
{
    QString type;
    bool textPath = false;
    bool sameLetterHeights = false;
    int textPathMode = 0;
};

// Each field falls back to an empty or false value when the record's Any is void or of another
// type.
Geometry geometryOf(const in::PptShapeRecord &shape)
{
    Geometry g;
    g.type = asString(shape.geometryType).value_or(QString());
    g.textPath = asBool(shape.textPath).value_or(false);
    g.sameLetterHeights = asBool(shape.sameLetterHeights).value_or(false);
    g.textPathMode = asInt(shape.textPathMode).value_or(0);
    return g;
}

// A shape's properties and its service: all that its kind needs, and
// most of the rest.
struct ShapeFacts
{
    Values values;
    QString service;
    Geometry geometry;

    explicit ShapeFacts(const in::PptShapeRecord &shape)
        : values(in::PptShapePropertyNames, shape.values)
        , service(toQString(shape.service))
        , geometry(geometryOf(shape))
    {}

    // Whether the shape is a presentation placeholder is combined with its service and geometry to
    // give PowerPoint's shape type. An unmapped kind becomes a failed reading named "the shape's
    // kind".
    OfficeReading<int> type() const
    {
        const bool placeholder = values.as<bool>("IsPresentationObject").value_or(false);
        return reading(map::pptShapeType(service, placeholder, geometry.type, geometry.textPath), "the shape's kind");
    }
};

// Position and size are converted from the office's units to points by pptPoints. A void OnClick
// reads as action 0 for both the click action and the sub-address.
PptShape readShape(const ShapeFacts &facts, const in::PptShapeRecord &shape)
{
    PptShape s;
    const Values &v = facts.values;
    const QString &service = facts.service;
    const Geometry &g = facts.geometry;
    s.type = facts.type();
    s.name = reading(v.as<QString>("Name"), "Name");
    s.textOrientation = map::pptTextOrientation(v.as<qint32>("WritingMode").value_or(0));
    s.autoShapeType = reading(map::pptAutoShapeType(service, g.type), "the shape's geometry");
    s.left = map::pptPoints(shape.position.X);
    s.top = map::pptPoints(shape.position.Y);
    s.width = map::pptPoints(shape.size.Width);
    s.height = map::pptPoints(shape.size.Height);
    const std::optional<qint32> action = v.as<qint32>("OnClick");
    s.clickAction = map::pptAction(action.value_or(0));
    s.clickSubAddress = map::pptClickSubAddress(action.value_or(0), v.as<QString>("Bookmark").value_or(QString()));
    return s;
}

// Fails the read in hand as the office failed to read it there.
void throwFailure(const rtl::OUString &failure)
{
    if (!failure.isEmpty())
        throw css::uno::RuntimeException(failure);
}

// Only called through onShape, after shapeOf(slide, k) has been checked, so the dereferences below
// hold. The failure is thrown before caching, so a failed shape fails again on every later call.
const ShapeFacts &cachedFacts(SlideInfo &slide, int k)
{
    auto it = slide.factsCache.find(k);
    if (it == slide.factsCache.end()) {
        throwFailure(shapeOf(slide, k)->failure);
        it = slide.factsCache.emplace(k, std::make_shared<const ShapeFacts>(*shapeOf(slide, k))).first;
    }
    return *it->second;
}

// std::map nodes do not move, so the returned reference stays valid while further shapes are added
// to the cache.
const PptShape &cachedShape(SlideInfo &slide, int k)
{
    const auto it = slide.shapeCache.find(k);
    if (it != slide.shapeCache.end())
        return it->second;
    return slide.shapeCache.emplace(k, readShape(cachedFacts(slide, k), *shapeOf(slide, k))).first->second;
}

// ---- text -----------------------------------------------------------------------

// Paragraphs joined by CR as PowerPoint's text has them; a line break
// inside a paragraph reads chr(11). The office reads both as LF in the
// whole text, so only a text with one of them needs its paragraphs.
struct Adjustment
{
    int paragraph = 0; // ParagraphAdjust
    int lastLine = 0;
};

struct ShapeText
{
    QString text;
    // The first paragraph's; none for a text of one paragraph, whose cursor
    // has them.
    std::optional<Adjustment> firstAdjustment;
};

// For example, a whole text of "A\nB" read as paragraphs "A" and "B" becomes "A\rB", while one
// paragraph "A\nB" becomes "A", chr(11), "B". A text with no LF is kept as the office gave it,
// with no adjustment.
ShapeText shapeText(const in::PptTextRecord &text)
{
    ShapeText t;
    t.text = toQString(text.whole);
    if (!t.text.contains(QLatin1Char('\n')))
        return t;
    t.text.clear();
    for (size_t i = 0; i < text.paragraphs.size(); ++i) {
        if (i > 0)
            t.text += QLatin1Char('\r');
        QString line = toQString(text.paragraphs[i]);
        line.replace(QLatin1Char('\n'), QChar(11));
        t.text += line;
    }
    // The adjustment is set only when paragraphs were joined, which is the case where the cursor's
    // values can be mixed across paragraphs.
    if (!text.paragraphs.empty()) {
        const Values v(in::PptParagraphPropertyNames, text.firstParagraph);
        t.firstAdjustment =
            Adjustment{v.as<qint32>("ParaAdjust").value_or(0), v.as<qint32>("ParaLastLineAdjust").value_or(0)};
    }
    return t;
}

// The first URL field of the text.
PptHyperlink readHyperlink(const in::PptTextRecord &text)
{
    PptHyperlink link;
    link.action = 0;
    link.subAddress = QString();
    link.textToDisplay = QString();
    if (text.hasLink) {
        link.action = 7; // ppActionHyperlink
        link.subAddress = map::linkSubAddress(toQString(text.linkUrl));
        link.textToDisplay = asString(text.linkRepresentation).value_or(QString());
    }
    return link;
}

// Character properties of the whole text, as a cursor over it tells them.
// A property that differs within the text is mixed; one the text lacks is
// not known.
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

// states and values run in parallel with PptCharacterPropertyNames. An ambiguous state marks the
// property mixed. A void value is left out, so has() reports it as unknown.
CharValues characterValues(const in::PptTextRecord &text)
{
    CharValues v;
    const std::span<const char *const> names = in::PptCharacterPropertyNames;
    for (size_t i = 0; i < names.size(); ++i) {
        if (i < text.states.size() && text.states[i] == sal_Int32(css::beans::PropertyState_AMBIGUOUS_VALUE)) {
            v.values[names[i]] = Any();
            v.mixed.insert(names[i]);
        } else if (i < text.values.size() && text.values[i].hasValue()) {
            v.values[names[i]] = text.values[i];
        }
    }
    return v;
}
// True reads -1 and false reads 0, as PowerPoint's tri-state flags have them.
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

// Accepts the height as a double or as a float, and reads MsoMixed where sizes differ within the
// text.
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

// A weight of 150 or more reads -1, so 150 gives -1 and 100 gives 0; a value that is not a float
// leaves the reading without a value.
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

// Any slant other than none, oblique included, reads as italic.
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

// Detecting Asian text first decides whether font name, size, bold and italic come from the Asian
// or the Western properties.
PptTextRange readTextRange(const in::PptTextRecord &text, OfficeLink *link)
{
    PptTextRange r;
    const ShapeText t = shapeText(text);
    const bool asian = map::hasAsianText(t.text);
    const CharValues v = characterValues(text);
    r.text = t.text;
    r.fontName = fontNameOf(v, asian, link);
    r.fontSize = fontSizeOf(v, asian);
    // The office colour is converted by pptColor; a colour that varies within the text reads
    // MsoMixed.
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

// Reads the WordArt side of the same text. Alignment comes from the text path mode together with
// the first paragraph's adjustment.
PptTextEffect readTextEffect(const in::PptTextRecord &text, const Geometry &g, OfficeLink *link)
{
    PptTextEffect e;
    const ShapeText t = shapeText(text);
    const bool asian = map::hasAsianText(t.text);
    const CharValues v = characterValues(text);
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
    // The width scale is a percentage, so 100 reads as tracking 1.0 and 80 as 0.8.
    e.tracking = rangeValue<double>(v, "CharScaleWidth", double(MsoMixed), [](const Any &a) {
        return fmap(asInt(a), [](qint32 percent) { return percent / 100.0; });
    });
    return e;
}

// ---- slides ---------------------------------------------------------------------

// ---- slides ---------------------------------------------------------------------

Properties presentationSettings(PresentationModel &m)
{
    const Reference<css::presentation::XPresentationSupplier> supplier(m.component, UNO_QUERY_THROW);
    return Properties(supplier->getPresentation(), UNO_QUERY_THROW);
}

// `onClick`: whether a click advances the show; `filter`: the import
// filter the presentation was loaded with, as the office's imports of
// PowerPoint's files keep transitions in terms of their own.
PptTransition readTransition(const Values &v, bool onClick, const QString &filter)
{
    const bool fromOoxml = map::isOoxmlPresentationFilter(filter);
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
    // A PowerPoint filter with a duration uses that duration; otherwise the office speed value is
    // used; with neither, the speed is unsupported.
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
    // The precise duration is preferred, and the whole-second Duration is the fallback. A slide
    // that is not automatic reads an advance time of 0, e.g. Change 0 with a duration of 5 gives
    // 0.
    std::optional<double> time = v.as<double>("HighResDuration");
    if (!time)
        time = fmap(v.as<qint32>("Duration"), [](qint32 s) { return double(s); });
    t.advanceTime = automatic ? time.value_or(0) : 0.0;
    // Sound may hold either a URL string or a bool. A non-empty URL reads as a sound file;
    // otherwise true means stop the previous sound (1) and false means none (0).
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

// Without a fill of its own, the facts keep their defaults, and the mapping reads them as a plain
// white page.
map::FillFacts fillFacts(const in::PptSlideLook::Answer &look)
{
    map::FillFacts f;
    if (!look.hasFill)
        return f; // nothing: the white page
    const Values v(in::PptFillPropertyNames, look.fill);
    f.fillStyle = v.as<qint32>("FillStyle").value_or(0);
    // A void colour is taken as white, 0xFFFFFF.
    f.fillColor = v.as<qint32>("FillColor").value_or(0xFFFFFF);
    f.bitmapName = v.as<QString>("FillBitmapName").value_or(QString());
    f.bitmapMode = v.as<qint32>("FillBitmapMode").value_or(0);
    f.gradientName = v.as<QString>("FillGradientName").value_or(QString());
    css::awt::Gradient gradient;
    // The gradient fields are filled only when the Any really holds an awt Gradient; otherwise
    // they keep their defaults.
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

// The background in force: the slide's own, else its master's, as
// PowerPoint reads it after the slide stops following the master.
PptFill readFill(const in::PptSlideLook::Answer &look)
{
    const map::FillFacts f = fillFacts(look);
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

// Throws the office's failure for the notes page; notes without text read as an empty string, and
// text with several paragraphs is joined with CR as in shapeText.
QString notesOf(const in::PptSlideLook::Answer &look)
{
    throwFailure(look.notes.failure);
    return look.notes.hasText ? shapeText(look.notes).text : QString();
}

// ---- animation --------------------------------------------------------------------

PptEffect readEffect(const in::PptEffectRecord &effect)
{
    PptEffect e;
    e.effectType = map::pptAnimEffect(toQString(effect.presetId));
    e.direction = map::pptAnimDirection(toQString(effect.presetSubType));
    if (effect.behaviours == 0)
        e.behaviourType = OfficeReading<int>::absent(QStringLiteral("the effect has no behaviour"));
    else
        e.behaviourType = map::pptAnimType(effect.firstType, effect.transformType);
    e.duration = effect.duration;
    if (!effect.hasTarget) {
        // Both names are absent, and the effect's other fields remain set.
        e.shapeName = e.displayName = OfficeReading<QString>::absent(QStringLiteral("the effect animates no shape"));
        return e;
    }
    const QString name = toQString(effect.targetName);
    e.shapeName = name;
    // PowerPoint's animation pane label: the shape's name and its text.
    const QString label = toQString(effect.targetText).simplified();
    // For example, name "Title 1" and text "Hello\n  world" give "Title 1: Hello world". An empty
    // text gives just the name, and an empty name gives just the text.
    e.displayName = label.isEmpty() ? name : name.isEmpty() ? label : name + QStringLiteral(": ") + label;
    return e;
}

// The one message shared by every text reading of a shape that has no frame or no text.
const QString NoTextFrame = QStringLiteral("the shape has no text frame");

// The shape's text where PowerPoint gives the shape a text frame; null
// elsewhere.
const in::PptTextRecord *textFrameOf(SlideInfo &slide, int k)
{
    if (!hasTextFrame(cachedFacts(slide, k).type()))
        return nullptr;
    const in::PptTextRecord &text = shapeOf(slide, k)->text;
    throwFailure(text.failure);
    return text.hasText ? &text : nullptr;
}

OfficeReading<PptTextRange> readTextFrame(SlideInfo &slide, int k)
{
    const in::PptTextRecord *text = textFrameOf(slide, k);
    if (text == nullptr)
        return OfficeReading<PptTextRange>::absent(NoTextFrame);
    return readTextRange(*text, slide.link);
}

OfficeReading<QString> readPlainText(SlideInfo &slide, int k)
{
    const in::PptTextRecord *text = textFrameOf(slide, k);
    if (text == nullptr)
        return OfficeReading<QString>::absent(NoTextFrame);
    return shapeText(*text).text;
}

OfficeReading<PptHyperlink> readTextLink(SlideInfo &slide, int k)
{
    const in::PptTextRecord *text = textFrameOf(slide, k);
    if (text == nullptr)
        return OfficeReading<PptHyperlink>::absent(NoTextFrame);
    return readHyperlink(*text);
}

// Keyed on the text path rather than on the shape type, so any shape with a text path counts as
// WordArt.
OfficeReading<PptTextEffect> readWordArt(SlideInfo &slide, int k)
{
    const Geometry &g = cachedFacts(slide, k).geometry;
    if (!g.textPath)
        return OfficeReading<PptTextEffect>::absent(QStringLiteral("the shape is no WordArt"));
    const in::PptTextRecord &text = shapeOf(slide, k)->text;
    throwFailure(text.failure);
    if (!text.hasText)
        return OfficeReading<PptTextEffect>::absent(NoTextFrame);
    return readTextEffect(text, g, slide.link);
}

// ---- the presentation -------------------------------------------------------------

class UnoPowerPointDocument : public UnoDocument<PowerPointDocument, PresentationModel>
{
public:
    using UnoDocument::UnoDocument;

    // Lists the slides on the first call; the count is the size of the model's slide list.
    OfficeReading<int> slideCount() override
    {
        return read<int>([](PresentationModel &m) -> OfficeReading<int> {
            listSlides(m);
            return int(m.slides.size());
        });
    }

    // Template name from the document properties; failing that, the names of the slides' masters,
    // each listed once in slide order and joined by ';'.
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
                // A page without a master target, or a master without a name, adds nothing to the
                // list.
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

    // All settings come from one read of the presentation's properties. A property that is void
    // falls back to the default given below.
    OfficeReading<PptSlideShowSettings> slideShowSettings() override
    {
        return read<PptSlideShowSettings>([](PresentationModel &m) -> OfficeReading<PptSlideShowSettings> {
            const Values p(presentationSettings(m), {"AllowAnimations", "CustomShow", "FirstPage", "IsAutomatic",
                                                     "IsEndless", "IsFullScreen", "IsShowAll"});
            PptSlideShowSettings s;
            // Full screen reads 1; a window reads 2.
            s.showType = p.as<bool>("IsFullScreen").value_or(true) ? 1 : 2; // speaker, window
            s.loopUntilStopped = flag(p.as<bool>("IsEndless").value_or(false));
            s.showWithNarration = OfficeReading<int>::unsupported(QStringLiteral("the office records no narration"));
            s.showWithAnimation = flag(p.as<bool>("AllowAnimations").value_or(true));
            const bool all = p.as<bool>("IsShowAll").value_or(true);
            const QString customShow = p.as<QString>("CustomShow").value_or(QString());
            const QString firstPage = p.as<QString>("FirstPage").value_or(QString());
            int starting = 1;
            // The starting slide is looked up only for a named first page without a custom show.
            // If several slides share that name, the last one wins.
            if (!all && customShow.isEmpty() && !firstPage.isEmpty()) {
                listSlides(m);
                for (size_t i = 0; i < m.slides.size(); ++i) {
                    const Reference<css::container::XNamed> named(pageOf(m, i), UNO_QUERY);
                    if (named.is() && toQString(named->getName()) == firstPage)
                        starting = int(i) + 1;
                }
            }
            // For example, IsShowAll false, no custom show and FirstPage "Intro" give range type
            // 2, starting at the slide named Intro.
            s.rangeType = all ? 1 : !customShow.isEmpty() ? 3 : !firstPage.isEmpty() ? 2 : 1;
            s.startingSlide = starting;
            s.endingSlide = OfficeReading<int>::unsupported(QStringLiteral("the office shows to the last slide"));
            s.pointerColor = OfficeReading<int>::unsupported(QStringLiteral("the office keeps no pen colour"));
            // "Change slides manually" against the slides' own timings.
            s.advanceMode = p.as<bool>("IsAutomatic").value_or(false) ? 1 : 2;
            return s;
        });
    }

    // Size and orientation come from the first slide's look record. A deck with no slides reads as
    // absent rather than failing.
    OfficeReading<PptPageSetup> pageSetup() override
    {
        return read<PptPageSetup>([](PresentationModel &m) -> OfficeReading<PptPageSetup> {
            SlideInfo *first = slideOf(m, 1);
            if (first == nullptr)
                return OfficeReading<PptPageSetup>::absent(QStringLiteral("the presentation has no slide"));
            const in::PptSlideLook::Answer &look = lookOf(*first);
            const Values page(in::PptPageSizeNames, look.size);
            // Width and height in the office's units; a void value reads as 0 in both the size
            // mapping and the point conversion.
            const qint32 width = page.as<qint32>("Width").value_or(0);
            const qint32 height = page.as<qint32>("Height").value_or(0);
            PptPageSetup s;
            s.slideSize = map::pptSlideSize(width, height);
            s.slideWidth = map::pptPoints(width);
            s.slideHeight = map::pptPoints(height);
            s.firstSlideNumber = OfficeReading<int>::unsupported(QStringLiteral("the office numbers slides from 1"));
            s.slideOrientation = map::pptOrientation(width, height);
            // The notes orientation is read only when the look record reports a notes page.
            if (look.hasNotesPage) {
                const Values size(in::PptPageSizeNames, look.notesSize);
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

    // A layout that cannot be read as an integer is reported as unsupported rather than mapped.
    OfficeReading<int> layout(int n) override
    {
        return onSlide<int>(n, [](SlideInfo &slide) -> OfficeReading<int> {
            const std::optional<qint32> autoLayout = asInt(lookOf(slide).layout);
            if (!autoLayout)
                return OfficeReading<int>::unsupported(QStringLiteral("Layout cannot be read"));
            return map::pptSlideLayout(*autoLayout);
        });
    }

    OfficeReading<QString> notesText(int n) override
    {
        return onSlide<QString>(n, [](SlideInfo &slide) -> OfficeReading<QString> { return notesOf(lookOf(slide)); });
    }

    // Uses read directly because, besides the slide, the transition needs the deck's click setting
    // and import filter. A void click setting counts as advancing on click.
    OfficeReading<PptTransition> transition(int n) override
    {
        return read<PptTransition>([n](PresentationModel &m) -> OfficeReading<PptTransition> {
            SlideInfo *slide = slideOf(m, n);
            if (slide == nullptr)
                return OfficeReading<PptTransition>::absent(noSlide(n));
            if (!slide->transition) {
                const in::PptPresentation::Answer &presentation = listSlides(m);
                slide->transition = readTransition(Values(in::PptTransitionPropertyNames, timingOf(*slide).transition),
                                                   asBool(presentation.transitionOnClick).value_or(true),
                                                   toQString(presentation.filter));
            }
            return *slide->transition;
        });
    }

    // Built from the look record once per slide and then served from the slide.
    OfficeReading<PptFill> background(int n) override
    {
        return onSlide<PptFill>(n, [](SlideInfo &slide) -> OfficeReading<PptFill> {
            if (!slide.fill)
                slide.fill = readFill(lookOf(slide));
            return *slide.fill;
        });
    }

    // Counts every shape record of the slide, including those that shapeOf does not accept.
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

    // If the full text range was already read, its text is reused. Otherwise only the plain text
    // is read and cached, so a later textRange still builds its own entry.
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
        // The reading is cached even when absent or when it holds a failed field, so a repeated
        // request returns the same result.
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
        return onSlide<int>(n,
                            [](SlideInfo &slide) -> OfficeReading<int> { return int(timingOf(slide).effects.size()); });
    }

    // The effect number is checked against the main sequence before the cache is consulted, so
    // out-of-range requests never create cache entries.
    OfficeReading<PptEffect> effect(int n, int k) override
    {
        return onSlide<PptEffect>(n, [k](SlideInfo &slide) -> OfficeReading<PptEffect> {
            const std::vector<in::PptEffectRecord> &effects = timingOf(slide).effects;
            if (k < 1 || k > int(effects.size()))
                return OfficeReading<PptEffect>::absent(QStringLiteral("no effect %1").arg(k));
            auto it = slide.effectCache.find(k);
            if (it == slide.effectCache.end())
                it = slide.effectCache.emplace(k, readEffect(effects[size_t(k) - 1])).first;
            return it->second;
        });
    }

private:
    // Reports a missing slide as an absent "no slide n" reading; otherwise it runs fn on the slide
    // inside the same read.
    template <typename T, typename F> OfficeReading<T> onSlide(int n, F fn)
    {
        return read<T>([n, fn](PresentationModel &m) -> OfficeReading<T> {
            SlideInfo *slide = slideOf(m, n);
            if (slide == nullptr)
                return OfficeReading<T>::absent(noSlide(n));
            return fn(*slide);
        });
    }

    // Checks both slide n and shape k before fn runs, so fn may use shapeOf(slide, k) and
    // cachedFacts without checking for null.
    template <typename T, typename F> OfficeReading<T> onShape(int n, int k, F fn)
    {
        return onSlide<T>(n, [k, fn](SlideInfo &slide) -> OfficeReading<T> {
            if (shapeOf(slide, k) == nullptr)
                return OfficeReading<T>::absent(QStringLiteral("no shape %1").arg(k));
            return fn(slide);
        });
    }
};

} // namespace

// The returned document takes over the session core and the loaded component.
std::unique_ptr<PowerPointDocument> makeUnoPowerPointDocument(std::shared_ptr<OfficeSession::Core> core,
                                                              Reference<css::lang::XComponent> component,
                                                              int generation)
{
    return std::make_unique<UnoPowerPointDocument>(std::move(core), std::move(component), generation);
}

} // namespace platform::office
