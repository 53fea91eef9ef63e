/*
 * Converts a fixed subset of RTF into a QTextDocument with one pass of Reader over the source
 * characters. run() sorts each character into a brace, a line end, an escape, a control word or
 * plain text. Group-scoped state (skipping, colour table, colour index, size) is pushed at "{" and
 * popped at "}". Paragraph state (alignment, line spacing) is not scoped to groups and goes back
 * to its defaults only with \pard. Plain text and \' bytes are buffered and written at the cursor
 * by flush(), which each format change or structural step calls first, so every run keeps the
 * format it was read in.
 */
#include "platform/richtext/RichText.h"

#include "platform/layout/Fonts.h"
#include "platform/layout/Twips.h"
#include "platform/text/TextFile.h"

#include <QColor>
#include <QList>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

namespace platform::richtext {

namespace {
// Sizes are kept in half points; charFormat divides by two, so 24 gives 12 points and \fs22 gives
// 11.
constexpr int DefaultHalfPoints = 24; // RTF's default size, 12 points
// With \slmult1, \sl counts 240ths of a line: \sl360 gives 100 * 360 / 240 = 150% proportional
// height.
constexpr double LinesPerMultiple = 240;

bool isLetter(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Returns -1 for any character that is not a hex digit, which run() takes as a broken \' escape.
int hexValue(QChar c)
{
    if (isDigit(c))
        return c.unicode() - '0';
    if (c >= QLatin1Char('a') && c <= QLatin1Char('f'))
        return c.unicode() - 'a' + 10;
    if (c >= QLatin1Char('A') && c <= QLatin1Char('F'))
        return c.unicode() - 'A' + 10;
    return -1;
}

// What a group carries; a closing brace brings back the outer state.
struct GroupState
{
    // Set by \* or \fonttbl. Until the group closes, text, bytes and control words inside it are
    // dropped.
    bool skipped = false;
    // True only in the group that holds \colortbl; run() clears it for each nested group.
    bool colourTable = false;
    // Index into m_colours. Zero, an index past the table or an auto entry leaves the text's
    // colour unset.
    int colour = 0;
    int halfPoints = DefaultHalfPoints;
};

class Reader
{
public:
    Reader(QStringView rtf, QTextDocument &document, const Options &options)
        : m_rtf(rtf)
        , m_document(document)
        , m_cursor(&document)
        , m_options(options)
    {}

    ConvertResult run();

private:
    void controlWord(const QString &word, bool hasNumber, int number);
    void text(QChar c);
    void flush();
    QTextCharFormat charFormat() const;
    void applyBlockFormat();
    void resetParagraph();
    void colourTableWord(const QString &word, int number);
    void colourTableText(QChar c);

    QStringView m_rtf;
    QTextDocument &m_document;
    QTextCursor m_cursor;
    const Options &m_options;

    QList<GroupState> m_groups;
    GroupState m_state;
    // Pending plain characters and pending \' bytes are never held together: each flushes the
    // other before starting. So flush(), writing bytes first, still keeps source order.
    QString m_pendingText;
    QByteArray m_pendingBytes;
    QTextCharFormat m_pendingFormat;

    // Entry 0 is whatever comes before the table's first ";". In the usual "{\\colortbl ;" that is
    // an invalid colour, meaning auto, so \cf1 is the first real colour.
    QList<QColor> m_colours;
    // Invalid until the entry's first control word, which marks an entry that has a colour.
    QColor m_tableEntry;

    Qt::Alignment m_alignment = Qt::AlignLeft;
    int m_lineSpacing = 0;
    bool m_lineMultiple = false;
};

ConvertResult Reader::run()
{
    // Clearing the document and remaking the cursor is what lets a second conversion replace the
    // first instead of appending.
    m_document.clear();
    m_cursor = QTextCursor(&m_document);
    QString error;
    qsizetype i = 0;
    const qsizetype size = m_rtf.size();
    while (i < size && error.isEmpty()) {
        const QChar c = m_rtf.at(i);
        if (c == QLatin1Char('{')) {
            flush();
            // The inner group starts from a copy of the outer state, so it inherits skipping,
            // colour and size, but it is never itself a colour table.
            m_groups.append(m_state);
            m_state.colourTable = false;
            ++i;
            continue;
        }
        if (c == QLatin1Char('}')) {
            flush();
            if (m_groups.isEmpty()) {
                error = QStringLiteral("unbalanced \"}\" at %1").arg(i);
                break;
            }
            // An entry still open at the table's closing brace is kept if it got colour words; one
            // without any is dropped.
            if (m_state.colourTable && m_tableEntry.isValid())
                m_colours.append(m_tableEntry);
            // Restores the outer colour and size, so "{\\cf1 b}c" leaves "c" in the outer colour.
            m_state = m_groups.takeLast();
            ++i;
            continue;
        }
        // Raw line ends in the source are layout only; paragraphs come only from \par.
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            ++i;
            continue;
        }
        if (c != QLatin1Char('\\')) {
            text(c);
            ++i;
            continue;
        }
        // A control word or symbol.
        if (i + 1 >= size) {
            error = QStringLiteral("a lone \"\\\" at the end");
            break;
        }
        const QChar next = m_rtf.at(i + 1);
        if (next == QLatin1Char('\'')) {
            // A missing character past the end counts as a non-hex digit, so "\\'a" at the end is
            // reported rather than read out of bounds.
            const int high = i + 2 < size ? hexValue(m_rtf.at(i + 2)) : -1;
            const int low = i + 3 < size ? hexValue(m_rtf.at(i + 3)) : -1;
            if (high < 0 || low < 0) {
                error = QStringLiteral("a broken \"\\'\" escape at %1").arg(i);
                break;
            }
            // Bytes are gathered across consecutive escapes so that a character spread over two
            // bytes is decoded whole at flush.
            if (!m_state.skipped && !m_state.colourTable) {
                if (!m_pendingText.isEmpty() && m_pendingBytes.isEmpty())
                    flush();
                m_pendingBytes.append(char(high * 16 + low));
            }
            // The four characters are consumed even in skipped groups, so their hex digits are
            // never read as text.
            i += 4;
            continue;
        }
        if (!isLetter(next)) {
            if (next == QLatin1Char('*'))
                m_state.skipped = true;
            else if (next == QLatin1Char('\\') || next == QLatin1Char('{') || next == QLatin1Char('}'))
                text(next);
            i += 2;
            continue;
        }
        qsizetype end = i + 1;
        while (end < size && isLetter(m_rtf.at(end)))
            ++end;
        const QString word = m_rtf.mid(i + 1, end - i - 1).toString();
        bool hasNumber = false;
        int number = 0;
        const qsizetype numberStart = end;
        if (end < size && m_rtf.at(end) == QLatin1Char('-'))
            ++end;
        const qsizetype digitsStart = end;
        while (end < size && isDigit(m_rtf.at(end)))
            ++end;
        if (end > digitsStart) {
            hasNumber = true;
            // The number is parsed with its sign; "-2147483648" fits an int exactly.
            number = m_rtf.mid(numberStart, end - numberStart).toInt();
        } else {
            // For "\\fs-x" the word is "fs" with no number, and the "-" is read again as text.
            end = numberStart; // a "-" without digits is text
        }
        // One space ends the word and belongs to it.
        if (end < size && m_rtf.at(end) == QLatin1Char(' '))
            ++end;
        controlWord(word, hasNumber, number);
        i = end;
    }
    // Pending text is written before any error is returned, so the document keeps everything read
    // up to the failure.
    flush();
    if (error.isEmpty() && !m_groups.isEmpty())
        error = QStringLiteral("%1 group(s) not closed").arg(m_groups.size());
    return {error.isEmpty(), error};
}

void Reader::controlWord(const QString &word, bool hasNumber, int number)
{
    // Inside a skipped group every word is ignored, including \par and \colortbl.
    if (m_state.skipped)
        return;
    if (m_state.colourTable) {
        colourTableWord(word, number);
        return;
    }
    // Text read so far keeps the format it was read in.
    flush();
    if (word == QLatin1String("fonttbl")) {
        // This marks the group that holds \fonttbl, so the whole table, names and \' bytes
        // included, is skipped until that group's "}".
        m_state.skipped = true;
    } else if (word == QLatin1String("colortbl")) {
        // A second colour table replaces the first rather than extending it.
        m_state.colourTable = true;
        m_colours.clear();
        m_tableEntry = QColor();
    } else if (word == QLatin1String("par")) {
        // The new block is formatted right away, so it carries the current alignment and spacing
        // without waiting for another paragraph word.
        m_cursor.insertBlock();
        applyBlockFormat();
    } else if (word == QLatin1String("pard")) {
        resetParagraph();
    } else if (word == QLatin1String("qj")) {
        m_alignment = Qt::AlignJustify;
        applyBlockFormat();
    } else if (word == QLatin1String("sl")) {
        // \sl without a number resets the spacing to 0, which leaves the line height unset.
        m_lineSpacing = hasNumber ? number : 0;
        applyBlockFormat();
    } else if (word == QLatin1String("slmult")) {
        // Any value other than 1, including a missing one, means the \sl value is read as twips.
        m_lineMultiple = hasNumber && number == 1;
        applyBlockFormat();
    } else if (word == QLatin1String("fs")) {
        // \fs0, a negative size or a missing number falls back to the 12-point default.
        m_state.halfPoints = hasNumber && number > 0 ? number : DefaultHalfPoints;
    } else if (word == QLatin1String("cf")) {
        m_state.colour = hasNumber ? number : 0;
    }
}

void Reader::colourTableWord(const QString &word, int number)
{
    // The first word of an entry, whichever it is, starts it as black; the colour words then set
    // channels.
    if (!m_tableEntry.isValid())
        m_tableEntry = QColor(0, 0, 0);
    // Out-of-range values are clamped, so \red300 gives 255; a word without a number gives 0.
    const int value = qBound(0, number, 255);
    if (word == QLatin1String("red"))
        m_tableEntry.setRed(value);
    else if (word == QLatin1String("green"))
        m_tableEntry.setGreen(value);
    else if (word == QLatin1String("blue"))
        m_tableEntry.setBlue(value);
}

void Reader::colourTableText(QChar c)
{
    // Each ";" ends an entry; an entry without colour words is "auto".
    if (c != QLatin1Char(';'))
        return;
    // A ";" with no colour words before it appends an invalid colour, which charFormat treats as
    // auto.
    m_colours.append(m_tableEntry);
    m_tableEntry = QColor();
}

void Reader::text(QChar c)
{
    if (m_state.skipped)
        return;
    if (m_state.colourTable) {
        colourTableText(c);
        return;
    }
    const QTextCharFormat format = charFormat();
    // A change of size or colour ends the current run: its text is written with the old format
    // before the new one is taken.
    if (!m_pendingBytes.isEmpty() || format != m_pendingFormat)
        flush();
    m_pendingFormat = format;
    m_pendingText.append(c);
}

void Reader::flush()
{
    if (!m_pendingBytes.isEmpty()) {
        // Bytes use the current format rather than m_pendingFormat; every word that changes the
        // format flushes first, so the format is still the one they were read in.
        const QTextCharFormat format = charFormat();
        m_cursor.insertText(platform::text::decode(m_pendingBytes), format);
        m_pendingBytes.clear();
    }
    if (!m_pendingText.isEmpty()) {
        m_cursor.insertText(m_pendingText, m_pendingFormat);
        m_pendingText.clear();
    }
}

QTextCharFormat Reader::charFormat() const
{
    QTextCharFormat format;
    format.setFont(platform::layout::makeFont(m_options.family, m_state.halfPoints / 2.0));
    const int index = m_state.colour;
    // "\\cf7" with a table of two entries fails the bounds check, and the run keeps no foreground.
    if (index > 0 && index < m_colours.size() && m_colours.at(index).isValid())
        format.setForeground(m_colours.at(index));
    return format;
}

void Reader::applyBlockFormat()
{
    flush();
    QTextBlockFormat format;
    format.setAlignment(m_alignment);
    // "\\sl360\\slmult1" gives a line height of 150, read as a percentage.
    if (m_lineMultiple && m_lineSpacing > 0) {
        format.setLineHeight(100.0 * m_lineSpacing / LinesPerMultiple, QTextBlockFormat::ProportionalHeight);
    } else if (m_lineSpacing != 0) {
        // Negative: exactly that height; positive: at least that height.
        // In floating point: the most negative number has no integer
        // opposite.
        const double pixels = qAbs(double(m_lineSpacing)) / platform::layout::TwipsPerPixel;
        format.setLineHeight(pixels,
                             m_lineSpacing < 0 ? QTextBlockFormat::FixedHeight : QTextBlockFormat::MinimumHeight);
    }
    // Replaces the whole format of the cursor's current block, so the last paragraph word seen
    // decides that block's format.
    m_cursor.setBlockFormat(format);
}

void Reader::resetParagraph()
{
    // \pard also reformats the current block, so a paragraph after \par\pard gets left alignment
    // and single height.
    m_alignment = Qt::AlignLeft;
    m_lineSpacing = 0;
    m_lineMultiple = false;
    applyBlockFormat();
}
} // namespace

// Only the three characters the reader treats as syntax are prefixed. Line ends pass through
// unchanged, and the reader drops raw line ends.
QString escape(QStringView text)
{
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar c : text) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('{') || c == QLatin1Char('}'))
            escaped.append(QLatin1Char('\\'));
        escaped.append(c);
    }
    return escaped;
}

ConvertResult toDocument(QStringView rtf, QTextDocument &document, const Options &options)
{
    // The Reader is a temporary, so its references to the arguments stay valid for the whole
    // conversion.
    return Reader(rtf, document, options).run();
}

} // namespace platform::richtext
