#include "platform/office/uno/UnoPowerPointDocument.h"

#include "platform/office/PowerPointMapping.h"
#include "platform/office/WordMapping.h"
#include "platform/office/uno/UnoDocument.h"
#include "platform/office/uno/UnoValues.h"

#include <algorithm>
#include <map>
#include <optional>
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
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/beans/XPropertyState.hpp>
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

struct SlideInfo
{
    Reference<css::drawing::XDrawPage> page;
    bool shapesListed = false;
    std::vector<Reference<css::drawing::XShape>> shapes;
    std::map<int, PptShape> shapeCache;
    bool effectsListed = false;
    std::vector<Reference<css::animations::XAnimationNode>> effects;
};

// The presentation is opened read-only and nothing changes it, so what was
// read once is kept for the points that read it again.
struct PresentationModel : UnoDocumentModel
{
    bool slidesListed = false;
    std::vector<SlideInfo> slides;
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
    const Reference<css::container::XIndexAccess> pages(supplier->getDrawPages(), UNO_QUERY_THROW);
    const sal_Int32 count = pages->getCount();
    m.slides.clear();
    for (sal_Int32 i = 0; i < count; ++i) {
        SlideInfo slide;
        slide.page.set(pages->getByIndex(i), UNO_QUERY_THROW);
        m.slides.push_back(slide);
    }
    m.slidesListed = true;
}

SlideInfo *slideOf(PresentationModel &m, int n)
{
    listSlides(m);
    if (n < 1 || n > int(m.slides.size()))
        return nullptr;
    return &m.slides[size_t(n) - 1];
}

void listShapes(SlideInfo &slide)
{
    if (slide.shapesListed)
        return;
    const sal_Int32 count = slide.page->getCount();
    for (sal_Int32 i = 0; i < count; ++i)
        slide.shapes.push_back(Reference<css::drawing::XShape>(slide.page->getByIndex(i), UNO_QUERY));
    slide.shapesListed = true;
}

Reference<css::drawing::XShape> shapeOf(SlideInfo &slide, int k)
{
    listShapes(slide);
    if (k < 1 || k > int(slide.shapes.size()))
        return {};
    return slide.shapes[size_t(k) - 1];
}

// ---- shapes --------------------------------------------------------------------

struct Geometry
{
    QString type;
    bool textPath = false;
    bool sameLetterHeights = false;
    int textPathMode = 0;
};

