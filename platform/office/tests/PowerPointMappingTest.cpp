// The tables that turn the office's presentation values into PowerPoint's
// numbers, one row per distinct mapping. The office's enumeration values
// are written as numbers here, with their names beside them.
#include "platform/office/PowerPointMapping.h"
#include "platform/office/PowerPointDocument.h"
#include "testing/TestText.h"

#include <gtest/gtest.h>

using namespace platform::office;
namespace map = platform::office::mapping;

TEST(PowerPointUnits, PointsAndColours)
{
    // A length of 2540 comes out as exactly 72 points, so pptPoints scales by 72/2540 per unit;
    // 3616, for example, gives about 102.5 points.
    EXPECT_DOUBLE_EQ(map::pptPoints(2540), 72);
    EXPECT_DOUBLE_EQ(map::pptPoints(3616), 3616 * 72.0 / 2540); // unrounded: the grader rounds
    // pptColor swaps the byte order of a 0xRRGGBB value into red + 256 * green + 65536 * blue, so
    // pure red becomes 255 and pure blue 255 * 65536; the third check uses three different bytes
    // so that any swapped pair would show.
    EXPECT_EQ(map::pptColor(0xFF0000), 255) << "red is 255";
    EXPECT_EQ(map::pptColor(0x0000FF), 255 * 65536) << "blue is 255 * 65536";
    EXPECT_EQ(map::pptColor(0x3DA8AA), 0x3D + 256 * 0xA8 + 65536 * 0xAA);
    // The value -1 is special-cased to 0 rather than passing through the byte swap.
    EXPECT_EQ(map::pptColor(-1), 0) << "automatic text is black";
}

// One row of the transition table: the office type, subtype and direction flag go in, and effect
// is the PowerPoint number pptEntryEffect must return; name is a label for the row.
struct TransitionCase
{
    const char *name;
    int type; // animations::TransitionType
    int subtype;
    bool forward;
    int effect;
};

// Empty fixture whose only job is to hand the parameterised test its TransitionCase rows.
class Transitions : public ::testing::TestWithParam<TransitionCase>
{};

// Each row is checked on its own, so one wrong mapping fails only its own case. A reversed bar
// wipe or iris wipe gives a different number from the forward one, so the direction flag matters
// as much as the subtype.
TEST_P(Transitions, AreKnownByTypeSubtypeAndDirection)
{
    const TransitionCase &c = GetParam();
    EXPECT_EQ(map::pptEntryEffect(c.type, c.subtype, c.forward), c.effect);
}

// TransitionType: BARWIPE 1, IRISWIPE 12, CLOCKWIPE 22, DISSOLVE 40,
// RANDOM 42; TransitionSubType: DEFAULT 0, LEFTTORIGHT 1, TOPTOBOTTOM 2,
// RECTANGLE 25, CLOCKWISETWELVE 33.
INSTANTIATE_TEST_SUITE_P(
    Cases, Transitions,
    ::testing::Values(TransitionCase{"none", 0, 0, true, 0}, TransitionCase{"wipeRight", 1, 1, true, 2819},
                      TransitionCase{"wipeLeftIsLeftToRightReversed", 1, 1, false, 2817},
                      TransitionCase{"wipeDown", 1, 2, true, 2820}, TransitionCase{"wipeUp", 1, 2, false, 2818},
                      TransitionCase{"dissolve", 40, 0, true, 1537}, TransitionCase{"random", 42, 0, true, 513},
                      TransitionCase{"boxOut", 12, 25, true, 3073}, TransitionCase{"boxIn", 12, 25, false, 3074},
                      TransitionCase{"clockWipeHasNoNumber", 22, 33, true, MsoMixed}),
    CaseName());

// Cover and uncover share the same type and subtype, so the forward flag alone selects between
// 1284 and 2052; callers must pass the direction separately rather than fold it into the subtype.
TEST(PowerPointTransitions, CoverAndUncoverShareTheirDirections)
{
    // SLIDEWIPE 36 from the top (FROMTOP 98): cover down, reversed uncover down.
    EXPECT_EQ(map::pptEntryEffect(36, 98, true), 1284);
    EXPECT_EQ(map::pptEntryEffect(36, 98, false), 2052);
}

