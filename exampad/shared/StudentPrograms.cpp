/*
 * Counts and carries out the ending of the student's programs, then clears the office's recovery
 * entries for the answer folders. endStudentPrograms bumps the counter, calls the ending callback
 * once per image, and last asks the platform to forget recovery entries below the folders in the
 * desktop profile. answerFolderNames supplies the paths that this last step matches.
 */
#include "exampad/shared/StudentPrograms.h"

#include "exampad/shared/Logging.h"
#include "platform/office/OfficeRecovery.h"

#include <QDir>
#include <QFileInfo>

namespace exampad {

namespace {
// The windows' thread alone counts and reads it.
quint64 endings = 0;
} // namespace

quint64 studentProgramEndings()
{
    return endings;
}

QStringList answerFolderNames(const QString &folder)
{
    if (folder.isEmpty())
        return {};
    // The cleaned path comes first; the canonical one is added only when it differs, and only
    // while the folder exists, since canonicalFilePath is empty otherwise.
    QStringList names{QDir::cleanPath(folder)};
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    if (!canonical.isEmpty() && canonical != names.first())
        names.append(canonical);
    return names;
}

void forgetOfficeRecovery(const QStringList &folders)
{
    if (folders.isEmpty())
        return;
    const platform::office::RecoveryForgotten forgotten =
        platform::office::forgetRecoveryBelow(platform::office::desktopProfileFolder(), folders);
    if (!forgotten.ok)
        qCWarning(lcShared).noquote() << QStringLiteral("the office's recovery list stays:") << forgotten.error;
    else if (forgotten.removed > 0)
        qCInfo(lcShared).noquote() << QStringLiteral("%1 documents of the answer folder taken out of the office's "
                                                     "recovery list")
                                          .arg(forgotten.removed);
}

void endStudentPrograms(std::span<const char *const> images,
                        const std::function<void(const QString &image)> &endProcesses, const QStringList &answerFolders)
{
    // Counted first: whatever the desktop answers from here on about an
    // earlier opening comes after the ending.
    ++endings;
    if (endProcesses) {
        for (const char *image : images)
            endProcesses(QLatin1String(image));
    }
    forgetOfficeRecovery(answerFolders);
}

} // namespace exampad
