#include "exampad/exam/FrmOper.h"

#include "exampad/shared/DesktopOpening.h"

#include "exampad/exam/OperationRules.h"
#include "exampad/exam/PaperGrading.h"
#include "exampad/exam/PracticeResult.h"
#include "exampad/exam/remote/RemoteResults.h"
#include "exampad/exam/remote/RemoteRuns.h"
#include "exampad/exam/remote/RemoteScoring.h"
#include "exampad/grading/GradingProgress.h"
#include "exampad/grading/StudentFiles.h"
#include "exampad/shared/AnswerFolderScript.h"
#include "exampad/shared/ClickableLabel.h"
#include "exampad/shared/DataFiles.h"
#include "exampad/shared/DesktopOpening.h"
#include "exampad/shared/FormParts.h"
#include "exampad/shared/GlobalState.h"
#include "exampad/shared/Logging.h"
#include "exampad/shared/MessageBox.h"
#include "exampad/shared/Points.h"
#include "exampad/shared/StudentPrograms.h"
#include "exampad/shared/Windows.h"
#include "exampad/shared/mavoButton.h"
#include "platform/layout/Colours.h"
#include "platform/layout/Fonts.h"
#include "platform/paths/DataPath.h"
#include "platform/richtext/RichText.h"
#include "platform/shell/Shell.h"
#include "platform/text/TextFile.h"
#include "platform/text/Utf8.h"
#include "platform/vb/VbText.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QTextEdit>
#include <QUrl>

#include <algorithm>

