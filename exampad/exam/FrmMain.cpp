/*
 * Builds the exam window: a menu bar and a progress row made from ExamMenus' tables, a top bar
 * with the examinee and the clock, and a read-only report box, all placed by ExamLayout on every
 * resize. Login through FrmLog enables the menus, starts the clock and, after a single-shot delay,
 * prepares the answer folders. Choice and operation questions hide this window while their own is
 * open; typing opens over it. A hand-in moves through Idle, Asking and Grading: PaperGrading
 * grades the rows, and finishHandIn stores and reports them. A time-up, remote scoring or a close
 * that comes during a hand-in waits for it to end.
 */
#include "exampad/exam/FrmMain.h"

#include "exampad/exam/ChoiceRules.h"
#include "exampad/exam/ExamClosing.h"
#include "exampad/exam/ExamLayout.h"
#include "exampad/exam/ExamMenus.h"
#include "exampad/exam/ExamPreparation.h"
#include "exampad/exam/FrmLog.h"
#include "exampad/exam/OperationRules.h"
#include "exampad/exam/remote/RemoteResults.h"
#include "exampad/exam/remote/RemoteRuns.h"
#include "exampad/exam/remote/RemoteScoring.h"
#include "exampad/grading/GradingProgress.h"
#include "exampad/shared/AnswerFolderGuard.h"
#include "exampad/shared/ClickableLabel.h"
#include "exampad/shared/DataFiles.h"
#include "exampad/shared/FormParts.h"
#include "exampad/shared/GlobalState.h"
#include "exampad/shared/Logging.h"
#include "exampad/shared/MessageBox.h"
#include "exampad/shared/StudentPrograms.h"
#include "exampad/shared/Windows.h"
#include "platform/layout/Colours.h"
#include "platform/layout/Fonts.h"
#include "platform/layout/Twips.h"
#include "platform/prompt/Prompt.h"
#include "platform/text/TextFile.h"
#include "platform/text/Utf8.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QHash>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScreen>

#include <algorithm>
#include <optional>
#include <utility>

namespace exampad {

namespace {
namespace layout = platform::layout;
using windows::Window;

// Where the controls lie, in twips, named after them; what follows the
// window's size is ExamLayout's, the progress row's labels ExamMenus'. The
// status line LblState stands at ExamLayout.h's StatusLeft and StatusTop.
namespace g {
using platform::layout::TwipsPoint;

// clang-format off
constexpr TwipsPoint LblKs   {240,  0};  // inside Frame1; the layout centres both labels in it
constexpr TwipsPoint LblTime {6120, 0};
// clang-format on
} // namespace g

constexpr double TopBarPoints = 14.25;
constexpr double TitlePoints = 36;
constexpr double CompanyPoints = 20;
constexpr double StatusPoints = 18;
constexpr double ReportPoints = 10.5;
constexpr quint32 DarkRed = 0x000080u;
constexpr quint32 Red = 0x0000FFu;
constexpr quint32 CompanyColour = 0x8B5F00u;

// The question windows closing unloads with the exam window.
const char *const QuestionWindows[] = {"FrmOper", "FrmSelect", "FrmType"};

// The top bar with its etched edge: a shadow outline and a light one just
// below and right of it.
class TopBar : public QFrame
{
public:
    using QFrame::QFrame;

    // layOut calls this after each resize with ExamLayout's edges, given in the frame's own
    // coordinates.
    void setEdges(const QRect &shadow, const QRect &light)
    {
        m_shadow = shadow;
        m_light = light;
        update();
    }

protected:
    // Drawn after the base frame so the outlines lie over its fill. Each rectangle shrinks by one
    // pixel because a one-pixel pen's drawRect covers one pixel past the width and height.
    void paintEvent(QPaintEvent *event) override
    {
        QFrame::paintEvent(event);
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::Dark));
        painter.drawRect(m_shadow.adjusted(0, 0, -1, -1));
        painter.setPen(palette().color(QPalette::HighlightedText));
        painter.drawRect(m_light.adjusted(0, 0, -1, -1));
    }

private:
    QRect m_shadow;
    QRect m_light;
};

// The frame gets an opaque fill in the palette's button colour, so the bars stand apart from the
// themed central widget.
QFrame *plainFrame(QFrame *frame, const QString &objectName)
{
    frame->setObjectName(objectName);
    frame->setFrameShape(QFrame::NoFrame);
    frame->setAutoFillBackground(true);
    QPalette palette = frame->palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::Button));
    frame->setPalette(palette);
    return frame;
}

