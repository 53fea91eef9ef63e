#include "exampad/grading/PowerPointChecks.h"

#include "exampad/grading/PointChecks.h"
#include "exampad/grading/ReadingVerdict.h"
#include "exampad/grading/StudentFiles.h"
#include "platform/vb/VbText.h"

#include <QStringView>

#include <cmath>
#include <optional>
#include <span>

namespace exampad::grading {

namespace {
using namespace platform::office;
using platform::vb::cLng;
using platform::vb::mid;
using platform::vb::shortestDecimal;
using platform::vb::trim;
using platform::vb::val;

// ---- what a check reads --------------------------------------------------------

// The number rows read numbers of any type as doubles; the text rows read texts.
using NumberReading = OfficeReading<double>;
using TextReading = OfficeReading<QString>;

template <typename T> NumberReading tableReading(const OfficeReading<T> &r)
{
    return asNumber(r);
}

TextReading tableReading(const TextReading &r)
{
    return r;
}

using Doc = PowerPointDocument;

// A member of the presentation, of the point's slide or of its shape; absent
// when no presentation could be opened.
template <auto Method, typename... Args> auto ask(const PowerPointCheck &c, Args... args)
{
    using Reading = decltype((std::declval<Doc &>().*Method)(args...));
    Doc *d = c.run.document;
    return d ? (d->*Method)(args...) : Reading::absent(QStringLiteral("the presentation could not be opened"));
}

template <auto Method> auto onSlide(const PowerPointCheck &c)
{
    return ask<Method>(c, c.run.selectedSlide);
}

template <auto Method> auto onShape(const PowerPointCheck &c)
{
    return ask<Method>(c, c.run.selectedSlide, c.point.shape);
}

// Readers of the tables: a member as it stands.
template <auto Method, auto Field> auto presentationMember(const PowerPointCheck &c)
{
    return tableReading(member(ask<Method>(c), Field));
}

template <auto Method> auto slideValue(const PowerPointCheck &c)
{
    return tableReading(onSlide<Method>(c));
}

template <auto Method, auto Field> auto slideMember(const PowerPointCheck &c)
{
    return tableReading(member(onSlide<Method>(c), Field));
}

template <auto Method, auto Field> auto shapeMember(const PowerPointCheck &c)
{
    return tableReading(member(onShape<Method>(c), Field));
}

NumberReading slideCount(const PowerPointCheck &c)
{
    return c.run.document ? NumberReading(c.run.slideCount)
                          : NumberReading::absent(QStringLiteral("the presentation could not be opened"));
}

NumberReading workCopySize(const PowerPointCheck &c)
{
    if (!c.run.workCopySize)
        return NumberReading::absent(QStringLiteral("no copy of the student's document"));
    return NumberReading(double(*c.run.workCopySize));
}

TextReading templateName(const PowerPointCheck &c)
{
    return ask<&Doc::templateName>(c);
}

// "无声音" when the transition has no sound.
TextReading soundName(const PowerPointCheck &c)
{
    const OfficeReading<PptTransition> t = onSlide<&Doc::transition>(c);
    const OfficeReading<int> type = member(t, &PptTransition::soundType);
    if (!type.hasValue())
        return type.withoutValue<QString>();
    if (type.value() == 0)
        return TextReading(QStringLiteral("无声音"));
    return member(t, &PptTransition::soundName);
}

// A vertical text box counts as 174.
NumberReading shapeKind(const PowerPointCheck &c)
{
    const OfficeReading<PptShape> shape = onShape<&Doc::shape>(c);
    const OfficeReading<int> type = member(shape, &PptShape::type);
    if (type.hasValue() && type.value() == MsoTextBox && member(shape, &PptShape::textOrientation).valueOr(0) == 4)
        return NumberReading(174);
    return asNumber(type);
}

template <typename F> TextReading mappedText(const PowerPointCheck &c, F f)
{
    const TextReading text = onShape<&Doc::text>(c);
    return text.hasValue() ? TextReading(f(text.value())) : text;
}

// The text with blanks cut at both ends, then every CR, LF and blank taken out.
TextReading textContent(const PowerPointCheck &c)
{
    return mappedText(c, [](const QString &t) {
        QString s = trim(t);
        s.remove(QLatin1Char('\r'));
        s.remove(QLatin1Char('\n'));
        s.remove(QLatin1Char(' '));
        return s;
    });
}

TextReading trimmedText(const PowerPointCheck &c)
{
    return mappedText(c, [](const QString &t) { return trim(t); });
}

// 2 for bold, plus 1 for italic; any value but 0 counts as set.
NumberReading textStyle(const PowerPointCheck &c)
{
    const OfficeReading<PptTextRange> text = onShape<&Doc::textRange>(c);
    const OfficeReading<int> bold = member(text, &PptTextRange::bold);
    const OfficeReading<int> italic = member(text, &PptTextRange::italic);
    for (const OfficeReading<int> *r : {&bold, &italic}) {
        if (!r->hasValue())
            return asNumber(*r);
    }
    return NumberReading(2 * (bold.value() != 0) + (italic.value() != 0));
}

NumberReading showRange(const PowerPointCheck &c)
{
    const OfficeReading<PptSlideShowSettings> show = ask<&Doc::slideShowSettings>(c);
    const OfficeReading<int> start = member(show, &PptSlideShowSettings::startingSlide);
    const OfficeReading<int> end = member(show, &PptSlideShowSettings::endingSlide);
    if (!start.hasValue())
        return asNumber(start);
    if (!end.hasValue())
        return asNumber(end);
    return NumberReading(start.value() * 100 + end.value());
}

using NumberReader = NumberReading (*)(const PowerPointCheck &);
using TextReader = TextReading (*)(const PowerPointCheck &);

// ---- how it is judged --------------------------------------------------------------

// How a number passes against the point's expected value.
enum class NumberRule {
    Equal,         // rounded to a whole number, equal to the expected number
    EqualOrSecond, // or to the second number when that is not 0
    TriState,      // -1 for an expected number other than 0, else 0
    Flag,          // -1 for an expected value other than 0, else 0
    AtLeast,
    AtMost,
    Near,  // rounded, within 3 % of the expected value; expected 0 takes anything
    Below, // rounded, below the expected value
    Above,
    Exactly,     // unrounded, equal to the expected number
    NearExactly, // unrounded, within 0.1 %; expected 0 takes anything
};

// How a text passes against the point's expected value.
enum class TextRule {
    Contains, // the text holds the expected value
    ContainsTrimmed,
    Same,
    SameOrSecond, // or the second value when that is not ""
    SameTrimmed,
};

// What a point must find before it reads.
enum class Gate {
    None,
    Text,      // a text-capable shape, or the point fails
    TextStyle, // a text-capable shape, or a mistake line without penalty
    WordArt,   // a WordArt shape
    Effect,    // an effect with the shape number's index
};

// Animation codes: the line when the slide has fewer effects.
struct MissingEffect
{
    const char16_t *message = nullptr;
    int form = 0;
    bool penalty = true;
};

// What the PowerPoint rows need beyond their reading and test.
struct Form
{
    Gate gate = Gate::None;
    int detail = 0; // detail form 1 to 4; 0: no detail in any mode
    MissingEffect missing = {};
};

using NumberRow = ValueCheck<NumberReader, NumberRule, Form>;
using TextRow = ValueCheck<TextReader, TextRule, Form>;

bool contains(const QString &text, const QString &given)
{
    // An empty given text is found in every text that is not empty.
    return !text.isEmpty() && text.contains(given);
}

bool isWildcard(NumberRule rule, const PowerPointCheck &c)
{
    // The data's own wildcard: a relative test against 0 divides by 0.
    return (rule == NumberRule::Near || rule == NumberRule::NearExactly) && c.point.expectedReal == 0;
}

bool isWildcard(TextRule, const PowerPointCheck &)
{
    return false;
}

bool passes(TextRule rule, const QString &t, const PowerPointCheck &c)
{
    switch (rule) {
    case TextRule::Contains:
        return contains(t, c.point.expected);
    case TextRule::ContainsTrimmed:
        return contains(t, trim(c.point.expected));
    case TextRule::Same:
        return t == c.point.expected;
    case TextRule::SameOrSecond:
        return t == c.point.expected || (!c.point.second.isEmpty() && t == c.point.second);
    case TextRule::SameTrimmed:
        return trim(t) == trim(c.point.expected);
    }
    return false;
}

bool passes(NumberRule rule, double v, const PowerPointCheck &c)
{
    const qint32 expected = c.run.expectedNumber;
    const double real = c.point.expectedReal;
    const std::optional<qint32> rounded = cLng(v);
    switch (rule) {
    case NumberRule::Equal:
        return rounded == expected;
    case NumberRule::EqualOrSecond:
        return rounded == expected || (c.run.secondNumber != 0 && rounded == c.run.secondNumber);
    case NumberRule::TriState:
        return v == (expected != 0 ? -1 : 0);
    case NumberRule::Flag:
        return v == (c.point.expectedFlag ? -1 : 0);
    case NumberRule::AtLeast:
        return v >= expected;
    case NumberRule::AtMost:
        return v <= expected;
    case NumberRule::Near:
        return rounded && std::abs((*rounded - real) / real) < 0.03;
    case NumberRule::Below:
        return rounded && *rounded < real;
    case NumberRule::Above:
        return rounded && *rounded > real;
    case NumberRule::Exactly:
        return v == expected;
    case NumberRule::NearExactly:
        return std::abs((v - real) / real) < 0.001;
    }
    return false;
}

bool unrounded(NumberRule rule)
{
    return rule == NumberRule::Exactly || rule == NumberRule::NearExactly;
}

// The value as the detail shows it: texts as they are, numbers as whole
// numbers except where they are compared unrounded.
QString shown(TextRule, const QString &t)
{
    return t;
}

QString shown(NumberRule rule, double v)
{
    if (unrounded(rule))
        return shortestDecimal(v);
    const std::optional<qint32> rounded = cLng(v);
    return rounded ? QString::number(*rounded) : shortestDecimal(v);
}

// The detail suffix of form 1 to 4: the slide, what was read and what was
// asked for.
QString detail(int form, const PowerPointCheck &c, const QString &actual, const QString &expected)
{
    const QString slide = QString::number(c.point.slide);
    switch (form) {
    case 1:
        return QLatin1Char('U') + actual + QLatin1Char('A') + expected;
    case 2:
        return QStringLiteral(" U") + actual + QLatin1Char('A') + expected;
    case 3:
        return QStringLiteral("第") + slide + QStringLiteral("张U") + actual + QLatin1Char('A') + expected;
    case 4:
        return QStringLiteral("第") + slide + QStringLiteral("张 U") + actual + QLatin1Char('A') + expected;
    default:
        break;
    }
    return QString();
}

template <typename Row> PointResult fail(const Row &row, const PowerPointCheck &c, const QString &actual)
{
    return PointResult::failed(QString::fromUtf16(row.message), detail(row.form.detail, c, actual, c.point.expected));
}

// The last value read, for the points that read nothing.
void remember(PowerPointRun &run, TextRule rule, const QString &t)
{
    run.actualText = shown(rule, t);
}

void remember(PowerPointRun &run, NumberRule rule, double v)
{
    if (unrounded(rule))
        run.actualText = shown(rule, v);
    else if (const std::optional<qint32> rounded = cLng(v))
        run.actualNumber = *rounded;
}

// The point's result when its gate stops it before anything is read.
std::optional<PointResult> stoppedAtGate(const Form &form, const PowerPointCheck &c)
{
    const PowerPointRun &run = c.run;
    switch (form.gate) {
    case Gate::TextStyle:
        if (!c.textCapable)
            return PointResult::failedWithoutPenalty(QStringLiteral(" 幻灯片文字设置有误。"),
                                                     detail(4, c, QString::number(run.actualNumber), c.point.expected));
        break;
    case Gate::WordArt: {
        const OfficeReading<int> type = onShape<&Doc::shapeType>(c);
        if (type.hasValue() && type.value() != MsoTextEffect)
            return PointResult::failed(QStringLiteral(" 幻灯片艺术字--有误。 "),
                                       detail(3, c, run.actualText, c.point.expected));
        break;
    }
    case Gate::Effect: {
        const int count = onSlide<&Doc::mainSequenceCount>(c).valueOr(0);
        if (count < c.point.shape) {
            const MissingEffect &missing = form.missing;
            const QString message = QString::fromUtf16(missing.message);
            const QString shownDetail = detail(missing.form, c, QString::number(count), QString::number(c.point.shape));
            return missing.penalty ? PointResult::failed(message, shownDetail)
                                   : PointResult::failedWithoutPenalty(message, shownDetail);
        }
        break;
    }
    case Gate::None:
    case Gate::Text:
        break;
    }
    return std::nullopt;
}

template <typename Row> PointResult judge(const Row &row, PowerPointCheck &c)
{
    if (std::optional<PointResult> stopped = stoppedAtGate(row.form, c))
        return *std::move(stopped);
    if (isWildcard(row.test, c))
        return PointResult::passed();
    const auto read = row.read(c);
    if (row.form.gate == Gate::Text && !c.textCapable)
        return fail(row, c, read.hasValue() ? shown(row.test, read.value()) : unreadableValue(read.note()));
    switch (read.state()) {
    case ReadingState::Unsupported:
        return PointResult::notCheckable(platformGapNote(read.note()));
    case ReadingState::Absent:
        return fail(row, c, unreadableValue(read.note()));
    case ReadingState::Value:
        break;
    }
    remember(c.run, row.test, read.value());
    if (passes(row.test, read.value(), c))
        return PointResult::passed();
    return fail(row, c, shown(row.test, read.value()));
}

// ---- the tables ------------------------------------------------------------------------

using G = Gate;
using N = NumberRule;
using X = TextRule;

// clang-format off
constexpr NumberRow NumberChecks[] = {
    // The file, template, slide, transition, layout and background.
    {u"SCNT", slideCount, N::Equal, u" 文件设置有误。 ", {G::None, 1}},
    {u"SIMI", workCopySize, N::AtLeast, u" 文件设置有误。", {G::None, 2}},
    {u"SIMA", workCopySize, N::AtMost, u" 文件设置有误。 ", {G::None, 1}},
    {u"SPID", slideValue<&Doc::slideId>, N::Equal, u" 幻灯片插入或删除错误。 ", {G::None, 1}},
    {u"STEF", slideMember<&Doc::transition, &PptTransition::entryEffect>, N::Equal, u" 幻灯片切换效果设置有误。", {G::None, 4}},
    {u"STSP", slideMember<&Doc::transition, &PptTransition::speed>, N::Equal, u" 幻灯片切换速度设置有误。", {G::None, 4}},
    {u"STCK", slideMember<&Doc::transition, &PptTransition::advanceOnClick>,
     N::TriState, u" 幻灯片切换单击设置有误。", {G::None, 4}},
    {u"STOT", slideMember<&Doc::transition, &PptTransition::advanceOnTime>,
     N::TriState, u" 幻灯片切换每隔设置有误。", {G::None, 4}},
    {u"STTM", slideMember<&Doc::transition, &PptTransition::advanceTime>, N::Equal, u" 幻灯片切换间隔时间设置有误。", {G::None, 4}},
    {u"STSE", slideMember<&Doc::transition, &PptTransition::soundType>, N::Equal, u" 幻灯片切换声音效果设置有误。", {G::None, 4}},
    {u"STLS", slideMember<&Doc::transition, &PptTransition::loopSoundUntilNext>,
     N::TriState, u" 幻灯片切换声音循环设置有误。", {G::None, 4}},
    {u"STLY", slideValue<&Doc::layout>, N::Equal, u" 幻灯片应用版式设置有误。", {G::None, 4}},
    {u"STBP", slideMember<&Doc::background, &PptFill::type>, N::Equal, u" 幻灯片背景格式设置有误。 ", {G::None, 3}},
    {u"STBT", slideMember<&Doc::background, &PptFill::presetTexture>, N::Equal, u" 幻灯片背景纹理设置有误。", {G::None, 4}},
    {u"STPN", slideMember<&Doc::background, &PptFill::pattern>, N::Equal, u" 幻灯片背景图案设置有误。", {G::None, 4}},
    {u"STPG", slideMember<&Doc::background, &PptFill::presetGradientType>, N::Equal, u" 幻灯片背景设置有误。 ", {G::None, 3}},
    {u"STGC", slideMember<&Doc::background, &PptFill::gradientColorType>, N::Equal, u" 幻灯片背景渐变设置有误。 ", {G::None, 3}},
    {u"STGS", slideMember<&Doc::background, &PptFill::gradientStyle>, N::Equal, u" 幻灯片背景渐变设置有误。 ", {G::None, 3}},
    {u"FSYS", slideMember<&Doc::background, &PptFill::foreColorScheme>, N::Equal, u" 幻灯片背景颜色设置有误。 ", {G::None, 3}},
    {u"FRGB", slideMember<&Doc::background, &PptFill::foreColorRgb>, N::Equal, u" 幻灯片背景颜色设置有误。", {G::None, 4}},
    // The shape, its hyperlinks and its place.
    {u"SPCT", slideValue<&Doc::shapeCount>, N::Equal, u" 幻灯片元素个数有误。 ", {G::None, 3}},
    {u"SPTP", shapeKind, N::Equal, u" 幻灯片形状有误。", {G::None, 3}},
    {u"SPAT", shapeMember<&Doc::shape, &PptShape::autoShapeType>, N::Equal, u" 幻灯片类型有误。", {G::None, 4}},
    {u"SPCK", shapeMember<&Doc::shape, &PptShape::clickAction>, N::Equal, u" 幻灯片链接有误。 ", {G::None, 3}},
    {u"HYAC", shapeMember<&Doc::textHyperlink, &PptHyperlink::action>,
     N::EqualOrSecond, u" 幻灯片超链接地址类型有误。 ", {G::None, 3}},
    {u"LOLF", shapeMember<&Doc::shape, &PptShape::left>, N::Near, u" 幻灯片元素位置L有误。", {G::None, 4}},
    {u"LOTP", shapeMember<&Doc::shape, &PptShape::top>, N::Near, u" 幻灯片元素位置T有误。 ", {G::None, 3}},
    {u"LOWD", shapeMember<&Doc::shape, &PptShape::width>, N::Near, u" 幻灯片元素位置W有误。 ", {G::None, 3}},
    {u"LOHG", shapeMember<&Doc::shape, &PptShape::height>, N::Near, u" 幻灯片元素位置H有误。 ", {G::None, 3}},
    {u"LOLA", shapeMember<&Doc::shape, &PptShape::left>, N::Below, u" 幻灯片元素位置L有误。 ", {G::None, 3}},
    {u"LOLI", shapeMember<&Doc::shape, &PptShape::left>, N::Above, u" 幻灯片元素位置L有误。  ", {G::None, 3}},
    {u"LOTA", shapeMember<&Doc::shape, &PptShape::top>, N::Below, u" 幻灯片元素位置T有误。 ", {G::None, 3}},
    {u"LOTI", shapeMember<&Doc::shape, &PptShape::top>, N::Above, u" 幻灯片元素位置T有误。 ", {G::None, 3}},
    // The text and WordArt.
    {u"TXFS", shapeMember<&Doc::textRange, &PptTextRange::fontSize>, N::Equal, u" 幻灯片文字字号有误。", {G::Text, 4}},
    {u"TXFC", shapeMember<&Doc::textRange, &PptTextRange::fontColor>, N::Equal, u" 幻灯片文字颜色有误。 ", {G::Text, 3}},
    {u"TXSD", shapeMember<&Doc::textRange, &PptTextRange::shadow>, N::Flag, u" 幻灯片文字阴影有误。 ", {G::Text, 3}},
    {u"TXBI", textStyle, N::Equal, u" 幻灯片文字粗斜体有误。", {G::TextStyle, 4}},
    {u"TXUL", shapeMember<&Doc::textRange, &PptTextRange::underline>, N::Equal, u" 幻灯片文字下划线有误。", {G::Text, 4}},
    {u"TXAL", shapeMember<&Doc::textRange, &PptTextRange::alignment>, N::Equal, u" 幻灯片文字对齐方式有误。", {G::Text, 4}},
    {u"WAEF", shapeMember<&Doc::textEffect, &PptTextEffect::presetTextEffect>,
     N::Exactly, u" 幻灯片艺术字样式有误。 ", {G::WordArt, 3}},
    {u"WAFS", shapeMember<&Doc::textEffect, &PptTextEffect::fontSize>, N::Exactly, u" 幻灯片艺术字字号有误。 ", {G::WordArt, 3}},
    {u"WAFB", shapeMember<&Doc::textEffect, &PptTextEffect::fontBold>, N::Exactly, u" 幻灯片艺术字粗体有误。 ", {G::WordArt, 3}},
    {u"WAFI", shapeMember<&Doc::textEffect, &PptTextEffect::fontItalic>,
     N::Exactly, u" 幻灯片艺术字斜体有误。 ", {G::WordArt, 3}},
    {u"WASP", shapeMember<&Doc::textEffect, &PptTextEffect::presetShape>,
     N::Exactly, u" 幻灯片艺术字形状有误。 ", {G::WordArt, 3}},
    {u"WANH", shapeMember<&Doc::textEffect, &PptTextEffect::normalizedHeight>,
     N::Exactly, u" 幻灯片艺术字字母等高有误。 ", {G::WordArt, 3}},
    {u"WATV", shapeMember<&Doc::textEffect, &PptTextEffect::rotatedChars>,
     N::Exactly, u" 幻灯片艺术字对齐方式有误。 ", {G::WordArt, 3}},
    {u"WAAL", shapeMember<&Doc::textEffect, &PptTextEffect::alignment>,
     N::Exactly, u" 幻灯片艺术字对齐方式有误。 ", {G::WordArt, 3}},
    {u"WATR", shapeMember<&Doc::textEffect, &PptTextEffect::tracking>,
     N::NearExactly, u" 幻灯片艺术字间距有误。 ", {G::WordArt, 3}},
    // The animation, the slide show and the page setup.
    {u"SQBH", shapeMember<&Doc::effect, &PptEffect::behaviourType>,
     N::Equal, u" 幻灯片动画行为有误。", {G::Effect, 4, {u" 幻灯片没有指定动画(行为)", 4, true}}},
    {u"SQET", shapeMember<&Doc::effect, &PptEffect::effectType>,
     N::Equal, u" 幻灯片动画类型有误。", {G::Effect, 4, {u" 幻灯片没有指定动画(类型) ", 3, false}}},
    {u"SQTD", shapeMember<&Doc::effect, &PptEffect::duration>,
     N::Equal, u" 幻灯片动画速度有误。", {G::Effect, 4, {u" 幻灯片没有指定动画(速度) ", 3, true}}},
    {u"SQDR", shapeMember<&Doc::effect, &PptEffect::direction>,
     N::Equal, u" 幻灯片动画方向有误。", {G::Effect, 4, {u" 幻灯片没有指定动画(方向) ", 3, true}}},
    {u"FYTP", presentationMember<&Doc::slideShowSettings, &PptSlideShowSettings::showType>,
     N::Equal, u" 幻灯片放映方式有误。 ", {G::None, 3}},
    {u"FYLP", presentationMember<&Doc::slideShowSettings, &PptSlideShowSettings::loopUntilStopped>,
     N::TriState, u" 幻灯片放映循环有误。", {G::None, 4}},
    {u"FYNR", presentationMember<&Doc::slideShowSettings, &PptSlideShowSettings::showWithNarration>,
     N::TriState, u" 幻灯片放映旁白有误。", {G::None, 4}},
    {u"FYAN", presentationMember<&Doc::slideShowSettings, &PptSlideShowSettings::showWithAnimation>,
     N::TriState, u" 幻灯片放映动画有误。", {G::None, 4}},
    {u"FYRG", presentationMember<&Doc::slideShowSettings, &PptSlideShowSettings::rangeType>,
     N::Equal, u" 幻灯片放映范围有误。 ", {G::None, 3}},
    {u"FYFT", showRange, N::Equal, u" 幻灯片放映范围有误。 ", {G::None, 3}},
    {u"FPCO", presentationMember<&Doc::slideShowSettings, &PptSlideShowSettings::pointerColor>,
     N::Equal, u" 幻灯片放映绘笔颜色有误。 ", {G::None, 3}},
    {u"FYMD", presentationMember<&Doc::slideShowSettings, &PptSlideShowSettings::advanceMode>,
     N::Equal, u" 幻灯片换片方式有误。 ", {G::None, 3}},
    {u"PGSI", presentationMember<&Doc::pageSetup, &PptPageSetup::slideSize>, N::Equal, u" 幻灯片纸型有误。 ", {G::None, 0}},
    {u"PGWI", presentationMember<&Doc::pageSetup, &PptPageSetup::slideWidth>, N::Near, u" 幻灯片宽度有误。 ", {G::None, 0}},
    {u"PGHI", presentationMember<&Doc::pageSetup, &PptPageSetup::slideHeight>, N::Near, u" 幻灯片高度有误。 ", {G::None, 0}},
    {u"PGFS", presentationMember<&Doc::pageSetup, &PptPageSetup::firstSlideNumber>,
     N::Equal, u" 幻灯片起始页有误。 ", {G::None, 0}},
    {u"PGSO", presentationMember<&Doc::pageSetup, &PptPageSetup::slideOrientation>,
     N::Equal, u" 幻灯片方向有误。 ", {G::None, 0}},
    {u"PGNO", presentationMember<&Doc::pageSetup, &PptPageSetup::notesOrientation>,
     N::Equal, u" 幻灯片方向有误。 ", {G::None, 0}},
};

constexpr TextRow TextChecks[] = {
    // The file, template, slide, transition, layout and background.
    {u"PTTP", templateName, X::ContainsTrimmed, u" 应用模板设置有误。 ", {G::None, 1}},
    {u"SNPT", slideValue<&Doc::notesText>, X::Contains, u" 幻灯片备注有误。", {G::None, 4}},
    {u"STSN", soundName, X::Same, u" 幻灯片切换声音名称设置有误。", {G::None, 4}},
    // The shape, its hyperlinks and its place.
    {u"SPNA", shapeMember<&Doc::shape, &PptShape::name>, X::Contains, u" 幻灯片形状有误。", {G::None, 4}},
    {u"HYAD", shapeMember<&Doc::textHyperlink, &PptHyperlink::subAddress>,
     X::SameOrSecond, u" 幻灯片超链接地址有误。 ", {G::None, 3}},
    {u"HYTX", shapeMember<&Doc::textHyperlink, &PptHyperlink::textToDisplay>,
     X::SameTrimmed, u" 幻灯片超链接有误。 ", {G::None, 3}},
    {u"HSAD", shapeMember<&Doc::shape, &PptShape::clickSubAddress>, X::SameTrimmed, u" 幻灯片超链接地址有误。", {G::None, 4}},
    // The text and WordArt.
    {u"TXTX", textContent, X::Same, u" 幻灯片文字内容有误。 ", {G::Text, 3}},
    {u"TBTX", trimmedText, X::Contains, u" 幻灯片文字内容有误。 ", {G::Text, 3}},
    {u"TXFN", shapeMember<&Doc::textRange, &PptTextRange::fontName>, X::Contains, u" 幻灯片文字字体有误。", {G::Text, 4}},
    {u"TATX", shapeMember<&Doc::textEffect, &PptTextEffect::text>, X::Same, u" 幻灯片艺术字文字有误。 ", {G::WordArt, 3}},
    {u"WAFN", shapeMember<&Doc::textEffect, &PptTextEffect::fontName>, X::Same, u" 幻灯片艺术字字体有误。 ", {G::WordArt, 3}},
    // The animation, the slide show and the page setup.
    {u"SQTX", shapeMember<&Doc::effect, &PptEffect::displayName>,
     X::Contains, u" 幻灯片动画文字有误。 ", {G::Effect, 3, {u" 幻灯片没有指定动画 ", 3, true}}},
    {u"SQNA", shapeMember<&Doc::effect, &PptEffect::shapeName>,
     X::Contains, u" 幻灯片动画元素有误。", {G::Effect, 4, {u" 幻灯片没有指定动画(元素)", 4, false}}},
};
// clang-format on

// ---- files the student saved --------------------------------------------------------

StudentPath savedFile(const PowerPointCheck &c)
{
    return findInFolder(c.run.answerFolder, c.point.expected);
}

PointResult missingFile(const PowerPointCheck &c)
{
    return PointResult::failed(QStringLiteral("没有找到文件。 ") + c.point.shapeField);
}

PointResult fileExists(const PowerPointCheck &c)
{
    return savedFile(c).isFile() ? PointResult::passed() : missingFile(c);
}

// The file's first line, blanks cut, repeats the name the line gives it.
PointResult fileNamesItself(const PowerPointCheck &c)
{
    const StudentPath path = savedFile(c);
    if (!path.isFile())
        return missingFile(c);
    const TextMatch match = matchTextFile(path.path, TextOrigin::Student, [&c](const QString &text) {
        qsizetype end = 0;
        while (end < text.size() && text.at(end) != QLatin1Char('\r') && text.at(end) != QLatin1Char('\n'))
            ++end;
        return trim(text.left(end)) == c.point.expected;
    });
    if (match.matched)
        return PointResult::passed();
    return PointResult::failed(QStringLiteral("文件") + c.point.shapeField + QStringLiteral("内容有误。"));
}

const Check<PowerPointCheck> FileChecks[] = {
    {u"NPIC", fileExists},
    {u"NTXT", fileNamesItself},
};

} // namespace

PowerPointPoint powerPointPoint(const QString &line)
{
    PowerPointPoint p;
    p.slide = int(cLng(val(mid(line, 3, 1))).value_or(0));
    p.shapeField = mid(line, 4, 2);
    p.shape = int(platform::vb::cInt(val(p.shapeField)).value_or(0));
    p.code = mid(line, 6, 4);
    const BarSplit rest = splitAtFirstBar(mid(line, 10));
    p.expected = rest.before;
    p.second = rest.after;
    p.expectedReal = val(p.expected);
    p.expectedFlag = p.expectedReal != 0;
    return p;
}

QString unknownPowerPointCode()
{
    return QStringLiteral("☆☆☆☆◇◇◇◇◇◇◇◇◇◇无此要求！");
}

PointResult checkPowerPoint(PowerPointCheck &check)
{
    if (const NumberRow *row = findCheck<NumberRow>(NumberChecks, check.point.code))
        return judge(*row, check);
    if (const TextRow *row = findCheck<TextRow>(TextChecks, check.point.code))
        return judge(*row, check);
    return runCheck<PowerPointCheck>(FileChecks, check.point.code, check,
                                     PointResult::failedWithoutPenalty(unknownPowerPointCode()));
}

} // namespace exampad::grading
