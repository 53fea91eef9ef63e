#include "exampad/grading/PowerPointChecks.h"

#include "exampad/grading/PointChecks.h"
#include "exampad/grading/StudentFiles.h"
#include "platform/vb/VbText.h"

#include <QStringView>

#include <cmath>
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

// A number or a text read for a point.
struct Actual
{
    bool isText = false;
    OfficeReading<double> number;
    OfficeReading<QString> text;

    ReadingState state() const { return isText ? text.state() : number.state(); }
    const QString &note() const { return isText ? text.note() : number.note(); }
};

Actual actualOf(const OfficeReading<double> &r)
{
    return {false, r, {}};
}

Actual actualOf(const OfficeReading<int> &r)
{
    return {false, r.hasValue() ? OfficeReading<double>(double(r.value())) : r.withoutValue<double>(), {}};
}

Actual actualOf(const OfficeReading<QString> &r)
{
    return {true, {}, r};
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

// Readers of the table: a member as it stands.
template <auto Method, auto Field> Actual presentationMember(const PowerPointCheck &c)
{
    return actualOf(member(ask<Method>(c), Field));
}

template <auto Method> Actual slideValue(const PowerPointCheck &c)
{
    return actualOf(onSlide<Method>(c));
}

template <auto Method, auto Field> Actual slideMember(const PowerPointCheck &c)
{
    return actualOf(member(onSlide<Method>(c), Field));
}

template <auto Method, auto Field> Actual shapeMember(const PowerPointCheck &c)
{
    return actualOf(member(onShape<Method>(c), Field));
}

Actual slideCount(const PowerPointCheck &c)
{
    return actualOf(c.run.document
                        ? OfficeReading<int>(c.run.slideCount)
                        : OfficeReading<int>::absent(QStringLiteral("the presentation could not be opened")));
}

Actual workCopySize(const PowerPointCheck &c)
{
    if (!c.run.workCopySize)
        return actualOf(OfficeReading<double>::absent(QStringLiteral("no copy of the student's document")));
    return actualOf(OfficeReading<double>(double(*c.run.workCopySize)));
}

// "无声音" when the transition has no sound.
Actual soundName(const PowerPointCheck &c)
{
    const OfficeReading<PptTransition> t = onSlide<&Doc::transition>(c);
    const OfficeReading<int> type = member(t, &PptTransition::soundType);
    if (!type.hasValue())
        return actualOf(type.withoutValue<QString>());
    if (type.value() == 0)
        return actualOf(OfficeReading<QString>(QStringLiteral("无声音")));
    return actualOf(member(t, &PptTransition::soundName));
}

// A vertical text box counts as 174.
Actual shapeKind(const PowerPointCheck &c)
{
    const OfficeReading<PptShape> shape = onShape<&Doc::shape>(c);
    const OfficeReading<int> type = member(shape, &PptShape::type);
    if (type.hasValue() && type.value() == MsoTextBox && member(shape, &PptShape::textOrientation).valueOr(0) == 4)
        return actualOf(OfficeReading<int>(174));
    return actualOf(type);
}

template <typename F> Actual mappedText(const PowerPointCheck &c, F f)
{
    const OfficeReading<QString> text = onShape<&Doc::text>(c);
    return actualOf(text.hasValue() ? OfficeReading<QString>(f(text.value())) : text);
}

// The text with blanks cut at both ends, then every CR, LF and blank taken out.
Actual textContent(const PowerPointCheck &c)
{
    return mappedText(c, [](const QString &t) {
        QString s = trim(t);
        s.remove(QLatin1Char('\r'));
        s.remove(QLatin1Char('\n'));
        s.remove(QLatin1Char(' '));
        return s;
    });
}

Actual trimmedText(const PowerPointCheck &c)
{
    return mappedText(c, [](const QString &t) { return trim(t); });
}

// 2 for bold, plus 1 for italic; any value but 0 counts as set.
Actual textStyle(const PowerPointCheck &c)
{
    const OfficeReading<PptTextRange> text = onShape<&Doc::textRange>(c);
    const OfficeReading<int> bold = member(text, &PptTextRange::bold);
    const OfficeReading<int> italic = member(text, &PptTextRange::italic);
    for (const OfficeReading<int> *r : {&bold, &italic}) {
        if (!r->hasValue())
            return actualOf(*r);
    }
    return actualOf(OfficeReading<int>(2 * (bold.value() != 0) + (italic.value() != 0)));
}

Actual showRange(const PowerPointCheck &c)
{
    const OfficeReading<PptSlideShowSettings> show = ask<&Doc::slideShowSettings>(c);
    const OfficeReading<int> start = member(show, &PptSlideShowSettings::startingSlide);
    const OfficeReading<int> end = member(show, &PptSlideShowSettings::endingSlide);
    if (!start.hasValue())
        return actualOf(start);
    if (!end.hasValue())
        return actualOf(end);
    return actualOf(OfficeReading<int>(start.value() * 100 + end.value()));
}

using Reader = Actual (*)(const PowerPointCheck &);

// ---- how it is judged --------------------------------------------------------------

enum class Test {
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
    Contains,    // the text holds the expected value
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

struct Row
{
    const char16_t *code;
    Gate gate;
    Reader read;
    Test test;
    const char16_t *message;
    int form; // detail form 1 to 4; 0: no detail in any mode
    // Animation codes: the line when the slide has fewer effects.
    const char16_t *missing = nullptr;
    int missingForm = 0;
    bool missingPenalty = true;
};

bool contains(const QString &text, const QString &given)
{
    // An empty given text is found in every text that is not empty.
    return !text.isEmpty() && text.contains(given);
}

bool isWildcard(Test test, const PowerPointCheck &c)
{
    // The data's own wildcard: a relative test against 0 divides by 0.
    return (test == Test::Near || test == Test::NearExactly) && c.point.expectedReal == 0;
}

bool passes(Test test, const Actual &a, const PowerPointCheck &c)
{
    const qint32 expected = c.run.expectedNumber;
    const double real = c.point.expectedReal;
    if (a.isText) {
        const QString &t = a.text.value();
        switch (test) {
        case Test::Contains:
            return contains(t, c.point.expected);
        case Test::ContainsTrimmed:
            return contains(t, trim(c.point.expected));
        case Test::Same:
            return t == c.point.expected;
        case Test::SameOrSecond:
            return t == c.point.expected || (!c.point.second.isEmpty() && t == c.point.second);
        case Test::SameTrimmed:
            return trim(t) == trim(c.point.expected);
        default:
            return false;
        }
    }
    const double v = a.number.value();
    const std::optional<qint32> rounded = cLng(v);
    switch (test) {
    case Test::Equal:
        return rounded == expected;
    case Test::EqualOrSecond:
        return rounded == expected || (c.run.secondNumber != 0 && rounded == c.run.secondNumber);
    case Test::TriState:
        return v == (expected != 0 ? -1 : 0);
    case Test::Flag:
        return v == (c.point.expectedFlag ? -1 : 0);
    case Test::AtLeast:
        return v >= expected;
    case Test::AtMost:
        return v <= expected;
    case Test::Near:
        return rounded && std::abs((*rounded - real) / real) < 0.03;
    case Test::Below:
        return rounded && *rounded < real;
    case Test::Above:
        return rounded && *rounded > real;
    case Test::Exactly:
        return v == expected;
    case Test::NearExactly:
        return std::abs((v - real) / real) < 0.001;
    default:
        break;
    }
    return false;
}

// The actual value as the detail shows it: texts as they are, numbers as
// whole numbers except where they are compared unrounded.
QString shown(Test test, const Actual &a)
{
    if (a.isText)
        return a.text.value();
    const double v = a.number.value();
    if (test == Test::Exactly || test == Test::NearExactly)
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

PointResult fail(const Row &row, const PowerPointCheck &c, const QString &actual)
{
    return PointResult::failed(QString::fromUtf16(row.message), detail(row.form, c, actual, c.point.expected));
}

void remember(PowerPointRun &run, Test test, const Actual &a)
{
    if (a.isText || test == Test::Exactly || test == Test::NearExactly)
        run.actualText = shown(test, a);
    else if (const std::optional<qint32> rounded = cLng(a.number.value()))
        run.actualNumber = *rounded;
}

PointResult judge(const Row &row, PowerPointCheck &c)
{
    PowerPointRun &run = c.run;
    switch (row.gate) {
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
            const QString message = QString::fromUtf16(row.missing);
            const QString shownDetail =
                detail(row.missingForm, c, QString::number(count), QString::number(c.point.shape));
            return row.missingPenalty ? PointResult::failed(message, shownDetail)
                                      : PointResult::failedWithoutPenalty(message, shownDetail);
        }
        break;
    }
    case Gate::None:
    case Gate::Text:
        break;
    }
    if (isWildcard(row.test, c))
        return PointResult::passed();
    const Actual a = row.read(c);
    if (row.gate == Gate::Text && !c.textCapable)
        return fail(row, c, a.state() == ReadingState::Value ? shown(row.test, a) : unreadableValue(a.note()));
    switch (a.state()) {
    case ReadingState::Unsupported:
        return PointResult::notCheckable(platformGapNote(a.note()));
    case ReadingState::Absent:
        return fail(row, c, unreadableValue(a.note()));
    case ReadingState::Value:
        break;
    }
    remember(run, row.test, a);
    if (passes(row.test, a, c))
        return PointResult::passed();
    return fail(row, c, shown(row.test, a));
}

// ---- the table ------------------------------------------------------------------------

using G = Gate;
using T = Test;

const Row Rows[] = {
    // The file, template, slide, transition, layout and background.
    {u"SCNT", G::None, slideCount, T::Equal, u" 文件设置有误。 ", 1},
    {u"SIMI", G::None, workCopySize, T::AtLeast, u" 文件设置有误。", 2},
    {u"SIMA", G::None, workCopySize, T::AtMost, u" 文件设置有误。 ", 1},
    {u"PTTP", G::None, [](const PowerPointCheck &c) { return actualOf(ask<&Doc::templateName>(c)); },
     T::ContainsTrimmed, u" 应用模板设置有误。 ", 1},
    {u"SPID", G::None, slideValue<&Doc::slideId>, T::Equal, u" 幻灯片插入或删除错误。 ", 1},
    {u"SNPT", G::None, slideValue<&Doc::notesText>, T::Contains, u" 幻灯片备注有误。", 4},
    {u"STEF", G::None, slideMember<&Doc::transition, &PptTransition::entryEffect>, T::Equal,
     u" 幻灯片切换效果设置有误。", 4},
    {u"STSP", G::None, slideMember<&Doc::transition, &PptTransition::speed>, T::Equal, u" 幻灯片切换速度设置有误。", 4},
    {u"STCK", G::None, slideMember<&Doc::transition, &PptTransition::advanceOnClick>, T::TriState,
     u" 幻灯片切换单击设置有误。", 4},
    {u"STOT", G::None, slideMember<&Doc::transition, &PptTransition::advanceOnTime>, T::TriState,
     u" 幻灯片切换每隔设置有误。", 4},
    {u"STTM", G::None, slideMember<&Doc::transition, &PptTransition::advanceTime>, T::Equal,
     u" 幻灯片切换间隔时间设置有误。", 4},
    {u"STSE", G::None, slideMember<&Doc::transition, &PptTransition::soundType>, T::Equal,
     u" 幻灯片切换声音效果设置有误。", 4},
    {u"STSN", G::None, soundName, T::Same, u" 幻灯片切换声音名称设置有误。", 4},
    {u"STLS", G::None, slideMember<&Doc::transition, &PptTransition::loopSoundUntilNext>, T::TriState,
     u" 幻灯片切换声音循环设置有误。", 4},
    {u"STLY", G::None, slideValue<&Doc::layout>, T::Equal, u" 幻灯片应用版式设置有误。", 4},
    {u"STBP", G::None, slideMember<&Doc::background, &PptFill::type>, T::Equal, u" 幻灯片背景格式设置有误。 ", 3},
    {u"STBT", G::None, slideMember<&Doc::background, &PptFill::presetTexture>, T::Equal, u" 幻灯片背景纹理设置有误。",
     4},
    {u"STPN", G::None, slideMember<&Doc::background, &PptFill::pattern>, T::Equal, u" 幻灯片背景图案设置有误。", 4},
    {u"STPG", G::None, slideMember<&Doc::background, &PptFill::presetGradientType>, T::Equal, u" 幻灯片背景设置有误。 ",
     3},
    {u"STGC", G::None, slideMember<&Doc::background, &PptFill::gradientColorType>, T::Equal,
     u" 幻灯片背景渐变设置有误。 ", 3},
    {u"STGS", G::None, slideMember<&Doc::background, &PptFill::gradientStyle>, T::Equal, u" 幻灯片背景渐变设置有误。 ",
     3},
    {u"FSYS", G::None, slideMember<&Doc::background, &PptFill::foreColorScheme>, T::Equal,
     u" 幻灯片背景颜色设置有误。 ", 3},
    {u"FRGB", G::None, slideMember<&Doc::background, &PptFill::foreColorRgb>, T::Equal, u" 幻灯片背景颜色设置有误。",
     4},
    // The shape, its hyperlinks and its place.
    {u"SPCT", G::None, slideValue<&Doc::shapeCount>, T::Equal, u" 幻灯片元素个数有误。 ", 3},
    {u"SPNA", G::None, shapeMember<&Doc::shape, &PptShape::name>, T::Contains, u" 幻灯片形状有误。", 4},
    {u"SPTP", G::None, shapeKind, T::Equal, u" 幻灯片形状有误。", 3},
    {u"SPAT", G::None, shapeMember<&Doc::shape, &PptShape::autoShapeType>, T::Equal, u" 幻灯片类型有误。", 4},
    {u"SPCK", G::None, shapeMember<&Doc::shape, &PptShape::clickAction>, T::Equal, u" 幻灯片链接有误。 ", 3},
    {u"HYAC", G::None, shapeMember<&Doc::textHyperlink, &PptHyperlink::action>, T::EqualOrSecond,
     u" 幻灯片超链接地址类型有误。 ", 3},
    {u"HYAD", G::None, shapeMember<&Doc::textHyperlink, &PptHyperlink::subAddress>, T::SameOrSecond,
     u" 幻灯片超链接地址有误。 ", 3},
    {u"HYTX", G::None, shapeMember<&Doc::textHyperlink, &PptHyperlink::textToDisplay>, T::SameTrimmed,
     u" 幻灯片超链接有误。 ", 3},
    {u"HSAD", G::None, shapeMember<&Doc::shape, &PptShape::clickSubAddress>, T::SameTrimmed, u" 幻灯片超链接地址有误。",
     4},
    {u"LOLF", G::None, shapeMember<&Doc::shape, &PptShape::left>, T::Near, u" 幻灯片元素位置L有误。", 4},
    {u"LOTP", G::None, shapeMember<&Doc::shape, &PptShape::top>, T::Near, u" 幻灯片元素位置T有误。 ", 3},
    {u"LOWD", G::None, shapeMember<&Doc::shape, &PptShape::width>, T::Near, u" 幻灯片元素位置W有误。 ", 3},
    {u"LOHG", G::None, shapeMember<&Doc::shape, &PptShape::height>, T::Near, u" 幻灯片元素位置H有误。 ", 3},
    {u"LOLA", G::None, shapeMember<&Doc::shape, &PptShape::left>, T::Below, u" 幻灯片元素位置L有误。 ", 3},
    {u"LOLI", G::None, shapeMember<&Doc::shape, &PptShape::left>, T::Above, u" 幻灯片元素位置L有误。  ", 3},
    {u"LOTA", G::None, shapeMember<&Doc::shape, &PptShape::top>, T::Below, u" 幻灯片元素位置T有误。 ", 3},
    {u"LOTI", G::None, shapeMember<&Doc::shape, &PptShape::top>, T::Above, u" 幻灯片元素位置T有误。 ", 3},
    // The text and WordArt.
    {u"TXTX", G::Text, textContent, T::Same, u" 幻灯片文字内容有误。 ", 3},
    {u"TBTX", G::Text, trimmedText, T::Contains, u" 幻灯片文字内容有误。 ", 3},
    {u"TXFN", G::Text, shapeMember<&Doc::textRange, &PptTextRange::fontName>, T::Contains, u" 幻灯片文字字体有误。", 4},
    {u"TXFS", G::Text, shapeMember<&Doc::textRange, &PptTextRange::fontSize>, T::Equal, u" 幻灯片文字字号有误。", 4},
    {u"TXFC", G::Text, shapeMember<&Doc::textRange, &PptTextRange::fontColor>, T::Equal, u" 幻灯片文字颜色有误。 ", 3},
    {u"TXSD", G::Text, shapeMember<&Doc::textRange, &PptTextRange::shadow>, T::Flag, u" 幻灯片文字阴影有误。 ", 3},
    {u"TXBI", G::TextStyle, textStyle, T::Equal, u" 幻灯片文字粗斜体有误。", 4},
    {u"TXUL", G::Text, shapeMember<&Doc::textRange, &PptTextRange::underline>, T::Equal, u" 幻灯片文字下划线有误。", 4},
    {u"TXAL", G::Text, shapeMember<&Doc::textRange, &PptTextRange::alignment>, T::Equal, u" 幻灯片文字对齐方式有误。",
     4},
    {u"TATX", G::WordArt, shapeMember<&Doc::textEffect, &PptTextEffect::text>, T::Same, u" 幻灯片艺术字文字有误。 ", 3},
    {u"WAEF", G::WordArt, shapeMember<&Doc::textEffect, &PptTextEffect::presetTextEffect>, T::Exactly,
     u" 幻灯片艺术字样式有误。 ", 3},
    {u"WAFN", G::WordArt, shapeMember<&Doc::textEffect, &PptTextEffect::fontName>, T::Same, u" 幻灯片艺术字字体有误。 ",
     3},
    {u"WAFS", G::WordArt, shapeMember<&Doc::textEffect, &PptTextEffect::fontSize>, T::Exactly,
     u" 幻灯片艺术字字号有误。 ", 3},
    {u"WAFB", G::WordArt, shapeMember<&Doc::textEffect, &PptTextEffect::fontBold>, T::Exactly,
     u" 幻灯片艺术字粗体有误。 ", 3},
    {u"WAFI", G::WordArt, shapeMember<&Doc::textEffect, &PptTextEffect::fontItalic>, T::Exactly,
     u" 幻灯片艺术字斜体有误。 ", 3},
    {u"WASP", G::WordArt, shapeMember<&Doc::textEffect, &PptTextEffect::presetShape>, T::Exactly,
     u" 幻灯片艺术字形状有误。 ", 3},
    {u"WANH", G::WordArt, shapeMember<&Doc::textEffect, &PptTextEffect::normalizedHeight>, T::Exactly,
     u" 幻灯片艺术字字母等高有误。 ", 3},
    {u"WATV", G::WordArt, shapeMember<&Doc::textEffect, &PptTextEffect::rotatedChars>, T::Exactly,
     u" 幻灯片艺术字对齐方式有误。 ", 3},
    {u"WAAL", G::WordArt, shapeMember<&Doc::textEffect, &PptTextEffect::alignment>, T::Exactly,
     u" 幻灯片艺术字对齐方式有误。 ", 3},
    {u"WATR", G::WordArt, shapeMember<&Doc::textEffect, &PptTextEffect::tracking>, T::NearExactly,
     u" 幻灯片艺术字间距有误。 ", 3},
    // The animation, the slide show and the page setup.
    {u"SQTX", G::Effect, shapeMember<&Doc::effect, &PptEffect::displayName>, T::Contains, u" 幻灯片动画文字有误。 ", 3,
     u" 幻灯片没有指定动画 ", 3, true},
    {u"SQBH", G::Effect, shapeMember<&Doc::effect, &PptEffect::behaviourType>, T::Equal, u" 幻灯片动画行为有误。", 4,
     u" 幻灯片没有指定动画(行为)", 4, true},
    {u"SQET", G::Effect, shapeMember<&Doc::effect, &PptEffect::effectType>, T::Equal, u" 幻灯片动画类型有误。", 4,
     u" 幻灯片没有指定动画(类型) ", 3, false},
    {u"SQNA", G::Effect, shapeMember<&Doc::effect, &PptEffect::shapeName>, T::Contains, u" 幻灯片动画元素有误。", 4,
     u" 幻灯片没有指定动画(元素)", 4, false},
    {u"SQTD", G::Effect, shapeMember<&Doc::effect, &PptEffect::duration>, T::Equal, u" 幻灯片动画速度有误。", 4,
     u" 幻灯片没有指定动画(速度) ", 3, true},
    {u"SQDR", G::Effect, shapeMember<&Doc::effect, &PptEffect::direction>, T::Equal, u" 幻灯片动画方向有误。", 4,
     u" 幻灯片没有指定动画(方向) ", 3, true},
    {u"FYTP", G::None, presentationMember<&Doc::slideShowSettings, &PptSlideShowSettings::showType>, T::Equal,
     u" 幻灯片放映方式有误。 ", 3},
    {u"FYLP", G::None, presentationMember<&Doc::slideShowSettings, &PptSlideShowSettings::loopUntilStopped>,
     T::TriState, u" 幻灯片放映循环有误。", 4},
    {u"FYNR", G::None, presentationMember<&Doc::slideShowSettings, &PptSlideShowSettings::showWithNarration>,
     T::TriState, u" 幻灯片放映旁白有误。", 4},
    {u"FYAN", G::None, presentationMember<&Doc::slideShowSettings, &PptSlideShowSettings::showWithAnimation>,
     T::TriState, u" 幻灯片放映动画有误。", 4},
    {u"FYRG", G::None, presentationMember<&Doc::slideShowSettings, &PptSlideShowSettings::rangeType>, T::Equal,
     u" 幻灯片放映范围有误。 ", 3},
    {u"FYFT", G::None, showRange, T::Equal, u" 幻灯片放映范围有误。 ", 3},
    {u"FPCO", G::None, presentationMember<&Doc::slideShowSettings, &PptSlideShowSettings::pointerColor>, T::Equal,
     u" 幻灯片放映绘笔颜色有误。 ", 3},
    {u"FYMD", G::None, presentationMember<&Doc::slideShowSettings, &PptSlideShowSettings::advanceMode>, T::Equal,
     u" 幻灯片换片方式有误。 ", 3},
    {u"PGSI", G::None, presentationMember<&Doc::pageSetup, &PptPageSetup::slideSize>, T::Equal, u" 幻灯片纸型有误。 ",
     0},
    {u"PGWI", G::None, presentationMember<&Doc::pageSetup, &PptPageSetup::slideWidth>, T::Near, u" 幻灯片宽度有误。 ",
     0},
    {u"PGHI", G::None, presentationMember<&Doc::pageSetup, &PptPageSetup::slideHeight>, T::Near, u" 幻灯片高度有误。 ",
     0},
    {u"PGFS", G::None, presentationMember<&Doc::pageSetup, &PptPageSetup::firstSlideNumber>, T::Equal,
     u" 幻灯片起始页有误。 ", 0},
    {u"PGSO", G::None, presentationMember<&Doc::pageSetup, &PptPageSetup::slideOrientation>, T::Equal,
     u" 幻灯片方向有误。 ", 0},
    {u"PGNO", G::None, presentationMember<&Doc::pageSetup, &PptPageSetup::notesOrientation>, T::Equal,
     u" 幻灯片方向有误。 ", 0},
};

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
    for (const Row &row : Rows) {
        if (check.point.code == QStringView(row.code))
            return judge(row, check);
    }
    return runCheck<PowerPointCheck>(FileChecks, check.point.code, check,
                                     PointResult::failedWithoutPenalty(unknownPowerPointCode()));
}

} // namespace exampad::grading