namespace exampad {

using namespace practice;
namespace layout = platform::layout;
namespace vb = platform::vb;

namespace {
// Where the controls lie, in twips, named after them.
namespace g {
using platform::layout::TwipsPoint;
using platform::layout::TwipsRect;
using platform::layout::TwipsSize;

// clang-format off
constexpr TwipsSize  Form        {6600, 4500};
constexpr TwipsRect  lblMove     {0,    0,    6600, 420};  // the band under the caption
constexpr TwipsRect  LblClose    {6210, 60,   330,  330};  // 390 in from the right edge
constexpr TwipsPoint LblPath     {120,  510};              // its left is the path row's margin on the right too
constexpr int        FileGap     = 360;                    // between LblPath and LblFile
constexpr TwipsPoint LblSerP     {5670, 510};
constexpr TwipsRect  Label1      {1200, 960,  4215, 1020};
constexpr TwipsRect  LblProgress {1200, 2040, 4215, 300};
constexpr TwipsRect  FramTi      {120,  750,  6375, 3105};
constexpr TwipsRect  LlbSel0     {240,  3990, 1050, 360};  // LlbSel(i) stands LlbSelStep * i to the right
constexpr int        LlbSelStep  = 1260;
constexpr int        LblJingGaoMargin = 15;                // the cover's reach past buttons 0 and 1
// clang-format on
} // namespace g

constexpr double SmallPoints = 9;
constexpr double NoticePoints = 15;

constexpr quint32 White = 0xFFFFFFu;
constexpr quint32 PathColour = 0x925701u;
constexpr quint32 RemoteColour = 0x999999u;
constexpr quint32 NoticeColour = 0x0000FFu;
constexpr quint32 ProgressColour = 0x404040u;

const char *const ButtonCaptions[] = {"本题评分", "答案提示", "重做本题", "返回主页", "打开本题"};
const char *const WindowTitle = "晴川中学信息技术考试";
const char *const SourceNotice = "源文件在考生文件夹中";

QFont songFont(double points, bool bold = false)
{
    return layout::makeFont(u("宋体"), points * ScaleX, bold);
}

bool validRow(int row)
{
    return row >= 1 && row < ShiTiRows;
}

bool isWebLink(const QString &target)
{
    const QString scheme = QUrl(target.trimmed(), QUrl::TolerantMode).scheme();
    return scheme.compare(QLatin1String("http"), Qt::CaseInsensitive) == 0 ||
           scheme.compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
}
} // namespace

FrmOper::FrmOper(OperQuestion question, ExamServices services, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , m_question(question)
    , m_graded(question.graded)
    , m_services(std::move(services))
{
    setObjectName(QStringLiteral("FrmOper"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(u(WindowTitle));
    TimerSerPing.setTimerType(Qt::PreciseTimer);
    TimerSerPing.setInterval(10000);

    setFixedSize(pxX(g::Form.width), pxY(g::Form.height));
    setAutoFillBackground(true);
    QPalette back = palette();
    back.setColor(QPalette::Window, Qt::white);
    back.setColor(QPalette::Base, Qt::white);
    setPalette(back);

    // Made in z-order: the band under the caption and close button, the
    // grading notice under the question display, the cover over buttons 0
    // and 1.
    lblMove = addTitleBand(this, m_drag, twipsRect(g::lblMove), quint32(ThemeColor));
    LblCaption = addTitleCaption(this, m_drag, layout::fromBgr(White));
    LblCaption->setFont(songFont(SmallPoints));

    const QCursor hand = handCursor();
    LblPath = new ClickableLabel(this);
    LblPath->setObjectName(QStringLiteral("LblPath"));
    LblPath->setFont(songFont(SmallPoints));
    setTextColour(LblPath, PathColour);
    LblPath->setCursor(hand);
    LblPath->move(pxX(g::LblPath.left), pxY(g::LblPath.top));
    connect(LblPath, &ClickableLabel::clicked, this, &FrmOper::LblPath_Click);

    LblFile = plainLabel(this, QStringLiteral("LblFile"));
    LblFile->setFont(songFont(SmallPoints));
    setTextColour(LblFile, PathColour);

    LblSerP = new ClickableLabel(u(remote::RemoteButtonCaption), this);
    LblSerP->setObjectName(QStringLiteral("LblSerP"));
    LblSerP->setFont(songFont(SmallPoints));
    setTextColour(LblSerP, RemoteColour);
    LblSerP->setCursor(hand);
    LblSerP->adjustSize();
    LblSerP->move(pxX(g::LblSerP.left), pxY(g::LblSerP.top));
    const QString kind = current(Kind);
    LblSerP->setVisible(m_question.practice && kind.size() == 1 && QStringLiteral("WEP").contains(kind));
    connect(LblSerP, &ClickableLabel::clicked, this, &FrmOper::LblSerP_Click);

    Label1 = plainLabel(this, QStringLiteral("Label1"), u(GradingNotice));
    Label1->setFont(songFont(NoticePoints, true));
    setTextColour(Label1, NoticeColour);
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label1->setGeometry(twipsRect(g::Label1));
    // What the grader is checking, under the notice.
    LblProgress = plainLabel(this, QStringLiteral("LblProgress"));
    LblProgress->setFont(songFont(SmallPoints));
    setTextColour(LblProgress, ProgressColour);
    LblProgress->setGeometry(twipsRect(g::LblProgress));
    connect(&m_grading, &exam::PaperGrading::progress, this, [this](const QString &text) {
        reportGradingProgress(text);
        LblProgress->setText(text);
    });
    connect(&m_grading, &exam::PaperGrading::finished, this, &FrmOper::gradingFinished);

    FramTi = new QFrame(this);
    FramTi->setObjectName(QStringLiteral("FramTi"));
    FramTi->setFrameShape(QFrame::NoFrame);
    FramTi->setAutoFillBackground(true);
    FramTi->setGeometry(twipsRect(g::FramTi));
    RtbTi = new QTextEdit(FramTi);
    RtbTi->setObjectName(QStringLiteral("RtbTi"));
    RtbTi->setReadOnly(true);
    RtbTi->setFrameShape(QFrame::NoFrame);
    RtbTi->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    RtbTi->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    RtbTi->setGeometry(0, 0, FramTi->width(), FramTi->height());

    const QPixmap face = dataPicture(files::SmallButtonFace);
    for (int i = 0; i < ButtonCount; ++i) {
        auto *button = new mavoButton(this);
        button->setObjectName(indexedName("LlbSel", i));
        button->setCaption(u(ButtonCaptions[i]));
        button->setFontName(u("宋体"));
        button->setFontSize(SmallPoints * ScaleX);
        button->setForeColor(White);
        button->setGeometry(
            twipsRect(g::LlbSel0.left + g::LlbSelStep * i, g::LlbSel0.top, g::LlbSel0.width, g::LlbSel0.height));
        button->setPicture(face);
        setHandCursor(button, hand);
        connect(button, &mavoButton::Click, this, [this, i] { LlbSel_Click(i); });
        LlbSel.at(i) = button;
    }

    // In the exam before the hand-in nothing may be graded, hinted or
    // opened from here: a plain cover lies over the first two buttons and a
    // notice stands in the open button's place.
    LblJingGao = new QWidget(this);
    LblJingGao->setObjectName(QStringLiteral("LblJingGao"));
    LblJingGao->setAutoFillBackground(true);
    const QRect first = LlbSel[GradeButton]->geometry();
    const QRect second = LlbSel[HintButton]->geometry();
    const int margin = pxY(g::LblJingGaoMargin);
    LblJingGao->setGeometry(first.left(), first.top() - margin,
                            second.right() + 1 + pxX(2 * g::LblJingGaoMargin) - first.left(),
                            first.height() + 2 * margin);
    Label3 = plainLabel(this, QStringLiteral("Label3"), u(SourceNotice));
    Label3->setFont(songFont(SmallPoints));
    // Wider than the button at 9 points: it wraps onto a second line,
    // down to the window's border.
    Label3->setWordWrap(true);
    const QRect openPlace = LlbSel[OpenButton]->geometry();
    const int below = height() - 1 - openPlace.y();
    Label3->setGeometry(openPlace.x(), openPlace.y(), openPlace.width(),
                        std::clamp(Label3->heightForWidth(openPlace.width()), openPlace.height(), below));
    const bool open = m_question.practice || m_graded;
    LblJingGao->setVisible(!open);
    Label3->setVisible(!open);
    LlbSel[OpenButton]->setVisible(open);

    LblClose = addCloseButton(this);
    placeCloseButton(LblClose, g::Form.width);
    LblClose->setGeometry(twipsRect(g::LblClose));
    setHandCursor(LblClose, hand);
    connect(LblClose, &mavoButton::Click, this, &FrmOper::LblClose_Click);

    // The working area's corner, so a desktop panel never covers the
    // buttons.
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.x() + area.width() - width(), area.y() + area.height() - height());
    }

    DQTNOSel();

    // The boxes take the application title as it is when they show; the
    // letter goes to the unit and item the window was opened for.
    remote::RemoteScoring::Setup remoteSetup;
    remoteSetup.programFolder = ProgramFolder;
    remoteSetup.boxParent = this;
    m_remote = std::make_unique<remote::RemoteScoring>(TimerSerPing, std::move(remoteSetup));
    remote::PracticeRemoteRun::Hooks hooks;
    hooks.uploaded = [this] { remoteUploaded(); };
    hooks.queried = [this] {
        m_graded = true;
        YiPing = true;
    };
    hooks.graded = [this](const remote::PracticeStep &step) {
        remoteGraded(m_remoteRun->question(), step.showMsgText);
    };
    const PracticeItem item = m_question.practice.value_or(PracticeItem{});
    m_remoteRun = std::make_unique<remote::PracticeRemoteRun>(
        *m_remote, ShiTi, UnitInfo, remote::PracticeContext{item.unit, item.item}, ProgramFolder, std::move(hooks));
}

FrmOper::~FrmOper() = default;

// The cell of the window's question; empty when its row is none.
QString FrmOper::current(ShiTiColumn column) const
{
    return validRow(m_question.row) ? ShiTi(m_question.row, column) : QString();
}

void FrmOper::setGraded()
{
    m_graded = true;
}

void FrmOper::setCaption(const QString &caption)
{
    LblCaption->setText(caption);
    LblCaption->adjustSize();
}

QString FrmOper::caption() const
{
    return LblCaption->text();
}

bool FrmOper::covered() const
{
    return LblJingGao->isVisibleTo(this);
}

void FrmOper::DQTNOSel()
{
    placeRowLabels();
    initHtm(m_question.row);
}

void FrmOper::placeRowLabels()
{
    const OperationKind *kind = operationKind(current(Kind));
    const QString file = kind && kind->namesWorkDocument ? workDocumentName(current(Given)) : QString();
    placePathLabels(current(Folder), kind && kind->namesWorkDocument ? u("文件名：") + file : QString());
}

// "远程评分" and "正在评分..." end where the window's margin begins; the
// folder and file make room for the longer one.
void FrmOper::setRemoteCaption(const char *caption)
{
    LblSerP->setText(u(caption));
    LblSerP->adjustSize();
    LblSerP->move(std::min(pxX(g::LblSerP.left), width() - pxX(g::LblPath.left) - LblSerP->width()), LblSerP->y());
    placeRowLabels();
}

// Folder and file name side by side; a folder too long for the row is
// shortened in its middle, and the file name to half the row, so neither
// runs into "远程评分" or off the window. The whole text is the tooltip.
void FrmOper::placePathLabels(const QString &folder, const QString &fileText)
{
    const QString prefix = u("考生文件夹： ");
    const QFontMetrics metrics(LblPath->font());
    // The file label stands after the gap even when it is empty, so the gap
    // always counts.
    const int gap = pxX(g::FileGap);
    const int right = LblSerP->isVisibleTo(this) ? LblSerP->x() - pxX(g::LblPath.left) : width() - pxX(g::LblPath.left);
    const int row = right - LblPath->x();
    QString shownFolder = folder;
    QString shownFile = fileText;
    if (metrics.horizontalAdvance(prefix + folder) + gap + metrics.horizontalAdvance(fileText) > row) {
        const int fileRoom = std::min(metrics.horizontalAdvance(fileText), row / 2);
        shownFile = metrics.elidedText(fileText, Qt::ElideMiddle, fileRoom);
        const int folderRoom = row - gap - metrics.horizontalAdvance(shownFile) - metrics.horizontalAdvance(prefix);
        shownFolder = metrics.elidedText(folder, Qt::ElideMiddle, std::max(folderRoom, 0));
    }
    LblPath->setText(prefix + shownFolder);
    LblPath->setToolTip(folder);
    LblPath->adjustSize();
    LblFile->setText(shownFile);
    LblFile->setToolTip(fileText);
    LblFile->adjustSize();
    LblFile->move(LblPath->x() + LblPath->width() + pxX(g::FileGap), LblPath->y());
}

void FrmOper::initHtm(int nBtNo)
{
    OperationView view;
    view.number = nBtNo;
    view.kind = current(Kind);
    view.folder = current(Folder);
    view.workDocument = workDocumentName(current(Given));
    view.text = current(Text);
    if (validRow(nBtNo)) {
        view.score = ShiTi(nBtNo, Score);
        view.detail = ShiTi(nBtNo, Detail);
        view.hint = ShiTi(nBtNo, Hint);
    }
    view.graded = m_graded;
    view.hinted = KanDaAn;
    m_rtf = operationRtf(view);
    const platform::richtext::ConvertResult shown =
        platform::richtext::toDocument(m_rtf, *RtbTi->document(), {u("宋体")});
    if (!shown.ok)
        qCWarning(lcExam).noquote() << QStringLiteral("question text not fully shown:") << shown.error;
    // The question is read from its first line; the score and the hint are
    // further down, as the messages say.
    RtbTi->moveCursor(QTextCursor::Start);
}

void FrmOper::LlbSel_Click(int Index)
{
    if (isGrading())
        return;
    switch (Index) {
    case GradeButton:
        if (!covered())
            grade();
        break;
    case HintButton:
        if (!covered())
            showHint();
        break;
    case RedoButton:
        redo();
        break;
    case ReturnButton:
        LblClose_Click();
        break;
    case OpenButton:
        if (LlbSel[OpenButton]->isVisibleTo(this))
            openQuestion();
        break;
    default:
        break;
    }
}

void FrmOper::grade()
{
    if (!validRow(m_question.row))
        return;
    if (m_graded && ShowMsg(u(RegradeQuestion), 2, u(RegradeTitle)) != 1)
        return;
    // The grader works on a thread of its own, as the hand-in's do; the
    // window stays live meanwhile and the score comes to gradingFinished().
    if (!m_grading.start(
            exam::questionGrading(m_question.row, exam::gradingWithReason(m_services.grade, u(NoGraderReason)))))
        return;
    FramTi->hide();
    LblProgress->clear();
}

void FrmOper::gradingFinished(const exam::PaperRows &rows)
{
    const int question = m_question.row;
    if (rows.size() == 1)
        grading::storeGrading(question, rows.first());
    const double score = vb::val(ShiTi(question, Score));
    const double points = FenZhi(ShiTi(question, Points));
    m_graded = true;
    YiPing = true;
    initHtm(question);
    LblProgress->clear();
    FramTi->show();
    const QPointer<FrmOper> self(this);
    ShowMsg(scoreMessage(score), 3, u(NoticeTitle));
    if (!self)
        return;
    DQTNOSel();
    if (m_question.practice)
        recordLetter(*m_question.practice, score, points);
}

void FrmOper::recordLetter(const PracticeItem &item, double score, double points)
{
    if (item.unit < 0 || item.unit >= UnitInfoRows || item.item < 0)
        return;
    const QString old = vb::mid(UnitInfo(item.unit, Results), item.item + 1, 1);
    storeResultLetter(UnitInfo, item.unit, item.item, scoreResultLetter(old, score, points), ProgramFolder);
}

void FrmOper::showHint()
{
    ShowMsg(u(HintMessage), 3, u(NoticeTitle));
    KanDaAn = true;
    initHtm(m_question.row);
    DQTNOSel();
    startAnswerDemo();
}

void FrmOper::startAnswerDemo()
{
    const platform::text::ReadResult mode = platform::text::readLines(dataFile(files::AnswerDemoMode));
    const AnswerDemo demo = answerDemo(mode.ok ? std::optional(mode.lines) : std::nullopt, current(Stem));
    switch (demo.kind) {
    case AnswerDemo::Kind::None:
        break;
    case AnswerDemo::Kind::Program:
        // Only an executable of the data folder runs; running it is the
        // demonstration.
        platform::shell::startProgram(DataPath, demo.target);
        break;
    case AnswerDemo::Kind::ShellTarget:
        // A web page, or a file or folder that the desktop shows; never a
        // program.
        if (isWebLink(demo.target))
            platform::shell::openLink(demo.target);
        else
            platform::shell::openLocal(platform::paths::fromData(demo.target));
        break;
    }
}

void FrmOper::redo()
{
    if (ShowMsg(u(RedoQuestion), 1, u(NoticeTitle)) != 1)
        return;
    endStudentPrograms(redoEndedPrograms(), m_services.endProcesses, answerFolderNames(KsPath));
    // The script reads the kind of the current question: this one.
    if (validRow(m_question.row))
        CurTi = qint16(m_question.row);
    const PrepareReport report = PrepareAnswerFolder(current(Given), current(Folder));
    for (const QString &skipped : report.skipped)
        qCWarning(lcExam).noquote() << QStringLiteral("redo preparation:") << skipped;
    initHtm(m_question.row);
}

void FrmOper::openQuestion()
{
    const OperationKind *kind = operationKind(current(Kind));
    if (!kind)
        return;
    const QString folder = platform::paths::fromData(current(Folder));
    switch (kind->opens) {
    case OpenTarget::Folder:
        openFolderForStudent(folder);
        break;
    case OpenTarget::Browser:
        platform::shell::startProgram(ProgramFolder, QStringLiteral("browsim"));
        break;
    case OpenTarget::Mail:
        platform::shell::startProgram(ProgramFolder, QStringLiteral("mailsim"));
        break;
    case OpenTarget::WorkDocument: {
        // Only a plain name of the question's folder, and only a document
        // the desktop shows rather than runs.
        const QString name = workDocumentName(current(Given));
        if (!isPlainFileName(name))
            return;
        const grading::StudentPath document = grading::findInFolder(folder, name);
        if (document.contained && document.isFile())
            openDocumentForStudent(document.path);
        break;
    }
    }
}

void FrmOper::LblSerP_Click()
{
    // Disabled while a score is awaited; the local grading goes first.
    if (!LblSerP->isEnabled() || !LblSerP->isVisibleTo(this) || isGrading() || isRemoteScoring())
        return;
    const QPointer<FrmOper> self(this);
    const bool go = remote::confirmRemoteStart(NetOnline, this);
    if (!self || !go || isRemoteScoring())
        return;
    m_remoteRun->start(m_question.row);
}

bool FrmOper::isRemoteScoring() const
{
    return m_remote->isUploading() || m_remote->isPolling();
}

// The document is on the server and its box was closed: the question waits
// out of sight until the score comes.
void FrmOper::remoteUploaded()
{
    FramTi->hide();
    LblSerP->setEnabled(false);
    setRemoteCaption(remote::RemoteButtonBusyCaption);
}

// The score and the letter are stored and the score's box was closed.
void FrmOper::remoteGraded(int question, const QString &showMsgText)
{
    LblSerP->setEnabled(true);
    setRemoteCaption(remote::RemoteButtonCaption);
    m_graded = true;
    YiPing = true;
    initHtm(question);
    FramTi->show();
    const QPointer<FrmOper> self(this);
    ShowMsg(showMsgText, 3, u(NoticeTitle));
    if (!self)
        return;
    DQTNOSel();
    LblJingGao->hide();
}

void FrmOper::LblPath_Click()
{
    openFolderForStudent(platform::paths::fromData(current(Folder)));
}

void FrmOper::LblClose_Click()
{
    close();
}

// Every way of leaving comes here once: the close button, the return
// button and a close from the window manager (Alt+F4).
void FrmOper::closeEvent(QCloseEvent *event)
{
    if (isGrading()) {
        event->ignore();
        return;
    }
    if (!m_unloaded)
        unload();
    event->accept();
}

void FrmOper::unload()
{
    m_unloaded = true;
    // Closing ends the polling; a result still on its way is dropped.
    m_remote->stopPolling();
    const QString folderName = folderWindowName(current(Folder));
    if (!folderName.isEmpty() && m_services.closeFolderWindow)
        m_services.closeFolderWindow(folderName);
    if (m_question.practice) {
        endStudentPrograms(practiceCloseEndedPrograms(), m_services.endProcesses, answerFolderNames(KsPath));
        ReturnPage = UnitPracticePage;
        CurUnit = m_question.practice->unit;
        if (!windows::open(windows::Window::Home))
            qCWarning(lcExam).noquote() << QStringLiteral("operation window: no home window to return to");
    } else if (!windows::open(windows::Window::Exam)) {
        qCWarning(lcExam).noquote() << QStringLiteral("operation window: no exam window to return to");
    }
}

void FrmOper::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    // Shape1: a one-line border in the theme colour.
    QPainter painter(this);
    painter.setPen(QPen(layout::fromBgr(quint32(ThemeColor)), 1));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

FrmOper *showOperWindow(const OperQuestion &question, const QString &caption, const ExamServices &services)
{
    auto *window = new FrmOper(question, services);
    window->setCaption(caption);
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

} // namespace exampad