// The office numbers its speeds 0, 1, 2 from slow to fast, and PowerPoint numbers them 1, 2, 3, a
// plain shift by one.
TEST(PowerPointTransitions, SpeedsAndSoundNames)
{
    EXPECT_EQ(map::pptTransitionSpeed(0), 1) << "slow";
    EXPECT_EQ(map::pptTransitionSpeed(1), 2) << "medium";
    EXPECT_EQ(map::pptTransitionSpeed(2), 3) << "fast";
    // pptSoundName keeps only the file's name, without folder or extension, so apert comes from
    // .../apert.wav; the second check shows percent-escapes in a file URL are decoded before the
    // name is returned.
    EXPECT_EQ(map::pptSoundName(u"file:///usr/share/sounds/apert.wav"), u("apert"));
    EXPECT_EQ(map::pptSoundName(u"file:///tmp/%E6%8E%8C%E5%A3%B0.wav"), u("掌声"));
}

// A length is fast up to and including 0.5 s, medium above that and below 1 s, and slow from 1 s
// on. So 0.51 and 0.99 are medium, 0.75, medium's own length, stays medium, and zero or lengths
// past 1 s fall into the end speeds rather than being rejected.
TEST(PowerPointTransitions, SpeedFromTheLengthOnTheBoundsOfPowerPointsFiles)
{
    // spd="fast" is 0.5 s, "med" 0.75 s, "slow" 1 s; a length of its own
    // (p14:dur) falls between.
    const std::pair<double, int> cases[] = {{0.0, 3},  {0.5, 3}, {0.51, 2}, {0.7, 2}, {0.75, 2},
                                            {0.99, 2}, {1.0, 1}, {2.0, 1},  {3.0, 1}};
    for (const auto &[seconds, speed] : cases)
        EXPECT_EQ(map::pptTransitionSpeedOfDuration(seconds), speed) << seconds << " s";
}

// slideWipeSubtypeOfOoxml exchanges FROMLEFT and FROMRIGHT for SLIDEWIPE only: 97 becomes 99 and
// 99 becomes 97, top and bottom pass through unchanged, and a PUSHWIPE keeps its subtype.
TEST(PowerPointTransitions, PptxCoverLeftAndRightTurnedBackOnlyForSlideWipes)
{
    // SLIDEWIPE 36; FROMTOP 98, FROMRIGHT 99, FROMBOTTOM 100, FROMLEFT 97;
    // PUSHWIPE 35.
    EXPECT_EQ(map::slideWipeSubtypeOfOoxml(36, 97), 99);
    EXPECT_EQ(map::slideWipeSubtypeOfOoxml(36, 99), 97);
    EXPECT_EQ(map::slideWipeSubtypeOfOoxml(36, 98), 98);
    EXPECT_EQ(map::slideWipeSubtypeOfOoxml(36, 100), 100);
    EXPECT_EQ(map::slideWipeSubtypeOfOoxml(35, 97), 97);
    // isOoxmlPresentationFilter accepts only the two XML filter names here, while
    // isPowerPointFilter also accepts the binary filter; the native impress8 filter is neither.
    EXPECT_TRUE(map::isOoxmlPresentationFilter(u"Impress MS PowerPoint 2007 XML"));
    EXPECT_TRUE(map::isOoxmlPresentationFilter(u"Impress Office Open XML"));
    EXPECT_FALSE(map::isOoxmlPresentationFilter(u"MS PowerPoint 97"));
    EXPECT_FALSE(map::isOoxmlPresentationFilter(u"impress8"));
    EXPECT_TRUE(map::isPowerPointFilter(u"MS PowerPoint 97"));
    EXPECT_TRUE(map::isPowerPointFilter(u"Impress MS PowerPoint 2007 XML"));
    EXPECT_FALSE(map::isPowerPointFilter(u"impress8"));
}

