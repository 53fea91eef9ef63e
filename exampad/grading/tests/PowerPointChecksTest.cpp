// The PowerPoint grader's 82 checks on an in-memory presentation: one row
// per distinct rule, with the exact failure messages and detail forms.
#include "exampad/grading/PingPowerPoint.h"

#include "exampad/grading/PowerPointChecks.h"
#include "platform/office/testing/FakePowerPointDocument.h"
#include "testing/TempFolder.h"
#include "testing/TestText.h"

#include <gtest/gtest.h>

using namespace exampad::grading;
using namespace platform::office;

namespace {

// Builds a shape with every text reading filled in, so text checks on it read values rather than
// missing readings: 宋体 at 18 pt, orientation 1, alignment 1, no click action and no link. Callers
// overwrite what a case needs after the call; fields not set here, such as the position, keep
// FakePptShape's defaults.
FakePptShape textShape(int type, const QString &name, const QString &text)
{
    FakePptShape s;
    s.shape.type = type;
    s.shape.name = name;
    s.shape.textOrientation = 1;
    s.shape.autoShapeType = 1;
    s.shape.clickAction = 0;
    s.shape.clickSubAddress = QString();
    PptTextRange t;
    t.text = text;
    t.fontName = u("宋体");
    t.fontSize = 18.0;
    t.fontColor = 0;
    t.shadow = 0;
    t.bold = 0;
    t.italic = 0;
    t.underline = 0;
    t.alignment = 1;
    s.text = t;
    s.link.action = 0;
    s.link.subAddress = QString();
    s.link.textToDisplay = QString();
    return s;
}

// Slide 1 holds one shape of each kind, slide 2 two shapes and three
// effects (one shape animated twice), slide 3 two shapes and one effect.
FakePowerPointDocument deck()
{
    FakePowerPointDocument doc;
    // PTTP passes with the trimmed part "  Design  " and fails with "design", so it compares
    // case-sensitively.
    doc.setTemplateName(u("MyDesign.pot"));

    FakePptSlide first;
    // These are the values the slide-1 cases expect: SPID256, STEF2817 and STSP3; advanceTime 5.12
    // passes STTM5 after rounding.
    first.slideId = 256;
    first.layout = 1;
    // SNPT looks for the expected text inside the notes without trimming it, so 演讲者 passes and "
    // 演讲者" fails with detail U这是演讲者备注A 演讲者.
    first.notes = u("这是演讲者备注");
    first.transition.entryEffect = 2817;
    first.transition.speed = 3;
    first.transition.advanceOnClick = 0;
    first.transition.advanceOnTime = -1;
    first.transition.advanceTime = 5.12;
    first.transition.soundType = 0;
    first.transition.soundName = QString();
    first.transition.loopSoundUntilNext = 0;
    first.background.type = 1;
    // The fill readings below report MsoMixed, which the failing texture, pattern and gradient
    // cases show as -2 in their detail (U-2A2).
    first.background.presetTexture = MsoMixed;
    first.background.pattern = MsoMixed;
    first.background.presetGradientType = MsoMixed;
    first.background.gradientColorType = MsoMixed;
    first.background.gradientStyle = MsoMixed;
    // A reading the office cannot make carries its reason instead of a value; checks on it pass
    // and report that reason in platformGap, as the Unchecked cases expect.
    first.background.foreColorScheme = OfficeReading<int>::unsupported(u("no scheme colours"));
    // 0xFF0000 is 16711680, the value FRGB16711680 expects.
    first.background.foreColorRgb = 0xFF0000;
    doc.addSlide(first);

    // Shape 1. With bold on and italic off it answers TXBI2, while shape 2 (italic only) answers
    // TXBI1, and TXBI3 on this shape fails with U2A3. The style therefore reads as italic 1 plus
    // bold 2.
    FakePptShape title = textShape(MsoPlaceholder, u("标题 1"), u("网络安全"));
    title.text->fontName = u("黑体");
    title.text->bold = -1;
    title.text->alignment = 2;
    doc.addShape(1, title);

    // Shape 2. TXTX compares against the text with its breaks and blanks removed, HelloWorld,
    // case-sensitively; an expected text with a blank, or only a part of the text, fails.
    FakePptShape box = textShape(MsoTextBox, u("MyTextBox"), u(" Hello\rWorld "));
    // LOLF100 passes because 102.4 rounds to 102, within 3 % of 100. LOLI asks for more than the
    // value: 102 > 100 passes, 103 fails. LOTA asks for less, and 99 < 100 passes.
    box.shape.left = 102.4;
    box.shape.top = 99.4;
    box.shape.width = 200.0;
    box.shape.height = 50.0;
    box.text->fontName = u("Liberation Serif");
    // 10.5 rounds half to even to 10, and so does an expected 10.5. TXFS10 and TXFS10.5 therefore
    // both pass, while TXFS11 fails with U10A11.
    box.text->fontSize = 10.5;
    // 0x00FF00 is 65280, the value TXFC65280 expects.
    box.text->fontColor = 0x00FF00;
    box.text->shadow = -1;
    box.text->italic = -1;
    box.text->underline = -1;
    box.link.action = 7;
    box.link.subAddress = u("part2");
    // HYTX "  了解更多" passes against this text, even though both carry blanks at their ends.
    box.link.textToDisplay = u("了解更多 ");
    doc.addShape(1, box);

    // Shape 3, unnamed and vertical. SPTP reports it as 174 and the horizontal box as 17. SPNA
    // with an empty expected name fails here (UA), though it passes on any named shape.
    FakePptShape vertical = textShape(MsoTextBox, QString(), u("竖排"));
    vertical.shape.textOrientation = 4;
    doc.addShape(1, vertical);

    // Shape 4 has neither a text range nor a link, so text and link checks on it fail. A style
    // check on it fails without penalty and reads 0 (U0A3).
    FakePptShape picture;
    picture.shape.type = MsoPicture;
    picture.shape.name = u("图片 4");
    doc.addShape(1, picture);

    // Shape 5. WordArt text is compared as it stands: "艺术字 " with its blank passes and "艺术字"
    // fails. Text-range codes such as TXFN fail on it.
    FakePptShape wordArt;
    wordArt.shape.type = MsoTextEffect;
    wordArt.shape.name = u("艺术字 5");
    PptTextEffect effect;
    effect.text = u("艺术字 ");
    effect.presetTextEffect = OfficeReading<int>::unsupported(u("no WordArt style"));
    effect.fontName = u("黑体");
    effect.fontSize = 36.0;
    effect.fontBold = -1;
    effect.fontItalic = 0;
    effect.presetShape = 21;
    effect.normalizedHeight = -1;
    effect.rotatedChars = 0;
    effect.alignment = 2;
    // WATR1.2 passes and WATR1.1 fails; an expected 0 accepts any tracking.
    effect.tracking = 1.2;
    wordArt.textEffect = effect;
    doc.addShape(1, wordArt);

    // Shape 6 has an empty text. An empty expected TBTX text is found in any non-empty text, but
    // not here, so the check fails with UA.
    FakePptShape oval = textShape(MsoAutoShape, u("椭圆 6"), QString());
    oval.shape.autoShapeType = 9;
    oval.shape.clickAction = 1;
    doc.addShape(1, oval);

    // Shape 7. HSAD trims " page3 " to match this sub-address. HYAC accepts the value before or
    // after the bar: 7|0 fails against action 8 with U8A7, 7|8 passes, and 7|0 passes on shape 2's
    // action 7.
    FakePptShape diamond = textShape(MsoAutoShape, u("菱形 7"), u("跳转"));
    diamond.shape.autoShapeType = 4;
    diamond.shape.clickAction = 7;
    diamond.shape.clickSubAddress = u("page3");
    diamond.link.action = 8;
    doc.addShape(1, diamond);

    // Slide 2 has three effects on Box1 but only two shapes, and the effect index is bounded by
    // the shape count, so SQET on effect 3 is Lost. Durations round half to even into whole
    // seconds: 2.5 gives 2 and 0.5 gives 0.
    FakePptSlide second;
    PptEffect flyIn;
    flyIn.displayName = u("Box1: 第一项");
    flyIn.behaviourType = 8;
    flyIn.effectType = 2;
    flyIn.shapeName = u("Box1");
    flyIn.duration = 2.5;
    flyIn.direction = 4;
    PptEffect appear = flyIn;
    appear.effectType = 1;
    appear.duration = 0.5;
    second.effects = {flyIn, appear, flyIn};
    doc.addSlide(second);
    doc.addShape(2, textShape(MsoTextBox, u("Box1"), u("第一项")));
    doc.addShape(2, textShape(MsoTextBox, u("Box2"), u("第二项")));

    // Slide 3 holds one effect, so asking for its second fails with U1A2. The type and
    // animated-shape checks fail without penalty; the text, behaviour, speed and direction checks
    // fail with one. Its 1.5 s rounds to 2.
    FakePptSlide third;
    PptEffect onlyOne = flyIn;
    onlyOne.duration = 1.5;
    third.effects = {onlyOne};
    doc.addSlide(third);
    doc.addShape(3, textShape(MsoTextBox, u("A"), u("a")));
    doc.addShape(3, textShape(MsoTextBox, u("B"), u("b")));

    // FYFT205 passes against slides 2 to 5 set here. Narration and pen colour are unreadable, so
    // FYNR and FPCO pass as unchecked.
    PptSlideShowSettings show;
    show.showType = 1;
    // Unlike TXSD, where any non-zero expected number asks for a shadow, FYLP0.4 fails against
    // this -1 with U-1A0.4.
    show.loopUntilStopped = -1;
    show.showWithNarration = OfficeReading<int>::unsupported(u("no narration"));
    show.showWithAnimation = -1;
    show.rangeType = 2;
    show.startingSlide = 2;
    show.endingSlide = 5;
    show.pointerColor = OfficeReading<int>::unsupported(u("no pen colour"));
    show.advanceMode = 1;
    doc.setSlideShowSettings(show);
    PptPageSetup page;
    page.slideSize = 1;
    // PGWI accepts 700 and 742 but not 699 or 743. The actual 720 lies within 3 % of the expected
    // width only for the first two: 700 × 1.03 = 721 and 742 × 0.97 = 719.74.
    page.slideWidth = 720.0;
    page.slideHeight = 540.0;
    page.firstSlideNumber = OfficeReading<int>::unsupported(u("no first slide number"));
    page.slideOrientation = 1;
    // PGNO reads this notes orientation 2 and fails on 1 with the same message slide orientation
    // uses; PGSO1 passes.
    page.notesOrientation = 2;
    doc.setPageSetup(page);
    return doc;
}

// A run over `doc` as the frame starts it.
PowerPointRun runOn(FakePowerPointDocument &doc)
{
    // Takes the slide count from the document itself, whereas the fixture's SetUp sets it to 3 by
    // hand.
    PowerPointRun run;
    run.document = &doc;
    run.slideCount = doc.slideCount().value();
    return run;
}

// Lost only compares the outcome. Unchecked also needs a non-empty platformGap. The failing kinds
// further compare message and detail.
enum class Is { Passed, Failed, FailedWithoutPenalty, Lost, Unchecked };

struct CheckCase
{
    const char *name;
    const char *line;
    Is is;
    const char *message = "";
    // An empty string here still requires the detail to be empty.
    const char *detail = nullptr; // nullptr: not compared
};

class PowerPointChecks : public ::testing::TestWithParam<CheckCase>
{
protected:
    // Every case gets a fresh deck and folder. workCopySize 5000 is what SIMI (at least) and SIMA
    // (at most) compare with: SIMI6000 fails with U5000A6000.
    void SetUp() override
    {
        m_doc = deck();
        m_run.document = &m_doc;
        m_run.slideCount = 3;
        m_run.workCopySize = 5000;
        m_run.answerFolder = m_tmp.path();
        m_tmp.write(u("pic/a.png"), "picture");
        // note.txt holds its own name with blanks around it. NTXTnote.txt passes, while bad.txt
        // and empty.txt fail with 文件00内容有误。.
        m_tmp.write(u("note.txt"), "  note.txt  \r\nsecond line\r\n");
        m_tmp.write(u("bad.txt"), "other\r\n");
        m_tmp.write(u("empty.txt"), "");
    }

