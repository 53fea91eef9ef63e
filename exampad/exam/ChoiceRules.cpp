/*
 * Holds the choice window's rules that need no widget. A button index selects its place and
 * caption: 1 to 100 lie on a grid, 101 to 104 in one row, and 105 to 110 in two rows of three. An
 * answer is stored as the bit value 1, 2, 4 or 8, which is mapped to its position and then to a
 * letter. Grading compares the numeric values of the given answer and the reference answer. The
 * display text, the question range read from SelRange and the list of calculators are built here
 * as well.
 */
#include "exampad/exam/ChoiceRules.h"

#include "platform/text/Utf8.h"
#include "platform/vb/VbText.h"

namespace exampad::practice {

namespace vb = platform::vb;

namespace {
// Where the choice window's buttons lie, in twips, named after them: the
// boxes CmdSel, on which the captions LlbSel are centred.
namespace g {
using platform::layout::TwipsRect;

// clang-format off
constexpr TwipsRect CmdSel1              {11160, 960,  375,  330};  // the question numbers 1 to 100: a grid
// The same step is used across and down, so the grid's cells are square.
constexpr int       CmdSelNumberStep     = 480;                     // to the right and down
constexpr int       CmdSelNumbersPerRow  = 8;
constexpr TwipsRect CmdSel101            {720,   7380, 855,  855};  // the answers A to D, in a row
constexpr int       CmdSelAnswerStep     = 1200;
constexpr TwipsRect CmdSel105            {6960,  7380, 1065, 360};  // the commands, two rows of three
constexpr int       CmdSelCommandStep    = 1320;
constexpr int       CmdSelCommandRowStep = 495;
constexpr int       CmdSelCommandsPerRow = 3;
// clang-format on
} // namespace g

constexpr int Underscores = 48;

const char *const CommandCaptions[] = {"上一题", "下一题", "计算器", "查看答案", "评分", "退出"};
const char Letters[] = "ABCD";

} // namespace

TwipsRect selectButtonBox(int index)
{
    if (index >= 1 && index <= NumberButtons) {
        const int i = index - 1;
        // For example, index 10: i = 9 gives column 1 and row 1, so left = 11160 + 480 = 11640 and
        // top = 960 + 480 = 1440.
        return {g::CmdSel1.left + (i % g::CmdSelNumbersPerRow) * g::CmdSelNumberStep,
                g::CmdSel1.top + (i / g::CmdSelNumbersPerRow) * g::CmdSelNumberStep, g::CmdSel1.width,
                g::CmdSel1.height};
    }
    // For example, index 103 has left = 720 + 2 × 1200 = 3120, at the same top as A.
    if (index >= 101 && index <= 104)
        return {g::CmdSel101.left + (index - 101) * g::CmdSelAnswerStep, g::CmdSel101.top, g::CmdSel101.width,
                g::CmdSel101.height};
    if (index >= 105 && index <= 110) {
        const int i = index - 105;
        // For example, index 109: i = 4 gives column 1 and row 1, so left = 6960 + 1320 = 8280 and
        // top = 7380 + 495 = 7875.
        return {g::CmdSel105.left + (i % g::CmdSelCommandsPerRow) * g::CmdSelCommandStep,
                g::CmdSel105.top + (i / g::CmdSelCommandsPerRow) * g::CmdSelCommandRowStep, g::CmdSel105.width,
                g::CmdSel105.height};
    }
    // Covers 0, 105 to 110 being passed elsewhere excluded, and 111 or more; all of these fall
    // through to a default rectangle.
    return {};
}

QString selectButtonCaption(int index)
{
    if (index >= 1 && index <= NumberButtons)
        return QString::number(index);
    if (index >= 101 && index <= 104)
        return QString(QLatin1Char(Letters[index - 101]));
    if (index >= 105 && index <= 110)
        return u(CommandCaptions[index - 105]);
    return {};
}

int answerIndex(const QString &answer)
{
    // vb::val reads the leading number, so "4" gives 4.0, which is 1 << 2, so the index is 2
    // ("C").
    const double value = vb::val(answer);
    for (int index = 0; index < 4; ++index) {
        // Only single bits match: 3 or 0 returns -1.
        if (value == double(1 << index))
            return index;
    }
    return -1;
}

QString referenceLetter(const QString &answer)
{
    const int index = answerIndex(answer);
    return index < 0 ? QStringLiteral("?") : QString(QLatin1Char(Letters[index]));
}

QString studentLetter(const QString &given)
{
    // 0 is tested first, so an unanswered question shows a blank rather than the empty string
    // returned for values like 3.
    if (vb::val(given) == 0)
        return QStringLiteral(" ");
    const int index = answerIndex(given);
    return index < 0 ? QString() : QString(QLatin1Char(Letters[index]));
}

bool isAnsweredRight(const QString &answer, const QString &given)
{
    const double chosen = vb::val(given);
    // A given answer of 0 is never right, even when the reference answer is also 0.
    return chosen != 0 && vb::val(answer) == chosen;
}

bool isAnswered(const QString &given)
{
    const QString trimmed = vb::trim(given);
    return !trimmed.isEmpty() && trimmed != QLatin1String("0");
}

QString choiceDisplayText(int number, const QString &text, const QString &answer, const QString &given,
                          const QString &hint, bool graded, bool answerShown, const QString &separator)
{
    // Each block below opens with a line of 48 underscores.
    const QString rule = QString(Underscores, QLatin1Char('_')) + separator;
    QString display = u("【") + QString::number(number) + u("】") + text + separator;
    // Both flags may be set; the graded block then comes before the hint.
    if (graded) {
        display +=
            rule + u("考生答案为：") + studentLetter(given) + u(" 参考答案为：") + referenceLetter(answer) + separator;
    }
    if (answerShown) {
        display += rule + u("答案提示：") + separator + u("参考答案为：") + referenceLetter(answer) + separator + hint +
                   separator;
    }
    return display;
}

int firstQuestion(const QString &selRange)
{
    // For SelRange "020001", the rightmost three characters "001" give first = 1, the leftmost
    // three "020" give the count 20, and last = 20 + 1 − 1 = 20.
    return int(vb::roundHalfEven(vb::val(vb::right(selRange, 3))));
}

int lastQuestion(const QString &selRange)
{
    return int(vb::roundHalfEven(vb::val(vb::left(selRange, 3)))) + firstQuestion(selRange) - 1;
}

QStringList calculatorPrograms()
{
    // The calculators are tried in this order.
    return {QStringLiteral("gnome-calculator"), QStringLiteral("kcalc"), QStringLiteral("galculator"),
            QStringLiteral("mate-calc"), QStringLiteral("xcalc")};
}

} // namespace exampad::practice
