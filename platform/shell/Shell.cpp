#include "platform/shell/Shell.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QProcess>

namespace platform::shell {

namespace {
Q_LOGGING_CATEGORY(lcShell, "platform.shell")

class DesktopLauncher : public Launcher
{
public:
    bool openUrl(const QUrl &url) override { return QDesktopServices::openUrl(url); }

    bool startDetached(const QString &program, const QStringList &arguments, const QString &workingFolder) override
    {
        return QProcess::startDetached(program, arguments, workingFolder);
    }
};

Launcher *installed = nullptr;

void refuse(const char *what, const QString &target)
{
    qCWarning(lcShell).noquote() << QStringLiteral("shell: refused to %1:").arg(QLatin1String(what)) << target;
}

bool isDesktopEntry(const QString &path)
{
    return path.endsWith(QLatin1String(".desktop"), Qt::CaseInsensitive);
}

bool isPlainFileName(const QString &name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !name.contains(QChar(0));
}

} // namespace

Launcher::~Launcher() = default;

Launcher &launcher()
{
    static DesktopLauncher builtIn;
    return installed ? *installed : builtIn;
}

void install(Launcher *launcher)
{
    installed = launcher;
}

Opening openLinkChecked(const QString &link)
{
    const QString trimmed = link.trimmed();
    const QUrl url(trimmed, QUrl::TolerantMode);
    const QString scheme = url.scheme();
    const bool web = scheme.compare(QLatin1String("http"), Qt::CaseInsensitive) == 0 ||
                     scheme.compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
    if (!url.isValid() || !web || url.host().isEmpty()) {
        refuse("open link", trimmed);
        return Opening::Refused;
    }
    return launcher().openUrl(url) ? Opening::Opened : Opening::NoProgram;
}

Opening openLocalChecked(const QString &path)
{
    if (path.isEmpty() || !QDir::isAbsolutePath(path)) {
        refuse("open relative path", path);
        return Opening::Refused;
    }
    const QFileInfo info(path);
    if (!info.exists()) {
        refuse("open missing path", path);
        return Opening::Missing;
    }
    if (!info.isDir()) {
        // Desktop handlers run executables and desktop entries rather than
        // show them; devices and sockets are not documents. A link counts
        // by what it points at as well as by its own name.
        const QFile::Permissions runnable = QFile::ExeOwner | QFile::ExeUser | QFile::ExeGroup | QFile::ExeOther;
        if (!info.isFile() || (info.permissions() & runnable) || isDesktopEntry(path) ||
            isDesktopEntry(info.canonicalFilePath())) {
            refuse("open runnable or special file", path);
            return Opening::Refused;
        }
    }
    return launcher().openUrl(QUrl::fromLocalFile(path)) ? Opening::Opened : Opening::NoProgram;
}

bool openLink(const QString &link)
{
    return openLinkChecked(link) == Opening::Opened;
}

bool openLocal(const QString &path)
{
    return openLocalChecked(path) == Opening::Opened;
}

bool startProgram(const QString &programFolder, const QString &name)
{
    if (!isPlainFileName(name) || !QDir::isAbsolutePath(programFolder)) {
        refuse("start", programFolder + QLatin1Char('/') + name);
        return false;
    }
    const QString folder = QDir::cleanPath(programFolder);
    const QString program = folder + QLatin1Char('/') + name;
    const QFileInfo info(program);
    if (!info.isFile() || !info.isExecutable()) {
        refuse("start missing or non-executable program", program);
        return false;
    }
    return launcher().startDetached(program, {}, folder);
}

} // namespace platform::shell
