// How long the text of a hostile version page takes to read: pages nested
// ever deeper up to the page limit. Not a test: it prints one line per page,
// "depth D, B bytes: T ms", and last "longest: T ms".
//
//   version_page_bench

#include "exampad/home/UpdateCheck.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>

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

} // namespace

int main()
{
    qint64 longest = 0;
    // The last depth fills the page limit: no larger page is read at all.
    const int deepest = int(VersionPageLimit / 57);
    for (int depth : {10, 1000, 10000, deepest}) {
        const QByteArray page = nestedPage(depth).left(VersionPageLimit);
        QElapsedTimer clock;
        clock.start();
        const QString text = versionPageText(page, "text/html");
        const qint64 ms = clock.elapsed();
        longest = std::max(longest, ms);
        std::printf("depth %d, %lld bytes: %lld ms (%s)\n", depth, static_cast<long long>(page.size()),
                    static_cast<long long>(ms), text.left(20).toUtf8().constData());
    }
    std::printf("longest: %lld ms\n", static_cast<long long>(longest));
    return 0;
}
