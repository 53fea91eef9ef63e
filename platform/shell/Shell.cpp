/*
 * Decides what the desktop may open or start, and routes each allowed request through one
 * replaceable Launcher. checkLink and checkLocal judge every target, and their Opened means only
 * "go ahead". The Checked, Then and bool entry points all share these checks, so a refused or
 * missing target never reaches the launcher. launcher() hands out the object set by install() or
 * else a function-local OpenerLauncher; the pointer is not owned, so an installed launcher must
 * outlive its use. The asynchronous OpenerLauncher path runs the opener as a child process and
 * maps its exit status through openingFromExitStatus.
 */
#include "platform/shell/Shell.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QProcess>

#include <memory>

namespace platform::shell {

namespace {
Q_LOGGING_CATEGORY(lcShell, "platform.shell")

Launcher *installed = nullptr;

void refuse(const char *what, const QString &target)
{
    qCWarning(lcShell).noquote() << QStringLiteral("shell: refused to %1:").arg(QLatin1String(what)) << target;
}

bool isDesktopEntry(const QString &path)
{
    return path.endsWith(QLatin1String(".desktop"), Qt::CaseInsensitive);
}

// Rejects anything that could reach outside the folder or be cut short: empty, "." or "..", either
// slash, or an embedded NUL. For example, "sub/x", "a\b" and ".." all fail.
bool isPlainFileName(const QString &name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !name.contains(QChar(0));
}

} // namespace

Launcher::~Launcher() = default;

// The base fallback runs the synchronous openUrl and calls done before returning, mapping false to
// NoProgram; a null done is allowed.
void Launcher::openUrlThen(const QUrl &url, OpeningDone done)
{
    const Opening outcome = openUrl(url) ? Opening::Opened : Opening::NoProgram;
    if (done)
        done(outcome);
}

OpenerLauncher::OpenerLauncher(QString opener)
    : m_opener(std::move(opener))
{}

bool OpenerLauncher::openUrl(const QUrl &url)
{
    return QDesktopServices::openUrl(url);
}

void OpenerLauncher::openUrlThen(const QUrl &url, OpeningDone done)
{
    // Not detached: its exit status is the answer. The process object lives
    // until the opener ends; a viewer it started outlives both.
    auto *opener = new QProcess;
    opener->setProgram(m_opener);
    // Local files are passed as plain paths, and other URLs are passed fully encoded, so a space
    // in a link arrives as %20.
    opener->setArguments({url.isLocalFile() ? url.toLocalFile() : url.toString(QUrl::FullyEncoded)});
    // Standard input and output are discarded; only the error channel reaches the caller's stderr.
    opener->setStandardInputFile(QProcess::nullDevice());
    opener->setStandardOutputFile(QProcess::nullDevice());
    opener->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // The shared flag makes done fire at most once, even if both errorOccurred and finished
    // arrive; every copy of tell sees the same flag.
    auto told = std::make_shared<bool>(false);
    const auto tell = [opener, done, told](Opening outcome) {
        if (*told)
            return;
        *told = true;
        // deleteLater rather than delete, because tell runs inside a signal that the process is
        // still emitting.
        opener->deleteLater();
        if (done)
            done(outcome);
    };
    QObject::connect(opener, &QProcess::finished, [opener, tell](int status, QProcess::ExitStatus how) {
        // A crash gives no meaningful exit code, so it is reported as Failed without consulting
        // the table.
        if (how != QProcess::NormalExit) {
            qCWarning(lcShell).noquote() << QStringLiteral("shell: the opener ended abnormally:") << opener->program();
            tell(Opening::Failed);
            return;
        }
        if (status != 0)
            qCInfo(lcShell).noquote() << QStringLiteral("shell: the opener exited with %1").arg(status);
        tell(openingFromExitStatus(status));
    });
    QObject::connect(opener, &QProcess::errorOccurred, [opener, tell](QProcess::ProcessError error) {
        // Other errors, such as a crash, are followed by finished, which reports them; this
        // handler only covers an opener that never ran.
        if (error != QProcess::FailedToStart)
            return;
        qCWarning(lcShell).noquote() << QStringLiteral("shell: no opener:") << opener->program()
                                     << opener->errorString();
        tell(Opening::NoProgram);
    });
    // Returns at once; done is called later from the event loop, so the calling thread must
    // process events.
    opener->start();
}

bool OpenerLauncher::startDetached(const QString &program, const QStringList &arguments, const QString &workingFolder)
{
    return QProcess::startDetached(program, arguments, workingFolder);
}

Opening openingFromExitStatus(int status)
{
    // xdg-open's documented exit codes.
    static const struct
    {
        int status;
        Opening outcome;
    } Codes[] = {{0, Opening::Opened}, {2, Opening::Missing}, {3, Opening::NoProgram}, {4, Opening::Failed}};
    // A linear scan of the table: for example, 3 gives NoProgram, while 1 or 9 fall through to
    // Failed.
    for (const auto &code : Codes) {
        if (code.status == status)
            return code.outcome;
    }
    return Opening::Failed;
}

Launcher &launcher()
{
    // Built on first use with the default opener name and kept until the program exits.
    static OpenerLauncher builtIn;
    return installed ? *installed : builtIn;
}

void install(Launcher *launcher)
{
    installed = launcher;
}

namespace {
// The link as it may be opened; Refused when it may not.
Opening checkLink(const QString &link, QUrl &url)
{
    const QString trimmed = link.trimmed();
    // The URL is assigned even when the link is refused; TolerantMode accepts loose input, and the
    // checks below decide.
    url = QUrl(trimmed, QUrl::TolerantMode);
    const QString scheme = url.scheme();
    const bool web = scheme.compare(QLatin1String("http"), Qt::CaseInsensitive) == 0 ||
                     scheme.compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
    if (!url.isValid() || !web || url.host().isEmpty()) {
        refuse("open link", trimmed);
        return Opening::Refused;
    }
    return Opening::Opened;
}

Opening checkLocal(const QString &path)
{
    // Empty or relative paths are refused before the file system is touched, even if the file
    // exists relative to the current folder.
    if (path.isEmpty() || !QDir::isAbsolutePath(path)) {
        refuse("open relative path", path);
        return Opening::Refused;
    }
    const QFileInfo info(path);
    // QFileInfo follows symbolic links, so a dangling link counts as Missing.
    if (!info.exists()) {
        refuse("open missing path", path);
        return Opening::Missing;
    }
    if (!info.isDir()) {
        // Desktop handlers run executables and desktop entries rather than
        // show them; devices and sockets are not documents. A link counts
        // by what it points at as well as by its own name.
        const QFile::Permissions runnable = QFile::ExeOwner | QFile::ExeUser | QFile::ExeGroup | QFile::ExeOther;
        // Any single execute bit refuses the file. isFile is false for devices such as /dev/null.
        // The canonical path catches a link named readme.txt whose target is a.desktop.
        if (!info.isFile() || (info.permissions() & runnable) || isDesktopEntry(path) ||
            isDesktopEntry(info.canonicalFilePath())) {
            refuse("open runnable or special file", path);
            return Opening::Refused;
        }
    }
    return Opening::Opened;
}
} // namespace

Opening openLinkChecked(const QString &link)
{
    QUrl url;
    const Opening allowed = checkLink(link, url);
    if (allowed != Opening::Opened)
        return allowed;
    return launcher().openUrl(url) ? Opening::Opened : Opening::NoProgram;
}

Opening openLocalChecked(const QString &path)
{
    const Opening allowed = checkLocal(path);
    if (allowed != Opening::Opened)
        return allowed;
    return launcher().openUrl(QUrl::fromLocalFile(path)) ? Opening::Opened : Opening::NoProgram;
}

void openLinkThen(const QString &link, OpeningDone done)
{
    QUrl url;
    const Opening allowed = checkLink(link, url);
    if (allowed != Opening::Opened) {
        // A Refused or Missing target is told synchronously, before this returns, and the launcher
        // is never asked.
        if (done)
            done(allowed);
        return;
    }
    launcher().openUrlThen(url, std::move(done));
}

void openLocalThen(const QString &path, OpeningDone done)
{
    const Opening allowed = checkLocal(path);
    if (allowed != Opening::Opened) {
        if (done)
            done(allowed);
        return;
    }
    launcher().openUrlThen(QUrl::fromLocalFile(path), std::move(done));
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
    // cleanPath drops a trailing slash, so "prog/" and "prog" give the same program path and
    // working folder.
    const QString folder = QDir::cleanPath(programFolder);
    const QString program = folder + QLatin1Char('/') + name;
    const QFileInfo info(program);
    // isFile rules out a folder with the name; isExecutable requires execute permission for the
    // current user.
    if (!info.isFile() || !info.isExecutable()) {
        refuse("start missing or non-executable program", program);
        return false;
    }
    return launcher().startDetached(program, {}, folder);
}

} // namespace platform::shell
