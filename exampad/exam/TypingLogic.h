#pragma once

#include <QString>

// The typing window's arithmetic: the model text coloured against what was
// typed (as the rich text the window shows), the counters, the clock and
// speed captions and the score.
namespace exampad::practice {

// Font 0 "宋体", colours 1 red and 2 green, 11 points, exact 17-point lines,
// justified: what the typing and operation windows put before their text.
QString richTextPrologue();

struct TypingComparison
{
    QString rtf;
    int correct = 0;
    int wrong = 0;
    // Everything typed, also past the end of the model text.
    int typed = 0;
};

// Position by position: green where the typed character matches, red where
// it does not, the rest of the model in the default colour. Characters are
// counted as the student sees them (a pair of surrogates is one). "\", "{"
// and "}" of the model are escaped in the rich text.
TypingComparison compareTyping(const QString &model, const QString &typed);

// Characters as the student sees them.
int characterCount(const QString &text);

// "用时：" minutes ":" two-digit seconds.
QString timeUsedCaption(int seconds);
// Whole characters a minute; 0 before the first second.
int typingSpeed(int typedCharacters, int seconds);
QString speedCaption(int typedCharacters, int seconds);

// Right characters times the points over the characters of the text, as
// the shortest decimal; an empty text scores "0".
QString typingScore(int correct, int points, int total);

} // namespace exampad::practice
