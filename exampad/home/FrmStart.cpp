#include "exampad/home/FrmStart.h"

#include "exampad/home/InstallInfo.h"
#include "exampad/shared/DataFiles.h"
#include "exampad/shared/FormParts.h"
#include "exampad/shared/GlobalState.h"
#include "exampad/shared/MessageBox.h"
#include "exampad/shared/RegistryHelpers.h"
#include "exampad/shared/Windows.h"
#include "platform/layout/Twips.h"

#include <QLockFile>
#include <QPainter>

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

bool FrmStart::Form_Load(QLockFile &instanceLock)
{
    // Every window, the message box included, sizes itself with these.
    ScaleX = layout::scaleX();
    ScaleY = layout::scaleY();

    if (!instanceLock.tryLock(0)) {
        ShowMsg(QStringLiteral("考试练习系统已在运行。如果你没有找到，请关闭其它窗口和程序，或者注销或重启。"), 3,
                QStringLiteral("系统提示"));
        return false;
    }

    readInfo();

    // The horizontal factor for both sides, as the splash was always sized.
    const QSize size(layout::toPixels(6600 * ScaleX, ScaleX), layout::toPixels(1485 * ScaleX, ScaleY));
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