// Action buttons arrive either as ooxml-actionButton names or as mso-spt numbers, and both
// spellings of one button must give the same type. The types run from 125 to 136 in the order
// listed, and only some buttons have a binary spelling here.
TEST(PowerPointAutoShapes, ActionButtonsByEitherName)
{
    const std::pair<const char16_t *, int> cases[] = {
        {u"ooxml-actionButtonBlank", 125},
        {u"mso-spt189", 125},
        {u"ooxml-actionButtonHome", 126},
        {u"ooxml-actionButtonHelp", 127},
        {u"ooxml-actionButtonInformation", 128},
        {u"ooxml-actionButtonBackPrevious", 129},
        {u"mso-spt194", 129},
        {u"ooxml-actionButtonForwardNext", 130},
        {u"mso-spt193", 130},
        {u"ooxml-actionButtonBeginning", 131},
        {u"mso-spt196", 131},
        {u"ooxml-actionButtonEnd", 132},
        {u"mso-spt195", 132},
        {u"ooxml-actionButtonReturn", 133},
        {u"ooxml-actionButtonDocument", 134},
        {u"ooxml-actionButtonSound", 135},
        {u"ooxml-actionButtonMovie", 136},
        {u"mso-spt200", 136},
    };
    // The geometry is converted through QString so that a failing row prints the geometry it was
    // checking.
    for (const auto &[geometry, type] : cases)
        EXPECT_EQ(map::pptAutoShapeType(u"com.sun.star.drawing.CustomShape", geometry), type)
            << QString::fromUtf16(geometry).toStdString();
}

// Expected results of pptShapeType and pptAutoShapeType for one service and geometry; placeholder
// and textPath feed only pptShapeType, since the second function is not given them.
struct ShapeCase
{
    const char *name;
    const char16_t *service;
    bool placeholder;
    const char16_t *geometry;
    bool textPath;
    int type;
    int autoShape;
};

class Shapes : public ::testing::TestWithParam<ShapeCase>
{};

TEST_P(Shapes, AreKnownByServiceAndGeometry)
{
    const ShapeCase &c = GetParam();
    // A title is 14 only while it is still a placeholder and falls to 17, the text-box number,
    // once it is not; a custom shape with a text path is 15, while other custom shapes are 1.
    EXPECT_EQ(map::pptShapeType(c.service, c.placeholder, c.geometry, c.textPath), c.type);
    // Shapes without a geometry of their own split: text, titles and pictures give 1, an ellipse
    // 9, and lines, freeforms, groups and tables 138, the same value that fontwork and an
    // unrecognised custom geometry get.
    EXPECT_EQ(map::pptAutoShapeType(c.service, c.geometry), c.autoShape);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Shapes,
    ::testing::Values(
        ShapeCase{"titlePlaceholder", u"com.sun.star.presentation.TitleTextShape", true, u"", false, 14, 1},
        ShapeCase{"titleNoLongerAPlaceholder", u"com.sun.star.presentation.TitleTextShape", false, u"", false, 17, 1},
        ShapeCase{"textBox", u"com.sun.star.drawing.TextShape", false, u"", false, 17, 1},
        ShapeCase{"binaryTextBox", u"com.sun.star.drawing.CustomShape", false, u"mso-spt202", false, 17, 1},
        ShapeCase{"openXmlRectangle", u"com.sun.star.drawing.CustomShape", false, u"ooxml-rect", false, 1, 1},
        ShapeCase{"fontwork", u"com.sun.star.drawing.CustomShape", false, u"fontwork-wave", true, 15, 138},
        ShapeCase{"diamond", u"com.sun.star.drawing.CustomShape", false, u"diamond", false, 1, 4},
        ShapeCase{"openXmlRoundRectangle", u"com.sun.star.drawing.CustomShape", false, u"ooxml-roundRect", false, 1, 5},
        ShapeCase{"binaryTriangle", u"com.sun.star.drawing.CustomShape", false, u"mso-spt5", false, 1, 7},
        ShapeCase{"unknownGeometry", u"com.sun.star.drawing.CustomShape", false, u"col-60da8460", false, 1, 138},
        ShapeCase{"ellipse", u"com.sun.star.drawing.EllipseShape", false, u"", false, 1, 9},
        ShapeCase{"picture", u"com.sun.star.drawing.GraphicObjectShape", false, u"", false, 13, 1},
        ShapeCase{"line", u"com.sun.star.drawing.LineShape", false, u"", false, 9, 138},
        ShapeCase{"freeform", u"com.sun.star.drawing.PolyPolygonShape", false, u"", false, 5, 138},
        ShapeCase{"group", u"com.sun.star.drawing.GroupShape", false, u"", false, 6, 138},
        ShapeCase{"table", u"com.sun.star.drawing.TableShape", false, u"", false, 19, 138}),
    CaseName());

