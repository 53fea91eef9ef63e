#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QTranslator;

// Qt's own texts (file dialogs, context menus, standard buttons, sizes such
// as "7 bytes") in Chinese, from the catalogues Qt installs beside itself.
namespace platform::translations {

struct Installed
{
    // Owned by the application object; removed and deleted with it.
    QList<QTranslator *> translators;
    // English, for the log: the catalogues that could not be loaded.
    QString error;

    bool ok() const { return error.isEmpty(); }
};

// Qt's translations folder.
QString qtTranslationsFolder();

// Loads "<catalogue>_zh_CN.qm" from `folder` for every catalogue ("qtbase",
// "qtwebengine") and installs it into the application, which must exist.
// A catalogue that is missing is named in the error and skipped: the texts
// it holds stay English, the others are still installed. With "qtbase" come
// the few file-dialog texts its catalogue lacks (a folder's type).
Installed installQtChinese(const QStringList &catalogues = {QStringLiteral("qtbase")},
                           const QString &folder = qtTranslationsFolder());

// Takes back what installQtChinese installed.
void uninstall(const Installed &installed);

} // namespace platform::translations
