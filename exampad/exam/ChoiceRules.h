#pragma once

#include "platform/layout/Twips.h"

#include <QString>
#include <QStringList>

// The rules of the single-choice window that need no widget: where each of
// its 110 buttons sits, the letters of an answer, the text shown for a
// question, grading and counting answers.
namespace exampad::practice {

// Window colours (&HBBGGRR).
inline constexpr quint32 NumberGrey = 0xA0A0A0;
inline constexpr quint32 ChosenRed = 0x09008A;
inline constexpr quint32 RightGreen = 0x85AC17;
inline constexpr quint32 HoverBlue = 0xFFAA22;
inline constexpr quint32 LetterWhite = 0xFFFFFF;
inline constexpr quint32 RightLetter = 0xA0EF8A;
inline constexpr quint32 BorderLight = 0xFFEE99;
inline constexpr quint32 PanelBorder = 0x925701;
inline constexpr quint32 ArrowHover = 0xAAAAAA;
inline constexpr quint32 ArrowRest = 0xD2D2D2;
inline constexpr quint32 TrackRest = 0xF1F1F1;
inline constexpr quint32 TrackHover = 0xFFFFFF;
inline constexpr quint32 ThumbHover = 0x69ABD1;

inline constexpr int NumberButtons = 100;
inline constexpr int ExamChoiceQuestions = 20;

using platform::layout::TwipsRect;

// The box of button 1 to 110, unscaled; an empty rectangle for any other.
TwipsRect selectButtonBox(int index);
// "1" to "100", "A" to "D", then the six command captions.
QString selectButtonCaption(int index);

// The bit value of an answer (1, 2, 4, 8) as its position 0 to 3; -1 for
// any other text.
int answerIndex(const QString &answer);
// "A" to "D"; "?" for an answer that names no letter.
QString referenceLetter(const QString &answer);
// " " for unanswered (0), "A" to "D", "" for any other value.
QString studentLetter(const QString &given);
// An unanswered question is never right, whatever its answer cell holds.
bool isAnsweredRight(const QString &answer, const QString &given);
// Neither empty nor "0" after trimming blanks.
bool isAnswered(const QString &given);

// The question, then the answers once graded, then the reference answer and
// hint once shown.
QString choiceDisplayText(int number, const QString &text, const QString &answer, const QString &given,
                          const QString &hint, bool graded, bool answerShown, const QString &separator);

// The desktop calculators the calculator button starts, the first one
// installed that starts, and what it says when none does.
QStringList calculatorPrograms();
inline constexpr const char *NoCalculatorMessage = "无法打开计算器：这台电脑上没有可以使用的计算器程序。";

// FirstSel and LastSel from SelRange: characters 4-6 the first question,
// 1-3 the count.
int firstQuestion(const QString &selRange);
int lastQuestion(const QString &selRange);

} // namespace exampad::practice
