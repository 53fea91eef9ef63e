#include "exampad/exam/ChoiceRules.h"

#include "platform/text/Utf8.h"
#include "platform/vb/VbText.h"

namespace exampad::practice {

namespace vb = platform::vb;

namespace {
constexpr int NumberLeft = 11160;
constexpr int NumberTop = 960;
constexpr int NumberStep = 480;
constexpr int NumbersPerRow = 8;
constexpr int BoxWidth = 375;
constexpr int BoxHeight = 330;
constexpr int AnswerLeft = 720;
constexpr int AnswerStep = 1200;
constexpr int AnswerTop = 7380;
constexpr int AnswerSize = 855;
constexpr int CommandLeft = 6960;
constexpr int CommandStep = 1320;
constexpr int CommandTop = 7380;
constexpr int CommandRowStep = 495;
constexpr int CommandWidth = 1065;
constexpr int CommandHeight = 360;
constexpr int CommandsPerRow = 3;
constexpr int Underscores = 48;

const char *const CommandCaptions[] = {"上一题", "下一题", "计算器", "查看答案", "评分", "退出"};
const char Letters[] = "ABCD";

} // namespace

TwipsRect selectButtonBox(int index)
{
    if (index >= 1 && index <= NumberButtons) {
        const int i = index - 1;
        return {NumberLeft + (i % NumbersPerRow) * NumberStep, NumberTop + (i / NumbersPerRow) * NumberStep, BoxWidth,
                BoxHeight};
    }
    if (index >= 101 && index <= 104)
        return {AnswerLeft + (index - 101) * AnswerStep, AnswerTop, AnswerSize, AnswerSize};
    if (index >= 105 && index <= 110) {
        const int i = index - 105;
        return {CommandLeft + (i % CommandsPerRow) * CommandStep, CommandTop + (i / CommandsPerRow) * CommandRowStep,
                CommandWidth, CommandHeight};
    }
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
    const double value = vb::val(answer);
    for (int index = 0; index < 4; ++index) {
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
    if (vb::val(given) == 0)
        return QStringLiteral(" ");
    const int index = answerIndex(given);
    return index < 0 ? QString() : QString(QLatin1Char(Letters[index]));
}

bool isAnsweredRight(const QString &answer, const QString &given)
{
    const double chosen = vb::val(given);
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
    const QString rule = QString(Underscores, QLatin1Char('_')) + separator;
    QString display = u("【") + QString::number(number) + u("】") + text + separator;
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
    return int(vb::roundHalfEven(vb::val(vb::right(selRange, 3))));
}

int lastQuestion(const QString &selRange)
{
    return int(vb::roundHalfEven(vb::val(vb::left(selRange, 3)))) + firstQuestion(selRange) - 1;
}

QStringList calculatorPrograms()
{
    return {QStringLiteral("gnome-calculator"), QStringLiteral("kcalc"), QStringLiteral("galculator"),
            QStringLiteral("mate-calc"), QStringLiteral("xcalc")};
}

} // namespace exampad::practice
