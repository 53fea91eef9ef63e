/*
 * Checks the practice logic as plain functions, each group driven by a table of cases that gtest
 * names through CaseName. The groups cover question text laid out into glyph and picture
 * positions, and the scroll-bar thumb's size, steps and placement. They also cover the answer
 * buttons and choice letters, typing comparison with its rich-text colouring, the time, speed and
 * score captions, and the result letters. Only the last group touches program state: the
 * RecordResult fixture seeds unit 2 in UnitInfo, then checks both the letters kept in memory and
 * the result file written under ksdata.
 */
#include "exampad/exam/ChoiceRules.h"
#include "exampad/exam/PracticeResult.h"
#include "exampad/exam/QuestionLayout.h"
#include "exampad/exam/ScrollMath.h"
#include "exampad/exam/TypingLogic.h"
#include "exampad/shared/GlobalState.h"
#include "testing/ProgramFixture.h"
#include "testing/TempFolder.h"
#include "testing/TestText.h"

#include <QFileInfo>
#include <gtest/gtest.h>

#include <string>

using namespace exampad;
using namespace exampad::practice;

namespace {

// ---- question layout ----

// Latin letters 100 twips, "W" 1000, "Q" 475, anything else (Chinese) 200.
double widthOf(const QString &character)
{
    if (character == u("W"))
        return 1000;
    if (character == u("Q"))
        return 475;
    return character.at(0).unicode() < 0x80 ? 100 : 200;
}

// "a@75,210" per glyph, blank-separated.
QString glyphsOf(const QuestionLayout &layout)
{
    QStringList all;
    for (const PlacedGlyph &g : layout.glyphs)
        all.append(g.text + u("@") + QString::number(g.x) + u(",") + QString::number(g.y));
    return all.join(QLatin1Char(' '));
}

// "0:pic001 N 190,210 600x450" per picture.
QString picturesOf(const QuestionLayout &layout)
{
    QStringList all;
    for (const PlacedPicture &p : layout.pictures) {
        all.append(QString::number(p.slot) + u(":") + p.name + (p.inLine ? u(" N ") : u(" B ")) + QString::number(p.x) +
                   u(",") + QString::number(p.y) + u(" ") + QString::number(p.size.width()) + u("x") +
                   QString::number(p.size.height()));
    }
    return all.join(QLatin1Char(' '));
}

// One layout case: the question text, the expected glyph and picture strings, and the expected
// total height.
struct LayoutCase
{
    std::string name;
    const char *text;
    const char *glyphs;
    const char *pictures;
    double height;
};

class Layout : public ::testing::TestWithParam<LayoutCase>
{};

TEST_P(Layout, PlacesCharactersAndPictures)
{
    const LayoutCase &c = GetParam();
    QStringList asked;
    // pic001 is 600 x 450; every other picture is missing.
    const auto sizeOf = [&asked](const QString &name) {
        // Every name asked for is recorded, so the loop below can check that only valid picture
        // names reach the size lookup. In nameThatIsNoPictureName the name after the marker is
        // never asked for.
        asked.append(name);
        // QSizeF() is an invalid size, yet the cases expect a missing picture to be placed at 0x0
        // and to take no room.
        return name == u("pic001") ? QSizeF(600, 450) : QSizeF();
    };
    const QuestionLayout layout = layoutQuestion(u(c.text), widthOf, sizeOf);
    // In inlinePictureMovesDownFirst the picture would run from 9075 + 15 = 9090 to 9690, past
    // 9550, so it moves to the next line at 75 + 15 = 90 before it is placed. A character, by
    // contrast, wraps only once the pen is already past the limit.
    EXPECT_EQ(glyphsOf(layout), u(c.glyphs));
    // Only five picture slots exist. In sixthMarkerSkipped the sixth marker takes no room, so x
    // lands at 2550 + 600 = 3150. A marker cut short, or one with a bad name, still takes a slot
    // with an empty name.
    EXPECT_EQ(picturesOf(layout), u(c.pictures));
    // Height is the last line's top plus one line height, so the empty text gives 210 + 330 = 540.
    // In pictureOnItsOwnLine the picture line starts at 540 and the next text at 540 + 450 + 210 =
    // 1200, so the height is 1200 + 330 = 1530.
    EXPECT_EQ(layout.height, c.height);
    for (const QString &name : asked)
        EXPECT_TRUE(isPictureName(name)) << "asked for " << name.toStdString();
}

// The cases fit these metrics: lines start at x 75 and y 210 and are 330 apart. An inline picture
// starts 15 twips after the pen and advances it by its width, and a picture on its own line is
// followed by 210 twips. The text uses ◎ as a line break, and ¤N or ¤B plus a six-character name
// as a picture marker.
INSTANTIATE_TEST_SUITE_P(
    Cases, Layout,
    ::testing::Values(
        LayoutCase{"lineBreaks", "ab◎c", "a@75,210 b@175,210 c@75,540", "", 870},
        LayoutCase{"chineseIsMeasuredToo", "汉a", "汉@75,210 a@275,210", "", 540},
        LayoutCase{"emptyLineKeepsItsHeight", "a◎◎b", "a@75,210 b@75,870", "", 1200},
        // Nine wide letters end at 9075; the tenth passes 9550 and the
        // eleventh starts the next line.
        LayoutCase{"wrapsAfterPassingTheLimit", "WWWWWWWWWWa",
                   "W@75,210 W@1075,210 W@2075,210 W@3075,210 W@4075,210 W@5075,210 W@6075,210 W@7075,210 "
                   "W@8075,210 W@9075,210 a@75,540",
                   "", 870},
        // Nine wide letters and "Q" end exactly on 9550: no wrap yet.
        LayoutCase{"endingOnTheLimitStaysOnTheLine", "WWWWWWWWWQa",
                   "W@75,210 W@1075,210 W@2075,210 W@3075,210 W@4075,210 W@5075,210 W@6075,210 W@7075,210 "
                   "W@8075,210 Q@9075,210 a@9550,210",
                   "", 870},
        LayoutCase{"inlinePicture", "a¤Npic001b", "a@75,210 b@790,210", "0:pic001 N 190,210 600x450", 540},
        LayoutCase{"inlinePictureMovesDownFirst", "WWWWWWWWW¤Npic001",
                   "W@75,210 W@1075,210 W@2075,210 W@3075,210 W@4075,210 W@5075,210 W@6075,210 W@7075,210 "
                   "W@8075,210",
                   "0:pic001 N 90,540 600x450", 870},
        LayoutCase{"pictureOnItsOwnLine", "a¤Bpic001b", "a@75,210 b@75,1200", "0:pic001 B 180,540 600x450", 1530},
        LayoutCase{"missingPictureTakesNoRoom", "a¤Bnone01b", "a@75,210 b@75,750", "0:none01 B 180,540 0x0", 1080},
        LayoutCase{"nameThatIsNoPictureName", "a¤N../../b", "a@75,210 b@190,210", "0: N 190,210 0x0", 540},
        LayoutCase{"sixthMarkerSkipped", "¤Npic001¤Npic001¤Npic001¤Npic001¤Npic001¤Npic001x", "x@3150,210",
                   "0:pic001 N 90,210 600x450 1:pic001 N 705,210 600x450 2:pic001 N 1320,210 600x450 "
                   "3:pic001 N 1935,210 600x450 4:pic001 N 2550,210 600x450",
                   540},
        LayoutCase{"markerCutShortAtTheEnd", "a¤Np", "a@75,210", "0: N 190,210 0x0", 540},
        LayoutCase{"surrogatePairIsOneCharacter", "\xF0\xA0\x80\x80z", "\xF0\xA0\x80\x80@75,210 z@275,210", "", 540},
        LayoutCase{"emptyText", "", "", "", 540}),
    CaseName());

TEST(Layout, ScaledMetricsFollowEachAxis)
{
    // scaled takes a horizontal factor, then a vertical one. The right limit 9550 and left margin
    // 75 double, while the line height 330, start 210 and space below a block picture 210 halve.
    const LayoutMetrics m = LayoutMetrics::scaled(2, 0.5);
    EXPECT_EQ(m.rightLimit, 19100);
    EXPECT_EQ(m.leftMargin, 150);
    EXPECT_EQ(m.lineHeight, 165);
    EXPECT_EQ(m.startY, 105);
    EXPECT_EQ(m.blockSpaceBelow, 105);
}

// ---- scroll bar ----

struct ThumbCase
{
    std::string name;
    double overflow;
    double thumb;
    int steps;
};

class ScrollThumb : public ::testing::TestWithParam<ThumbCase>
{};

TEST_P(ScrollThumb, SizeAndStepsFollowTheOverflow)
{
    // The cases fit a thumb of 1335 twips per unit of scale that shrinks by 0.154 for every twip
    // of overflow above 300 and stops at 180. For example, 4050 gives 1335 − 3750 × 0.154 = 757.5,
    // and 7800 gives exactly 180.
    EXPECT_DOUBLE_EQ(thumbHeight(GetParam().overflow, 1), GetParam().thumb);
    // Steps fit 1 + (overflow − 300) / 625, rounded half to even and kept between 1 and 13. So
    // 612.5 gives 1.5, rounded up to 2, and 1237.5 gives 2.5, rounded down to 2.
    EXPECT_EQ(stepCount(GetParam().overflow, 1), GetParam().steps);
}

INSTANTIATE_TEST_SUITE_P(Cases, ScrollThumb,
                         ::testing::Values(ThumbCase{"small", 100, 1335, 1}, ThumbCase{"atLowerBound", 300, 1335, 1},
                                           ThumbCase{"middle", 4050, 757.5, 7},
                                           ThumbCase{"halfStepRoundsToEvenUp", 612.5, 1335 - 312.5 * 0.154, 2},
                                           ThumbCase{"halfStepRoundsToEvenDown", 1237.5, 1335 - 937.5 * 0.154, 2},
                                           ThumbCase{"atUpperBound", 7800, 180, 13},
                                           ThumbCase{"beyond", 20000, 180, 13}),
                         CaseName());

TEST(ScrollThumb, ScaleAppliesToTheBounds)
{
    // Both bounds scale. 500 is under 300 × 2, so the thumb is the full 1335 × 2, and 15600
    // reaches the last of 13 steps only because the upper bound is 7800 × 2.
    EXPECT_DOUBLE_EQ(thumbHeight(500, 2), 2670) << "500 is below 300 x 2";
    EXPECT_EQ(stepCount(15600, 2), 13);
}

struct StepCase
{
    std::string name;
    double position;
    int steps;
    int part;
    double expected;
};

class ScrollStep : public ::testing::TestWithParam<StepCase>
{};

TEST_P(ScrollStep, MovesAndStopsAtTheEnds)
{
    const StepCase &c = GetParam();
    // Arrows move one step and the track parts three, starting from wherever the position is,
    // fractions included. The result is then clamped to 0..steps, so 11 + 3 gives 13 and 2 − 3
    // gives 0. The Thumb part leaves the position alone.
    EXPECT_DOUBLE_EQ(applyStep(c.position, c.steps, c.part), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, ScrollStep,
                         ::testing::Values(StepCase{"upAtTop", 0, 1, UpArrow, 0},
                                           StepCase{"downOneStep", 0, 1, DownArrow, 1},
                                           StepCase{"downAtBottom", 1, 1, DownArrow, 1},
                                           StepCase{"upFromBetweenSteps", 2.5, 13, UpArrow, 1.5},
                                           StepCase{"upperTrackThree", 5, 13, UpperTrack, 2},
                                           StepCase{"upperTrackStopsAtZero", 2, 13, UpperTrack, 0},
                                           StepCase{"lowerTrackStopsAtEnd", 11, 13, LowerTrack, 13},
                                           StepCase{"thumbKeeps", 4.25, 13, Thumb, 4.25}),
                         CaseName());

TEST(ScrollPlace, PictureAndThumbFollowThePosition)
{
    // These numbers give a track of 5805 − 285 − 15 = 5505 twips, with the thumb's highest top at
    // 285.
    const ScrollGeometry geometry{285, 5805, 15};
    EXPECT_EQ(geometry.trackLength(), 5505);
    // At the last step the picture is pulled up by the whole overflow, and the thumb sits at 285 +
    // (5505 − 1335) = 4455. The lower track part starts right below it, with no height.
    const ScrollPlacement bottom = placeAt(1, 1, 100, geometry, 1335);
    EXPECT_EQ(bottom.pictureTop, -100);
    EXPECT_EQ(bottom.upperHeight, 4170);
    EXPECT_EQ(bottom.thumbTop, 4455);
    EXPECT_EQ(bottom.lowerTop, 5790);
    EXPECT_EQ(bottom.lowerHeight, 0);

    // At step 0 the picture is unmoved and the lower part fills 5505 − 180 = 5325.
    const ScrollPlacement top = placeAt(0, 13, 9000, geometry, 180);
    EXPECT_EQ(top.pictureTop, 0);
    EXPECT_EQ(top.thumbTop, 285);
    EXPECT_EQ(top.lowerHeight, 5325);
    // Back and forth: the step position is read from the thumb again.
    const ScrollPlacement third = placeAt(3, 13, 9000, geometry, 180);
    EXPECT_DOUBLE_EQ(stepPosition(third.upperHeight, geometry.trackLength() - 180, 13), 3);
    // The picture moves up by overflow × position / steps, here 9000 × 3 / 13.
    EXPECT_DOUBLE_EQ(third.pictureTop, -9000.0 * 3 / 13);
}

TEST(ScrollPlace, DraggedThumbStaysOnTheTrack)
{
    const ScrollGeometry geometry{285, 5805, 15};
    // A dragged thumb is held between 285 and 285 + 5505 − 1335 = 4455.
    EXPECT_EQ(clampThumbTop(100, geometry, 1335), 285);
    EXPECT_EQ(clampThumbTop(5000, geometry, 1335), 4455);
    EXPECT_EQ(clampThumbTop(2000, geometry, 1335), 2000);
    // With no free track, stepPosition returns 0 rather than dividing by zero.
    EXPECT_EQ(stepPosition(10, 0, 5), 0) << "no free track";
}

// ---- choice rules ----

struct BoxCase
{
    std::string name;
    int index;
    TwipsRect box;
    const char *caption;
};

class SelectButtons : public ::testing::TestWithParam<BoxCase>
{};

TEST_P(SelectButtons, SitWhereTheFormPutsThem)
{
    const BoxCase &c = GetParam();
    // Question buttons 1 to 100 sit eight to a row, 480 twips apart both ways from 11160, 960. For
    // button 100 the row is 99 / 8 = 12 and the column 99 % 8 = 3, giving 11160 + 3 × 480 = 12600
    // and 960 + 12 × 480 = 6720. Answer buttons 101 to 104 step 1200 from 720, and command buttons
    // 105 to 110 fill two rows of three. Any index outside 1..110 gives an empty box and caption.
    EXPECT_EQ(selectButtonBox(c.index), c.box);
    EXPECT_EQ(selectButtonCaption(c.index), u(c.caption));
}

INSTANTIATE_TEST_SUITE_P(Cases, SelectButtons,
                         ::testing::Values(BoxCase{"first", 1, {11160, 960, 375, 330}, "1"},
                                           BoxCase{"endOfRow", 8, {14520, 960, 375, 330}, "8"},
                                           BoxCase{"secondRow", 9, {11160, 1440, 375, 330}, "9"},
                                           BoxCase{"last", 100, {12600, 6720, 375, 330}, "100"},
                                           BoxCase{"answerA", 101, {720, 7380, 855, 855}, "A"},
                                           BoxCase{"answerD", 104, {4320, 7380, 855, 855}, "D"},
                                           BoxCase{"previous", 105, {6960, 7380, 1065, 360}, "上一题"},
                                           BoxCase{"calculator", 107, {9600, 7380, 1065, 360}, "计算器"},
                                           BoxCase{"showAnswer", 108, {6960, 7875, 1065, 360}, "查看答案"},
                                           BoxCase{"exit", 110, {9600, 7875, 1065, 360}, "退出"},
                                           BoxCase{"none", 111, {}, ""}, BoxCase{"zero", 0, {}, ""}),
                         CaseName());

struct LetterCase
{
    std::string name;
    const char *value;
    const char *reference;
    const char *student;
};

class Letters : public ::testing::TestWithParam<LetterCase>
{};

TEST_P(Letters, ReadTheBitValue)
{
    // Answer values are bits: 1, 2, 4 and 8 for A to D. The reference letter is ? for anything
    // else. The student letter is a blank for 0, empty or non-numeric text, but empty for other
    // numbers such as 3 or 16.
    EXPECT_EQ(referenceLetter(u(GetParam().value)), u(GetParam().reference));
    EXPECT_EQ(studentLetter(u(GetParam().value)), u(GetParam().student));
}

INSTANTIATE_TEST_SUITE_P(Cases, Letters,
                         ::testing::Values(LetterCase{"a", "1", "A", "A"}, LetterCase{"b", "2", "B", "B"},
                                           LetterCase{"c", "4", "C", "C"}, LetterCase{"d", "8", "D", "D"},
                                           LetterCase{"unanswered", "0", "?", " "}, LetterCase{"empty", "", "?", " "},
                                           LetterCase{"three", "3", "?", ""}, LetterCase{"sixteen", "16", "?", ""},
                                           LetterCase{"letter", "X", "?", " "}),
                         CaseName());

struct RightCase
{
    std::string name;
    const char *answer;
    const char *given;
    bool right;
};

class Right : public ::testing::TestWithParam<RightCase>
{};

TEST_P(Right, ComparesAsNumbers)
{
    // Both sides are read as numbers, so " 4" matches "4". An unanswered 0 is never right, even
    // against an answer that is not a number.
    EXPECT_EQ(isAnsweredRight(u(GetParam().answer), u(GetParam().given)), GetParam().right);
}

INSTANTIATE_TEST_SUITE_P(Cases, Right,
                         ::testing::Values(RightCase{"same", "2", "2", true}, RightCase{"other", "2", "4", false},
                                           RightCase{"unanswered", "2", "0", false},
                                           RightCase{"badAnswerUnanswered", "X", "0", false},
                                           RightCase{"numberNotText", "4", " 4", true},
                                           RightCase{"trueFalseWithD", "2", "8", false}),
                         CaseName());

TEST(Answered, OnlyBlankAndZeroAreUnanswered)
{
    // Text is trimmed first, so " 0 " counts as unanswered, just like the blank strings.
    EXPECT_FALSE(isAnswered(u("")));
    EXPECT_FALSE(isAnswered(u("  ")));
    EXPECT_FALSE(isAnswered(u(" 0 ")));
    EXPECT_TRUE(isAnswered(u("1")));
    EXPECT_TRUE(isAnswered(u("8")));
}

struct DisplayCase
{
    std::string name;
    const char *answer;
    const char *given;
    bool graded;
    bool shown;
    const char *display;
};

class Display : public ::testing::TestWithParam<DisplayCase>
{};

TEST_P(Display, AddsTheSectionsInOrder)
{
    const DisplayCase &c = GetParam();
    // The ◎ passed last is the break put after each section. The ◎ already inside the question
    // text is kept as it stands.
    EXPECT_EQ(choiceDisplayText(3, u("问题◎A. 甲"), u(c.answer), u(c.given), u("提示"), c.graded, c.shown, u("◎")),
              u(c.display));
}

// Separator line put before each added section.
#define RULE "________________________________________________"
// After the numbered question, grading adds the student and reference letters, and showing the
// answer adds the reference letter and the hint, always in that order. An unanswered 0 makes the
// student letter a blank, which is why two blanks come before the reference part. An answer of 0
// shows ?.
INSTANTIATE_TEST_SUITE_P(Cases, Display,
                         ::testing::Values(DisplayCase{"plain", "2", "0", false, false, "【3】问题◎A. 甲◎"},
                                           DisplayCase{"gradedUnansweredHasTwoBlanks", "2", "0", true, false,
                                                       "【3】问题◎A. 甲◎" RULE "◎考生答案为：  参考答案为：B◎"},
                                           DisplayCase{"gradedAnswered", "2", "4", true, false,
                                                       "【3】问题◎A. 甲◎" RULE "◎考生答案为：C 参考答案为：B◎"},
                                           DisplayCase{"answerShown", "8", "0", false, true,
                                                       "【3】问题◎A. 甲◎" RULE "◎答案提示：◎参考答案为：D◎提示◎"},
                                           DisplayCase{"bothInOrder", "1", "1", true, true,
                                                       "【3】问题◎A. 甲◎" RULE "◎考生答案为：A 参考答案为：A◎" RULE
                                                       "◎答案提示：◎参考答案为：A◎提示◎"},
                                           DisplayCase{"badAnswerShowsQuestionMark", "0", "0", true, false,
                                                       "【3】问题◎A. 甲◎" RULE "◎考生答案为：  参考答案为：?◎"}),
                         CaseName());
#undef RULE

TEST(SelRange, GivesTheWindowsRange)
{
    // The six digits hold a count in the first three and the first question in the last three, so
    // 010003 covers 3 to 3 + 10 − 1 = 12.
    EXPECT_EQ(firstQuestion(u("020001")), 1);
    EXPECT_EQ(lastQuestion(u("020001")), 20);
    EXPECT_EQ(lastQuestion(u("005001")), 5);
    EXPECT_EQ(firstQuestion(u("010003")), 3);
    EXPECT_EQ(lastQuestion(u("010003")), 12);
}

// ---- typing ----

struct TypingCase
{
    std::string name;
    const char *model;
    const char *typed;
    const char *coloured; // after the prologue
    int correct;
    int wrong;
    int typedCount;
};

class Typing : public ::testing::TestWithParam<TypingCase>
{};

TEST_P(Typing, ColoursPositionByPosition)
{
    const TypingCase &c = GetParam();
    // Model and typed text are compared at the same position, with no realignment. Once a
    // character is left out, every later one is wrong, as omissionShiftsTheRest shows.
    const TypingComparison result = compareTyping(u(c.model), u(c.typed));
    // cf2 colours a right character green and cf1 a wrong one red, each showing the model's
    // character. cf0 starts the untyped rest, and } always closes the text, even when the rest is
    // empty. Characters past the model's end count in typed but not in correct or wrong.
    EXPECT_EQ(result.rtf, richTextPrologue() + u(c.coloured));
    EXPECT_EQ(result.correct, c.correct);
    EXPECT_EQ(result.wrong, c.wrong);
    EXPECT_EQ(result.typed, c.typedCount);
}

// A line break typed where the model has a blank is just a wrong character. Backslash and braces
// in the model are escaped, and a surrogate pair is compared and counted as one character.
INSTANTIATE_TEST_SUITE_P(
    Cases, Typing,
    ::testing::Values(TypingCase{"fiveRightOneWrong", "一二三四五六七八", "一二三四五X",
                                 "\\cf2 一\\cf2 二\\cf2 三\\cf2 四\\cf2 五\\cf1 六\\cf0 七八}", 5, 1, 6},
                      TypingCase{"omissionShiftsTheRest", "abcd", "acd", "\\cf2 a\\cf1 b\\cf1 c\\cf0 d}", 1, 2, 3},
                      TypingCase{"typedBeyondTheText", "ab", "abcd", "\\cf2 a\\cf2 b\\cf0 }", 2, 0, 4},
                      TypingCase{"nothingTyped", "ab", "", "\\cf0 ab}", 0, 0, 0},
                      TypingCase{"lineBreakIsACharacter", "a b", "a\nb", "\\cf2 a\\cf1  \\cf2 b\\cf0 }", 2, 1, 3},
                      TypingCase{"specialCharactersEscaped", "a\\{b}", "a", "\\cf2 a\\cf0 \\\\\\{b\\}}", 1, 0, 1},
                      TypingCase{"surrogatePairIsOneCharacter", "\xF0\xA0\x80\x80z", "\xF0\xA0\x80\x80",
                                 "\\cf2 \xF0\xA0\x80\x80\\cf0 z}", 1, 0, 1}),
    CaseName());

TEST(Typing, PrologueIsTheWindowsOwn)
{
    // Colour table entries 1 and 2 are the red and green that the comparison selects with cf1 and
    // cf2.
    EXPECT_EQ(richTextPrologue(),
              u("{\\rtf1\\fbidis\\ansi\\ansicpg936\\deff0{\\fonttbl{\\f0\\fnil\\fprq2\\fcharset134 "
                "\\'cb\\'ce\\'cc\\'e5;}}{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green128\\blue0;}"
                "\\viewkind4\\uc1\\pard\\ltrpar\\nowidctlpar\\sl-340\\slmult0\\qj\\lang1033\\kerning2\\f0\\fs22 "));
}

struct ClockCase
{
    std::string name;
    int seconds;
    int typed;
    const char *time;
    const char *speed;
};

class TypingClock : public ::testing::TestWithParam<ClockCase>
{};

TEST_P(TypingClock, CaptionsFromSecondsAndCharacters)
{
    // Time is minutes and two-digit seconds. Speed is characters per minute, cut to a whole
    // number: 25 × 60 / 70 = 21.4 gives 21, and 300 × 60 / 910 = 19.8 gives 19. Zero seconds gives
    // 0 instead of a division by zero.
    EXPECT_EQ(timeUsedCaption(GetParam().seconds), u(GetParam().time));
    EXPECT_EQ(speedCaption(GetParam().typed, GetParam().seconds), u(GetParam().speed));
}

INSTANTIATE_TEST_SUITE_P(Cases, TypingClock,
                         ::testing::Values(ClockCase{"oneMinute", 60, 25, "用时：1:00", "速度：25字/分"},
                                           ClockCase{"seventySeconds", 70, 25, "用时：1:10", "速度：21字/分"},
                                           ClockCase{"tenSeconds", 10, 7, "用时：0:10", "速度：42字/分"},
                                           ClockCase{"timeUp", 910, 300, "用时：15:10", "速度：19字/分"},
                                           ClockCase{"noTimeYet", 0, 5, "用时：0:00", "速度：0字/分"}),
                         CaseName());

struct ScoreCase
{
    std::string name;
    int correct;
    int points;
    int total;
    const char *score;
};

class TypingScore : public ::testing::TestWithParam<ScoreCase>
{};

TEST_P(TypingScore, RightCharactersTimesPointsOverTotal)
{
    // The score is correct × points / total, printed with at most 15 significant digits and no
    // trailing zeros. So 1 × 10 / 3 gives 3.33333333333333 and 75 × 10 / 100 gives 7.5, while a
    // total of 0 scores 0.
    EXPECT_EQ(typingScore(GetParam().correct, GetParam().points, GetParam().total), u(GetParam().score));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TypingScore,
    ::testing::Values(ScoreCase{"eighteenOfTwenty", 18, 10, 20, "9"}, ScoreCase{"allRight", 100, 10, 100, "10"},
                      ScoreCase{"threeQuarters", 75, 10, 100, "7.5"}, ScoreCase{"fortyPercent", 40, 10, 100, "4"},
                      ScoreCase{"fifteenDigits", 1, 10, 3, "3.33333333333333"},
                      ScoreCase{"belowOne", 1, 1, 3, "0.333333333333333"}, ScoreCase{"nothingRight", 0, 10, 100, "0"},
                      ScoreCase{"emptyText", 5, 10, 0, "0"}),
    CaseName());

// ---- practice result letters ----

struct LetterRuleCase
{
    std::string name;
    const char *old;
    int right;
    int total;
    const char *letter;
};

class ResultLetter : public ::testing::TestWithParam<LetterRuleCase>
{};

TEST_P(ResultLetter, OnlyImproves)
{
    const LetterRuleCase &c = GetParam();
    // F means none right, B some and R all, and a letter only ever rises. R stays R and B stays B
    // even with none right, and nothing to count leaves F. A missing letter becomes R only when
    // all are right, and otherwise stays missing.
    EXPECT_EQ(resultLetter(u(c.old), c.right, c.total), u(c.letter));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ResultLetter,
    ::testing::Values(LetterRuleCase{"allRightFromF", "F", 10, 10, "R"},
                      LetterRuleCase{"allRightFromB", "B", 10, 10, "R"}, LetterRuleCase{"partFromF", "F", 3, 10, "B"},
                      LetterRuleCase{"noneFromF", "F", 0, 10, "F"}, LetterRuleCase{"partKeepsR", "R", 3, 10, "R"},
                      LetterRuleCase{"noneKeepsB", "B", 0, 10, "B"}, LetterRuleCase{"noneKeepsR", "R", 0, 10, "R"},
                      LetterRuleCase{"nothingToCount", "F", 0, 0, "F"},
                      LetterRuleCase{"missingLetterGetsR", "", 5, 5, "R"},
                      LetterRuleCase{"missingLetterStaysMissing", "", 2, 5, ""}),
    CaseName());

TEST(ResultLetter, ReplacesOnlyItsPosition)
{
    // The item index is zero-based and replaces exactly one character of the unit's letter string.
    EXPECT_EQ(withResultLetter(u("FFBFF"), 3, u("R")), u("FFBRF"));
    EXPECT_EQ(withResultLetter(u("FFBFF"), 0, u("R")), u("RFBFF"));
    EXPECT_EQ(withResultLetter(u("FFBFF"), 4, u("B")), u("FFBFB"));
}

class RecordResult : public ProgramFixture
{
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        // Unit 2 gets file number 05 and five item letters before each test.
        UnitInfo(2, FileNo) = u("05");
        UnitInfo(2, Results) = u("FFBFF");
    }
};

TEST_F(RecordResult, WritesTheLineWithCrLfCreatingKsdata)
{
    // Item 3 all right turns its F into R. The file name takes the unit's file number, and the
    // ksdata folder is created when it is absent.
    const auto result = recordResultLetter(2, 3, 10, 10);
    EXPECT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_EQ(UnitInfo(2, Results), u("FFBRF"));
    EXPECT_EQ(m_program.read(u("ksdata/288805.rar")), QByteArray("FFBRF\r\n"));
}

TEST_F(RecordResult, ReplacesAnEarlierFileWhole)
{
    m_program.write(u("ksdata/288805.rar"), "RRRRRRRRRR\r\nold second line\r\n");
    // One right out of four turns item 1 from F to B, and the new file holds only that one line.
    ASSERT_TRUE(recordResultLetter(2, 1, 1, 4).ok);
    EXPECT_EQ(m_program.read(u("ksdata/288805.rar")), QByteArray("FBBFF\r\n"));
}

TEST_F(RecordResult, UnwritableFileKeepsTheLettersAndSaysSo)
{
    // A plain file named ksdata stops the folder from being made, so the write fails. The letter
    // change is still kept in memory, and the error text is filled in.
    m_program.write(u("ksdata"), "a file where the folder should be");
    const auto result = recordResultLetter(2, 0, 10, 10);
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.error.isEmpty());
    EXPECT_EQ(UnitInfo(2, Results), u("RFBFF"));
}

TEST_F(RecordResult, NoFileForAUnitWithoutAFileNumber)
{
    // A file number like ../x gets no file, and the ksdata folder is not even created, yet the
    // letter in memory still changes.
    UnitInfo(2, FileNo) = u("../x");
    EXPECT_FALSE(recordResultLetter(2, 0, 10, 10).ok);
    EXPECT_FALSE(QFileInfo::exists(m_program.file(u("ksdata"))));
    EXPECT_EQ(UnitInfo(2, Results), u("RFBFF"));
}

} // namespace