    TempFolder m_tmp;
    FakePowerPointDocument m_doc;
    PowerPointRun m_run;
};

TEST_P(PowerPointChecks, PassOrFailWithTheirMessageAndDetail)
{
    const CheckCase &c = GetParam();
    const PointResult r = gradePowerPointPoint(m_run, pointHead(1, u(c.line)));
    switch (c.is) {
    case Is::Passed:
        EXPECT_EQ(r.outcome, Outcome::Passed) << r.message.toStdString() << r.detail.toStdString();
        EXPECT_TRUE(r.platformGap.isEmpty()) << r.platformGap.toStdString();
        return;
    case Is::Unchecked:
        EXPECT_EQ(r.outcome, Outcome::Passed);
        EXPECT_FALSE(r.platformGap.isEmpty()) << "a passed point the office could not check says so";
        return;
    case Is::Lost:
        EXPECT_EQ(r.outcome, Outcome::Lost);
        return;
    case Is::Failed:
        EXPECT_EQ(r.outcome, Outcome::Failed);
        break;
    case Is::FailedWithoutPenalty:
        EXPECT_EQ(r.outcome, Outcome::FailedWithoutPenalty);
        break;
    }
    // Messages are compared exactly, including the blanks at their ends.
    EXPECT_EQ(r.message, u(c.message));
    if (c.detail != nullptr) {
        EXPECT_EQ(r.detail, u(c.detail));
    }
}

// Codes match case-sensitively. A head one digit short shifts the fields, so the check read is no
// longer SCNT: it is Lost without a slide and unknown on slide 1.
INSTANTIATE_TEST_SUITE_P(
    Frame, PowerPointChecks,
    ::testing::Values(
        CheckCase{"slidePastTheLast", "11700SCNT3", Is::FailedWithoutPenalty, " 幻灯片7不存在。 U3A7", ""},
        CheckCase{"shapePastTheLast", "11108TXTXx", Is::Lost},
        CheckCase{"shapePastTheLastEvenForSlideCodes", "11199SPCT7", Is::Lost},
        CheckCase{"unknownCode", "11101ABCD", Is::FailedWithoutPenalty, "☆☆☆☆◇◇◇◇◇◇◇◇◇◇无此要求！"},
        CheckCase{"lowerCaseCode", "11000scnt3", Is::FailedWithoutPenalty, "☆☆☆☆◇◇◇◇◇◇◇◇◇◇无此要求！"},
        CheckCase{"oneDigitTooFewWithoutASlide", "1205SCNT5", Is::Lost},
        CheckCase{"oneDigitTooFewOnASlide", "1215SCNT5", Is::FailedWithoutPenalty, "☆☆☆☆◇◇◇◇◇◇◇◇◇◇无此要求！"}),
    CaseName());

INSTANTIATE_TEST_SUITE_P(
    FileTemplateSlideTransitionBackground, PowerPointChecks,
    ::testing::Values(
        CheckCase{"slideCount", "11000SCNT3", Is::Passed},
        CheckCase{"slideCountWrong", "11000SCNT4", Is::Failed, " 文件设置有误。 ", "U3A4"},
        CheckCase{"sizeAtLeast", "11000SIMI5000", Is::Passed},
        CheckCase{"sizeBelowTheLeast", "11000SIMI6000", Is::Failed, " 文件设置有误。", " U5000A6000"},
        CheckCase{"sizeAtMost", "11000SIMA5000", Is::Passed},
        CheckCase{"sizeAboveTheMost", "11000SIMA4000", Is::Failed, " 文件设置有误。 ", "U5000A4000"},
        CheckCase{"templateTrimmed", "11000PTTP  Design  ", Is::Passed},
        CheckCase{"templateOtherCase", "11000PTTPdesign", Is::Failed, " 应用模板设置有误。 ", "UMyDesign.potAdesign"},
        CheckCase{"slideId", "11100SPID256", Is::Passed}, CheckCase{"notesContain", "11100SNPT演讲者", Is::Passed},
        CheckCase{"notesUntrimmed", "11100SNPT 演讲者", Is::Failed, " 幻灯片备注有误。",
                  "第1张 U这是演讲者备注A 演讲者"},
        CheckCase{"entryEffect", "11100STEF2817", Is::Passed},
        CheckCase{"entryEffectWrong", "11100STEF2818", Is::Failed, " 幻灯片切换效果设置有误。", "第1张 U2817A2818"},
        CheckCase{"speed", "11100STSP3", Is::Passed}, CheckCase{"onClickOff", "11100STCK0", Is::Passed},
        CheckCase{"onClickPointFourIsOff", "11100STCK0.4", Is::Passed},
        CheckCase{"onClickAskedOn", "11100STCK1", Is::Failed, " 幻灯片切换单击设置有误。", "第1张 U0A1"},
        CheckCase{"onTime", "11100STOT1", Is::Passed}, CheckCase{"advanceTimeRounded", "11100STTM5", Is::Passed},
        CheckCase{"soundEffect", "11100STSE0", Is::Passed}, CheckCase{"noSound", "11100STSN无声音", Is::Passed},
        CheckCase{"soundNameWithoutSound", "11100STSNapplause", Is::Failed, " 幻灯片切换声音名称设置有误。",
                  "第1张 U无声音Aapplause"},
        CheckCase{"loopSound", "11100STLS0", Is::Passed}, CheckCase{"layout", "11100STLY1", Is::Passed},
        CheckCase{"fillType", "11100STBP1", Is::Passed},
        CheckCase{"fillTypeWrong", "11100STBP3", Is::Failed, " 幻灯片背景格式设置有误。 ", "第1张U1A3"},
        CheckCase{"noTexture", "11100STBT2", Is::Failed, " 幻灯片背景纹理设置有误。", "第1张 U-2A2"},
        CheckCase{"noPattern", "11100STPN2", Is::Failed, " 幻灯片背景图案设置有误。", "第1张 U-2A2"},
        CheckCase{"noPresetGradient", "11100STPG2", Is::Failed, " 幻灯片背景设置有误。 ", "第1张U-2A2"},
        CheckCase{"noGradientColours", "11100STGC2", Is::Failed, " 幻灯片背景渐变设置有误。 ", "第1张U-2A2"},
        CheckCase{"noGradientStyle", "11100STGS1", Is::Failed, " 幻灯片背景渐变设置有误。 ", "第1张U-2A1"},
        CheckCase{"schemeColourUnknown", "11100FSYS3", Is::Unchecked},
        CheckCase{"rgb", "11100FRGB16711680", Is::Passed},
        CheckCase{"rgbWrong", "11100FRGB255", Is::Failed, " 幻灯片背景颜色设置有误。", "第1张 U16711680A255"}),
    CaseName());

// SPNA on shape 0 fails, because a slide has no shape 0 to name.
INSTANTIATE_TEST_SUITE_P(
    ShapeHyperlinkPosition, PowerPointChecks,
    ::testing::Values(
        CheckCase{"shapeCount", "11103SPCT7", Is::Passed},
        CheckCase{"shapeCountWrong", "11100SPCT3", Is::Failed, " 幻灯片元素个数有误。 ", "第1张U7A3"},
        CheckCase{"namePart", "11102SPNAText", Is::Passed}, CheckCase{"emptyNameAnyName", "11102SPNA", Is::Passed},
        CheckCase{"emptyNameNoName", "11103SPNA", Is::Failed, " 幻灯片形状有误。", "第1张 UA"},
        CheckCase{"shapeZeroHasNoName", "11100SPNAx", Is::Failed, " 幻灯片形状有误。"},
        CheckCase{"horizontalTextBox", "11102SPTP17", Is::Passed},
        CheckCase{"verticalTextBoxIs174", "11103SPTP17", Is::Failed, " 幻灯片形状有误。", "第1张U174A17"},
        CheckCase{"verticalTextBox", "11103SPTP174", Is::Passed}, CheckCase{"autoShape", "11106SPAT9", Is::Passed},
        CheckCase{"clickAction", "11106SPCK1", Is::Passed},
        CheckCase{"clickActionWrong", "11106SPCK7", Is::Failed, " 幻灯片链接有误。 ", "第1张U1A7"},
        CheckCase{"linkAction", "11102HYAC7|0", Is::Passed},
        CheckCase{"secondLinkActionZeroIsNone", "11107HYAC7|0", Is::Failed, " 幻灯片超链接地址类型有误。 ",
                  "第1张U8A7"},
        CheckCase{"secondLinkAction", "11107HYAC7|8", Is::Passed},
        CheckCase{"subAddressEmptySecond", "11102HYADpart2|", Is::Passed},
        CheckCase{"subAddressSecond", "11102HYADa|part2", Is::Passed},
        CheckCase{"subAddressCase", "11102HYADPart2", Is::Failed, " 幻灯片超链接地址有误。 ", "第1张Upart2APart2"},
        CheckCase{"textToDisplayTrimmed", "11102HYTX  了解更多", Is::Passed},
        CheckCase{"shapeSubAddressTrimmed", "11107HSAD page3 ", Is::Passed},
        CheckCase{"pictureHasNoLinkText", "11104HYTXx", Is::Failed, " 幻灯片超链接有误。 "},
        CheckCase{"leftWithinThreePercent", "11102LOLF100", Is::Passed},
        CheckCase{"widthZeroTakesAnything", "11102LOWD0", Is::Passed},
        CheckCase{"heightWrong", "11102LOHG60", Is::Failed, " 幻灯片元素位置H有误。 ", "第1张U50A60"},
        CheckCase{"leftAbove", "11102LOLI100", Is::Passed},
        CheckCase{"leftNotAbove", "11102LOLI103", Is::Failed, " 幻灯片元素位置L有误。  ", "第1张U102A103"},
        CheckCase{"topBelow", "11102LOTA100", Is::Passed},
        CheckCase{"topNotAbove", "11102LOTI100", Is::Failed, " 幻灯片元素位置T有误。 ", "第1张U99A100"}),
    CaseName());

// Text-range checks on WordArt, on a picture or on shape 0 fail with the message of the check
// asked for.
INSTANTIATE_TEST_SUITE_P(
    TextAndWordArt, PowerPointChecks,
    ::testing::Values(
        CheckCase{"textWithoutBreaksAndBlanks", "11102TXTXHelloWorld", Is::Passed},
        CheckCase{"textWithABlankNeverPasses", "11102TXTXHello World", Is::Failed, " 幻灯片文字内容有误。 ",
                  "第1张UHelloWorldAHello World"},
        CheckCase{"textCase", "11102TXTXhelloworld", Is::Failed, " 幻灯片文字内容有误。 "},
        CheckCase{"textOnlyAPart", "11102TXTXHello", Is::Failed, " 幻灯片文字内容有误。 ", "第1张UHelloWorldAHello"},
        CheckCase{"emptyTextFoundInAnyText", "11102TBTX", Is::Passed},
        CheckCase{"emptyTextNotFoundInNone", "11106TBTX", Is::Failed, " 幻灯片文字内容有误。 ", "第1张UA"},
        CheckCase{"textOnAPicture", "11104TBTX", Is::Failed, " 幻灯片文字内容有误。 "},
        CheckCase{"textOnWordArt", "11105TXFN黑体", Is::Failed, " 幻灯片文字字体有误。"},
        CheckCase{"textOnShapeZero", "11000TXFS18", Is::Failed, " 幻灯片文字字号有误。"},
        CheckCase{"fontNamePart", "11102TXFNSerif", Is::Passed}, CheckCase{"sizeHalfToEven", "11102TXFS10", Is::Passed},
        CheckCase{"sizeExpectedHalfToEven", "11102TXFS10.5", Is::Passed},
        CheckCase{"sizeWrong", "11102TXFS11", Is::Failed, " 幻灯片文字字号有误。", "第1张 U10A11"},
        CheckCase{"colour", "11102TXFC65280", Is::Passed},
        CheckCase{"shadowAskedByAnyNumber", "11102TXSD0.4", Is::Passed},
        CheckCase{"shadowAskedOff", "11102TXSD0", Is::Failed, " 幻灯片文字阴影有误。 ", "第1张U-1A0"},
        CheckCase{"italic", "11102TXBI1", Is::Passed}, CheckCase{"bold", "11101TXBI2", Is::Passed},
        CheckCase{"boldItalicAsked", "11101TXBI3", Is::Failed, " 幻灯片文字粗斜体有误。", "第1张 U2A3"},
        CheckCase{"styleOnAPicture", "11104TXBI3", Is::FailedWithoutPenalty, " 幻灯片文字设置有误。", "第1张 U0A3"},
        CheckCase{"underline", "11102TXUL-1", Is::Passed}, CheckCase{"alignment", "11101TXAL2", Is::Passed},
        CheckCase{"wordArtCodeOnATextBox", "11102TATX艺术字", Is::Failed, " 幻灯片艺术字--有误。 ", "第1张UA艺术字"},
        CheckCase{"wordArtText", "11105TATX艺术字 ", Is::Passed},
        CheckCase{"wordArtTextUntrimmed", "11105TATX艺术字", Is::Failed, " 幻灯片艺术字文字有误。 ",
                  "第1张U艺术字 A艺术字"},
        CheckCase{"wordArtStyleUnknown", "11105WAEF3", Is::Unchecked},
        CheckCase{"wordArtFont", "11105WAFN黑体", Is::Passed}, CheckCase{"wordArtSize", "11105WAFS36", Is::Passed},
        CheckCase{"wordArtBold", "11105WAFB-1", Is::Passed}, CheckCase{"wordArtItalic", "11105WAFI0", Is::Passed},
        CheckCase{"wordArtShape", "11105WASP21", Is::Passed}, CheckCase{"sameLetterHeights", "11105WANH-1", Is::Passed},
        CheckCase{"verticalLettersShareTheAlignmentMessage", "11105WATV-1", Is::Failed, " 幻灯片艺术字对齐方式有误。 ",
                  "第1张U0A-1"},
        CheckCase{"wordArtAlignment", "11105WAAL2", Is::Passed}, CheckCase{"tracking", "11105WATR1.2", Is::Passed},
        CheckCase{"trackingWrong", "11105WATR1.1", Is::Failed, " 幻灯片艺术字间距有误。 ", "第1张U1.2A1.1"},
        CheckCase{"trackingZeroTakesAnything", "11105WATR0", Is::Passed}),
    CaseName());

// File points look up backslash paths under the answer folder. A path leaving the folder through
// .. is not found, and the message carries the head's two shape digits.
INSTANTIATE_TEST_SUITE_P(
    AnimationShowPageFiles, PowerPointChecks,
    ::testing::Values(
        CheckCase{"effectPastTheShapesIsLost", "11203SQET2", Is::Lost},
        CheckCase{"missingTypeCostsNothing", "11302SQET2", Is::FailedWithoutPenalty, " 幻灯片没有指定动画(类型) ",
                  "第3张U1A2"},
        CheckCase{"missingShapeCostsNothing", "11302SQNAx", Is::FailedWithoutPenalty, " 幻灯片没有指定动画(元素)",
                  "第3张 U1A2"},
        CheckCase{"missingTextCosts", "11302SQTX", Is::Failed, " 幻灯片没有指定动画 ", "第3张U1A2"},
        CheckCase{"missingBehaviourCosts", "11302SQBH8", Is::Failed, " 幻灯片没有指定动画(行为)", "第3张 U1A2"},
        CheckCase{"missingSpeedCosts", "11302SQTD2", Is::Failed, " 幻灯片没有指定动画(速度) ", "第3张U1A2"},
        CheckCase{"missingDirectionCosts", "11302SQDR4", Is::Failed, " 幻灯片没有指定动画(方向) ", "第3张U1A2"},
        CheckCase{"effectLabelPart", "11201SQTX第一", Is::Passed}, CheckCase{"behaviour", "11201SQBH8", Is::Passed},
        CheckCase{"effectType", "11202SQET1", Is::Passed},
        CheckCase{"effectTypeWrong", "11201SQET1", Is::Failed, " 幻灯片动画类型有误。", "第2张 U2A1"},
        CheckCase{"animatedShapePart", "11201SQNABox", Is::Passed},
        CheckCase{"twoAndAHalfSecondsIsTwo", "11201SQTD2", Is::Passed},
        CheckCase{"halfASecondIsNone", "11202SQTD0", Is::Passed},
        CheckCase{"oneAndAHalfSecondsIsTwo", "11301SQTD2", Is::Passed},
        CheckCase{"direction", "11201SQDR4", Is::Passed}, CheckCase{"showType", "11000FYTP1", Is::Passed},
        CheckCase{"loopAskedOffByPointFour", "11000FYLP0.4", Is::Failed, " 幻灯片放映循环有误。", "第0张 U-1A0.4"},
        CheckCase{"narrationUnknown", "11000FYNR-1", Is::Unchecked}, CheckCase{"animation", "11000FYAN1", Is::Passed},
        CheckCase{"range", "11000FYRG2", Is::Passed}, CheckCase{"fromTwoToFive", "11000FYFT205", Is::Passed},
        CheckCase{"penColourUnknown", "11000FPCO255", Is::Unchecked},
        CheckCase{"advanceMode", "11000FYMD1", Is::Passed}, CheckCase{"slideSize", "11000PGSI1", Is::Passed},
        CheckCase{"slideSizeWrongHasNoDetail", "11000PGSI3", Is::Failed, " 幻灯片纸型有误。 ", ""},
        CheckCase{"widthJustInside", "11000PGWI700", Is::Passed},
        CheckCase{"widthBelowTheBand", "11000PGWI699", Is::Failed, " 幻灯片宽度有误。 ", ""},
        CheckCase{"widthUpperEnd", "11000PGWI742", Is::Passed},
        CheckCase{"widthAboveTheBand", "11000PGWI743", Is::Failed, " 幻灯片宽度有误。 ", ""},
        CheckCase{"widthZeroTakesAnything", "11000PGWI0", Is::Passed}, CheckCase{"height", "11000PGHI540", Is::Passed},
        CheckCase{"firstSlideNumberUnknown", "11000PGFS1", Is::Unchecked},
        CheckCase{"orientationsShareTheirMessage", "11000PGNO1", Is::Failed, " 幻灯片方向有误。 ", ""},
        CheckCase{"slideOrientation", "11000PGSO1", Is::Passed},
        CheckCase{"fileInASubFolder", "11000NPICpic\\a.png", Is::Passed},
        CheckCase{"fileMissing", "11000NPICb.png", Is::Failed, "没有找到文件。 00", ""},
        CheckCase{"fileNamesItself", "11000NTXTnote.txt", Is::Passed},
        CheckCase{"fileContentWrong", "11000NTXTbad.txt", Is::Failed, "文件00内容有误。", ""},
        CheckCase{"emptyFileContent", "11000NTXTempty.txt", Is::Failed, "文件00内容有误。", ""},
        CheckCase{"textFileMissing", "11107NTXTnone.txt", Is::Failed, "没有找到文件。 07", ""},
        CheckCase{"fileOutsideTheFolder", "11000NPIC..\\a.png", Is::Failed, "没有找到文件。 00", ""}),
    CaseName());

// LOLF against 100: the left position rounds half to even before the 3 %
// band is applied, and exactly 3 % is out.
struct PositionCase
{
    const char *name;
    double left;
    const char *code;
    bool passes;
};

class Positions : public ::testing::TestWithParam<PositionCase>
{};

TEST_P(Positions, RoundBeforeTheyCompare)
{
    const PositionCase &c = GetParam();
    FakePowerPointDocument doc;
    doc.addSlide();
    FakePptShape shape;
    shape.shape.type = MsoAutoShape;
    shape.shape.left = c.left;
    doc.addShape(1, shape);
    PowerPointRun run = runOn(doc);
    // The head puts the point on slide 1, shape 01, the only shape, with 100 as the expected
    // position.
    const PointResult r = gradePowerPointPoint(run, pointHead(1, u("111") + u("01") + u(c.code) + u("100")));
    EXPECT_EQ(r.outcome, c.passes ? Outcome::Passed : Outcome::Failed);
}

INSTANTIATE_TEST_SUITE_P(Cases, Positions,
                         ::testing::Values(PositionCase{"twoPercent", 102.4, "LOLF", true},
                                           PositionCase{"exactlyThreePercent", 102.9, "LOLF", false},
                                           PositionCase{"halfToEven", 102.5, "LOLF", true},
                                           PositionCase{"belowRoundsUp", 97.6, "LOLF", true},
                                           PositionCase{"threePercentBelow", 96.6, "LOLF", false},
                                           PositionCase{"lessRoundsDown", 99.4, "LOLA", true},
                                           PositionCase{"lessRoundsToTheValue", 99.6, "LOLA", false},
                                           PositionCase{"moreRoundsUp", 100.6, "LOLI", true},
                                           PositionCase{"moreRoundsToTheValue", 100.4, "LOLI", false}),
                         CaseName());

// A reading left unset on the fake is missing and fails its check. A reading marked unsupported
// passes and names its reason in platformGap.
TEST(PowerPointCheck, AReadTheDocumentLacksFailsAndOneTheOfficeCannotMakePasses)
{
    FakePowerPointDocument doc;
    doc.addSlide();
    FakePptShape shape;
    shape.shape.type = MsoAutoShape;
    shape.shape.autoShapeType = OfficeReading<int>::unsupported(u("geometry"));
    doc.addShape(1, shape);
    PowerPointRun run = runOn(doc);
    // Nobody set the shape's name: the document lacks it.
    EXPECT_EQ(gradePowerPointPoint(run, pointHead(1, u("11101SPNAx"))).outcome, Outcome::Failed);
    const PointResult unsupported = gradePowerPointPoint(run, pointHead(2, u("21101SPAT5")));
    EXPECT_EQ(unsupported.outcome, Outcome::Passed);
    EXPECT_TRUE(unsupported.platformGap.contains(u("geometry")));
}

// The run keeps the last accepted expected number across points, so points must be graded in order
// on one run.
TEST(PowerPointCheck, ExpectedNumbersOutOfRangeKeepTheOneBefore)
{
    FakePowerPointDocument doc;
    doc.addSlide();
    PowerPointRun run = runOn(doc);
    EXPECT_EQ(gradePowerPointPoint(run, pointHead(1, u("11000SCNT1"))).outcome, Outcome::Passed);
    // 1E12 is out of the 32-bit range: the 1 of the point before stands.
    EXPECT_EQ(gradePowerPointPoint(run, pointHead(2, u("21000SCNT1E12"))).outcome, Outcome::Passed);
    EXPECT_EQ(run.expectedNumber, 1);
}

// Slide 0 in a shape point keeps the slide the previous point selected, so the second point reads
// shape 01 of slide 2, named only.
TEST(PowerPointCheck, SlideZeroKeepsTheSlideSelectedBefore)
{
    FakePowerPointDocument doc;
    doc.addSlide();
    doc.addSlide();
    doc.addShape(2, textShape(MsoTextBox, u("only"), u("x")));
    PowerPointRun run = runOn(doc);
    EXPECT_EQ(gradePowerPointPoint(run, pointHead(1, u("11200SPCT1"))).outcome, Outcome::Passed);
    EXPECT_EQ(gradePowerPointPoint(run, pointHead(2, u("21001SPNAonly"))).outcome, Outcome::Passed);
    EXPECT_EQ(run.selectedSlide, 2);
}

// Without a document the slide count is 0: slide 1 is reported missing with U0A1 and every office
// read fails. File points still search the answer folder.
TEST(PowerPointCheck, WithoutAPresentationEveryReadFails)
{
    TempFolder tmp;
    tmp.write(u("saved.png"), "picture");
    PowerPointRun run;
    run.answerFolder = tmp.path();
    EXPECT_EQ(gradePowerPointPoint(run, pointHead(1, u("11100SCNT3"))).message, u(" 幻灯片1不存在。 U0A1"));
    EXPECT_EQ(gradePowerPointPoint(run, pointHead(2, u("21000SCNT0"))).outcome, Outcome::Failed);
    EXPECT_EQ(gradePowerPointPoint(run, pointHead(3, u("31000FYLP0"))).outcome, Outcome::Failed);
    EXPECT_EQ(gradePowerPointPoint(run, pointHead(4, u("41000SIMI1"))).outcome, Outcome::Failed);
    EXPECT_EQ(gradePowerPointPoint(run, pointHead(5, u("51000NPICsaved.png"))).outcome, Outcome::Passed)
        << "a file saved beside the presentation still counts";
}

// With the ending slide unreadable, FYFT299 cannot be compared, so it passes and reports the gap.
TEST(PowerPointCheck, AnEndingSlideTheOfficeCannotTellLeavesTheRangeUnchecked)
{
    FakePowerPointDocument doc = deck();
    PptSlideShowSettings show = doc.slideShowSettings().value();
    show.endingSlide = OfficeReading<int>::unsupported(u("to the last slide"));
    doc.setSlideShowSettings(show);
    PowerPointRun run = runOn(doc);
    const PointResult r = gradePowerPointPoint(run, pointHead(1, u("11000FYFT299")));
    EXPECT_EQ(r.outcome, Outcome::Passed);
    EXPECT_FALSE(r.platformGap.isEmpty());
}

} // namespace