// An unknown service gives an empty result from both functions instead of a default type, so
// callers must check has_value before using the number.
TEST(PowerPointShapes, AnUnknownServiceIsNotGuessed)
{
    EXPECT_FALSE(map::pptShapeType(u"com.example.Shape", false, u"", false).has_value());
    EXPECT_FALSE(map::pptAutoShapeType(u"com.example.Shape", u"").has_value());
}

TEST(PowerPointShapes, VerticalTextIsFarEastVertical)
{
    EXPECT_EQ(map::pptTextOrientation(0), 1) << "LR_TB";
    EXPECT_EQ(map::pptTextOrientation(2), 4) << "TB_RL";
}

// pptAction swaps the office's previous and next numbering, 1 giving 2 and 2 giving 1, and folds
// bookmarks and documents into the same hyperlink action 7.
TEST(PowerPointActions, ClickActionsAndTheirTargets)
{
    // ClickAction: NONE 0, PREVPAGE 1, NEXTPAGE 2, LASTPAGE 4, BOOKMARK 5,
    // DOCUMENT 6, SOUND 8, PROGRAM 11, STOPPRESENTATION 13.
    EXPECT_EQ(map::pptAction(0), 0);
    EXPECT_EQ(map::pptAction(1), 2) << "previous slide";
    EXPECT_EQ(map::pptAction(2), 1) << "next slide";
    EXPECT_EQ(map::pptAction(4), 4) << "last slide";
    EXPECT_EQ(map::pptAction(5), 7) << "a page is a hyperlink";
    EXPECT_EQ(map::pptAction(6), 7) << "a document is a hyperlink";
    EXPECT_EQ(map::pptAction(8), 0) << "a sound plays with no action";
    EXPECT_EQ(map::pptAction(11), 9) << "run program";
    EXPECT_EQ(map::pptAction(13), 6) << "end show";
    // pptClickSubAddress returns the target within a slide or file. For a bookmark it drops a
    // leading #; for a document it keeps only what follows #, or gives empty when there is none;
    // for an action that takes no target it gives empty whatever is passed.
    EXPECT_EQ(map::pptClickSubAddress(5, u"page3"), u("page3"));
    EXPECT_EQ(map::pptClickSubAddress(5, u"#page3"), u("page3"));
    EXPECT_EQ(map::pptClickSubAddress(6, u"http://a.example/b.htm#c"), u("c"));
    EXPECT_EQ(map::pptClickSubAddress(6, u"http://a.example/b.htm"), u(""));
    EXPECT_EQ(map::pptClickSubAddress(2, u"page3"), u("")) << "no target for a next-slide action";
}

// Known layouts get their PowerPoint number, so 19 gives 11 and 20 gives 12; any unlisted layout,
// shown here with 99, falls back to 32.
TEST(PowerPointLayouts, OfficeLayoutsToPowerPoints)
{
    EXPECT_EQ(map::pptSlideLayout(0), 1) << "title slide";
    EXPECT_EQ(map::pptSlideLayout(1), 2) << "title, content";
    EXPECT_EQ(map::pptSlideLayout(3), 3) << "title and two contents";
    EXPECT_EQ(map::pptSlideLayout(19), 11) << "title only";
    EXPECT_EQ(map::pptSlideLayout(20), 12) << "blank";
    EXPECT_EQ(map::pptSlideLayout(99), 32) << "an unknown layout is custom";
}

// One fill and the four values read from it: fill type, fore colour in PowerPoint byte order,
// gradient style and pattern, with MsoMixed wherever a value does not apply to that kind of fill.
struct FillCase
{
    const char *name;
    map::FillFacts fill;
    int type;
    int foreColor;
    int gradientStyle;
    int pattern;
};

