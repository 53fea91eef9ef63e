#include "exampad/home/FrmUpdata.h"

#include "exampad/home/FrmFengHB.h"
#include "exampad/home/UpdateCheck.h"
#include "exampad/shared/DataFiles.h"
#include "exampad/shared/FormParts.h"
#include "exampad/shared/GlobalState.h"
#include "exampad/shared/mavoButton.h"
#include "platform/layout/Fonts.h"
#include "platform/prompt/Prompt.h"
#include "platform/shell/Shell.h"
#include "platform/text/TextFile.h"
#include "platform/text/Utf8.h"

#include <QCoreApplication>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPointer>

namespace exampad {

namespace {
namespace layout = platform::layout;

// Where the controls lie, in twips, named after them.
namespace g {
using platform::layout::TwipsPoint;
using platform::layout::TwipsRect;
using platform::layout::TwipsSize;

// clang-format off
constexpr TwipsSize  Form     {5550, 3750};
constexpr TwipsPoint ImgLogo1 {120,  90};
constexpr TwipsRect  lblMove  {0,    0,    5580, 540};  // the drag band
constexpr TwipsPoint Label4   {600,  150};              // the title
constexpr TwipsPoint Label3   {360,  960};
constexpr TwipsPoint LblVer   {1800, 960};
constexpr TwipsPoint Label1   {360,  1440};             // the published version; wrapped, with its left as margin on the right
constexpr TwipsRect  Command2 {420,  2880, 2100, 450};  // download
constexpr TwipsRect  Command3 {3000, 2880, 2100, 450};  // ignore
constexpr TwipsRect  Command1 {3480, 2880, 1350, 450};  // close, inside the ignore button
// clang-format on
} // namespace g

constexpr double TitlePoints = 10;
constexpr double TextPoints = 9;

constexpr int TickMs = 1000;
constexpr int HomeWatchMs = 500;
// LblVer's text when the installed version cannot be read: too short to
// hold a build number, so any published bank counts as newer.
const char *const UnreadVersion = "11111";
const char *const PublishedPrefix = "题库最新版本是：";

const QColor TitleText(Qt::white);
const QColor BodyText(0x20, 0x20, 0x20);

QPointer<FrmUpdata> &current()
{
    static QPointer<FrmUpdata> window;
    return window;
}

QFont songFont(double points)
{
    return layout::makeFont(u("宋体"), points * ScaleX);
}

QLabel *textLabel(QWidget *parent, const char *name, const platform::layout::TwipsPoint &place, double points,
                  const QColor &colour)
{
    QLabel *label = plainLabel(parent, QLatin1String(name));
    label->setFont(songFont(points));
    setTextColour(label, colour);
    label->move(pxX(place.left), pxY(place.top));
    return label;
}

mavoButton *faceButton(QWidget *parent, const char *name, const char *face, const QRect &geometry)
{
    auto *button = new mavoButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(geometry);
    button->setPicture(dataPicture(face));
    setHandCursor(button, handCursor());
    return button;
}

// Staying on top is a window flag; changing it hides a shown window, so it
// is shown again.
void setTopmost(QWidget *window, bool topmost)
{
    if (window->windowFlags().testFlag(Qt::WindowStaysOnTopHint) == topmost)
        return;
    const bool shown = window->isVisible();
    window->setWindowFlag(Qt::WindowStaysOnTopHint, topmost);
    if (shown)
        window->show();
}
} // namespace

FrmUpdata::FrmUpdata(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , m_programEnd([] { QCoreApplication::exit(0); })
{
    setObjectName(QStringLiteral("FrmUpdata"));
    setAttribute(Qt::WA_DeleteOnClose);
    Timer1.setTimerType(Qt::PreciseTimer);
    Timer1.setInterval(TickMs);
    connect(&Timer1, &QTimer::timeout, this, &FrmUpdata::Timer1_Timer);
    HomeWatch.setInterval(HomeWatchMs);
    connect(&HomeWatch, &QTimer::timeout, this, &FrmUpdata::HomeWatch_Timer);
    connect(&m_request, &VersionPageRequest::pageRead, this, &FrmUpdata::onPage);
    connect(&m_request, &VersionPageRequest::failed, this, &FrmUpdata::unload);

    // Made in z-order: the drag band under everything.
    lblMove = addTitleBand(this, m_drag);
    ImgLogo1 = plainLabel(this, QStringLiteral("ImgLogo1"));
    Label4 = textLabel(this, "Label4", g::Label4, TitlePoints, TitleText);
    m_drag->addHandle(Label4);
    Label3 = textLabel(this, "Label3", g::Label3, TextPoints, BodyText);
    LblVer = textLabel(this, "LblVer", g::LblVer, TextPoints, BodyText);
    Label1 = textLabel(this, "Label1", g::Label1, TextPoints, BodyText);
    Command2 = faceButton(this, "Command2", files::DownloadButtonFace, twipsRect(g::Command2));
    Command3 = faceButton(this, "Command3", files::IgnoreButtonFace, twipsRect(g::Command3));
    Command1 = faceButton(this, "Command1", files::OkButtonFace, twipsRect(g::Command1));
    connect(Command1, &mavoButton::Click, this, &FrmUpdata::Command1_Click);
    connect(Command2, &mavoButton::Click, this, &FrmUpdata::Command2_Click);
    connect(Command3, &mavoButton::Click, this, &FrmUpdata::Command3_Click);
}

void FrmUpdata::Form_Load(const QUrl &versionPage)
{
    layOut();
    CloseTickCount = 0;
    Label3->setText(u("当前题库版本是："));
    Label3->adjustSize();
    LblVer->setText(platform::text::firstLine(dataFile(files::BankVersion)).value_or(u(UnreadVersion)));
    LblVer->adjustSize();

    if (!m_request.start(versionPage, Timer1.interval() * CloseTicks)) {
        unload();
        return;
    }
    // The close button lies inside the ignore button: while the check runs
    // it is the one shown there.
    Command3->hide();
    Label1->setText(u("正在检测新版本，请稍候……"));
    Label1->adjustSize();
    Timer1.start();
}

void FrmUpdata::layOut()
{
    setFixedSize(pxX(g::Form.width), pxY(g::Form.height));
    centreOnScreen(this);
    setWindowIcon(QIcon(dataPicture(files::WindowIcon)));
    setWindowTitle(AppTitle + u("模块"));
    m_background = dataPicture(files::MessageBackground);
    // White on the picture's title band, dark on the plain look.
    setTextColour(Label4, m_background.isNull() ? BodyText : TitleText);
    ImgLogo1->setPixmap(dataPicture(files::Logo));
    ImgLogo1->move(pxX(g::ImgLogo1.left), pxY(g::ImgLogo1.top));
    ImgLogo1->adjustSize();
    lblMove->setGeometry(twipsRect(g::lblMove));
    Label4->setText(u("新版本检测 "));
    Label4->adjustSize();
    Label1->setText(u(PublishedPrefix));
    Label1->adjustSize();
    // Without pictures the buttons carry their names as text.
    const std::pair<mavoButton *, const char *> captions[] = {
        {Command2, "下载新版本"}, {Command3, "忽略"}, {Command1, "关闭"}};
    for (const auto &[button, caption] : captions) {
        if (button->Picture().isNull())
            button->setCaption(u(caption));
    }
}

void FrmUpdata::Timer1_Timer()
{
    ++CloseTickCount;
    if (CloseTickCount >= CloseTicks && m_state == State::Checking)
        unload();
}

void FrmUpdata::onPage(const QString &text)
{
    if (m_state != State::Checking)
        return;
    if (!isNewerBank(text, LblVer->text())) {
        unload();
        return;
    }
    showNewer(text);
}

void FrmUpdata::showNewer(const QString &text)
{
    m_state = State::Waiting;
    Timer1.stop();
    // The published text as the page has it, never as markup.
    Label1->setWordWrap(true);
    Label1->setFixedWidth(pxX(g::Form.width - 2 * g::Label1.left));
    Label1->setMaximumHeight(pxY(g::Command1.top - g::Label1.top));
    Label1->setText(u(PublishedPrefix) + text);
    Label1->adjustSize();
    // The ignore button takes the place of the close button, which lies
    // inside it.
    Command1->hide();
    Command2->show();
    Command3->show();
    m_wanted = true;
    HomeWatch_Timer();
    HomeWatch.start();
}

void FrmUpdata::comeForward()
{
    if (m_state == State::Unloaded)
        return;
    m_wanted = true;
    HomeWatch_Timer();
    if (isVisible()) {
        raise();
        activateWindow();
    }
    HomeWatch.start();
}

// A paper or practice item runs while the home window is away: the window
// then keeps out of sight (it would cover the exam, and its download ends
// the program) and comes back with the home window.
void FrmUpdata::HomeWatch_Timer()
{
    if (m_state == State::Unloaded || !m_wanted)
        return;
    if (!homeWindow())
        hide();
    else if (!isVisible())
        reveal();
}

// In view over the home window; for a newer bank the home window gives up
// staying on top for it.
void FrmUpdata::reveal()
{
    if (m_state == State::Waiting) {
        if (FrmFengHB *home = homeWindow())
            setTopmost(home, false);
        setTopmost(this, true);
    }
    show();
    raise();
    activateWindow();
}

void FrmUpdata::Command1_Click()
{
    unload();
}

void FrmUpdata::Command2_Click()
{
    Timer1.stop();
    HomeWatch.stop();
    platform::shell::openLink(ProInfo[13]);
    platform::prompt::systemBox(u("注意：\r\n将要进行下载新版本，请关闭你正在运行的程序，才能成功升级！\r\n\r\n"
                                  "如果仍不理解，请再读一次！！！！！！"),
                                u("请仔细阅读下列说明"), platform::prompt::Icon::Information,
                                platform::prompt::Buttons::Ok, this);
    // Never in the middle of a paper: the student's work would be lost.
    if (homeWindow()) {
        m_programEnd();
        return;
    }
    unload();
}

void FrmUpdata::Command3_Click()
{
    if (FrmFengHB *home = homeWindow())
        setTopmost(home, true);
    unload();
}

// Escape and the window's close are the close button.
void FrmUpdata::reject()
{
    Command1_Click();
}

void FrmUpdata::unload()
{
    if (m_state == State::Unloaded)
        return;
    m_state = State::Unloaded;
    Timer1.stop();
    HomeWatch.stop();
    m_request.abort();
    if (current() == this)
        current() = nullptr;
    close();
    // A window never shown gets no close event to delete it.
    deleteLater();
}

void FrmUpdata::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintFormBackground(painter, this, m_background, pxY(g::lblMove.height));
}

FrmUpdata *updateWindow()
{
    return current().data();
}

FrmUpdata *showUpdateWindow(const QString &versionFolder, UpdateShow how)
{
    FrmUpdata *window = updateWindow();
    if (!window) {
        const QUrl page = versionPageUrl(versionFolder, ProInfo[14]);
        if (page.isEmpty())
            return nullptr;
        window = new FrmUpdata;
        current() = window;
        window->Form_Load(page);
        if (window->state() == FrmUpdata::State::Unloaded)
            return nullptr;
    }
    if (how == UpdateShow::Shown)
        window->comeForward();
    return window;
}

} // namespace exampad