using Handler = void (FrmMain::*)();
struct NamedHandler
{
    const char *name;
    Handler handler;
};
// Menu names bound to slots; buildMenus and LblKt_Click both look handlers up here. A menu or
// progress label whose name is absent from this table runs nothing.
constexpr NamedHandler Handlers[] = {
    {"mLog", &FrmMain::mLog_Click},     {"mSel", &FrmMain::mSel_Click},     {"mWord", &FrmMain::mWord_Click},
    {"mExcel", &FrmMain::mExcel_Click}, {"mPPT", &FrmMain::mPPT_Click},     {"mWin", &FrmMain::mWin_Click},
    {"mIE", &FrmMain::mIE_Click},       {"mMail", &FrmMain::mMail_Click},   {"mDazi", &FrmMain::mDazi_Click},
    {"mJiao", &FrmMain::mJiao_Click},   {"mJExit", &FrmMain::mJExit_Click}, {"mSerPingg", &FrmMain::mSerPingg_Click},
    {"mAbout", &FrmMain::mAbout_Click},
};

// Compares string contents, not pointers. No match, for example a progress label that opens no
// menu, gives nullptr.
Handler handlerOf(const char *name)
{
    for (const NamedHandler &entry : Handlers) {
        if (qstrcmp(entry.name, name) == 0)
            return entry.handler;
    }
    return nullptr;
}

// A menu counts here only when its question opening goes to the operation window; a name with no
// opening does not.
bool isOperationMenu(const char *name)
{
    const exam::QuestionOpening *opening = exam::questionOpening(QLatin1String(name));
    return opening && opening->window == exam::QuestionWindow::Oper;
}

// Held in a function-local QPointer, which goes null by itself when the window is destroyed.
// examWindow therefore never hands out a dangling pointer.
QPointer<FrmMain> &currentExamWindow()
{
    static QPointer<FrmMain> window;
    return window;
}
} // namespace

FrmMain::FrmMain(ExamServices services, exam::ExamTimings timings, QWidget *parent)
    : QMainWindow(parent)
    , m_timings(timings)
    , m_services(std::move(services))
{
    setObjectName(QStringLiteral("FrmMain"));
    setAttribute(Qt::WA_DeleteOnClose);

    Timer2.setTimerType(Qt::PreciseTimer);
    Timer2.setInterval(m_timings.clock);
    connect(&Timer2, &QTimer::timeout, this, &FrmMain::Timer2_Timer);
    // Single shot: the folder preparation runs once, a preparation delay after logIn starts it.
    TimerCsh.setSingleShot(true);
    TimerCsh.setInterval(m_timings.preparation);
    connect(&TimerCsh, &QTimer::timeout, this, &FrmMain::TimerCsh_Timer);
    TimerSerPing.setTimerType(Qt::PreciseTimer);
    // This window only sets the interval; the timer is passed by reference to RemoteScoring below.
    TimerSerPing.setInterval(m_timings.remotePoll);

    // The graders report into the status line while this window is open;
    // without it their progress goes nowhere and no window is made for it.
    currentExamWindow() = this;
    // The sink looks the window up on each call instead of capturing this, so progress that comes
    // after the window is gone is dropped.
    setGradingProgressSink([](const QString &text) {
        if (FrmMain *window = examWindow())
            window->setStatusText(text);
    });

    // Order matters. Form_Load styles the controls buildControls made, and its applyMenuStates
    // finds the actions buildMenus created.
    buildMenus();
    buildControls();
    Form_Load();

    // The boxes take the application title as it is when they show.
    remote::RemoteScoring::Setup remoteSetup;
    remoteSetup.programFolder = ProgramFolder;
    remoteSetup.boxParent = this;
    m_remote = std::make_unique<remote::RemoteScoring>(TimerSerPing, std::move(remoteSetup));
    remote::ExamRemoteRun::Hooks hooks;
    hooks.waiting = [this] { setStatusText(u(remote::ExamWaitingText)); };
    hooks.failed = [this] { remoteUploadFailed(); };
    hooks.report = [this] { yuanTongJI(); };
    // ExamRemoteRun works on ShiTi and reaches back into this window only through the three hooks.
    m_remoteRun = std::make_unique<remote::ExamRemoteRun>(*m_remote, ShiTi, std::move(hooks));

    // Grading runs without blocking. Progress goes to the status line, and finished hands the
    // graded rows to finishHandIn.
    connect(&m_grading, &exam::PaperGrading::progress, this, &FrmMain::setStatusText);
    connect(&m_grading, &exam::PaperGrading::finished, this, &FrmMain::finishHandIn);
}