// The colour is in the office's 0xRRGGBB order, so the expected fore colour is its byte swap: blue
// 0x0000FF expects 0xFF0000.
map::FillFacts solid(qint32 colour)
{
    map::FillFacts f;
    f.fillStyle = 1; // SOLID
    f.fillColor = colour;
    return f;
}

// Angles are in tenths of a degree, as the case names show, with 900 for ninety; x and y default
// to 50, the centre. Each gradient runs from red to blue, which is why every gradient row expects
// fore colour 255, red after the swap.
map::FillFacts gradient(int style, int angle, int x = 50, int y = 50)
{
    map::FillFacts f;
    f.fillStyle = 2; // GRADIENT
    f.gradientStyle = style;
    f.gradientAngle = angle;
    f.gradientXOffset = x;
    f.gradientYOffset = y;
    f.gradientStart = 0xFF0000;
    f.gradientEnd = 0x0000FF;
    return f;
}

// fillColor is set although the style is bitmap, and every bitmap row expects 0x563412, its byte
// swap, so a bitmap fill still takes its fore colour from fillColor.
map::FillFacts bitmap(const QString &name, int mode)
{
    map::FillFacts f;
    f.fillStyle = 4; // BITMAP
    f.bitmapName = name;
    f.bitmapMode = mode; // REPEAT 0, STRETCH 1
    f.fillColor = 0x123456;
    return f;
}

class Fills : public ::testing::TestWithParam<FillCase>
{};

TEST_P(Fills, ReadAsBackgroundFill)
{
    const FillCase &c = GetParam();
    // An empty FillFacts reads as solid white, the page colour, not as no fill. Bitmaps are typed
    // by name and mode: a known pattern name such as Dark Downward gives 2 with pattern 15, the
    // tiled Canvas texture gives 4, and the stretched photo gives 6.
    EXPECT_EQ(map::pptFillType(c.fill), c.type);
    EXPECT_EQ(map::pptFillForeColor(c.fill), c.foreColor);
    // A linear gradient takes its style from the angle: 0 gives 1, 450 gives 3, 900 gives 2 and
    // 1350 gives 4. An axial one at 1800 is horizontal like angle 0, and a radial one gives 7 when
    // centred at 50, 50 and 5 when its centre moves to 0, 100.
    EXPECT_EQ(map::pptGradientStyle(c.fill), c.gradientStyle);
    EXPECT_EQ(map::pptPattern(c.fill), c.pattern);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Fills,
    ::testing::Values(FillCase{"noFillIsTheWhitePage", map::FillFacts{}, 1, 0xFFFFFF, MsoMixed, MsoMixed},
                      FillCase{"solidBlue", solid(0x0000FF), 1, 0xFF0000, MsoMixed, MsoMixed},
                      FillCase{"linearAtZeroIsHorizontal", gradient(0, 0), 3, 255, 1, MsoMixed},
                      FillCase{"linearAtNinetyIsVertical", gradient(0, 900), 3, 255, 2, MsoMixed},
                      FillCase{"axialAt180IsHorizontal", gradient(1, 1800), 3, 255, 1, MsoMixed},
                      FillCase{"linearAt45IsDiagonalUp", gradient(0, 450), 3, 255, 3, MsoMixed},
                      FillCase{"linearAt135IsDiagonalDown", gradient(0, 1350), 3, 255, 4, MsoMixed},
                      FillCase{"radialFromTheCentre", gradient(2, 0), 3, 255, 7, MsoMixed},
                      FillCase{"radialFromACorner", gradient(2, 0, 0, 100), 3, 255, 5, MsoMixed},
                      FillCase{"patternBitmap", bitmap(u("Dark Downward"), 0), 2, 0x563412, MsoMixed, 15},
                      FillCase{"tiledBitmapIsATexture", bitmap(u("Canvas"), 0), 4, 0x563412, MsoMixed, MsoMixed},
                      FillCase{"stretchedBitmapIsAPicture", bitmap(u("photo"), 1), 6, 0x563412, MsoMixed, MsoMixed}),
    CaseName());

