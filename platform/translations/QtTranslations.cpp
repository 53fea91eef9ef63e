#include "platform/translations/QtTranslations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLoggingCategory>
#include <QTranslator>

namespace platform::translations {

namespace {
Q_LOGGING_CATEGORY(lcTranslations, "platform.translations")

const QString Language = QStringLiteral("zh_CN");
} // namespace

QString qtTranslationsFolder()
{
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

Installed installQtChinese(const QStringList &catalogues, const QString &folder)
{
    Installed installed;
    QStringList missing;
    QCoreApplication *app = QCoreApplication::instance();
    for (const QString &catalogue : catalogues) {
        const QString name = catalogue + QLatin1Char('_') + Language;
        auto *translator = new QTranslator(app);
        if (app == nullptr || !translator->load(name, folder) || !QCoreApplication::installTranslator(translator)) {
            delete translator;
            missing.append(QDir(folder).filePath(name + QStringLiteral(".qm")));
            continue;
        }
        installed.translators.append(translator);
    }
    if (!missing.isEmpty()) {
        installed.error =
            QStringLiteral("Qt's Chinese translations could not be loaded: ") + missing.join(QStringLiteral(", "));
        qCWarning(lcTranslations).noquote() << installed.error;
    }
    return installed;
}

void uninstall(const Installed &installed)
{
    for (QTranslator *translator : installed.translators) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
}

} // namespace platform::translations
