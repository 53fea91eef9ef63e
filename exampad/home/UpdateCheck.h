#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <QUrl>

#include <compare>

// The rules of the question-bank update check: which version is newer, where
// the version page is and what text it shows.
namespace exampad {

// What of a bank version "2013.0.0.12" is compared: the year and the build
// number.
struct BankVersion
{
    double year = 0;
    double build = 0;

    auto operator<=>(const BankVersion &) const = default;
};

// The version text trimmed; the year is the number its first four
// characters begin with, the build the number the three characters from
// position 10 begin with. A text shorter than "2013.0.0.1" counts as 0, 0.
BankVersion comparedVersion(QStringView text);

// A later year counts even when its build number is lower.
bool isNewerBank(QStringView published, QStringView installed);

// The version page: the web folder and the page name run together. Empty
// when the folder is empty (the check is off) or is no http(s) address.
QUrl versionPageUrl(const QString &folder, const QString &pageName);

// A version page larger than this is not read.
constexpr qint64 VersionPageLimit = 1024 * 1024;

// The text a version page shows: a plain-text page as it is, an HTML page
// as the text of its body. The charset comes from the content type, then
// from the page itself; without one the text is UTF-8, or code page 936
// where it is not valid UTF-8.
QString versionPageText(const QByteArray &body, const QByteArray &contentType);

// The text an HTML page shows, read in one pass without a layout engine:
// markup, comments, scripts, styles and the head dropped, references
// decoded, blanks run together, a line per block. Its time grows with the
// length of the page only, however deep the nesting.
QString htmlText(QStringView html);

} // namespace exampad
