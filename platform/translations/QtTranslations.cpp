/*
 * Installs Qt's Chinese catalogues into the running application and takes them back again. Each
 * catalogue gets a QTranslator owned by the application object; those that cannot be loaded or
 * installed are deleted, and their expected file paths are gathered into one logged error. When
 * qtbase did load, a small translator answering a fixed table of file-dialog texts is installed
 * after it. uninstall removes and deletes every translator the result lists.
 */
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

// Texts of Qt's file dialogs that Qt's own Chinese catalogue lacks.
struct Gap
{
    const char *context;
    const char *source;
    const char *chinese;
};
constexpr Gap Gaps[] = {
    {"QAbstractFileIconProvider", "Folder", "文件夹"},
    {"QAbstractFileIconProvider", "Drive", "驱动器"},
    {"QAbstractFileIconProvider", "Unknown", "未知"},
};

class GapTranslator : public QTranslator
{
public:
    using QTranslator::QTranslator;

    // Context and source must both match exactly; the disambiguation and count are ignored. An
    // empty result lets QCoreApplication::translate go on to the next translator.
    QString translate(const char *context, const char *source, const char *, int) const override
    {
        for (const Gap &gap : Gaps) {
            if (qstrcmp(context, gap.context) == 0 && qstrcmp(source, gap.source) == 0)
                return QString::fromUtf8(gap.chinese);
        }
        return {};
    }
    bool isEmpty() const override { return false; }
};
} // namespace

QString qtTranslationsFolder()
{
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

Installed installQtChinese(const QStringList &catalogues, const QString &folder)
{
    Installed installed;
    QStringList missing;
    // May be null; the translator is then made without a parent and deleted at once below.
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
    // Asked first, it answers only what the base catalogue lacks.
    const bool baseLoaded = catalogues.contains(QStringLiteral("qtbase")) &&
                            !missing.contains(QDir(folder).filePath(QStringLiteral("qtbase_zh_CN.qm")));
    if (baseLoaded) {
        auto *gaps = new GapTranslator(app);
        // Installed last, so Qt asks it before the catalogues; if it is refused it is deleted.
        if (QCoreApplication::installTranslator(gaps))
            installed.translators.prepend(gaps);
        else
            delete gaps;
    }
    if (!missing.isEmpty()) {
        // Stays empty when every catalogue loaded, which is what ok() tests.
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
