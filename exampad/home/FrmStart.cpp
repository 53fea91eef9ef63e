#include "exampad/home/FrmStart.h"

#include "exampad/home/InstallInfo.h"
#include "exampad/shared/DataFiles.h"
#include "exampad/shared/FormParts.h"
#include "exampad/shared/GlobalState.h"
#include "exampad/shared/MessageBox.h"
#include "exampad/shared/RegistryHelpers.h"
#include "exampad/shared/Windows.h"
#include "platform/errors/ErrorKind.h"
#include "platform/layout/Twips.h"
#include "platform/text/FileAccess.h"

#include <QFileInfo>
#include <QLockFile>
#include <QPainter>
#include <QTemporaryFile>

namespace exampad {

namespace layout = platform::layout;

FrmStart::FrmStart(std::function<void()> showHome, QWidget *parent)
    : QWidget(parent, Qt::FramelessWindowHint)
    , m_showHome(std::move(showHome))
{
    setObjectName(QStringLiteral("FrmStart"));
    Timer1.setTimerType(Qt::PreciseTimer);
    Timer1.setInterval(100);
    connect(&Timer1, &QTimer::timeout, this, &FrmStart::Timer1_Timer);
}

namespace {
// The splash's size, in twips.
namespace g {
// clang-format off
constexpr layout::TwipsSize Form {6600, 1485};
// clang-format on
} // namespace g

const QString NoticeTitle = QStringLiteral("系统提示");

using platform::errors::ErrorKind;

// Why the lock could not be taken; None when another instance holds it. A
// folder or the like at the lock's path also reads as taken to QLockFile,
// so what stands there is looked at first.
ErrorKind lockFailureKind(QLockFile::LockError error, const QString &lockPath)
{
    if (const ErrorKind irregular = platform::text::irregularAt(lockPath); irregular != ErrorKind::None)
        return irregular;
    switch (error) {
    case QLockFile::LockFailedError:
    case QLockFile::NoError:
        return ErrorKind::None;
    case QLockFile::PermissionError:
        return ErrorKind::NoPermission;
    case QLockFile::UnknownError:
        break;
    }
    return ErrorKind::Other;
}

QString lockFailure(ErrorKind kind, const QString &lockPath)
{
    return QStringLiteral("考试练习系统无法建立锁文件“%1”（%2），不能启动。请检查这个文件夹，或者注销后重新登录。")
        .arg(lockPath, platform::errors::reasonText(kind));
}

// Whether a file can be made in `folder` (the probe goes again at once).
bool takesNewFiles(const QString &folder)
{
    QTemporaryFile probe(folder + QStringLiteral("/.exampad-probe-XXXXXX"));
    return probe.open();
}
} // namespace

QString readOnlyFolderNotice(const QString &programFolder)
{
    const QString stateFolder = programFolder + QLatin1Char('/') + QLatin1String(files::StateFolder);
    const bool stateWritable = !QFileInfo(stateFolder).isDir() || takesNewFiles(stateFolder);
    if (takesNewFiles(programFolder) && stateWritable)
        return {};
    return QStringLiteral("考试练习系统所在的文件夹“%1”不能写入：操作题的文件无法准备，练习和考试的成绩也不能保存。"
                          "请老师把这个文件夹设为可以写入，或者把考试练习系统安装到可以写入的文件夹。")
        .arg(programFolder);
}

bool FrmStart::Form_Load(QLockFile &instanceLock, const QString &lockPath)
{
    // Every window, the message box included, sizes itself with these.
    ScaleX = layout::scaleX();
    ScaleY = layout::scaleY();

    if (!instanceLock.tryLock(0)) {
        const ErrorKind failure = lockFailureKind(instanceLock.error(), lockPath);
        if (failure == ErrorKind::None)
            ShowMsg(QStringLiteral("考试练习系统已在运行。如果你没有找到，请关闭其它窗口和程序，或者注销或重启。"), 3,
                    NoticeTitle);
        else
            ShowMsg(lockFailure(failure, lockPath), 3, NoticeTitle);
        return false;
    }

    if (const QString broken = readInfo(); !broken.isEmpty()) {
        ShowMsg(broken, 3, NoticeTitle);
        return false;
    }
    // Told once: everything the student does would silently fail to save.
    if (const QString notice = readOnlyFolderNotice(ProgramFolder); !notice.isEmpty())
        ShowMsg(notice, 3, NoticeTitle);

    // The horizontal factor for both sides, as the splash was always sized.
    const QSize size(layout::toPixels(g::Form.width * ScaleX, ScaleX),
                     layout::toPixels(g::Form.height * ScaleX, ScaleY));
    setFixedSize(size);
    centreOnScreen(this);
    m_picture = dataPicture(files::SplashPicture);
    setWindowIcon(QIcon(dataPicture(files::WindowIcon)));
    setWindowTitle(AppTitle);

    CurPaper = 0;

    m_oneShot = true;
    Timer1.start();
    return true;
}

void FrmStart::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    if (!m_picture.isNull())
        painter.drawPixmap(0, 0, m_picture);
}

void FrmStart::Timer1_Timer()
{
    if (!m_oneShot)
        return;
    m_oneShot = false;
    Timer1.stop();
    UpdataExe();
}

void FrmStart::UpdataExe()
{
    if (m_showHome)
        m_showHome();
    close();
    deleteLater();
    qint32 flags = 0;
    QString connection;
    NetOnline = IsNetOnline(flags, connection);
    // Unseen: the update window shows itself only for a newer bank.
    if (NetOnline)
        windows::open(windows::Window::UpdateCheck);
}

} // namespace exampad