// The sink is cleared only if this is still the registered window. The QPointer is still set here
// because QObject's destructor, which clears it, runs after this body.
FrmMain::~FrmMain()
{
    if (currentExamWindow() == this)
        setGradingProgressSink({});
}

// Walks the entries once, in bar order. A top entry becomes a submenu when some entry names it as
// parent, otherwise a plain bar action. An item whose parent has not been made earlier in the list
// is dropped, so each menu must come before its items. Separators get no name and no handler. Each
// named action takes its entry name as objectName, which menuAction later searches for.
void FrmMain::buildMenus()
{
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("menuBar"));
    QHash<QString, QMenu *> menus;
    for (const exam::MenuEntry &entry : exam::menuEntries()) {
        const QString name = QLatin1String(entry.name);
        const QString caption = u(entry.caption);
        const QString parentName = QLatin1String(entry.parent);
        QAction *action = nullptr;
        if (parentName.isEmpty()) {
            const bool hasItems =
                std::any_of(exam::menuEntries().begin(), exam::menuEntries().end(),
                            [&](const exam::MenuEntry &e) { return name == QLatin1String(e.parent); });
            if (hasItems) {
                QMenu *menu = bar->addMenu(caption);
                menu->setObjectName(name);
                menus.insert(name, menu);
                action = menu->menuAction();
            } else {
                action = bar->addAction(caption);
            }
        } else if (QMenu *menu = menus.value(parentName)) {
            action = name.isEmpty() ? menu->addSeparator() : menu->addAction(caption);
        }
        if (!action || name.isEmpty())
            continue;
        action->setObjectName(name);
        if (const Handler handler = handlerOf(entry.name))
            connect(action, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
    }
}

void FrmMain::buildControls()
{
    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("centralWidget"));
    central->setAutoFillBackground(true);
    setCentralWidget(central);

    // Made in z-order: the picture at the bottom, the bars on top.
    Image1 = plainLabel(central, QStringLiteral("Image1"));
    Image1->setScaledContents(true);
    Label1 = plainLabel(central, QStringLiteral("Label1"), u("苍岚省中小学信息技术考试"));
    Label3 = plainLabel(central, QStringLiteral("Label3"), u("考试站单机模拟系统"));
    Label2 = plainLabel(central, QStringLiteral("Label2"), u("朔澜信息科技有限公司"));
    LblState = plainLabel(central, QStringLiteral("LblState"));
    Text1 = new QPlainTextEdit(central);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setReadOnly(true);
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    Frame1 = plainFrame(new TopBar(central), QStringLiteral("Frame1"));
    LblKs = plainLabel(Frame1, QStringLiteral("LblKs"));
    LblTime = plainLabel(Frame1, QStringLiteral("LblTime"));
    Frame2 = plainFrame(new QFrame(central), QStringLiteral("Frame2"));
    for (const exam::ProgressLabel &entry : exam::progressLabels()) {
        auto *label = new ClickableLabel(Frame2);
        label->setObjectName(indexedName("LblKt", entry.index));
        // Each lambda captures its own index, so every label's click reaches LblKt_Click with that
        // label's number.
        connect(label, &ClickableLabel::clicked, this, [this, index = entry.index] { LblKt_Click(index); });
        // Stored by the label's own index, not by its place in the list, so LblKt.at(i) is the
        // label numbered i.
        LblKt.at(entry.index) = label;
    }
}

