#pragma once

#include <QString>
#include <QUrl>
#include <optional>

// The simulated browser is offline: the engine may read nothing but the
// regular files of the question's pages folder, and may reach no server.
namespace browsim {

// The pages folder with every link resolved, the root every request is held
// to; nothing when the exam state names no absolute path of an existing
// folder.
std::optional<QString> pageFolderRoot(const QString &pageDir);

// Whether the engine may fetch `url` (a navigation, a picture, a frame, a
// script's request, a download): only a "file:" address without a host whose
// file, once every link is resolved, is a regular file at or below `root`.
// An empty root allows nothing.
bool isPageFile(const QUrl &url, const QString &root);

// The engine's own empty page: it reads nothing and reaches no one.
bool isEmptyPage(const QUrl &url);

} // namespace browsim
