// How long the text of a hostile version page takes to read: pages nested
// ever deeper up to the page limit, and pages of the limit full of "&" that
// never end a reference. Not a test: it prints one line per page,
// "PAGE, B bytes: T ms", and last "longest: T ms".
//
//   version_page_bench

#include "exampad/home/UpdateCheck.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

using namespace exampad;

namespace {

QByteArray nestedPage(int depth)
{
    QByteArray body = "<html><body>";
    for (int i = 0; i < depth; ++i)
        body += "<div><table><tr><td><span>";
    body += "2014.0.0.3";
    for (int i = 0; i < depth; ++i)
        body += "</span></td></tr></table></div>";
    body += "</body></html>";
    return body;
}

// The page limit filled with one piece over and over.
QByteArray repeatedPage(const QByteArray &piece)
{
    return piece.repeated(VersionPageLimit / piece.size());
}

} // namespace

int main()
{
    std::vector<std::pair<QByteArray, QByteArray>> pages;
    // The last depth fills the page limit: no larger page is read at all.
    const int deepest = int(VersionPageLimit / 57);
    for (int depth : {10, 1000, 10000, deepest})
        pages.emplace_back("depth " + QByteArray::number(depth), nestedPage(depth).left(VersionPageLimit));
    pages.emplace_back("\"&#\" repeated", repeatedPage("&#"));
    pages.emplace_back("\"&amp\" repeated", repeatedPage("&amp"));

    qint64 longest = 0;
    for (const auto &[name, page] : pages) {
        QElapsedTimer clock;
        clock.start();
        const QString text = versionPageText(page, "text/html");
        const qint64 ms = clock.elapsed();
        longest = std::max(longest, ms);
        std::printf("%s, %lld bytes: %lld ms (%s)\n", name.constData(), static_cast<long long>(page.size()),
                    static_cast<long long>(ms), text.left(20).toUtf8().constData());
    }
    std::printf("longest: %lld ms\n", static_cast<long long>(longest));
    return 0;
}