void FrmMain::Form_Load()
{
    QPalette palette = centralWidget()->palette();
    // ThemeColor is read as BGR, like every colour constant here: 0x0000FF is Red.
    palette.setColor(QPalette::Window, layout::fromBgr(quint32(ThemeColor)));
    centralWidget()->setPalette(palette);
    const QString version =
        platform::text::firstLine(dataFile(files::BankVersion), dataFolderRules()).value_or(QString());
    setWindowTitle(ProInfo[0] + ProInfo[9] + u(" (题库版本： ") + version + QLatin1Char(')'));

    // Before login, only the entries menuEnabled allows for a logged-out student are on.
    applyMenuStates();

    Image1->setPixmap(dataPicture(files::ExamBackground));

    for (QLabel *title : {Label1, Label3}) {
        title->setFont(layout::makeFont(u("黑体"), TitlePoints * ScaleX));
        setTextColour(title, 0xFFFFFFu);
        title->adjustSize();
    }
    Label2->setFont(layout::makeFont(u("宋体"), CompanyPoints * ScaleX, true));
    setTextColour(Label2, CompanyColour);
    Label2->adjustSize();
    // The progress row stays hidden until logIn shows it.
    Frame2->hide();

    LblKs->setFont(layout::makeFont(u("宋体"), TopBarPoints * ScaleX, true));
    setTextColour(LblKs, DarkRed);
    LblKs->setText(u("考生:(尚未登录)"));
    LblKs->adjustSize();
    LblKs->move(pxX(g::LblKs.left), pxY(g::LblKs.top));
    LblTime->setFont(layout::makeFont(u("宋体"), TopBarPoints * ScaleX, true));
    setTextColour(LblTime, Red);
    LblTime->move(pxX(g::LblTime.left), pxY(g::LblTime.top));

    const QCursor hand = handCursor();
    for (const exam::ProgressLabel &entry : exam::progressLabels()) {
        QLabel *label = LblKt.at(entry.index);
        label->setFont(layout::makeFont(u("宋体"), exam::ProgressPoints * ScaleX));
        label->setText(u(entry.caption));
        setTextColour(label, entry.colour);
        if (entry.index != 0)
            label->setCursor(hand);
        label->adjustSize();
        label->move(pxX(entry.left), pxY(exam::ProgressTop));
    }

    LblState->setFont(layout::makeFont(u("宋体"), StatusPoints * ScaleX));
    setTextColour(LblState, 0xFFFFFFu);
    // The status line starts empty; setStatusText sets its text and resizes it later.
    LblState->move(pxX(exam::StatusLeft), pxY(exam::StatusTop));
    LblState->adjustSize();

    Text1->setFont(layout::makeFont(u("宋体"), ReportPoints * ScaleX));
    Text1->hide();

    // The first layout uses the window's size at this point; resizeEvent repeats it for every
    // later size.
    layOut();
}

// Collects the outer size and the current label sizes, lets examLayout compute every rectangle and
// point, and applies them. The labels must already be sized, as Form_Load and logIn ensure. The
// top-bar labels keep their x and take only the computed top.
void FrmMain::layOut()
{
    exam::ExamLayoutInput in;
    in.outer = frameGeometry().size();
    in.examinee = LblKs->size();
    in.title = Label1->size();
    in.subtitle = Label3->size();
    in.company = Label2->size();
    in.scaleX = ScaleX;
    in.scaleY = ScaleY;
    const exam::ExamLayout out = exam::examLayout(in);

    Frame1->setGeometry(out.topBar);
    Frame2->setGeometry(out.progressRow);
    // Frame1 is always created as a TopBar in buildControls, so this cast matches its type.
    static_cast<TopBar *>(Frame1)->setEdges(out.shadowEdge, out.lightEdge);
    LblKs->move(LblKs->x(), out.topBarLabelTop);
    LblTime->move(LblTime->x(), out.topBarLabelTop);
    Text1->setGeometry(out.report);
    Image1->setGeometry(out.picture);
    Label1->move(out.title);
    Label3->move(out.subtitle);
    Label2->move(out.company);
}

void FrmMain::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    layOut();
}

// Finds an action by the objectName buildMenus gave it; a name that was never built gives nullptr.
QAction *FrmMain::menuAction(const char *name) const
{
    return findChild<QAction *>(QLatin1String(name));
}

// Combines the login rule with the operation-window gate: even after login, an operation menu
// stays off while m_operationWindowReady is false. Separators and names with no action are
// skipped. A progress label is gated only by the operation window; the row itself stays hidden
// until login.
void FrmMain::applyMenuStates()
{
    for (const exam::MenuEntry &entry : exam::menuEntries()) {
        QAction *action = *entry.name ? menuAction(entry.name) : nullptr;
        if (!action)
            continue;
        const bool operationClosed = isOperationMenu(entry.name) && !m_operationWindowReady;
        action->setEnabled(exam::menuEnabled(entry, m_loggedIn) && !operationClosed);
    }
    for (const exam::ProgressLabel &entry : exam::progressLabels())
        LblKt.at(entry.index)->setEnabled(!isOperationMenu(entry.opens) || m_operationWindowReady);
}

// Touches only operation menus and labels and leaves every other entry as applyMenuStates set it.
// A ready window still honours the login rule for the menus.
void FrmMain::setOperationWindowReady(bool ready)
{
    m_operationWindowReady = ready;
    for (const exam::MenuEntry &entry : exam::menuEntries()) {
        if (isOperationMenu(entry.name))
            menuAction(entry.name)->setEnabled(ready && exam::menuEnabled(entry, m_loggedIn));
    }
    for (const exam::ProgressLabel &entry : exam::progressLabels()) {
        if (isOperationMenu(entry.opens))
            LblKt.at(entry.index)->setEnabled(ready);
    }
}

