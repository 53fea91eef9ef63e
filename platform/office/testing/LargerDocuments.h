#pragma once

// Larger copies of our flat sample documents, made by our own code: more
// slides after a deck's own, more paragraphs after a text's own. What the
// source holds stays as it was, so points that read it read the same. For
// tests and benchmarks of how reading grows with a document.

#include <QFile>
#include <QRegularExpression>
#include <QString>

#include <optional>

namespace platform::office {

inline std::optional<QString> readUtf8File(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return QString::fromUtf8(file.readAll());
}

inline bool writeUtf8File(const QString &path, const QString &text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text.toUtf8()) >= 0;
}

// The flat deck `source` with its last slide repeated until it has
// `slides`, written to `target`; false when the source has no slide.
inline bool makeDeck(const QString &source, int slides, const QString &target)
{
    const std::optional<QString> text = readUtf8File(source);
    if (!text)
        return false;
    const QLatin1String close("</draw:page>");
    const qsizetype lastEnd = text->lastIndexOf(close);
    const qsizetype lastStart = text->lastIndexOf(QLatin1String("<draw:page "), lastEnd);
    if (lastEnd < 0 || lastStart < 0)
        return false;
    const QString last = text->mid(lastStart, lastEnd + close.size() - lastStart);
    const int own = int(text->count(QLatin1String("<draw:page ")));
    QString more;
    static const QRegularExpression name(QStringLiteral("draw:name=\"page\\d+\""));
    for (int n = own + 1; n <= slides; ++n) {
        QString copy = last;
        copy.replace(name, QStringLiteral("draw:name=\"page%1\"").arg(n));
        more += QLatin1Char('\n') + copy;
    }
    QString deck = *text;
    deck.insert(lastEnd + close.size(), more);
    return writeUtf8File(target, deck);
}

// The flat text `source` with plain paragraphs added after its own until
// its body has `paragraphs` (tables count as none), written to `target`.
inline bool makeText(const QString &source, int paragraphs, const QString &target)
{
    const std::optional<QString> text = readUtf8File(source);
    if (!text)
        return false;
    const qsizetype bodyStart = text->indexOf(QLatin1String("<office:text>"));
    const qsizetype bodyEnd = text->indexOf(QLatin1String("</office:text>"));
    if (bodyStart < 0 || bodyEnd < bodyStart)
        return false;
    // The body's own paragraphs: those outside its tables and frames.
    QString body = text->mid(bodyStart, bodyEnd - bodyStart);
    static const QRegularExpression nested(
        QStringLiteral("<table:table .*?</table:table>|<draw:frame .*?</draw:frame>"),
        QRegularExpression::DotMatchesEverythingOption);
    body.remove(nested);
    const int own = int(body.count(QLatin1String("<text:p")) + body.count(QLatin1String("<text:h")));
    QString more;
    for (int n = own + 1; n <= paragraphs; ++n)
        more += QStringLiteral(
                    "   <text:p text:style-name=\"Standard\">第%1段：计算机是我们学习和生活的好帮手。</text:p>\n")
                    .arg(n);
    QString document = *text;
    document.insert(bodyEnd, more);
    return writeUtf8File(target, document);
}

} // namespace platform::office
