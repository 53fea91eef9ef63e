// The PowerPoint facade against the real office: our deck saved as odp, ppt
// and pptx and named ".rar" as the grader's work copy is, and presentations
// saved by PowerPoint itself.

#include "platform/office/OfficeSession.h"
#include "platform/office/PowerPointDocument.h"
#include "platform/office/testing/OfficeFixtures.h"
#include "platform/office/testing/OfficeProcesses.h"
#include "platform/office/testing/ReadingFromHere.h"
#include "testing/TempFolder.h"
#include "testing/TestText.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <tuple>
#include <type_traits>

using namespace platform::office;

namespace {

// The directory comes from the compile-time OFFICE_FIXTURE_DIR string joined to "/powerpoint" by
// literal concatenation; OfficeFixtures receives it together with Formats when first built.
const QString FixtureDir = QStringLiteral(OFFICE_FIXTURE_DIR "/powerpoint");
// Every per-format loop below walks the formats in this order, ReadingPlaces builds its test names
// from these strings, and lostIn recognises exactly these three spellings.
const QStringList Formats = {QStringLiteral("odp"), QStringLiteral("ppt"), QStringLiteral("pptx")};

// The converted deck and the documents opened from it, kept open across
// tests and released while the program still runs.
class Presentations : public ::testing::Environment
{
public:
    // Set once during static initialisation by the registration below. Googletest keeps the
    // registered environment for the whole run, so every test reaches the shared fixtures and
    // cached documents through this pointer.
    static Presentations *instance;

    // Built lazily on the first call rather than at registration, so fixtures are only prepared
    // once a test asks for them. After TearDown has reset it, a further call would build a new
    // one.
    OfficeFixtures &fixtures()
    {
        if (!m_fixtures)
            m_fixtures = std::make_unique<OfficeFixtures>(FixtureDir, Formats);
        return *m_fixtures;
    }

    // The cache key joins name and format, so each format of the deck is cached on its own;
    // deck("pptx") opens under "deck-pptx".
    PowerPointDocument *deck(const QString &format) { return fixture(u("deck"), format); }
    PowerPointDocument *fixture(const QString &name, const QString &format)
    {
        // For example, fixture("portrait", "odp") uses the key "portrait-odp" and the path that
        // fixtures().path gives for that name and format.
        return open(name + u("-") + format, fixtures().path(name, format));
    }

    // A presentation PowerPoint saved, from the shared test data.
    PowerPointDocument *officeMade(const QString &file)
    {
        // When the shared data folder is not found, this returns null without trying to open
        // anything; otherwise the document is cached under the bare file name.
        const QString folder = officeMadeFolder(u("powerpoint"));
        return folder.isEmpty() ? nullptr : open(file, QDir(folder).filePath(file));
    }

    // Documents are dropped before the fixtures object whose session they were opened through.
    // Both run in TearDown, so release happens while the test program is still running and not at
    // static destruction.
    void TearDown() override
    {
        m_open.clear();
        m_fixtures.reset();
    }

private:
    // A cached document is reused only while it is still open. A document a test has closed is
    // dropped and reopened, so later tests never get a closed one back from the cache.
    PowerPointDocument *open(const QString &key, const QString &path)
    {
        // operator[] creates an empty entry on the first lookup of a key, so the checks below see
        // a null pointer for a name never opened.
        std::unique_ptr<PowerPointDocument> &doc = m_open[key];
        if (doc && doc->isOpen())
            return doc.get();
        // Clearing the entry first means a failed reopen leaves it empty, and the next call tries
        // to open again rather than returning a stale document.
        doc.reset();
        // This path records no failure of its own; callers assert on the null pointer and print
        // fixtures().error() themselves.
        if (!fixtures().ok())
            return nullptr;
        PowerPointOpenResult r = openAs<PowerPointDocument>(fixtures().session(), path);
        if (!r.ok()) {
            // ADD_FAILURE is non-fatal: it marks the current test failed and lets this function
            // return null, which the caller's ASSERT_NE then stops on.
            ADD_FAILURE() << "cannot open " << qPrintable(path) << ": " << qPrintable(r.error);
            return nullptr;
        }
        doc = std::move(r.document);
        return doc.get();
    }