// An index outside 0 to ProgressLabelCount − 1 gives nullptr instead of reaching LblKt.at.
QLabel *FrmMain::progressLabel(int index) const
{
    return index >= 0 && index < exam::ProgressLabelCount ? LblKt.at(index) : nullptr;
}

// The unanswered count is ExamChoiceQuestions minus answered; each label is resized to its new
// number. The window is then shown again, since opening a choice question hid it.
void FrmMain::choiceWindowClosed(int answered)
{
    const int counts[][2] = {{exam::AnsweredLabel, answered},
                             {exam::UnansweredLabel, practice::ExamChoiceQuestions - answered}};
    for (const auto &[index, count] : counts) {
        LblKt.at(index)->setText(QString::number(count));
        LblKt.at(index)->adjustSize();
    }
    show();
    raise();
    activateWindow();
}

void FrmMain::setStatusText(const QString &text)
{
    LblState->setText(text);
    LblState->adjustSize();
}

// ---- login, preparation and clock ----

void FrmMain::mLog_Click()
{
    // Another click while the dialog is up raises it instead of making a second one.
    if (m_login && m_login->isVisible()) {
        m_login->raise();
        return;
    }
    auto *dialog = new FrmLog(this);
    m_login = dialog;
    // logIn also ignores a repeat, so a second dialog's acceptance after login changes nothing.
    connect(dialog, &FrmLog::loginAccepted, this, &FrmMain::logIn);
    // Modal without a nested loop: the preparation closes it from a timer.
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->show();
}

// Runs once. It unlocks the menus, shows the examinee and the full exam time, and starts the clock
// and the preparation delay. RemainTime is set with the clock text, so the first tick counts down
// from ExamSeconds.
void FrmMain::logIn(const QString &examNumber)
{
    if (m_loggedIn)
        return;
    m_loggedIn = true;
    applyMenuStates();
    LblKs->setText(u("考生：") + PaperName + QLatin1Char('(') + examNumber + QLatin1Char(')'));
    LblKs->adjustSize();
    LblTime->setText(exam::remainingTimeText(exam::ExamSeconds));
    LblTime->adjustSize();
    RemainTime = exam::ExamSeconds;
    Timer2.start();
    Frame2->show();
    TimerCsh.start();
    layOut();
    emit loggedIn();
}

void FrmMain::TimerCsh_Timer()
{
    // Stopped again even though single-shot, so a restarted timer cannot prepare twice.
    TimerCsh.stop();
    // Uses the default preparer on ShiTi and TiCount and leaves CurTi at 1 afterwards.
    exam::prepareAnswerFolders();
    // The student may have closed the dialog meanwhile.
    if (m_login)
        m_login->close();
}

void FrmMain::Timer2_Timer()
{
    // State first, then the box: the box never holds up the clock, and a
    // later box or the end of the time replaces it instead of queueing
    // under it.
    const exam::ClockTick tick = exam::clockTick(RemainTime, YiPing);
    // clockTick decides everything from RemainTime and YiPing; the steps below only apply its
    // result.
    RemainTime = tick.remain;
    LblTime->setText(tick.text);
    LblTime->adjustSize();
    if (tick.disableHandIn)
        menuAction("mJiao")->setEnabled(false);
    if (tick.stop)
        Timer2.stop();
    if (tick.handIn)
        timeUp();
    if (tick.warning != exam::TimeWarning::None)
        showTimeWarning(tick.warning);
}

// Deleting the open warning first keeps it from lying over the hand-in's question; deleting a null
// pointer does nothing. When a question is open, the time-up is only marked, and askHandIn then
// returns TimeUp whatever the answer.
void FrmMain::timeUp()
{
    delete m_warning.data();
    switch (m_handIn) {
    case HandInState::Idle:
        mJiao_Click();
        break;
    case HandInState::Asking:
        m_timeUpWhileAsking = true;
        break;
    case HandInState::Grading:
        // The hand-in under way sets YiPing; one is enough.
        break;
    }
}

