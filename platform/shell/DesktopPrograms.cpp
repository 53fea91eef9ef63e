/*
 * Resolves each preferred command name on the search path and starts the first one found through
 * the shared launcher; a name that resolves but will not start is logged, and the next one is
 * tried.
 */
#include "platform/shell/DesktopPrograms.h"

#include "platform/shell/Shell.h"

#include <QLoggingCategory>
#include <QStandardPaths>

namespace platform::shell {

namespace {
Q_LOGGING_CATEGORY(lcPrograms, "platform.shell.programs")
} // namespace

QString startFirstInstalled(const QStringList &names)
{
    for (const QString &name : names) {
        // findExecutable takes a path too; only a command name is looked up.
        if (name.isEmpty() || name.contains(QLatin1Char('/')))
            continue;
        // findExecutable gives an empty string for a name that is not on PATH, and that name is
        // skipped.
        const QString program = QStandardPaths::findExecutable(name);
        if (program.isEmpty())
            continue;
        if (launcher().startDetached(program, {}, QString()))
            return program;
        qCWarning(lcPrograms).noquote() << QStringLiteral("shell: %1 is installed but did not start").arg(program);
    }
    qCWarning(lcPrograms).noquote()
        << QStringLiteral("shell: none of %1 started").arg(names.join(QStringLiteral(", ")));
    // Also reached for an empty list, where the warning then names nothing.
    return {};
}

} // namespace platform::shell
