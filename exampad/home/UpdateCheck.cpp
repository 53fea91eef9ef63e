#include "exampad/home/UpdateCheck.h"

#include "platform/text/TextFile.h"
#include "platform/vb/VbText.h"

#include <QStringDecoder>

#include <optional>

namespace exampad {

namespace vb = platform::vb;

namespace {
// "2013.0.0.1": the shortest text that reaches the build number.
constexpr qsizetype ShortestVersion = 10;
constexpr qsizetype YearLength = 4;
constexpr qsizetype BuildStart = 10;
constexpr qsizetype BuildLength = 3;

QByteArray mediaType(const QByteArray &contentType)
{
    return contentType.split(';').value(0).trimmed().toLower();
}

QByteArray charsetOf(const QByteArray &contentType)
{
    const QList<QByteArray> parts = contentType.split(';');
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const QByteArray part = parts.at(i).trimmed();
        const qsizetype equals = part.indexOf('=');
        if (equals < 0 || part.left(equals).trimmed().toLower() != "charset")
            continue;
        QByteArray value = part.mid(equals + 1).trimmed();
        if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
            value = value.mid(1, value.size() - 2);
        return value;
    }
    return {};
}

bool looksLikeHtml(const QByteArray &body, const QByteArray &type)
{
    if (type.contains("html"))
        return true;
    return type.isEmpty() && body.trimmed().startsWith('<');
}

std::optional<QString> decodeStrict(QStringDecoder decoder, const QByteArray &body)
{
    if (!decoder.isValid())
        return std::nullopt;
    QString text = decoder.decode(body);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

// Tags whose content is never shown.
bool isHiddenElement(QStringView name)
{
    for (const char *hidden : {"script", "style", "title", "template", "noscript"}) {
        if (name.compare(QLatin1String(hidden), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// Tags that start a line of their own.
bool isBlockElement(QStringView name)
{
    for (const char *block : {"br", "p",  "div",   "li", "tr", "td",  "th",         "h1", "h2",   "h3",    "h4",
                              "h5", "h6", "table", "ul", "ol", "pre", "blockquote", "hr", "body", "center"}) {
        if (name.compare(QLatin1String(block), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// The character a reference stands for; the text as it is when it is none
// we know. `i` is at the "&" and moves past what was read.
QString characterReference(QStringView html, qsizetype &i)
{
    // The ";" of the longest reference we know is at most this far past the
    // "&"; looking further would read the rest of the page for every "&".
    constexpr qsizetype LongestName = 10;
    const qsizetype found = html.mid(i + 1, LongestName).indexOf(QLatin1Char(';'));
    if (found < 0) {
        ++i;
        return QStringLiteral("&");
    }
    const qsizetype semicolon = i + 1 + found;
    const QStringView name = html.mid(i + 1, found);
    static const struct
    {
        const char *name;
        char16_t character;
    } Named[] = {{"amp", u'&'}, {"lt", u'<'}, {"gt", u'>'}, {"quot", u'"'}, {"apos", u'\''}, {"nbsp", u' '}};
    for (const auto &entry : Named) {
        if (name == QLatin1String(entry.name)) {
            i = semicolon + 1;
            return QString(QChar(entry.character));
        }
    }
    if (name.startsWith(QLatin1Char('#'))) {
        bool ok = false;
        const bool hex = name.size() > 1 && (name[1] == QLatin1Char('x') || name[1] == QLatin1Char('X'));
        const uint code = hex ? name.mid(2).toUInt(&ok, 16) : name.mid(1).toUInt(&ok, 10);
        if (ok && code > 0 && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF)) {
            i = semicolon + 1;
            const char32_t point = code;
            return QString::fromUcs4(&point, 1);
        }
    }
    ++i;
    return QStringLiteral("&");
}

// The name of the tag that starts at `i` ("<" at i), lower case, and
// whether it closes; `end` is past its ">" (the text's end when none).
struct Tag
{
    QStringView name;
    bool closing = false;
    qsizetype end = 0;
};

Tag readTag(QStringView html, qsizetype i)
{
    Tag tag;
    qsizetype j = i + 1;
    if (j < html.size() && html[j] == QLatin1Char('/')) {
        tag.closing = true;
        ++j;
    }
    const qsizetype nameStart = j;
    while (j < html.size() && (html[j].isLetterOrNumber() || html[j] == QLatin1Char('-')))
        ++j;
    tag.name = html.mid(nameStart, j - nameStart);
    // Quoted attribute values may hold ">".
    QChar quote;
    for (; j < html.size(); ++j) {
        const QChar c = html[j];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
        } else if (c == QLatin1Char('>')) {
            break;
        }
    }
    tag.end = j < html.size() ? j + 1 : html.size();
    return tag;
}

QString decodeBody(const QByteArray &body, const QByteArray &contentType, bool html)
{
    const QByteArray charset = charsetOf(contentType);
    if (!charset.isEmpty()) {
        QStringDecoder named(charset.constData());
        if (named.isValid())
            return named.decode(body);
    }
    if (html) {
        // A charset the page declares itself; UTF-8 when it declares none.
        QStringDecoder declared = QStringDecoder::decoderForHtml(body);
        if (declared.isValid() && qstrcmp(declared.name(), "UTF-8") != 0)
            return declared.decode(body);
    }
    if (auto utf8 = decodeStrict(QStringDecoder(QStringDecoder::Utf8), body))
        return *utf8;
    return platform::text::decode(body);
}
} // namespace

BankVersion comparedVersion(QStringView text)
{
    const QString trimmed = vb::trim(text);
    if (trimmed.size() < ShortestVersion)
        return {};
    return {vb::val(vb::left(trimmed, YearLength)), vb::val(vb::mid(trimmed, BuildStart, BuildLength))};
}

bool isNewerBank(QStringView published, QStringView installed)
{
    return comparedVersion(published) > comparedVersion(installed);
}

QUrl versionPageUrl(const QString &folder, const QString &pageName)
{
    if (folder.trimmed().isEmpty())
        return {};
    const QUrl url(folder.trimmed() + pageName.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return {};
    return url;
}

QString versionPageText(const QByteArray &body, const QByteArray &contentType)
{
    const QByteArray type = mediaType(contentType);
    const bool html = looksLikeHtml(body, type);
    QString text = decodeBody(body, contentType, html);
    if (!html) {
        text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        return text;
    }
    return htmlText(text);
}

QString htmlText(QStringView html)
{
    // One pass over the text, never a document tree: however deep the
    // nesting, the work grows with the length only.
    QString text;
    text.reserve(html.size());
    bool space = false;
    const auto lineBreak = [&text, &space] {
        while (text.endsWith(QLatin1Char(' ')))
            text.chop(1);
        if (!text.isEmpty() && !text.endsWith(QLatin1Char('\n')))
            text += QLatin1Char('\n');
        space = false;
    };
    qsizetype i = 0;
    while (i < html.size()) {
        const QChar c = html[i];
        if (c == QLatin1Char('<')) {
            if (html.mid(i, 4) == QLatin1String("<!--")) {
                const qsizetype end = html.indexOf(QLatin1String("-->"), i + 4);
                i = end < 0 ? html.size() : end + 3;
                continue;
            }
            const Tag tag = readTag(html, i);
            if (tag.name.isEmpty()) {
                // "<!DOCTYPE", "<?xml", "</>": markup, not text.
                i = tag.end;
                continue;
            }
            i = tag.end;
            if (!tag.closing && isHiddenElement(tag.name)) {
                // Skips to the matching end tag: these elements hold no tags.
                const QString close = QLatin1String("</") + tag.name.toString();
                const qsizetype end = html.indexOf(close, i, Qt::CaseInsensitive);
                i = end < 0 ? html.size() : readTag(html, end).end;
                continue;
            }
            if (isBlockElement(tag.name))
                lineBreak();
            continue;
        }
        if (c.isSpace()) {
            space = true;
            ++i;
            continue;
        }
        if (space && !text.isEmpty() && !text.endsWith(QLatin1Char('\n')))
            text += QLatin1Char(' ');
        space = false;
        if (c == QLatin1Char('&')) {
            text += characterReference(html, i);
        } else {
            text += c;
            ++i;
        }
    }
    while (text.endsWith(QLatin1Char('\n')) || text.endsWith(QLatin1Char(' ')))
        text.chop(1);
    return text;
}

} // namespace exampad
