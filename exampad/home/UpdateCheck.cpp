#include "exampad/home/UpdateCheck.h"

#include "platform/text/TextFile.h"
#include "platform/vb/VbText.h"

#include <QStringDecoder>
#include <QTextDocumentFragment>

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
    return QTextDocumentFragment::fromHtml(text).toPlainText();
}

} // namespace exampad