    // Created on first use by fixtures() and destroyed in TearDown.
    std::unique_ptr<OfficeFixtures> m_fixtures;
    // Maps keys such as "deck-odp" or an office-made file name to the document opened for them.
    std::map<QString, std::unique_ptr<PowerPointDocument>> m_open;
};

// AddGlobalTestEnvironment takes ownership of the environment and returns it as a base pointer,
// hence the cast. Because this runs during static initialisation, the environment is registered
// before the tests start.
Presentations *Presentations::instance =
    static_cast<Presentations *>(::testing::AddGlobalTestEnvironment(new Presentations));

// Turns a reading of any numeric type into a double, so every numeric case shares one type; an int
// reading of 3 becomes 3.0. A reading with no value is retyped through withoutValue instead of
// being given a number. The `template` keyword is required because r has a dependent type.
template <typename T> OfficeReading<double> number(const OfficeReading<T> &r)
{
    return r.hasValue() ? OfficeReading<double>(double(r.value())) : r.template withoutValue<double>();
}

// Formats whose export loses what a case reads.
enum Lost { None = 0, Ppt = 1, Pptx = 2, Odp = 4 };

// The flags combine with |. For example, lost = Ppt | Pptx = 3 skips "ppt" and "pptx" and reads
// only "odp", and None skips nothing. A format string other than the three is never skipped.
bool lostIn(int lost, const QString &format)
{
    return (format == u("ppt") && (lost & Ppt)) || (format == u("pptx") && (lost & Pptx)) ||
           (format == u("odp") && (lost & Odp));
}

// Reads the deck in each format whose export keeps what `read` asks for
// and holds the value against `expect`.
template <typename T, typename Read, typename Expect> void readEveryFormat(int lost, Read read, Expect expect)
{
    // Each format is read from its own cached deck, so one reading is checked three times unless
    // lost masks some formats out.
    for (const QString &format : Formats) {
        // Labels every failure inside the loop with the format being read.
        SCOPED_TRACE(format.toStdString());
        if (lostIn(lost, format))
            continue;
        PowerPointDocument *doc = Presentations::instance->deck(format);
        // An ASSERT in this void template returns from readEveryFormat itself, so a format that
        // cannot be opened also ends the checks of the remaining formats for this case.
        ASSERT_NE(doc, nullptr) << qPrintable(Presentations::instance->fixtures().error());
        const OfficeReading<T> r = read(*doc);
        // A reading without a value fails here with its note, so expect is only ever handed a
        // value that is really present.
        ASSERT_TRUE(r.hasValue()) << qPrintable(r.note());
        expect(r.value());
    }
}

// One numeric reading of the deck: how to read it, the value expected, and the formats it is
// skipped in.
struct NumberCase
{
    const char *name;
    std::function<OfficeReading<double>(PowerPointDocument &)> read;
    double expected;
    // The default of 0 turns EXPECT_NEAR into an exact comparison; cases that read positions or
    // durations set a small margin.
    double tolerance = 0;
    // A mask of Lost flags naming the formats this case is not read from.
    int lost = None;
};

// The lambdas capture nothing, so slide and k are pasted in as constants and field becomes a
// member pointer. SHAPE(2, 1, left) reads shape 1 of slide 2 and keeps its left member as a
// double.
#define SHAPE(slide, k, field) [](PowerPointDocument &d) { return number(member(d.shape(slide, k), &PptShape::field)); }
// The same pattern as SHAPE for the text range of a shape; TEXT(2, 1, italic) reads the italic
// member of shape 1 on slide 2.
#define TEXT(slide, k, field)                                                                                          \
    [](PowerPointDocument &d) { return number(member(d.textRange(slide, k), &PptTextRange::field)); }
// Reads one member of the hyperlink on a shape's text.
#define LINK(slide, k, field)                                                                                          \
    [](PowerPointDocument &d) { return number(member(d.textHyperlink(slide, k), &PptHyperlink::field)); }
// Reads one member of a shape's WordArt text effect.
#define EFFECT(slide, k, field)                                                                                        \
    [](PowerPointDocument &d) { return number(member(d.textEffect(slide, k), &PptTextEffect::field)); }
// A transition belongs to a slide, so this takes no shape index.
#define TRANSITION(slide, field)                                                                                       \
    [](PowerPointDocument &d) { return number(member(d.transition(slide), &PptTransition::field)); }
// Reads one member of a slide's background fill.
#define FILL(slide, field) [](PowerPointDocument &d) { return number(member(d.background(slide), &PptFill::field)); }
// n is the effect's position in the slide's main sequence, starting at 1.
#define ANIMATION(slide, n, field)                                                                                     \
    [](PowerPointDocument &d) { return number(member(d.effect(slide, n), &PptEffect::field)); }
// Slide show settings and page setup belong to the whole presentation, so these two take only the
// field.
#define SHOW(field)                                                                                                    \
    [](PowerPointDocument &d) { return number(member(d.slideShowSettings(), &PptSlideShowSettings::field)); }
#define PAGE(field) [](PowerPointDocument &d) { return number(member(d.pageSetup(), &PptPageSetup::field)); }

class DeckNumbers : public ::testing::TestWithParam<NumberCase>
{};

TEST_P(DeckNumbers, ReadAsPowerPointReportsThem)
{
    const NumberCase &c = GetParam();
    // With a tolerance of 0.2, afterFiveSeconds accepts anything from 4.8 to 5.2; cases without a
    // tolerance must match exactly.
    readEveryFormat<double>(c.lost, c.read, [&c](double v) { EXPECT_NEAR(v, c.expected, c.tolerance); });
}

// Each NumberCase becomes one test. Its lost mask decides which formats it skips; "fast" carries
// Ppt | Pptx, so it is read only from the odp deck.
INSTANTIATE_TEST_SUITE_P(
    Cases, DeckNumbers,
    ::testing::Values(
        NumberCase{"slideCount", [](PowerPointDocument &d) { return number(d.slideCount()); }, 3},
        // Transitions: wipe left, fast, after 5 s; dissolve on a click.
        // The office writes speeds to .ppt and .pptx from lengths of its own
        // (1, 2 and 3 s) against PowerPoint's bounds: every one reads slow there.
        NumberCase{"wipeLeft", TRANSITION(1, entryEffect), 2817},
        NumberCase{"fast", TRANSITION(1, speed), 3, 0, Ppt | Pptx},
        NumberCase{"advancesOnTime", TRANSITION(1, advanceOnTime), -1},
        NumberCase{"afterFiveSeconds", TRANSITION(1, advanceTime), 5, 0.2},
        NumberCase{"clicksDoNotAdvanceTheShow", TRANSITION(1, advanceOnClick), 0, 0, Ppt | Pptx},
        NumberCase{"noSound", TRANSITION(1, soundType), 0}, NumberCase{"dissolve", TRANSITION(2, entryEffect), 1537},
        NumberCase{"mediumSpeed", TRANSITION(2, speed), 2, 0, Ppt | Pptx},
        NumberCase{"notOnTime", TRANSITION(2, advanceOnTime), 0},
        NumberCase{"noTransition", TRANSITION(3, entryEffect), 0},
        // Backgrounds: solid blue, then a red-to-blue gradient.
        NumberCase{"solidFill", FILL(1, type), 1}, NumberCase{"blueAsRgb", FILL(1, foreColorRgb), 0xFF0000},
        NumberCase{"gradientFill", FILL(2, type), 3}, NumberCase{"gradientStartsRed", FILL(2, foreColorRgb), 0x0000FF},
        NumberCase{"twoColours", FILL(2, gradientColorType), 2},
        NumberCase{"horizontalBands", FILL(2, gradientStyle), 1},
        NumberCase{"noPresetGradientOnASolidFill", FILL(1, presetGradientType), MsoMixed},
        NumberCase{"noPatternOnAGradient", FILL(2, pattern), MsoMixed},
        NumberCase{"titleSlideLayout", [](PowerPointDocument &d) { return number(d.layout(1)); }, 1, 0, Pptx},
        NumberCase{"blankLayout", [](PowerPointDocument &d) { return number(d.layout(2)); }, 12},
        NumberCase{"titleOnlyLayout", [](PowerPointDocument &d) { return number(d.layout(3)); }, 11},
        // Shapes of slide 2, in the slide's order.
        NumberCase{"shapeCount", [](PowerPointDocument &d) { return number(d.shapeCount(2)); }, 8},
        NumberCase{"placeholder", SHAPE(1, 1, type), MsoPlaceholder},
        NumberCase{"textBox", SHAPE(2, 1, type), MsoTextBox, 0, Pptx},
        NumberCase{"textBoxLeft", SHAPE(2, 1, left), 72, 0.1}, NumberCase{"textBoxTop", SHAPE(2, 1, top), 36, 0.1},
        NumberCase{"textBoxWidth", SHAPE(2, 1, width), 288, 0.1},
        NumberCase{"textBoxHeight", SHAPE(2, 1, height), 72, 0.1},
        NumberCase{"verticalTextBox", SHAPE(2, 2, textOrientation), 4, 0, Ppt | Pptx},
        NumberCase{"horizontalTextBox", SHAPE(2, 1, textOrientation), 1},
        NumberCase{"ellipseIsAnAutoShape", SHAPE(2, 3, type), MsoAutoShape},
        NumberCase{"oval", SHAPE(2, 3, autoShapeType), 9},
        NumberCase{"nextSlideOnClick", SHAPE(2, 3, clickAction), 1, 0, Pptx},
        NumberCase{"diamond", SHAPE(2, 4, autoShapeType), 4},
        NumberCase{"jumpIsAHyperlink", SHAPE(2, 4, clickAction), 7},
        NumberCase{"picture", SHAPE(2, 6, type), MsoPicture},
        NumberCase{"roundedRectangle", SHAPE(2, 7, autoShapeType), 5}, NumberCase{"line", SHAPE(2, 8, type), MsoLine},
        // Formatted text, read through a cursor over the whole text.
        NumberCase{"chineseTitleSize", TEXT(1, 1, fontSize), 32}, NumberCase{"chineseTitleBold", TEXT(1, 1, bold), -1},
        NumberCase{"redAsRgb", TEXT(1, 1, fontColor), 0x0000FF}, NumberCase{"centred", TEXT(1, 1, alignment), 2},
        NumberCase{"latinSize", TEXT(2, 1, fontSize), 28}, NumberCase{"italic", TEXT(2, 1, italic), -1},
        NumberCase{"notBold", TEXT(2, 1, bold), 0}, NumberCase{"underlined", TEXT(2, 1, underline), -1},
        NumberCase{"shadowed", TEXT(2, 1, shadow), -1, 0, Pptx},
        NumberCase{"greenAsRgb", TEXT(2, 1, fontColor), 0x00FF00},
        NumberCase{"automaticColourIsBlack", TEXT(1, 2, fontColor), 0, 0, Ppt | Pptx},
        NumberCase{"rightAligned", TEXT(2, 5, alignment), 3}, NumberCase{"linkIsAHyperlink", LINK(2, 5, action), 7},
        NumberCase{"plainTextHasNoLink", LINK(2, 1, action), 0},
        // Fontwork.
        NumberCase{"wordArt", SHAPE(3, 1, type), MsoTextEffect}, NumberCase{"wave", EFFECT(3, 1, presetShape), 21},
        NumberCase{"wordArtSize", EFFECT(3, 1, fontSize), 36, 0, Ppt},
        NumberCase{"wordArtBold", EFFECT(3, 1, fontBold), -1, 0, Ppt},
        NumberCase{"sameLetterHeights", EFFECT(3, 1, normalizedHeight), -1, 0, Pptx},
        NumberCase{"stretchJustified", EFFECT(3, 1, alignment), 6, 0, Pptx},
        NumberCase{"normalTracking", EFFECT(3, 1, tracking), 1},
        // The main sequence: fly in from the left over 2 s, then appear.
        NumberCase{"twoEffects", [](PowerPointDocument &d) { return number(d.mainSequenceCount(3)); }, 2},
        NumberCase{"flyIn", ANIMATION(3, 1, effectType), 2}, NumberCase{"fromTheLeft", ANIMATION(3, 1, direction), 4},
        NumberCase{"twoSeconds", ANIMATION(3, 1, duration), 2, 0.01},
        NumberCase{"firstBehaviourSetsVisibility", ANIMATION(3, 1, behaviourType), 8},
        NumberCase{"appear", ANIMATION(3, 2, effectType), 1},
        NumberCase{"noEffectsOnSlide1", [](PowerPointDocument &d) { return number(d.mainSequenceCount(1)); }, 0},
        // Slide show and page setup.
        NumberCase{"inAWindow", SHOW(showType), 2, 0, Pptx}, NumberCase{"loops", SHOW(loopUntilStopped), -1},
        NumberCase{"withoutAnimation", SHOW(showWithAnimation), 0, 0, Ppt | Pptx},
        NumberCase{"fromASlide", SHOW(rangeType), 2}, NumberCase{"fromSlide2", SHOW(startingSlide), 2},
        NumberCase{"manualAdvance", SHOW(advanceMode), 1, 0, Ppt | Pptx},
        NumberCase{"onScreen4By3", PAGE(slideSize), 1}, NumberCase{"width720", PAGE(slideWidth), 720, 0.5},
        NumberCase{"height540", PAGE(slideHeight), 540, 0.5}, NumberCase{"landscape", PAGE(slideOrientation), 1},
        NumberCase{"portraitNotes", PAGE(notesOrientation), 2}),
    CaseName());

// A string reading of the deck. It has no tolerance, and expected is written as UTF-8 text that is
// turned into a QString only when compared.
struct TextCase
{
    const char *name;
    std::function<OfficeReading<QString>(PowerPointDocument &)> read;
    const char *expected;
    int lost = None;
};

// These macros skip number() because the member read is already a QString reading.
#define SHAPE_TEXT(slide, k, field) [](PowerPointDocument &d) { return member(d.shape(slide, k), &PptShape::field); }
#define RANGE_TEXT(slide, k, field)                                                                                    \
    [](PowerPointDocument &d) { return member(d.textRange(slide, k), &PptTextRange::field); }

class DeckTexts : public ::testing::TestWithParam<TextCase>
{};

TEST_P(DeckTexts, ReadAsPowerPointReportsThem)
{
    const TextCase &c = GetParam();
    // Because readEveryFormat first asserts that a value is present, an expected "" (as in
    // noNotes) demands an empty string and fails if the reading is absent.
    readEveryFormat<QString>(c.lost, c.read, [&c](const QString &v) { EXPECT_EQ(v, u(c.expected)); });
}

// The lost masks work as for the numeric cases; "template" is checked only in odp and pptx, and
// "notes" only in odp and ppt.
INSTANTIATE_TEST_SUITE_P(
    Cases, DeckTexts,
    ::testing::Values(
        TextCase{"template", [](PowerPointDocument &d) { return d.templateName(); }, "MyDesign", Ppt},
        TextCase{"notes", [](PowerPointDocument &d) { return d.notesText(1); }, "这是演讲者备注", Pptx},
        TextCase{"noNotes", [](PowerPointDocument &d) { return d.notesText(2); }, ""},
        TextCase{"shapeName", SHAPE_TEXT(2, 1, name), "MyTextBox", Ppt},
        TextCase{"jumpTarget", SHAPE_TEXT(2, 4, clickSubAddress), "page3"},
        TextCase{"noJump", SHAPE_TEXT(2, 3, clickSubAddress), ""},
        TextCase{"text", RANGE_TEXT(2, 1, text), "Hello World"},
        TextCase{"chineseTitle", RANGE_TEXT(1, 1, text), "网络安全"},
        TextCase{"chineseFont", RANGE_TEXT(1, 1, fontName), "黑体"},
        TextCase{"latinFont", RANGE_TEXT(2, 1, fontName), "Liberation Serif", Ppt | Pptx},
        TextCase{"linkSubAddress",
                 [](PowerPointDocument &d) { return member(d.textHyperlink(2, 5), &PptHyperlink::subAddress); },
                 "part2"},
        TextCase{"linkText",
                 [](PowerPointDocument &d) { return member(d.textHyperlink(2, 5), &PptHyperlink::textToDisplay); },
                 "了解更多"},
        TextCase{"wordArtText", [](PowerPointDocument &d) { return member(d.textEffect(3, 1), &PptTextEffect::text); },
                 "艺术字"},
        TextCase{"wordArtFont",
                 [](PowerPointDocument &d) { return member(d.textEffect(3, 1), &PptTextEffect::fontName); }, "黑体",
                 Ppt},
        TextCase{"animatedShape", [](PowerPointDocument &d) { return member(d.effect(3, 1), &PptEffect::shapeName); },
                 "Box1", Ppt},
        TextCase{"animationLabel",
                 [](PowerPointDocument &d) { return member(d.effect(3, 1), &PptEffect::displayName); }, "Box1: 第一项",
                 Ppt},
        TextCase{"secondAnimatedShape",
                 [](PowerPointDocument &d) { return member(d.effect(3, 2), &PptEffect::shapeName); }, "Box2", Ppt}),
    CaseName());

TEST(PowerPointFacade, AnUprightA4Page)
{
    for (const QString &format : Formats) {
        SCOPED_TRACE(format.toStdString());
        // The portrait fixture is cached separately from the deck, under its own name-and-format
        // key.
        PowerPointDocument *doc = Presentations::instance->fixture(u("portrait"), format);
        ASSERT_NE(doc, nullptr) << qPrintable(Presentations::instance->fixtures().error());
        // Each member of the page setup is a reading of its own, so every one is opened with
        // value() after the whole setup is read.
        const PptPageSetup page = doc->pageSetup().value();
        EXPECT_EQ(page.slideSize.value(), 3) << "A4";
        // A margin of half a point lets the width and height converted between formats still
        // match.
        EXPECT_NEAR(page.slideWidth.value(), 595.3, 0.5);
        EXPECT_NEAR(page.slideHeight.value(), 841.9, 0.5);
        EXPECT_EQ(page.slideOrientation.value(), 2) << "vertical";
    }
}

TEST(PowerPointFacade, ChineseTextWithoutAnAsianFontReadsTheLatinOne)
{
    // Only the flat source names no Asian font: the office's exports write
    // its own default Asian font into the ppt and pptx.
    PowerPointDocument *doc = Presentations::instance->fixture(u("latinfont"), u("odp"));
    // Only the odp source is read here, as the comment above explains.
    ASSERT_NE(doc, nullptr) << qPrintable(Presentations::instance->fixtures().error());
    // The two text ranges differ only in whether the file names an Asian font, so the first must
    // fall back to the Latin font and the second must keep the Asian one.
    EXPECT_EQ(member(doc->textRange(1, 1), &PptTextRange::fontName).value(), u("Calibri"));
    EXPECT_EQ(member(doc->textRange(1, 2), &PptTextRange::fontName).value(), u("黑体"))
        << "an Asian font the file names";
}

// What a point may never be charged for, and what is simply not there.
TEST(PowerPointFacade, MembersTheOfficeCannotReportAreUnsupported)
{
    // Only the odp deck is read; these members are expected to be unsupported whatever the source
    // format.
    PowerPointDocument *doc = Presentations::instance->deck(u("odp"));
    ASSERT_NE(doc, nullptr) << qPrintable(Presentations::instance->fixtures().error());
    // Each of these must report unsupported, which is a different state from absent and from
    // holding a value.
    EXPECT_TRUE(doc->slideId(1).isUnsupported());
    EXPECT_TRUE(member(doc->textEffect(3, 1), &PptTextEffect::presetTextEffect).isUnsupported());
    EXPECT_TRUE(member(doc->textEffect(3, 1), &PptTextEffect::rotatedChars).isUnsupported());
    EXPECT_TRUE(member(doc->background(1), &PptFill::foreColorScheme).isUnsupported());
    EXPECT_TRUE(member(doc->slideShowSettings(), &PptSlideShowSettings::showWithNarration).isUnsupported());
    EXPECT_TRUE(member(doc->slideShowSettings(), &PptSlideShowSettings::endingSlide).isUnsupported());
    EXPECT_TRUE(member(doc->slideShowSettings(), &PptSlideShowSettings::pointerColor).isUnsupported());
    EXPECT_TRUE(member(doc->pageSetup(), &PptPageSetup::firstSlideNumber).isUnsupported());
}

TEST(PowerPointFacade, WhatIsNotThereIsAbsent)
{
    PowerPointDocument *doc = Presentations::instance->deck(u("odp"));
    ASSERT_NE(doc, nullptr) << qPrintable(Presentations::instance->fixtures().error());
    // Slides are numbered from 1 and the deck has 3, so both slide 4 and slide 0 fall outside the
    // range.
    EXPECT_TRUE(doc->shapeCount(4).isAbsent()) << "slide 4";
    EXPECT_TRUE(doc->shapeCount(0).isAbsent()) << "slide 0";
    // Slide 2 holds 8 shapes (see shapeCount), so 9 is one past the end and 0 is below the 1-based
    // start.
    EXPECT_TRUE(doc->shape(2, 9).isAbsent()) << "shape 9 of 8";
    EXPECT_TRUE(doc->shape(2, 0).isAbsent()) << "shape 0";
    // Shape 6 of slide 2 is the picture and shape 8 the line, as the number cases read them.
    EXPECT_TRUE(doc->textRange(2, 6).isAbsent()) << "a picture has no text frame";
    EXPECT_TRUE(doc->textRange(2, 8).isAbsent()) << "a line has no text frame";
    EXPECT_TRUE(doc->textEffect(2, 1).isAbsent()) << "a text box is no WordArt";
    // Slide 3's main sequence holds 2 effects (see twoEffects).
    EXPECT_TRUE(doc->effect(3, 3).isAbsent()) << "effect 3 of 2";
}

// A shape's kind and text read alone answer as the whole shape and text
// range do, for every shape of the deck and one past the last; read first
// on a fresh presentation, before anything else of the shape is known.
TEST(PowerPointFacade, KindAndTextAloneReadAsTheWhole)
{
    // This test opens its own documents instead of the cached ones, so each starts with nothing of
    // the presentation read yet.
    OfficeFixtures &fx = Presentations::instance->fixtures();
    ASSERT_TRUE(fx.ok()) << qPrintable(fx.error());
    for (const QString &format : Formats) {
        SCOPED_TRACE(format.toStdString());
        PowerPointOpenResult r = openAs<PowerPointDocument>(fx.session(), fx.path(u("deck"), format));
        ASSERT_TRUE(r.ok()) << qPrintable(r.error);
        PowerPointDocument &doc = *r.document;
        // The slide and shape counts are used as loop bounds directly through value().
        const int slides = doc.slideCount().value();
        for (int slide = 1; slide <= slides; ++slide) {
            const int shapes = doc.shapeCount(slide).value();
            // k runs to shapes + 1, so one past the last shape is compared as well. There the
            // whole readings, state included, must match, not just the values.
            for (int k = 1; k <= shapes + 1; ++k) {
                SCOPED_TRACE(QStringLiteral("slide %1 shape %2").arg(slide).arg(k).toStdString());
                // text and shapeType are read before textRange and shape for the same shape, so
                // they answer before anything else of that shape has been fetched.
                const OfficeReading<QString> text = doc.text(slide, k);
                const OfficeReading<int> type = doc.shapeType(slide, k);
                EXPECT_EQ(text, member(doc.textRange(slide, k), &PptTextRange::text));
                EXPECT_EQ(type, member(doc.shape(slide, k), &PptShape::type));
                // Reading the text again after the full shape and range have been read must give
                // the same reading.
                EXPECT_EQ(doc.text(slide, k), text) << "read again";
            }
        }
        // The animated shapes' names, now taken from their kinds' reading,
        // as a presentation that read nothing before tells them.
        PowerPointOpenResult fresh = openAs<PowerPointDocument>(fx.session(), fx.path(u("deck"), format));
        // A second presentation that reads nothing before its effects gives the reference names
        // for the comparison below.
        ASSERT_TRUE(fresh.ok()) << qPrintable(fresh.error);
        // Slide 3 has exactly two effects.
        for (int effect = 1; effect <= 2; ++effect) {
            // first comes from the untouched presentation and later from the one that has read
            // every shape, so the names must not depend on what was read before.
            const PptEffect first = fresh.document->effect(3, effect).value();
            const PptEffect later = doc.effect(3, effect).value();
            EXPECT_EQ(later.shapeName, first.shapeName) << effect;
            EXPECT_EQ(later.displayName, first.displayName) << effect;
        }
        // Both documents were opened here and not cached, so they are closed before the next
        // format opens its own pair.
        fresh.document->close();
        r.document->close();
    }
}

TEST(PowerPointFacade, AClosedPresentationReadsAbsent)
{
    OfficeFixtures &fx = Presentations::instance->fixtures();
    ASSERT_TRUE(fx.ok()) << qPrintable(fx.error());
    PowerPointOpenResult r = openAs<PowerPointDocument>(fx.session(), fx.path(u("deck"), u("odp")));
    ASSERT_TRUE(r.ok()) << qPrintable(r.error);
    // The document must hold a value while it is open, so the absent readings below can only come
    // from closing it.
    EXPECT_EQ(r.document->slideCount().value(), 3);
    r.document->close();
    // After close, readings report absent instead of failing. This is also why the cache in open()
    // checks isOpen().
    EXPECT_TRUE(r.document->slideCount().isAbsent());
    EXPECT_TRUE(r.document->shape(1, 1).isAbsent());
}

// ---- transitions of known length and direction, action buttons -----------------

struct ButtonsCase
{
    // Like NumberCase but without a tolerance: every value here is compared exactly.
    const char *name;
    std::function<OfficeReading<double>(PowerPointDocument &)> read;
    double expected;
    int lost = None;
};

class ButtonsDeck : public ::testing::TestWithParam<ButtonsCase>
{};

TEST_P(ButtonsDeck, ReadAsPowerPointReportsThem)
{
    for (const QString &format : Formats) {
        SCOPED_TRACE(format.toStdString());
        // The same skipping as readEveryFormat, applied to the buttons fixture instead of the
        // deck.
        if (lostIn(GetParam().lost, format))
            continue;
        PowerPointDocument *doc = Presentations::instance->fixture(u("buttons"), format);
        ASSERT_NE(doc, nullptr) << qPrintable(Presentations::instance->fixtures().error());
        // The read function is taken from the parameter on each pass over the formats.
        const OfficeReading<double> r = GetParam().read(*doc);
        ASSERT_TRUE(r.hasValue()) << qPrintable(r.note());
        // Exact equality is used because every value here is a whole number.
        EXPECT_EQ(r.value(), GetParam().expected);
    }
}

// "fast" and "fastAsWritten" read the same member with complementary masks: odp must say 3, while
// ppt and pptx must say 1. Each format therefore checks exactly one of the pair, and "medium" and
// "mediumAsWritten" work the same way.
INSTANTIATE_TEST_SUITE_P(Cases, ButtonsDeck,
                         ::testing::Values(ButtonsCase{"slow", TRANSITION(1, speed), 1},
                                           // The office writes every speed to .ppt and .pptx as slow
                                           // (see the deck's): these files say slow.
                                           ButtonsCase{"fast", TRANSITION(2, speed), 3, Ppt | Pptx},
                                           ButtonsCase{"medium", TRANSITION(3, speed), 2, Ppt | Pptx},
                                           ButtonsCase{"fastAsWritten", TRANSITION(2, speed), 1, Odp},
                                           ButtonsCase{"mediumAsWritten", TRANSITION(3, speed), 1, Odp},
                                           ButtonsCase{"coverLeft", TRANSITION(1, entryEffect), 1281},
                                           ButtonsCase{"uncoverDown", TRANSITION(2, entryEffect), 2052},
                                           // The office writes action buttons to .pptx as free forms.
                                           ButtonsCase{"blankButton", SHAPE(1, 1, autoShapeType), 125, Pptx},
                                           ButtonsCase{"homeButton", SHAPE(1, 2, autoShapeType), 126, Pptx},
                                           ButtonsCase{"forwardButton", SHAPE(2, 1, autoShapeType), 130, Pptx},
                                           ButtonsCase{"backButton", SHAPE(2, 2, autoShapeType), 129, Pptx}),
                         CaseName());

// Cover and uncover in each of their eight directions read alike from every
// format (the office writes .pptx directions as PowerPoint reads them).
TEST(CoverDirections, ReadAlikeInEveryFormat)
{
    for (const QString &format : Formats) {
        SCOPED_TRACE(format.toStdString());
        // The covers fixture holds one transition per slide, 16 slides in all.
        PowerPointDocument *doc = Presentations::instance->fixture(u("covers"), format);
        ASSERT_NE(doc, nullptr) << qPrintable(Presentations::instance->fixtures().error());
        for (int slide = 1; slide <= 16; ++slide) {
            // ppEffectCoverLeft 1281 ... CoverRightDown 1288; UncoverLeft 2049 ...
            const int expected = slide <= 8 ? 1280 + slide : 2048 + slide - 8;
            // Worked through the formula: slide 3 expects 1283, slide 8 expects 1288, slide 9
            // expects 2049 and slide 16 expects 2056.
            EXPECT_EQ(member(doc->transition(slide), &PptTransition::entryEffect).value(), expected)
                << "slide " << slide;
        }
    }
}

// ---- presentations saved by PowerPoint ---------------------------------------

struct OfficeMadeCase
{
    // The file is a name inside the office-made folder, and check runs that file's own
    // expectations on the opened document.
    const char *name;
    const char *file;
    std::function<void(PowerPointDocument &)> check;
};

class OfficeMade : public ::testing::TestWithParam<OfficeMadeCase>
{};

TEST_P(OfficeMade, ReadAsPowerPointSavedThem)
{
    // Skip before calling officeMade, which would return null when the folder is missing and fail
    // the ASSERT below instead of skipping.
    if (officeMadeFolder(u("powerpoint")).isEmpty())
        GTEST_SKIP() << "the Office-made documents (testdata/office-made beside the clone) are absent";
    // Cached by file name, so the two cases naming stress013.pptx share one open document.
    PowerPointDocument *doc = Presentations::instance->officeMade(u(GetParam().file));
    ASSERT_NE(doc, nullptr);
    // The check's EXPECTs record failures against this test.
    GetParam().check(*doc);
}

INSTANTIATE_TEST_SUITE_P(
    Files, OfficeMade,
    ::testing::Values(
        OfficeMadeCase{"notesOnEverySlide", "basic_test_ppt_file.ppt",
                       [](PowerPointDocument &d) {
                           // The expected subtitle further down joins its two paragraphs with a
                           // carriage return, as the facade reports multi-paragraph text.
                           EXPECT_EQ(d.slideCount().value(), 2);
                           EXPECT_EQ(d.notesText(1).value(), u("These are the notes for page 1"));
                           EXPECT_EQ(d.notesText(2).value(),
                                     u("These are the notes on page two, again lacking formatting"));
                           EXPECT_EQ(member(d.shape(1, 1), &PptShape::type).value(), MsoPlaceholder);
                           EXPECT_EQ(member(d.textRange(1, 2), &PptTextRange::text).value(),
                                     u("This is a test subtitle\rThis is on page 1"));
                       }},
        OfficeMadeCase{"textBox", "with_textbox.ppt",
                       [](PowerPointDocument &d) {
                           EXPECT_EQ(member(d.shape(1, 1), &PptShape::type).value(), MsoTextBox);
                           EXPECT_EQ(member(d.textRange(1, 1), &PptTextRange::text).value(), u("Hello, World!!!"));
                           const PptTextRange text = d.textRange(1, 1).value();
                           EXPECT_EQ(text.fontName.value(), u("Helvetica_Light-Normal"));
                           EXPECT_EQ(text.fontSize.value(), 32);
                           EXPECT_EQ(text.bold.value(), -1);
                           EXPECT_EQ(text.italic.value(), -1);
                           EXPECT_EQ(text.alignment.value(), 3) << "right";
                       }},
        OfficeMadeCase{"autoShapes", "text_shapes.ppt",
                       [](PowerPointDocument &d) {
                           EXPECT_EQ(member(d.shape(1, 2), &PptShape::type).value(), MsoTextBox);
                           EXPECT_EQ(member(d.shape(1, 3), &PptShape::autoShapeType).value(), 1);
                           EXPECT_EQ(member(d.shape(1, 4), &PptShape::autoShapeType).value(), 9);
                           EXPECT_EQ(member(d.shape(1, 5), &PptShape::autoShapeType).value(), 6);
                           EXPECT_EQ(member(d.textRange(1, 5), &PptTextRange::text).value(), u("Octagon"));
                       }},
        OfficeMadeCase{"transitionSpeedsFromTheirLength", "stress013.pptx",
                       [](PowerPointDocument &d) {
                           // Slides 3 to 7 are not all checked; only these four carry the expected
                           // speeds given in the trailing notes.
                           EXPECT_EQ(member(d.transition(3), &PptTransition::speed).value(), 2) << "med, 0.7 s";
                           EXPECT_EQ(member(d.transition(4), &PptTransition::speed).value(), 1) << "slow, 2 s";
                           EXPECT_EQ(member(d.transition(6), &PptTransition::speed).value(), 1) << "slow";
                           EXPECT_EQ(member(d.transition(7), &PptTransition::speed).value(), 2) << "med, 0.7 s";
                       }},
        OfficeMadeCase{"coverWithoutDirectionIsCoverLeft", "stress013.pptx",
                       [](PowerPointDocument &d) {
                           EXPECT_EQ(member(d.transition(6), &PptTransition::entryEffect).value(), 1281);
                       }},
        OfficeMadeCase{"coverRightUpOfAWord97Show", "41246-2.ppt",
                       [](PowerPointDocument &d) {
                           // Its one cover transition (effect 4, direction 5, medium).
                           QList<int> covers;
                           // valueOr(0) makes a failed slide count visit no slides; covers then
                           // stays empty and the final comparison fails.
                           for (int slide = 1; slide <= d.slideCount().valueOr(0); ++slide) {
                               const int effect = member(d.transition(slide), &PptTransition::entryEffect).value();
                               // Only transitions in the cover range, 1281 to 1288, are collected,
                               // and only their speed is checked.
                               if (effect >= 1281 && effect <= 1288) {
                                   covers << effect;
                                   EXPECT_EQ(member(d.transition(slide), &PptTransition::speed).value(), 2);
                               }
                           }
                           // Exactly one cover transition must be found, with this value; none, or
                           // a second one, fails the comparison.
                           EXPECT_EQ(covers, QList<int>{1286});
                       }},
        OfficeMadeCase{"blankActionButton", "51187.pptx",
                       [](PowerPointDocument &d) {
                           EXPECT_EQ(member(d.shape(1, 1), &PptShape::autoShapeType).value(), 125);
                           EXPECT_EQ(member(d.transition(1), &PptTransition::speed).value(), 2) << "med";
                       }},
        OfficeMadeCase{"layouts", "layouts.pptx",
                       [](PowerPointDocument &d) {
                           // Only two of the ten layouts are checked.
                           EXPECT_EQ(d.slideCount().value(), 10);
                           EXPECT_EQ(d.layout(1).value(), 1) << "title slide";
                           EXPECT_EQ(d.layout(6).value(), 11) << "title only";
                       }},
        OfficeMadeCase{"backgrounds", "backgrounds.pptx",
                       [](PowerPointDocument &d) {
                           // The trailing notes distinguish fills taken from the master from those
                           // set on the slide itself; both must report their type.
                           EXPECT_EQ(member(d.background(1), &PptFill::type).value(), 1) << "the master's solid fill";
                           EXPECT_EQ(member(d.background(2), &PptFill::type).value(), 3) << "the slide's gradient";
                           EXPECT_EQ(member(d.background(3), &PptFill::type).value(), 3) << "the master's gradient";
                           EXPECT_EQ(member(d.background(4), &PptFill::type).value(), 4) << "a texture";
                       }}),
    CaseName());

// ---- our reads inside the office and from here ---------------------------------

template <typename T> QString said(const OfficeReading<T> &r)
{
    // Any reading that saidAlike answers for is written as its answer; only otherwise does the
    // value type decide the text.
    if (const std::optional<QString> alike = saidAlike(r))
        return *alike;
    // Numbers print with up to 10 significant digits in 'g' form, so 72.0 becomes "72". Composite
    // types print only "read", because membersSaid lists their members line by line.
    if constexpr (std::is_same_v<T, QString>)
        return QString(); // said alike above
    else if constexpr (std::is_arithmetic_v<T>)
        return QString::number(r.value(), 'g', 10);
    else
        return u("read");
}

// Declared but never defined: only the specialisations below exist, so calling it for any other
// type fails at link time.
template <typename S> QStringList membersSaid(const OfficeReading<S> &reading);

// #field is stringised and joined to "=", so MEMBER(left) in the shape version adds a line like
// "left=72". The macro relies on the local names out and reading and on the alias S in each
// specialisation.
#define MEMBER(field) out << (u(#field "=") + said(member(reading, &S::field)))

// The members are listed in a fixed order, so the readings taken inside the office and from here
// line up line by line.
template <> QStringList membersSaid(const OfficeReading<PptShape> &reading)
{
    using S = PptShape;
    QStringList out;
    MEMBER(type);
    MEMBER(name);
    MEMBER(textOrientation);
    MEMBER(autoShapeType);
    MEMBER(left);
    MEMBER(top);
    MEMBER(width);
    MEMBER(height);
    MEMBER(clickAction);
    MEMBER(clickSubAddress);
    return out;
}

// Lists every member of a text range, including shadow and fontColor, which some formats lose in
// the numeric cases.
template <> QStringList membersSaid(const OfficeReading<PptTextRange> &reading)
{
    using S = PptTextRange;
    QStringList out;
    MEMBER(text);
    MEMBER(fontName);
    MEMBER(fontSize);
    MEMBER(fontColor);
    MEMBER(shadow);
    MEMBER(bold);
    MEMBER(italic);
    MEMBER(underline);
    MEMBER(alignment);
    return out;
}

// A shape with no hyperlink on its text still yields these three lines, each saying how that
// member reads.
template <> QStringList membersSaid(const OfficeReading<PptHyperlink> &reading)
{
    using S = PptHyperlink;
    QStringList out;
    MEMBER(action);
    MEMBER(subAddress);
    MEMBER(textToDisplay);
    return out;
}

// presetTextEffect and rotatedChars are expected to read unsupported, so their lines record that
// state on both sides.
template <> QStringList membersSaid(const OfficeReading<PptTextEffect> &reading)
{
    using S = PptTextEffect;
    QStringList out;
    MEMBER(text);
    MEMBER(presetTextEffect);
    MEMBER(fontName);
    MEMBER(fontSize);
    MEMBER(fontBold);
    MEMBER(fontItalic);
    MEMBER(presetShape);
    MEMBER(normalizedHeight);
    MEMBER(rotatedChars);
    MEMBER(alignment);
    MEMBER(tracking);
    return out;
}

// soundName and loopSoundUntilNext are compared only here; no case above checks them.
template <> QStringList membersSaid(const OfficeReading<PptTransition> &reading)
{
    using S = PptTransition;
    QStringList out;
    MEMBER(entryEffect);
    MEMBER(speed);
    MEMBER(advanceOnClick);
    MEMBER(advanceOnTime);
    MEMBER(advanceTime);
    MEMBER(soundType);
    MEMBER(soundName);
    MEMBER(loopSoundUntilNext);
    return out;
}

// foreColorScheme is expected to read unsupported, and the other members depend on the fill type.
template <> QStringList membersSaid(const OfficeReading<PptFill> &reading)
{
    using S = PptFill;
    QStringList out;
    MEMBER(type);
    MEMBER(presetTexture);
    MEMBER(pattern);
    MEMBER(presetGradientType);
    MEMBER(gradientColorType);
    MEMBER(gradientStyle);
    MEMBER(foreColorScheme);
    MEMBER(foreColorRgb);
    return out;
}

// The effect members come after the name fields that KindAndTextAloneReadAsTheWhole checks for
// stability.
template <> QStringList membersSaid(const OfficeReading<PptEffect> &reading)
{
    using S = PptEffect;
    QStringList out;
    MEMBER(displayName);
    MEMBER(behaviourType);
    MEMBER(effectType);
    MEMBER(shapeName);
    MEMBER(duration);
    MEMBER(direction);
    return out;
}

// showWithNarration, endingSlide and pointerColor are expected to read unsupported and are listed
// with the rest.
template <> QStringList membersSaid(const OfficeReading<PptSlideShowSettings> &reading)
{
    using S = PptSlideShowSettings;
    QStringList out;
    MEMBER(showType);
    MEMBER(loopUntilStopped);
    MEMBER(showWithNarration);
    MEMBER(showWithAnimation);
    MEMBER(rangeType);
    MEMBER(startingSlide);
    MEMBER(endingSlide);
    MEMBER(pointerColor);
    MEMBER(advanceMode);
    return out;
}

// firstSlideNumber is expected to read unsupported.
template <> QStringList membersSaid(const OfficeReading<PptPageSetup> &reading)
{
    using S = PptPageSetup;
    QStringList out;
    MEMBER(slideSize);
    MEMBER(slideWidth);
    MEMBER(slideHeight);
    MEMBER(firstSlideNumber);
    MEMBER(slideOrientation);
    MEMBER(notesOrientation);
    return out;
}

#undef MEMBER

// Everything the facade tells of a presentation, as text, one reading a
// line: the deck's own, then each slide's, each of its shapes and each
// effect of its main sequence. The members one at a time come first, as
// a grader reads them before the whole.
QStringList everyReading(PowerPointDocument &doc)
{
    QStringList out;
    // Prefixes each member line with the place it was read from, e.g. "slide 2 shape 1 left=72".
    const auto say = [&out](const QString &what, const QStringList &members) {
        for (const QString &m : members)
            out << what + u(" ") + m;
    };
    // The slide count bounds the loop below, and it is written first so a failed count shows up at
    // the top of the listing.
    const OfficeReading<int> slides = doc.slideCount();
    out << u("slides: ") + said(slides);
    out << u("template: ") + said(doc.templateName());
    say(u("show"), membersSaid(doc.slideShowSettings()));
    say(u("page"), membersSaid(doc.pageSetup()));
    // One past the last, which reads absent.
    for (int n = 1; n <= slides.valueOr(0) + 1; ++n) {
        const QString slide = QStringLiteral("slide %1").arg(n);
        // The shape count bounds the inner loop: slide 2 with 8 shapes reads k = 1 to 9. For the
        // slide past the last, valueOr(0) reads only k = 1.
        const OfficeReading<int> shapes = doc.shapeCount(n);
        out << slide + u(" shapes: ") + said(shapes);
        for (int k = 1; k <= shapes.valueOr(0) + 1; ++k) {
            const QString shape = slide + QStringLiteral(" shape %1").arg(k);
            // shapeType and text come before the whole shape and range, the same order
            // KindAndTextAloneReadAsTheWhole checks.
            out << shape + u(" type: ") + said(doc.shapeType(n, k));
            out << shape + u(" text: ") + said(doc.text(n, k));
            say(shape, membersSaid(doc.shape(n, k)));
            say(shape + u(" range"), membersSaid(doc.textRange(n, k)));
            say(shape + u(" link"), membersSaid(doc.textHyperlink(n, k)));
            say(shape + u(" wordart"), membersSaid(doc.textEffect(n, k)));
        }
        // The slide id is expected to read unsupported, and the line records that.
        out << slide + u(" id: ") + said(doc.slideId(n));
        out << slide + u(" layout: ") + said(doc.layout(n));
        out << slide + u(" notes: ") + said(doc.notesText(n));
        say(slide + u(" transition"), membersSaid(doc.transition(n)));
        say(slide + u(" background"), membersSaid(doc.background(n)));
        // The effect loop also goes one past the last effect, and reads k = 1 alone when the count
        // has no value.
        const OfficeReading<int> effects = doc.mainSequenceCount(n);
        out << slide + u(" effects: ") + said(effects);
        for (int k = 1; k <= effects.valueOr(0) + 1; ++k)
            say(slide + QStringLiteral(" effect %1").arg(k), membersSaid(doc.effect(n, k)));
    }
    // The lines run in a fixed order for a given presentation, so the two lists can be compared
    // line by line.
    return out;
}

// The presentation at `path` read inside our office (our component loaded
// there) and from here reads the same, every reading of it.
void expectTheSameReadings(const QString &path)
{
    // This presentation is opened in the fixtures' session, where the reader component is expected
    // to be loaded.
    const PowerPointOpenResult inside = openAs<PowerPointDocument>(Presentations::instance->fixtures().session(), path);
    ASSERT_TRUE(inside.ok()) << qPrintable(inside.error);
    // A second, independent open of the same file, through the session officeReadingFromHere()
    // provides.
    const PowerPointOpenResult here = openAs<PowerPointDocument>(officeReadingFromHere(), path);
    ASSERT_TRUE(here.ok()) << qPrintable(here.error);
    // The readings from here are the reference; the readings taken inside the office are checked
    // against them.
    const QStringList expected = everyReading(*here.document);
    const QStringList got = everyReading(*inside.document);
    // The component is loaded at the first read that needs it.
    const QString component = QFileInfo(OfficeOptions().readerComponent).fileName();
    // Checked after both listings are read, since the component is loaded only at the first read
    // that needs it.
    ASSERT_TRUE(
        groups::groupHasLoaded(pid_t(Presentations::instance->fixtures().session().officeProcessGroup()), component));
    // The session read from here must not have the component, so the two listings really come from
    // different places.
    ASSERT_FALSE(groups::groupHasLoaded(pid_t(officeReadingFromHere().officeProcessGroup()), component));
    // A presentation that read almost nothing would give short listings that could match;
    // requiring more than 60 lines rules that out.
    ASSERT_GT(expected.size(), 60);
    expectSameLines(got, expected);
}

// The parameter pairs a fixture name with one of the formats.
class ReadingPlaces : public ::testing::TestWithParam<std::tuple<const char *, QString>>
{};

TEST_P(ReadingPlaces, InsideTheOfficeAndFromHereReadTheSame)
{
    ASSERT_TRUE(Presentations::instance->fixtures().ok()) << qPrintable(Presentations::instance->fixtures().error());
    // The fixture name is ASCII text, so fromLatin1 converts it unchanged.
    expectTheSameReadings(Presentations::instance->fixtures().path(QString::fromLatin1(std::get<0>(GetParam())),
                                                                   std::get<1>(GetParam())));
}

// Combine gives 5 names times 3 formats, 15 tests in all.
INSTANTIATE_TEST_SUITE_P(Decks, ReadingPlaces,
                         ::testing::Combine(::testing::Values("deck", "buttons", "covers", "latinfont", "portrait"),
                                            ::testing::ValuesIn(Formats)),
                         [](const ::testing::TestParamInfo<std::tuple<const char *, QString>> &info) {
                             // Test names join the two parts, e.g. "deck_pptx" or "portrait_odp".
                             return std::string(std::get<0>(info.param)) + "_" + std::get<1>(info.param).toStdString();
                         });

TEST(ReadingPlacesOfficeMade, InsideTheOfficeAndFromHereReadTheSame)
{
    const QString folder = officeMadeFolder(u("powerpoint"));
    // Skips in the same way as OfficeMade when the shared data folder is missing.
    if (folder.isEmpty())
        GTEST_SKIP() << "the Office-made documents (testdata/office-made beside the clone) are absent";
    ASSERT_TRUE(Presentations::instance->fixtures().ok()) << qPrintable(Presentations::instance->fixtures().error());
    // Only regular files are listed, sorted by name, so the order of checks is stable.
    const QStringList files = QDir(folder).entryList(QDir::Files, QDir::Name);
    // Requires at least ten files, so a nearly empty folder does not pass with few checks.
    ASSERT_GE(files.size(), 10);
    for (const QString &file : files) {
        SCOPED_TRACE(file.toStdString());
        // Each file goes through the full comparison under its own trace, so one failing file
        // names itself and the loop goes on to the next.
        expectTheSameReadings(QDir(folder).filePath(file));
    }
}

} // namespace
