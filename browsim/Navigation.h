#pragma once

#include "browsim/ExamState.h"

#include <QString>
#include <QUrl>
#include <optional>

// How the address box, the status line and the caption follow the pages:
// plain rules, so the window only wires them to the view.
namespace browsim {

// Pages every question's pages folder holds.
inline constexpr const char *BlankPage = "blank.htm";
inline constexpr const char *ErrorPage = "dnserror.htm";
inline constexpr const char *IndexPage = "index.htm";

// The status line when the page stays because the one asked for lies
// outside the pages folder (or is missing there).
inline constexpr const char *RefusedPageStatus = "无法显示该网页：此浏览器只能打开本题的网页。";

// The page that Go opens for the address box's text: the start page for the
// site's address alone, with "http://" in front, or with "http://" in front
// and "/" after it (compared in lower case, spaces kept); "dnserror.htm" for
// anything else.
QString goPage(const QString &typed, const ExamState &state);

// The name the view reports for a shown page: a local page's file name, the
// whole address of anything else ("about:blank", a page on the web).
QString locationName(const QUrl &url);

// The address box once page `location` is shown: the bare site for
// "index.htm", the typed text kept for "dnserror.htm", the site and the page
// name otherwise. Names are compared exactly.
QString addressAfterPage(const QString &location, const QString &address, const QString &siteAddress);

// The status line's new text, or nothing when it keeps its text: an empty
// address, or one ending in "blank" or "blank.htm", never reaches it.
std::optional<QString> statusForAddress(const QString &address);

// The caption once the page's HTML is known: its title cut out of the
// lower-cased HTML, then " - 网页浏览器".
QString captionForHtml(const QString &html);

// The HTML to take the title from when the page gives none.
QString defaultPageHtml();

// After the caption is set: the address box is emptied when the caption
// shows "about:blank" or the box holds "blank.htm" (both case-sensitive).
bool clearsAddress(const QString &caption, const QString &address);

} // namespace browsim