void FrmMain::showTimeWarning(exam::TimeWarning warning)
{
    // Only one warning shows at a time: the previous box goes before the new one.
    delete m_warning.data();
    const QMessageBox::Icon icon =
        warning == exam::TimeWarning::OneMinute ? QMessageBox::Critical : QMessageBox::Information;
    auto *box = new QMessageBox(icon, u(exam::TimeWarningTitle), QString(), QMessageBox::Ok, this);
    box->setObjectName(QStringLiteral("TimeWarning"));
    box->setTextFormat(Qt::PlainText);
    // The warning text's CRLF line breaks become LF for the plain-text box.
    box->setText(exam::warningText(warning).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    box->button(QMessageBox::Ok)->setText(u("确定"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    m_warning = box;
    // open() shows the box window-modal without a nested loop, so the clock keeps ticking under
    // it. The box deletes itself when closed.
    box->open();
}

// ---- opening questions ----

void FrmMain::openQuestion(const char *menu)
{
    // An unknown menu name does nothing.
    const exam::QuestionOpening *opening = exam::questionOpening(QLatin1String(menu));
    if (!opening)
        return;
    // Typing is refused once DaziTime is past DaziLimit, before CurTi or any label changes.
    if (opening->window == exam::QuestionWindow::Type && DaziTime > DaziLimit) {
        platform::prompt::systemBox(u(exam::TypingTimeUsedUp), AppTitle, platform::prompt::Icon::None,
                                    platform::prompt::Buttons::Ok, this);
        return;
    }
    if (opening->row > 0)
        CurTi = qint16(opening->row);
    const QString caption = exam::openingCaption(*opening, ShiTi);
    // The label turns green before the window opens, and stays green even if no window opens.
    if (opening->label >= 0)
        setTextColour(LblKt.at(opening->label), exam::ProgressGreen);

    switch (opening->window) {
    case exam::QuestionWindow::Type:
        // Modal over this window, which stays shown.
        if (!windows::open(Window::Type, {caption, opening->row}))
            qCWarning(lcExam).noquote() << QStringLiteral("exam: the typing window is not available");
        return;
    case exam::QuestionWindow::Select:
    case exam::QuestionWindow::Oper:
        break;
    }
    // One window at a time: this one comes back when the question closes.
    hide();
    const Window window = opening->window == exam::QuestionWindow::Select ? Window::Select : Window::Oper;
    if (!windows::open(window, {caption, opening->row})) {
        qCWarning(lcExam).noquote() << QStringLiteral("exam: no window opens") << caption;
        // If no window opens, this one is shown again so the student is not left without one.
        show();
    }
}

void FrmMain::mSel_Click()
{
    openQuestion("mSel");
}

void FrmMain::mWord_Click()
{
    openQuestion("mWord");
}

void FrmMain::mExcel_Click()
{
    openQuestion("mExcel");
}

void FrmMain::mPPT_Click()
{
    openQuestion("mPPT");
}

void FrmMain::mWin_Click()
{
    openQuestion("mWin");
}

void FrmMain::mIE_Click()
{
    openQuestion("mIE");
}

void FrmMain::mMail_Click()
{
    openQuestion("mMail");
}

void FrmMain::mDazi_Click()
{
    openQuestion("mDazi");
}

// The click acts exactly like the menu its label opens. An index out of range, or a label whose
// menu has no handler, does nothing.
void FrmMain::LblKt_Click(int Index)
{
    if (Index < 0 || Index >= exam::ProgressLabelCount)
        return;
    if (const Handler handler = handlerOf(exam::progressLabel(Index).opens))
        (this->*handler)();
}

// ---- hand-in, remote scoring, about, closing ----

void FrmMain::mJiao_Click()
{
    // A second hand-in while one is being asked or graded is ignored.
    if (m_handIn != HandInState::Idle)
        return;
    const HandInAnswer answer = askHandIn();
    // A time-up while the question was open grades just as Go does; Stop and Gone end here.
    if (answer == HandInAnswer::Go || answer == HandInAnswer::TimeUp)
        startGrading();
}

// The question before a hand-in, asked only with more than ten minutes
// left. Time that runs out while it is open hands the paper in whatever the
// answer.
FrmMain::HandInAnswer FrmMain::askHandIn()
{
    // With no question to ask, MsgResult is set to 1, the same value a yes to ShowMsg gives.
    const std::optional<QString> question = exam::handInQuestion(RemainTime);
    if (!question) {
        MsgResult = 1;
        return HandInAnswer::Go;
    }
    m_handIn = HandInState::Asking;
    m_timeUpWhileAsking = false;
    // The window may be closed and deleted while ShowMsg waits. The QPointer tells so, and nothing
    // of this window is touched after that.
    const QPointer<FrmMain> self(this);
    const qint16 answer = ShowMsg(*question, 2, u(exam::HandInTitle));
    if (!self)
        return HandInAnswer::Gone;
    m_handIn = HandInState::Idle;
    // Read and cleared at once: a time-up during the question wins over the student's answer.
    if (std::exchange(m_timeUpWhileAsking, false))
        return HandInAnswer::TimeUp;
    if (answer == 1)
        return HandInAnswer::Go;
    // A report after remote scoring that came while the question was open.
    runPendingRemoteReport();
    return HandInAnswer::Stop;
}

void FrmMain::startGrading(bool afterRemote)
{
    // Grading state from here until finishHandIn, which unlocks everything this step locks.
    m_handIn = HandInState::Grading;
    m_reportAfterRemote = afterRemote;
    // The clock, the menus and the progress row wait for the report.
    Timer2.stop();
    menuBar()->setEnabled(false);
    Frame2->setEnabled(false);
    // After remote scoring the report box has been hidden since its start.
    if (!afterRemote)
        Text1->hide();
    exam::PaperGrading::Setup setup;
    // Only rows 1 to TiCount are graded.
    setup.rows = exam::paperRows(ShiTi, TiCount);
    setup.context = grading::programContext();
    setup.grade = exam::gradingWithReason(m_services.grade, QString::fromUtf8(exam::NoGraderReason));
    if (afterRemote)
        setup.keeps = remote::keepsRemoteScore;
    m_grading.start(std::move(setup));
}

void FrmMain::finishHandIn(const exam::PaperRows &rows)
{
    // The flag is taken and reset first, so a later local hand-in starts without it.
    const bool afterRemote = std::exchange(m_reportAfterRemote, false);
    const exam::HandInReport report = exam::buildReport(rows, SepChar);
    exam::storeHandIn(ShiTi, report.rows,
                      afterRemote ? exam::KeepsScore(remote::keepsRemoteScore) : exam::KeepsScore());
    Text1->setPlainText(QString(report.text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    Text1->show();
    Timer2.stop();
    // The clock text is kept and the total is added to it through scoreLabel.
    LblTime->setText(exam::scoreLabel(LblTime->text(), report.total));
    LblTime->adjustSize();
    if (afterRemote) {
        // Closing waits for the end of the report, so the window outlives
        // the box.
        m_remote->showBox(u(remote::ReportDoneText));
    }
    // Only the first hand-in of an exam counts in the paper's history.
    if (!YiPing) {
        const platform::text::WriteResult written = exam::appendScoreHistory(ProgramFolder, CurPaper, report.total);
        if (!written.ok) {
            qCWarning(lcExam).noquote() << QStringLiteral("exam: the score history keeps no line for this exam:")
                                        << written.error;
            // Told once, in the report: later hand-ins write no history.
            Text1->appendPlainText(exam::unsavedScoreLine(written.kind));
        }
    }
    // Set after the history step, so only the first hand-in writes a line and every later one
    // skips it.
    YiPing = true;
    emit paperHandedIn();

    // Unlocked only after YiPing and the signal. A close asked for during grading is queued to run
    // after this slot returns; without one, a remote report held back meanwhile runs now.
    m_handIn = HandInState::Idle;
    menuBar()->setEnabled(true);
    Frame2->setEnabled(true);
    if (std::exchange(m_closeAfterHandIn, false))
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
    else
        runPendingRemoteReport();
}

void FrmMain::mSerPingg_Click()
{
    // A hand-in's question or grading goes first; a document still going
    // up would be sent twice. A start while polling replaces that run.
    if (m_handIn != HandInState::Idle || m_remote->isUploading())
        return;
    const HandInAnswer answer = askHandIn();
    // A time-up during the question grades locally and starts no remote scoring.
    if (answer == HandInAnswer::TimeUp)
        startGrading();
    if (answer != HandInAnswer::Go)
        return;
    const QPointer<FrmMain> self(this);
    const bool go = remote::confirmRemoteStart(NetOnline, this);
    // The confirmation may have let the window close or an upload start; either ends the start.
    if (!self || !go || m_remote->isUploading())
        return;
    // Remembers whether the report was showing, so remoteUploadFailed can bring it back.
    m_reportShownBeforeRemote = !Text1->isHidden();
    Text1->hide();
    m_remoteRun->start();
}

void FrmMain::YuanPing()
{
    m_remoteRun->YuanPing();
}

int FrmMain::SerPingNo() const
{
    return m_remoteRun->SerPingNo();
}

bool FrmMain::isRemoteScoring() const
{
    return m_remote->isUploading() || m_remote->isPolling();
}

void FrmMain::remoteUploadFailed()
{
    // Nothing went up: the report box is as it was before the start.
    if (m_reportShownBeforeRemote)
        Text1->show();
}

// The hand-in's report with the server's Word, Excel and PowerPoint scores;
// after a hand-in under way, which it would otherwise overlap.
void FrmMain::yuanTongJI()
{
    if (m_handIn != HandInState::Idle) {
        m_remoteReportPending = true;
        return;
    }
    startGrading(true);
}

void FrmMain::runPendingRemoteReport()
{
    if (std::exchange(m_remoteReportPending, false))
        yuanTongJI();
}

void FrmMain::mAbout_Click()
{
    // Modal: the exam takes no input while the box is open.
    windows::open(Window::AboutModal);
}

void FrmMain::mJExit_Click()
{
    close();
}

void FrmMain::closeEvent(QCloseEvent *event)
{
    // Closing waits for a hand-in under way, and goes on after it.
    if (m_handIn == HandInState::Grading)
        m_closeAfterHandIn = true;
    if (m_handIn != HandInState::Idle) {
        event->ignore();
        return;
    }
    // The question on close comes only while the choice menu is enabled and before any hand-in.
    if (menuAction("mSel")->isEnabled() && !YiPing) {
        const QPointer<FrmMain> self(this);
        const qint16 answer = ShowMsg(u("你还没有交卷，要先交卷吗？"), 2, u(exam::HandInTitle));
        if (!self)
            return;
        if (answer == 1) {
            // The close is dropped here. The student hands in and must close again afterwards.
            mJiao_Click();
            event->ignore();
            return;
        }
        // The time may have run out while the question was open.
        if (m_handIn == HandInState::Grading) {
            m_closeAfterHandIn = true;
            event->ignore();
            return;
        }
    }
    cleanUpOnClose();
    event->accept();
}

// Runs once a close is accepted. It stops the timers and remote work, closes the warning and login
// boxes, and ends the student's programs. It then tries to remove the answer folder, drops the
// question windows, unregisters this window and opens the home window.
void FrmMain::cleanUpOnClose()
{
    Timer2.stop();
    TimerCsh.stop();
    // A poll or upload that comes back later finds nothing to do.
    m_remote->stopPolling();
    m_remoteReportPending = false;
    delete m_warning.data();
    if (m_login)
        m_login->close();

    const QString folderName = practice::folderWindowName(KsPath);
    // With an empty name, or no service to close folder windows, this step is skipped.
    if (!folderName.isEmpty() && m_services.closeFolderWindow)
        m_services.closeFolderWindow(folderName);
    // Every program goes before the folder, so none holds a file in it;
    // with the folder go the documents the office would offer to recover.
    endStudentPrograms(exam::ClosingImages, m_services.endProcesses, answerFolderNames(KsPath));
    const GuardResult removed = AnswerFolderGuard().remove(KsPath);
    // A failed removal is only logged; the close goes on.
    if (!removed.ok())
        qCWarning(lcExam).noquote() << QStringLiteral("exam: the answer folder stays:") << removed.message;

    for (QWidget *window : QApplication::topLevelWidgets()) {
        for (const char *name : QuestionWindows) {
            if (window->objectName() == QLatin1String(name)) {
                window->hide();
                // deleteLater lets a window still handling an event finish it first.
                window->deleteLater();
            }
        }
    }

    // Unregistering here, before the deferred delete, stops grading progress from reaching a
    // window that is closing.
    if (currentExamWindow() == this) {
        setGradingProgressSink({});
        currentExamWindow() = nullptr;
    }
    // Set before opening home, so the value is already in place when that window opens.
    ReturnPage = MockExamPage;
    if (!windows::open(Window::Home))
        qCWarning(lcExam).noquote() << QStringLiteral("exam: no home window to return to");
}

FrmMain *examWindow()
{
    return currentExamWindow().data();
}

FrmMain *showExamWindow(const ExamServices &services)
{
    // An open exam window is reused with the services it was made with; the ones passed here are
    // used only for a new window.
    if (FrmMain *window = examWindow()) {
        window->show();
        window->raise();
        return window;
    }
    auto *window = new FrmMain(services);
    window->setStatusText({});
    // Without a window manager "maximised" changes nothing: take the screen's
    // working area first so the window fills it either way.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        window->setGeometry(screen->availableGeometry());
    window->showMaximized();
    return window;
}

} // namespace exampad
