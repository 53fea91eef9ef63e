/*
 * Converts decoded page lines for Save As and cuts titles for the caption. The complete-page form
 * rewrites attribute text in each line. The text form first puts a mark after cell, row and
 * paragraph ends. A character state machine then runs over each line from the body on, keeping
 * only text and turning the marks into line breaks.
 */
#include "browsim/PageConversion.h"

#include "platform/vb/VbText.h"

namespace browsim {

namespace vb = platform::vb;

namespace {
// Put after every cell, row and paragraph end while the text is taken out;
// never written.
const QChar LineMark(0x25CE); // ◎
const QString LineBreak = QStringLiteral("\r\n");

enum class Scan { Text, Tag, TagClosed, Entity };

// An entity ends at ";" or, cut off, at the sixth character after the "&".
constexpr int EntityLimit = 5;

QString markEnds(QString line)
{
    // Row ends are also rewritten as "</TD>" plus the mark, so rows and cells both break lines.
    // The scanner drops the tags themselves later.
    const QString cellEnd = QStringLiteral("</TD>") + LineMark;
    const QString paragraphEnd = QStringLiteral("</p>") + LineMark;
    for (const char *end : {"</TD>", "</td>", "</TR>", "</tr>"})
        line.replace(QLatin1String(end), cellEnd);
    for (const char *end : {"</p>", "</P>"})
        line.replace(QLatin1String(end), paragraphEnd);
    return line;
}

// The state and the mark flag carry from line to line; the entity count
// starts again on every line.
struct TextScanner
{
    Scan state = Scan::Text;
    bool afterMark = false;

    QString scan(const QString &line)
    {
        QString out;
        int count = 0;
        for (QChar c : line) {
            ++count;
            if (state == Scan::TagClosed)
                state = Scan::Text;
            // An entity ends on ";" or once more than five characters have followed "&". That
            // character becomes a space and is kept as text, so "a&nbsp;b" gives "a b".
            if (state == Scan::Entity && (count > EntityLimit || c == QLatin1Char(';'))) {
                state = Scan::Text;
                count = 0;
                c = QLatin1Char(' ');
            }
            if (c == QLatin1Char('<'))
                state = Scan::Tag;
            // TagClosed skips the ">" itself and returns to text on the next character, so a mark
            // right after a closing tag is still seen.
            if (c == QLatin1Char('>'))
                state = Scan::TagClosed;
            if (state == Scan::Text && c == QLatin1Char('&')) {
                state = Scan::Entity;
                count = 0;
            }
            if (state != Scan::Text)
                continue;
            // With only tags between two marks, afterMark stays set: "a</TD>◎<td>b</TD>◎" gives
            // "a\r\nb\r\n".
            if (c == LineMark) {
                if (!afterMark)
                    out += LineBreak;
                afterMark = true;
            } else {
                afterMark = false;
                out += c;
            }
        }
        return out;
    }
};
} // namespace

QString strCut(const QString &strContent, const QString &strstart, const QString &strend)
{
    const QString content = strContent.toLower();
    qsizetype p1 = vb::inStr(content, strstart.toLower());
    p1 = p1 > 0 ? p1 + strstart.size() : strstart.size();
    // The end is searched for from p1 on in the lower-cased copy, but the cut is taken from
    // strContent. A non-positive p2 counts as no end found.
    const qsizetype p2 = vb::inStr(p1, content, strend.toLower());
    if (p2 <= 0)
        return {};
    return vb::mid(strContent, p1, p2 - p1);
}

QStringList HtmToPICH(const QStringList &lines, const QString &prefix)
{
    const QString source = QStringLiteral("src=\"");
    const QString background = QStringLiteral("background=\"");
    QStringList out{QString()};
    for (const QString &line : lines) {
        QString lower = line.toLower();
        // Lower-casing first lets "SRC=\"" match. The prefix is inserted as given, so "<IMG
        // SRC=\"a.gif\">" with prefix "pic/" becomes "<img src=\"pic/a.gif\">". A space before the
        // quote is not matched.
        lower.replace(source, source + prefix);
        lower.replace(background, background + prefix);
        out.append(lower);
    }
    return out;
}

QStringList HtmToTxt(const QStringList &lines)
{
    QStringList out{QString()};
    QStringList squeezed;
    qsizetype body = -1;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // Spaces are stripped from every line before scanning. The loop keeps overwriting body, so
        // the last "<body" line is where scanning starts.
        squeezed.append(QString(lines.at(i)).remove(QLatin1Char(' ')));
        if (squeezed.last().toLower().contains(QLatin1String("<body")))
            body = i;
    }
    if (body < 0)
        return out;

    // One scanner serves every line, so a tag or entity left open at a line end goes on into the
    // next line.
    TextScanner scanner;
    for (qsizetype i = body; i < squeezed.size(); ++i) {
        // Tabs are removed after scanning, and a line with no text left is skipped.
        const QString text = vb::trim(scanner.scan(markEnds(squeezed.at(i))).remove(QLatin1Char('\t')));
        if (!text.isEmpty())
            out.append(text);
    }
    return out;
}

} // namespace browsim