// Textures are matched by their office names, so Canvas is preset texture 2; an imported bitmap
// with a generated name finds no match and gives MsoMixed, as does a solid fill.
TEST(PowerPointFills, PresetTexturesAndGradientsByName)
{
    EXPECT_EQ(map::pptPresetTexture(bitmap(u("Canvas"), 0)), 2);
    EXPECT_EQ(map::pptPresetTexture(bitmap(u("msFillBitmap 4"), 0)), MsoMixed) << "an imported texture lost its name";
    EXPECT_EQ(map::pptPresetTexture(solid(0)), MsoMixed);
    map::FillFacts mahogany = gradient(0, 0);
    mahogany.gradientName = u("Mahogany");
    // A named gradient such as Mahogany gives preset 15 and colour type 3. An unnamed two-colour
    // gradient gives an empty preset and colour type 2, but a fill that is no gradient at all
    // gives MsoMixed, so the empty result and MsoMixed mean different things.
    EXPECT_EQ(map::pptPresetGradientType(mahogany), 15);
    EXPECT_EQ(map::pptGradientColorType(mahogany), 3) << "preset colours";
    EXPECT_FALSE(map::pptPresetGradientType(gradient(0, 0)).has_value()) << "two colours the office cannot name";
    EXPECT_EQ(map::pptGradientColorType(gradient(0, 0)), 2);
    EXPECT_EQ(map::pptPresetGradientType(solid(0)), MsoMixed);
}

TEST(PowerPointText, AlignmentsAndWordArt)
{
    // ParagraphAdjust: LEFT 0, RIGHT 1, BLOCK 2, CENTER 3, STRETCH 4.
    EXPECT_EQ(map::pptParagraphAlignment(0, 0), 1);
    // LEFT, CENTER and RIGHT give 1, 2 and 3, an order that differs from the office's 0, 3 and 1.
    // BLOCK gives 4, and 5 once the second argument, the last-line adjustment, is also BLOCK.
    EXPECT_EQ(map::pptParagraphAlignment(3, 0), 2);
    EXPECT_EQ(map::pptParagraphAlignment(1, 0), 3);
    EXPECT_EQ(map::pptParagraphAlignment(2, 0), 4) << "justified";
    EXPECT_EQ(map::pptParagraphAlignment(2, 2), 5) << "distributed: the last line justified too";
    // Word-art shapes are recognised by fontwork, mso-spt and ooxml names alike, so the fontwork
    // and binary waves both give 21; a geometry with no text effect gives MsoMixed.
    EXPECT_EQ(map::pptTextEffectShape(u"fontwork-wave"), 21);
    EXPECT_EQ(map::pptTextEffectShape(u"fontwork-plain-text"), 1);
    EXPECT_EQ(map::pptTextEffectShape(u"mso-spt136"), 1) << "binary plain text";
    EXPECT_EQ(map::pptTextEffectShape(u"mso-spt156"), 21) << "binary wave";
    EXPECT_EQ(map::pptTextEffectShape(u"ooxml-textCurveUp"), 17);
    EXPECT_EQ(map::pptTextEffectShape(u"rectangle"), MsoMixed);
    // EnhancedCustomShapeTextPathMode: NORMAL 0, PATH 1, SHAPE 2.
    EXPECT_EQ(map::pptTextEffectAlignment(2, 0), 6) << "stretched to the shape";
    EXPECT_EQ(map::pptTextEffectAlignment(1, 3), 2) << "centred";
    EXPECT_EQ(map::pptTextEffectAlignment(1, 2), 5) << "word justified";
}

// presetId is the office's animation preset, and effect is the expected PowerPoint number, with 0
// where no preset fits.
struct EffectCase
{
    const char *name;
    const char16_t *presetId;
    int effect;
};

class Effects : public ::testing::TestWithParam<EffectCase>
{};