Geometry geometryOf(const Properties &shape)
{
    Geometry g;
    const std::optional<Any> any = property(shape, "CustomShapeGeometry");
    Sequence<css::beans::PropertyValue> values;
    if (!any || !(*any >>= values))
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

PptShape readShape(const Reference<css::drawing::XShape> &shape)
{
    PptShape s;
    const Properties p(shape, UNO_QUERY);
    const QString service = serviceOf(shape);
    const Geometry g = geometryOf(p);
    const bool placeholder = propertyAs<bool>(p, "IsPresentationObject").value_or(false);
    s.type = reading(map::pptShapeType(service, placeholder, g.type, g.textPath), "the shape's kind");
    s.name = reading(propertyAs<QString>(p, "Name"), "Name");
    s.textOrientation = map::pptTextOrientation(propertyAs<qint32>(p, "WritingMode").value_or(0));
    s.autoShapeType = reading(map::pptAutoShapeType(service, g.type), "the shape's geometry");
    const css::awt::Point position = shape->getPosition();
    const css::awt::Size size = shape->getSize();
    s.left = map::pptPoints(position.X);
    s.top = map::pptPoints(position.Y);
    s.width = map::pptPoints(size.Width);
    s.height = map::pptPoints(size.Height);
    const std::optional<qint32> action = propertyAs<qint32>(p, "OnClick");
    s.clickAction = map::pptAction(action.value_or(0));
    s.clickSubAddress =
        map::pptClickSubAddress(action.value_or(0), propertyAs<QString>(p, "Bookmark").value_or(QString()));
    return s;
}

const PptShape &cachedShape(SlideInfo &slide, int k)
{
    const auto it = slide.shapeCache.find(k);
    if (it != slide.shapeCache.end())
        return it->second;
    return slide.shapeCache.emplace(k, readShape(shapeOf(slide, k))).first->second;
}

// ---- text -----------------------------------------------------------------------

// Paragraphs joined by CR as PowerPoint's text has them; a line break
// inside a paragraph reads chr(11).
struct ShapeText
{
    QString text;
    Properties firstParagraph;
    QString linkUrl;
    QString linkText;
    bool hasLink = false;
};

ShapeText shapeText(const Reference<css::text::XText> &text)
{
    ShapeText t;
    const Reference<css::container::XEnumerationAccess> access(text, UNO_QUERY);
    if (!access.is()) {
        t.text = toQString(text->getString());
        return t;
    }
    const Reference<css::container::XEnumeration> paragraphs = access->createEnumeration();
    bool first = true;
    while (paragraphs->hasMoreElements()) {
        const Reference<css::text::XTextRange> paragraph(paragraphs->nextElement(), UNO_QUERY);
        if (!paragraph.is())
            continue;
        if (!first)
            t.text += QLatin1Char('\r');
        QString line = toQString(paragraph->getString());
        line.replace(QLatin1Char('\n'), QChar(11));
        t.text += line;
        if (first)
            t.firstParagraph.set(paragraph, UNO_QUERY);
        first = false;
        if (t.hasLink)
            continue;
        const Reference<css::container::XEnumerationAccess> portionAccess(paragraph, UNO_QUERY);
        if (!portionAccess.is())
            continue;
        const Reference<css::container::XEnumeration> portions = portionAccess->createEnumeration();
        while (portions->hasMoreElements() && !t.hasLink) {
            const Properties portion(portions->nextElement(), UNO_QUERY);
            if (propertyAs<QString>(portion, "TextPortionType").value_or(QString()) != QLatin1String("TextField"))
                continue;
            const Properties field(property(portion, "TextField").value_or(Any()), UNO_QUERY);
            const std::optional<QString> url = propertyAs<QString>(field, "URL");
            if (!url)
                continue;
            t.hasLink = true;
            t.linkUrl = *url;
            t.linkText = propertyAs<QString>(field, "Representation").value_or(QString());
        }
    }
    return t;
}

// Character properties of the whole text, through a cursor over it; a
// property that differs within the text is mixed.
struct CharValues
{
    std::map<QString, Any> values;
    std::map<QString, bool> mixed;

    bool has(const char *name) const { return values.count(QString::fromLatin1(name)) > 0; }
    bool isMixed(const char *name) const
    {
        const auto it = mixed.find(QString::fromLatin1(name));
        return it != mixed.end() && it->second;
    }
    Any value(const char *name) const
    {
        const auto it = values.find(QString::fromLatin1(name));
        return it == values.end() ? Any() : it->second;
    }
};

CharValues characterValues(const Reference<css::text::XText> &text, std::initializer_list<const char *> names)
{
    CharValues v;
    const Reference<css::text::XTextCursor> cursor = text->createTextCursor();
    cursor->gotoStart(false);
    cursor->gotoEnd(true);
    const Properties properties(cursor, UNO_QUERY_THROW);
    const Reference<css::beans::XPropertyState> state(cursor, UNO_QUERY);
    for (const char *name : names) {
        const QString key = QString::fromLatin1(name);
        try {
            if (state.is() && state->getPropertyState(ou(name)) == css::beans::PropertyState_AMBIGUOUS_VALUE) {
                v.values[key] = Any();
                v.mixed[key] = true;
                continue;
            }
            v.values[key] = properties->getPropertyValue(ou(name));
        } catch (const css::beans::UnknownPropertyException &) {
        }
    }
    return v;
}

template <typename T, typename F> OfficeReading<T> charValue(const CharValues &v, const char *name, T mixed, F convert)
{
    if (!v.has(name))
        return OfficeReading<T>::unsupported(QString::fromLatin1(name) + QStringLiteral(" is not known here"));
    if (v.isMixed(name))
        return mixed;
    const std::optional<T> value = convert(v.value(name));
    if (!value)
        return OfficeReading<T>::unsupported(QString::fromLatin1(name) + QStringLiteral(" cannot be read"));
    return *value;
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

OfficeReading<QString> fontNameOf(const CharValues &v, bool asian)
{
    return charValue<QString>(v, script(asian, "CharFontName", "CharFontNameAsian"), QString(),
                              [](const Any &a) -> std::optional<QString> {
                                  const std::optional<QString> s = asString(a);
                                  if (!s)
                                      return std::nullopt;
                                  return s->section(QLatin1Char(';'), 0, 0); // "Name;AltName"
                              });
}

OfficeReading<double> fontSizeOf(const CharValues &v, bool asian)
{
    return charValue<double>(v, script(asian, "CharHeight", "CharHeightAsian"), double(MsoMixed),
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
    return charValue<int>(v, script(asian, "CharWeight", "CharWeightAsian"), MsoMixed,
                          [](const Any &a) -> std::optional<int> {
                              float weight = 0;
                              if (!(a >>= weight))
                                  return std::nullopt;
                              return flag(weight >= 150.0f);
                          });
}

OfficeReading<int> italicOf(const CharValues &v, bool asian)
{
    return charValue<int>(v, script(asian, "CharPosture", "CharPostureAsian"), MsoMixed,
                          [](const Any &a) -> std::optional<int> {
                              const std::optional<qint32> slant = asInt(a);
                              if (!slant)
                                  return std::nullopt;
                              return flag(*slant != css::awt::FontSlant_NONE);
                          });
}

const std::initializer_list<const char *> FontProperties = {
    "CharFontName", "CharFontNameAsian", "CharHeight",  "CharHeightAsian",  "CharColor",     "CharShadowed",
    "CharWeight",   "CharWeightAsian",   "CharPosture", "CharPostureAsian", "CharUnderline", "CharScaleWidth"};

// PowerPoint's text frame: shapes that hold text of their own.
bool hasTextFrame(const PptShape &shape)
{
    const int type = shape.type.valueOr(0);
    return type == MsoAutoShape || type == MsoFreeform || type == MsoPlaceholder || type == MsoTextEffect ||
           type == MsoTextBox;
}

int alignmentOf(const Properties &paragraph)
{
    return map::pptParagraphAlignment(propertyAs<qint32>(paragraph, "ParaAdjust").value_or(0),
                                      propertyAs<qint32>(paragraph, "ParaLastLineAdjust").value_or(0));
}

PptTextRange readTextRange(const Reference<css::text::XText> &text)
{
    PptTextRange r;
    const ShapeText t = shapeText(text);
    const bool asian = map::hasAsianText(t.text);
    const CharValues v = characterValues(text, FontProperties);
    r.text = t.text;
    r.fontName = fontNameOf(v, asian);
    r.fontSize = fontSizeOf(v, asian);
    r.fontColor = charValue<int>(v, "CharColor", MsoMixed, [](const Any &a) -> std::optional<int> {
        return fmap(asInt(a), [](qint32 c) { return map::pptColor(c); });
    });
    r.shadow = charValue<int>(v, "CharShadowed", MsoMixed,
                              [](const Any &a) { return fmap(asBool(a), [](bool b) { return flag(b); }); });
    r.bold = boldOf(v, asian);
    r.italic = italicOf(v, asian);
    r.underline = charValue<int>(v, "CharUnderline", MsoMixed,
                                 [](const Any &a) { return fmap(asInt(a), [](qint32 u) { return flag(u != 0); }); });
    r.alignment = alignmentOf(t.firstParagraph);
    r.linkAction = t.hasLink ? 7 : 0;
    r.linkSubAddress = t.hasLink ? map::linkSubAddress(t.linkUrl) : QString();
    r.linkTextToDisplay = t.linkText;
    return r;
}

PptTextEffect readTextEffect(const Reference<css::drawing::XShape> &shape, const Geometry &g)
{
    PptTextEffect e;
    const Reference<css::text::XText> text(shape, UNO_QUERY_THROW);
    const ShapeText t = shapeText(text);
    const bool asian = map::hasAsianText(t.text);
    const CharValues v = characterValues(text, FontProperties);
    e.text = t.text;
    e.presetTextEffect = OfficeReading<int>::unsupported(QStringLiteral("the office keeps no WordArt style"));
    e.fontName = fontNameOf(v, asian);
    e.fontSize = fontSizeOf(v, asian);
    e.fontBold = boldOf(v, asian);
    e.fontItalic = italicOf(v, asian);
    e.presetShape = map::pptTextEffectShape(g.type);
    e.normalizedHeight = flag(g.sameLetterHeights);
    e.rotatedChars = OfficeReading<int>::unsupported(QStringLiteral("the office has no vertical WordArt letters"));
    e.alignment =
        map::pptTextEffectAlignment(g.textPathMode, propertyAs<qint32>(t.firstParagraph, "ParaAdjust").value_or(0));
    e.tracking = charValue<double>(v, "CharScaleWidth", double(MsoMixed), [](const Any &a) {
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

PptTransition readTransition(const Properties &page, const Properties &settings)
{
    PptTransition t;
    t.entryEffect = map::pptEntryEffect(propertyAs<qint32>(page, "TransitionType").value_or(0),
                                        propertyAs<qint32>(page, "TransitionSubtype").value_or(0),
                                        propertyAs<bool>(page, "TransitionDirection").value_or(true));
    const std::optional<qint32> speed = propertyAs<qint32>(page, "Speed");
    t.speed = speed ? OfficeReading<int>(map::pptTransitionSpeed(*speed))
                    : OfficeReading<int>::unsupported(QStringLiteral("Speed cannot be read"));
    // The office advances a slide either by itself after its time or not;
    // whether a click advances is one setting of the whole show.
    const bool automatic = propertyAs<qint32>(page, "Change").value_or(0) == 1;
    t.advanceOnTime = flag(automatic);
    t.advanceOnClick = flag(propertyAs<bool>(settings, "IsTransitionOnClick").value_or(true));
    std::optional<double> time = propertyAs<double>(page, "HighResDuration");
    if (!time)
        time = fmap(propertyAs<qint32>(page, "Duration"), [](qint32 s) { return double(s); });
    t.advanceTime = automatic ? time.value_or(0) : 0.0;
    const Any sound = property(page, "Sound").value_or(Any());
    const std::optional<QString> soundUrl = asString(sound);
    const bool stopPrevious = asBool(sound).value_or(false);
    if (soundUrl && !soundUrl->isEmpty()) {
        t.soundType = 2; // ppSoundFile
        t.soundName = map::pptSoundName(*soundUrl);
    } else {
        t.soundType = stopPrevious ? 1 : 0;
        t.soundName = QString();
    }
    t.loopSoundUntilNext = flag(propertyAs<bool>(page, "LoopSound").value_or(false));
    return t;
}

map::FillFacts fillFacts(const Properties &fill)
{
    map::FillFacts f;
    if (!fill.is())
        return f; // nothing: the white page
    f.fillStyle = propertyAs<qint32>(fill, "FillStyle").value_or(0);
    f.fillColor = propertyAs<qint32>(fill, "FillColor").value_or(0xFFFFFF);
    f.bitmapName = propertyAs<QString>(fill, "FillBitmapName").value_or(QString());
    f.bitmapMode = propertyAs<qint32>(fill, "FillBitmapMode").value_or(0);
    f.gradientName = propertyAs<QString>(fill, "FillGradientName").value_or(QString());
    css::awt::Gradient gradient;
    if (const std::optional<Any> any = property(fill, "FillGradient"); any && (*any >>= gradient)) {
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

std::map<QString, Any> userData(const Reference<css::animations::XAnimationNode> &node)
{
    std::map<QString, Any> data;
    for (const css::beans::NamedValue &v : node->getUserData())
        data[toQString(v.Name)] = v.Value;
    return data;
}

int nodeTypeOf(const Reference<css::animations::XAnimationNode> &node)
{
    const std::map<QString, Any> data = userData(node);
    const auto it = data.find(QStringLiteral("node-type"));
    return it == data.end() ? -1 : asInt(it->second).value_or(-1);
}

std::vector<Reference<css::animations::XAnimationNode>>
childrenOf(const Reference<css::animations::XAnimationNode> &node)
{
    std::vector<Reference<css::animations::XAnimationNode>> children;
    const Reference<css::container::XEnumerationAccess> access(node, UNO_QUERY);
    if (!access.is())
        return children;
    const Reference<css::container::XEnumeration> e = access->createEnumeration();
    while (e->hasMoreElements()) {
        const Reference<css::animations::XAnimationNode> child(e->nextElement(), UNO_QUERY);
        if (child.is())
            children.push_back(child);
    }
    return children;
}

// The effects of the main sequence in order: the nodes that start on a
// click, with the previous or after it.
void collectEffects(const Reference<css::animations::XAnimationNode> &node,
                    std::vector<Reference<css::animations::XAnimationNode>> &effects)
{
    namespace E = css::presentation::EffectNodeType;
    for (const Reference<css::animations::XAnimationNode> &child : childrenOf(node)) {
        const int type = nodeTypeOf(child);
        if (type == E::ON_CLICK || type == E::WITH_PREVIOUS || type == E::AFTER_PREVIOUS)
            effects.push_back(child);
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
        if (nodeTypeOf(child) == css::presentation::EffectNodeType::MAIN_SEQUENCE)
            collectEffects(child, slide.effects);
    }
}

Reference<css::drawing::XShape> targetOf(const Reference<css::animations::XAnimationNode> &node)
{
    const Reference<css::animations::XAnimate> animate(node, UNO_QUERY);
    if (animate.is()) {
        const Any target = animate->getTarget();
        Reference<css::drawing::XShape> shape(target, UNO_QUERY);
        if (shape.is())
            return shape;
        css::presentation::ParagraphTarget paragraph;
        if (target >>= paragraph)
            return paragraph.Shape;
    }
    for (const Reference<css::animations::XAnimationNode> &child : childrenOf(node)) {
        if (const Reference<css::drawing::XShape> shape = targetOf(child); shape.is())
            return shape;
    }
    return {};
}

PptEffect readEffect(const Reference<css::animations::XAnimationNode> &node)
{
    PptEffect e;
    const std::map<QString, Any> data = userData(node);
    const auto text = [&](const char *key) {
        const auto it = data.find(QString::fromLatin1(key));
        return it == data.end() ? QString() : asString(it->second).value_or(QString());
    };
    e.effectType = map::pptAnimEffect(text("preset-id"));
    e.direction = map::pptAnimDirection(text("preset-sub-type"));
    const std::vector<Reference<css::animations::XAnimationNode>> behaviours = childrenOf(node);
    if (behaviours.empty()) {
        e.behaviourType = OfficeReading<int>::absent(QStringLiteral("the effect has no behaviour"));
    } else {
        const Reference<css::animations::XAnimateTransform> transform(behaviours.front(), UNO_QUERY);
        e.behaviourType =
            map::pptAnimType(behaviours.front()->getType(), transform.is() ? transform->getTransformType() : 0);
    }
    double duration = 0;
    for (const Reference<css::animations::XAnimationNode> &b : behaviours)
        duration = std::max(duration, asDouble(b->getDuration()).value_or(0));
    e.duration = duration;
    const Reference<css::drawing::XShape> target = targetOf(node);
    if (!target.is()) {
        e.shapeName = e.displayName = OfficeReading<QString>::absent(QStringLiteral("the effect animates no shape"));
        return e;
    }
    const QString name = propertyAs<QString>(Properties(target, UNO_QUERY), "Name").value_or(QString());
    e.shapeName = name;
    // PowerPoint's animation pane label: the shape's name and its text.
    const Reference<css::text::XTextRange> shapeText(target, UNO_QUERY);
    const QString label = shapeText.is() ? toQString(shapeText->getString()).simplified() : QString();
    e.displayName = label.isEmpty() ? name : name.isEmpty() ? label : name + QStringLiteral(": ") + label;
    return e;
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
            for (const SlideInfo &slide : m.slides) {
                const Reference<css::drawing::XMasterPageTarget> target(slide.page, UNO_QUERY);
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
            const Properties p = presentationSettings(m);
            PptSlideShowSettings s;
            s.showType = propertyAs<bool>(p, "IsFullScreen").value_or(true) ? 1 : 2; // speaker, window
            s.loopUntilStopped = flag(propertyAs<bool>(p, "IsEndless").value_or(false));
            s.showWithNarration = OfficeReading<int>::unsupported(QStringLiteral("the office records no narration"));
            s.showWithAnimation = flag(propertyAs<bool>(p, "AllowAnimations").value_or(true));
            const bool all = propertyAs<bool>(p, "IsShowAll").value_or(true);
            const QString customShow = propertyAs<QString>(p, "CustomShow").value_or(QString());
            const QString firstPage = propertyAs<QString>(p, "FirstPage").value_or(QString());
            int starting = 1;
            if (!all && customShow.isEmpty() && !firstPage.isEmpty()) {
                listSlides(m);
                for (size_t i = 0; i < m.slides.size(); ++i) {
                    const Reference<css::container::XNamed> named(m.slides[i].page, UNO_QUERY);
                    if (named.is() && toQString(named->getName()) == firstPage)
                        starting = int(i) + 1;
                }
            }
            s.rangeType = all ? 1 : !customShow.isEmpty() ? 3 : !firstPage.isEmpty() ? 2 : 1;
            s.startingSlide = starting;
            s.endingSlide = OfficeReading<int>::unsupported(QStringLiteral("the office shows to the last slide"));
            s.pointerColor = OfficeReading<int>::unsupported(QStringLiteral("the office keeps no pen colour"));
            // "Change slides manually" against the slides' own timings.
            s.advanceMode = propertyAs<bool>(p, "IsAutomatic").value_or(false) ? 1 : 2;
            return s;
        });
    }

    OfficeReading<PptPageSetup> pageSetup() override
    {
        return read<PptPageSetup>([](PresentationModel &m) -> OfficeReading<PptPageSetup> {
            listSlides(m);
            if (m.slides.empty())
                return OfficeReading<PptPageSetup>::absent(QStringLiteral("the presentation has no slide"));
            const Properties page(m.slides.front().page, UNO_QUERY);
            const qint32 width = propertyAs<qint32>(page, "Width").value_or(0);
            const qint32 height = propertyAs<qint32>(page, "Height").value_or(0);
            PptPageSetup s;
            s.slideSize = map::pptSlideSize(width, height);
            s.slideWidth = map::pptPoints(width);
            s.slideHeight = map::pptPoints(height);
            s.firstSlideNumber = OfficeReading<int>::unsupported(QStringLiteral("the office numbers slides from 1"));
            s.slideOrientation = map::pptOrientation(width, height);
            const Reference<css::presentation::XPresentationPage> presentationPage(m.slides.front().page, UNO_QUERY);
            const Properties notes(presentationPage.is() ? presentationPage->getNotesPage() : nullptr, UNO_QUERY);
            if (notes.is()) {
                s.notesOrientation = map::pptOrientation(propertyAs<qint32>(notes, "Width").value_or(0),
                                                         propertyAs<qint32>(notes, "Height").value_or(0));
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
            return readTransition(Properties(slide->page, UNO_QUERY), presentationSettings(m));
        });
    }

    OfficeReading<PptFill> background(int n) override
    {
        return onSlide<PptFill>(
            n, [](SlideInfo &slide) -> OfficeReading<PptFill> { return readFill(backgroundOf(slide.page)); });
    }

    OfficeReading<int> shapeCount(int n) override
    {
        return onSlide<int>(n, [](SlideInfo &slide) -> OfficeReading<int> {
            listShapes(slide);
            return int(slide.shapes.size());
        });
    }

    OfficeReading<PptShape> shape(int n, int k) override
    {
        return onShape<PptShape>(n, k,
                                 [k](SlideInfo &slide) -> OfficeReading<PptShape> { return cachedShape(slide, k); });
    }

    OfficeReading<PptTextRange> textRange(int n, int k) override
    {
        return onShape<PptTextRange>(n, k, [k](SlideInfo &slide) -> OfficeReading<PptTextRange> {
            if (!hasTextFrame(cachedShape(slide, k)))
                return OfficeReading<PptTextRange>::absent(QStringLiteral("the shape has no text frame"));
            const Reference<css::text::XText> text(shapeOf(slide, k), UNO_QUERY);
            if (!text.is())
                return OfficeReading<PptTextRange>::absent(QStringLiteral("the shape has no text frame"));
            return readTextRange(text);
        });
    }

    OfficeReading<PptTextEffect> textEffect(int n, int k) override
    {
        return onShape<PptTextEffect>(n, k, [k](SlideInfo &slide) -> OfficeReading<PptTextEffect> {
            const Reference<css::drawing::XShape> shape = shapeOf(slide, k);
            const Geometry g = geometryOf(Properties(shape, UNO_QUERY));
            if (!g.textPath)
                return OfficeReading<PptTextEffect>::absent(QStringLiteral("the shape is no WordArt"));
            return readTextEffect(shape, g);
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
            return readEffect(slide.effects[size_t(k) - 1]);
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
