/*
 * Builds the typing window's figures from two strings. compareTyping splits the model and typed
 * texts with charactersOf and colours the positions both share inside the rich text that
 * richTextPrologue opens. Its counters feed typingScore, while the speed and time captions need
 * only a character count and the elapsed seconds.
 */
#include "exampad/exam/TypingLogic.h"

#include "platform/richtext/RichText.h"
#include "platform/text/Utf8.h"
#include "platform/vb/VbText.h"

#include <QList>

namespace exampad::practice {

namespace {
QList<QString> charactersOf(const QString &text)
{
    QList<QString> characters;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A high surrogate followed by a low one is one character; a lone surrogate stays a
        // character of its own, so a letter plus one emoji counts 2.
        const bool pair = text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
        characters.append(text.mid(i, pair ? 2 : 1));
        if (pair)
            ++i;
    }
    return characters;
}
} // namespace

QString richTextPrologue()
{
    return QStringLiteral("{\\rtf1\\fbidis\\ansi\\ansicpg936\\deff0{\\fonttbl{\\f0\\fnil\\fprq2\\fcharset134 "
                          "\\'cb\\'ce\\'cc\\'e5;}}{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green128\\blue0;}"
                          "\\viewkind4\\uc1\\pard\\ltrpar\\nowidctlpar\\sl-340\\slmult0\\qj\\lang1033\\kerning2\\f0"
                          "\\fs22 ");
}

TypingComparison compareTyping(const QString &model, const QString &typed)
{
    const QList<QString> original = charactersOf(model);
    const QList<QString> typedCharacters = charactersOf(typed);
    TypingComparison result;
    result.typed = int(typedCharacters.size());
    // Only positions both texts have are compared: typed characters past the model's end add to
    // typed but are neither right nor wrong.
    const qsizetype compared = std::min(original.size(), typedCharacters.size());

    QString rtf = richTextPrologue();
    for (qsizetype i = 0; i < compared; ++i) {
        const bool right = original.at(i) == typedCharacters.at(i);
        if (right)
            ++result.correct;
        else
            ++result.wrong;
        rtf +=
            (right ? QStringLiteral("\\cf2 ") : QStringLiteral("\\cf1 ")) + platform::richtext::escape(original.at(i));
    }
    rtf += QStringLiteral("\\cf0 ");
    for (qsizetype i = compared; i < original.size(); ++i)
        rtf += platform::richtext::escape(original.at(i));
    // After cf0 sets the default colour for the untyped rest, this brace closes the group the
    // prologue's opening brace began.
    rtf += QLatin1Char('}');
    result.rtf = rtf;
    return result;
}

int characterCount(const QString &text)
{
    return int(charactersOf(text).size());
}

QString timeUsedCaption(int seconds)
{
    // 125 seconds shows 2 minutes and 5 seconds in two digits.
    return u("用时：") + QString::number(seconds / 60) + QLatin1Char(':') + platform::vb::twoDigits(seconds % 60);
}

int typingSpeed(int typedCharacters, int seconds)
{
    if (seconds <= 0)
        return 0;
    // Widened to 64 bits before multiplying, so a large count times 60 cannot overflow; 150
    // characters in 90 seconds give 100.
    return int(qint64(typedCharacters) * 60 / seconds);
}

QString speedCaption(int typedCharacters, int seconds)
{
    return u("速度：") + QString::number(typingSpeed(typedCharacters, seconds)) + u("字/分");
}

QString typingScore(int correct, int points, int total)
{
    if (total <= 0)
        return QStringLiteral("0");
    return platform::vb::shortestDecimal(double(correct) * points / total);
}

} // namespace exampad::practice