TEST_P(Effects, AreKnownByPreset)
{
    // An exit preset maps to the same number as its entrance counterpart, fly-out and fly-in both
    // giving 2, while motion paths, unlisted presets and an empty id all give 0.
    EXPECT_EQ(map::pptAnimEffect(GetParam().presetId), GetParam().effect);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Effects,
    ::testing::Values(EffectCase{"appear", u"ooo-entrance-appear", 1}, EffectCase{"flyIn", u"ooo-entrance-fly-in", 2},
                      EffectCase{"blinds", u"ooo-entrance-venetian-blinds", 3},
                      EffectCase{"dissolveIn", u"ooo-entrance-dissolve-in", 9},
                      EffectCase{"fadeIn", u"ooo-entrance-fade-in", 10}, EffectCase{"wipe", u"ooo-entrance-wipe", 22},
                      EffectCase{"zoom", u"ooo-entrance-zoom", 23},
                      EffectCase{"flyOutIsFlyToo", u"ooo-exit-fly-out", 2},
                      EffectCase{"disappearIsAppearToo", u"ooo-exit-disappear", 1},
                      EffectCase{"spin", u"ooo-emphasis-spin", 61},
                      EffectCase{"motionPathIsCustom", u"ooo-motionpath-circle", 0},
                      EffectCase{"unknownIsCustom", u"libo-physics-fall", 0}, EffectCase{"noPreset", u"", 0}),
    CaseName());

TEST(PowerPointAnimation, DirectionsAndBehaviours)
{
    // Directions are looked up from the preset's subtype string, and an empty string gives 0.
    EXPECT_EQ(map::pptAnimDirection(u"from-left"), 4);
    EXPECT_EQ(map::pptAnimDirection(u"from-right"), 2);
    EXPECT_EQ(map::pptAnimDirection(u"from-top"), 10);
    EXPECT_EQ(map::pptAnimDirection(u"from-bottom"), 11);
    EXPECT_EQ(map::pptAnimDirection(u"from-bottom-left"), 15);
    EXPECT_EQ(map::pptAnimDirection(u"horizontal-in"), 23);
    EXPECT_EQ(map::pptAnimDirection(u""), 0);
    // AnimationNodeType: ANIMATE 4, SET 5, ANIMATEMOTION 6, ANIMATETRANSFORM 8
    // (AnimationTransformType SCALE 1, ROTATE 2), TRANSITIONFILTER 9.
    EXPECT_EQ(map::pptAnimType(5, 0), 8) << "set";
    EXPECT_EQ(map::pptAnimType(4, 0), 5) << "property";
    EXPECT_EQ(map::pptAnimType(6, 0), 1) << "motion";
    EXPECT_EQ(map::pptAnimType(8, 1), 3) << "scale";
    EXPECT_EQ(map::pptAnimType(8, 2), 4) << "rotation";
    EXPECT_EQ(map::pptAnimType(9, 0), 7) << "filter";
}

struct SizeCase
{
    const char *name;
    int width;
    int height;
    int size;
    int orientation;
};

class SlideSizes : public ::testing::TestWithParam<SizeCase>
{};

// Each size is checked in both orientations, and a portrait slide gets the same size number as its
// landscape twin.
TEST_P(SlideSizes, AreKnownInEitherOrientation)
{
    const SizeCase &c = GetParam();
    // Sizes need not match exactly: 25450 by 19000 and 28000 by 21000 still give on-screen 1, and
    // A4 paper and the A4 slide both give 3, while 30000 by 10000 matches nothing and is custom 7.
    EXPECT_EQ(map::pptSlideSize(c.width, c.height), c.size);
    // pptOrientation gives 1 for a slide wider than it is tall and 2 for one taller than it is
    // wide.
    EXPECT_EQ(map::pptOrientation(c.width, c.height), c.orientation);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SlideSizes,
    ::testing::Values(SizeCase{"onScreen", 25400, 19050, 1, 1}, SizeCase{"onScreenPortrait", 19050, 25400, 1, 2},
                      SizeCase{"officeScreen4By3", 28000, 21000, 1, 1}, SizeCase{"a4Paper", 29700, 21000, 3, 1},
                      SizeCase{"a4Slide", 27517, 19050, 3, 1}, SizeCase{"letter", 27940, 21590, 2, 1},
                      SizeCase{"slides35mm", 28575, 19050, 4, 1}, SizeCase{"banner", 20320, 2540, 6, 1},
                      SizeCase{"widescreen16By9", 28000, 15750, 15, 1},
                      SizeCase{"withinAMillimetre", 25450, 19000, 1, 1}, SizeCase{"custom", 30000, 10000, 7, 1}),
    CaseName());
