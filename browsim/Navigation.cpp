/*
 * Stateless rules that map typed text, the view's address and the page's HTML to the page Go
 * opens, the address box, the status line and the caption.
 */
#include "browsim/Navigation.h"

#include "browsim/PageConversion.h"
#include "platform/text/Utf8.h"

namespace browsim {

namespace {
const QString Scheme = QStringLiteral("http://");
const QString Slash = QStringLiteral("/");
} // namespace

QString goPage(const QString &typed, const ExamState &state)
{
    const QString address = typed.toLower();
    const QString &site = state.SiteAddress;
    if (address == site || address == Scheme + site || address == Scheme + site + Slash)
        return state.StartPage;
    return QString::fromLatin1(ErrorPage);
}

QString locationName(const QUrl &url)
{
    if (!url.isLocalFile())
        return url.toString();
    const QString name = url.fileName();
    // A local address with no file name, such as a folder ending in '/', shows its whole address
    // instead.
    return name.isEmpty() ? url.toString() : name;
}

QString addressAfterPage(const QString &location, const QString &address, const QString &siteAddress)
{
    if (location == QLatin1String(IndexPage))
        return Scheme + siteAddress + Slash;
    if (location == QLatin1String(ErrorPage))
        return address;
    return Scheme + siteAddress + Slash + location;
}

std::optional<QString> statusForAddress(const QString &address)
{
    // "about:blank" ends in "blank", so the status line keeps its previous text.
    if (address.isEmpty() || address.endsWith(QLatin1String("blank")) || address.endsWith(QLatin1String("blank.htm")))
        return std::nullopt;
    return address;
}

QString captionForHtml(const QString &html)
{
    const QString title = strCut(html.toLower(), QStringLiteral("<title>"), QStringLiteral("</title>"));
    // The title comes out lower-cased: "<TITLE>Hi</TITLE>" gives "hi - 网页浏览器".
    return title + u(" - 网页浏览器");
}

QString defaultPageHtml()
{
    return QStringLiteral("<html><title>this is title</title></html>");
}

bool clearsAddress(const QString &caption, const QString &address)
{
    return caption.contains(QLatin1String("about:blank")) || address.contains(QLatin1String("blank.htm"));
}

} // namespace browsim
