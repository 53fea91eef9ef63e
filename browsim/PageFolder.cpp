#include "browsim/PageFolder.h"

#include <QDir>
#include <QFileInfo>

namespace browsim {

std::optional<QString> pageFolderRoot(const QString &pageDir)
{
    if (pageDir.isEmpty() || !QDir::isAbsolutePath(pageDir))
        return std::nullopt;
    const QFileInfo folder(pageDir);
    const QString root = folder.canonicalFilePath();
    if (root.isEmpty() || !QFileInfo(root).isDir())
        return std::nullopt;
    return root;
}

bool isPageFile(const QUrl &url, const QString &root)
{
    if (root.isEmpty() || !url.isValid() || url.scheme() != QLatin1String("file") || !url.host().isEmpty())
        return false;
    const QString path = url.toLocalFile();
    if (path.isEmpty() || !QDir::isAbsolutePath(path))
        return false;
    // The link-free path: a link in the folder that leads out leads out.
    const QString resolved = QFileInfo(path).canonicalFilePath();
    if (resolved.isEmpty())
        return false;
    const QString prefix = root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/');
    if (!resolved.startsWith(prefix))
        return false;
    // Regular files only: no folder listing, no FIFO or device to block on.
    const QFileInfo file(resolved);
    return file.isFile() && !file.isSymLink();
}

bool isEmptyPage(const QUrl &url)
{
    return url.scheme() == QLatin1String("about") && url.path() == QLatin1String("blank");
}

} // namespace browsim
