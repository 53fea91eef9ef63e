/*
 * Runs one typing question. The constructor builds the form from twip geometry and loads any text
 * already typed for the question's ShiTi row. Every change to the typing box goes through
 * changeTxt, which compares it with the model text, recolours the model box from the resulting
 * rich text and updates the counters. Timer1 adds TickSeconds to the shared DaziTime until the
 * limit passes. Leaving, whether by the close button, Escape or a window-manager close, asks
 * first, then runs leave() once (guarded by m_leaving) to store the text and score before the
 * window unloads.
 */
#include "exampad/exam/FrmType.h"

#include "exampad/exam/PracticeResult.h"
#include "exampad/exam/TypingLogic.h"
#include "exampad/shared/DataFiles.h"
#include "exampad/shared/FormParts.h"
#include "exampad/shared/GlobalState.h"
#include "exampad/shared/Logging.h"
#include "exampad/shared/MessageBox.h"
#include "exampad/shared/Points.h"
#include "exampad/shared/Windows.h"
#include "exampad/shared/mavoButton.h"
#include "platform/layout/Colours.h"
#include "platform/layout/Fonts.h"
#include "platform/richtext/RichText.h"
#include "platform/text/Utf8.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace exampad {

using namespace practice;
namespace layout = platform::layout;

namespace {
// Where the controls lie, in twips, named after them.
namespace g {
using platform::layout::TwipsPoint;
using platform::layout::TwipsRect;
using platform::layout::TwipsSize;

// clang-format off
constexpr TwipsSize  Form       {10275, 6600};
constexpr TwipsRect  lblMove    {0,     0,    Form.width, 360};  // the title band
constexpr TwipsRect  Frame1[]   {
    {120,  390,  9975, 2535},                                // the model text, TxtYuan
    {120,  3000, 9975, 855},                                 // the instruction, counters and buttons
    {120,  3930, 9975, 2535},                                // the typing box, TxtKsZI
};
// In Frame1(1):
constexpr TwipsRect  LlbSel0    {6660,  300,  1050,  360};   // LlbSel(i) stands LlbSelStep * i to the right
// Horizontal distance, in twips, between the left edges of neighbouring buttons: button 2 starts
// at 6660 + 2 * 1095 = 8850.
constexpr int        LlbSelStep = 1095;
constexpr TwipsPoint LblInfo[]  {
    {120,  240},                                             // the instruction
    {120,  540}, {1440, 540}, {2460, 540}, {3420, 540}, {4320, 540}, {5220, 540},
};
// clang-format on
} // namespace g

constexpr double SmallPoints = 9;
constexpr double TypingPoints = 11;
constexpr quint32 White = 0xFFFFFF;
// Seconds of typing allowed, copied into DaziLimit by the constructor.
constexpr qint16 TimeLimit = 900;

// Captions of LlbSel 0 to 2 in index order; LlbSel_Click gives the same indices the meanings
// start, pause and finish.
const char *const ButtonCaptions[] = {"开始", "暂停", "完成"};
const char *const Instruction = "请对照上文录入，正确的文字会显示为绿色，错误为红色，未打字为黑色。";

QFont songFont(double points)
{
    return layout::makeFont(u("宋体"), points);
}

void setText(QLabel *label, const QString &text)
{
    label->setText(text);
    // Resizes the label to fit, so a label keeps only its position and grows with a longer count.
    label->adjustSize();
}

// The box the student types into takes text from the keyboard and the
// input method only: no paste (keys, menu, middle button) and no drop, so
// nothing of the model text comes in through the clipboard, and no paste is
// ever running when the copy guard empties the clipboard under it.
class TypingBox : public QPlainTextEdit
{
public:
    using QPlainTextEdit::QPlainTextEdit;

protected:
    // Refusing every MIME source stops pastes and drops before they reach the document.
    bool canInsertFromMimeData(const QMimeData *) const override { return false; }
    void insertFromMimeData(const QMimeData *) override {}
};

// The points of the question: its symbol's value, none without a symbol.
int questionPoints(const QString &symbol)
{
    // An empty symbol gives 0 without calling FenZhi.
    return symbol.isEmpty() ? 0 : FenZhi(symbol);
}
} // namespace

FrmType::FrmType(TypingQuestion question, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , m_question(std::move(question))
{
    setObjectName(QStringLiteral("FrmType"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(AppTitle);
    setFixedSize(pxX(g::Form.width), pxY(g::Form.height));
    centreOnScreen(this);
    Timer1.setTimerType(Qt::PreciseTimer);
    Timer1.setInterval(DefaultClockInterval);
    connect(&Timer1, &QTimer::timeout, this, &FrmType::Timer1_Timer);

    // DaziTime is not reset here, so time already spent on this paper or item still counts against
    // the limit.
    DaziLimit = TimeLimit;

    lblMove = addTitleBand(this, m_drag, twipsRect(g::lblMove), quint32(ThemeColor));
    LblCaption = addTitleCaption(this, m_drag, layout::fromBgr(White));
    LblClose = addCloseButton(this);
    placeCloseButton(LblClose, g::Form.width);
    connect(LblClose, &mavoButton::Click, this, &FrmType::LblClose_Click);

    // Ties the twip tables to the member arrays, so a frame or label added to one but not the
    // other stops the build.
    static_assert(std::size(g::Frame1) == std::tuple_size_v<decltype(Frame1)>);
    static_assert(std::size(g::LblInfo) == std::tuple_size_v<decltype(LblInfo)>);
    for (int k = 0; k < int(Frame1.size()); ++k) {
        Frame1.at(k) = new QWidget(this);
        Frame1.at(k)->setObjectName(indexedName("Frame1", k));
        Frame1.at(k)->setGeometry(twipsRect(g::Frame1[k]));
    }

    TxtYuan = new QTextEdit(Frame1[0]);
    TxtYuan->setObjectName(QStringLiteral("TxtYuan"));
    TxtYuan->setGeometry(0, 0, Frame1[0]->width(), Frame1[0]->height());
    TxtYuan->setReadOnly(true);
    // Nothing to select, so nothing to copy; the guard below empties the
    // clipboard all the same.
    TxtYuan->setTextInteractionFlags(Qt::NoTextInteraction);
    TxtYuan->setContextMenuPolicy(Qt::NoContextMenu);
    // Both the widget and its viewport are filtered, because mouse events arrive at the viewport
    // and key events at the widget.
    TxtYuan->installEventFilter(this);
    TxtYuan->viewport()->installEventFilter(this);
    connect(TxtYuan, &QTextEdit::textChanged, this, &FrmType::guardModelText);

    TxtKsZI = new TypingBox(Frame1[2]);
    TxtKsZI->setObjectName(QStringLiteral("TxtKsZI"));
    // Frame1 0 and 2 share the same size, so the typing box fills its own frame.
    TxtKsZI->setGeometry(0, 0, Frame1[0]->width(), Frame1[0]->height());
    TxtKsZI->setFont(songFont(TypingPoints));

    const QPixmap face = dataPicture(files::SmallButtonFace);
    for (int i = 0; i < int(LlbSel.size()); ++i) {
        auto *button = new mavoButton(Frame1[1]);
        button->setObjectName(indexedName("LlbSel", i));
        button->setCaption(u(ButtonCaptions[i]));
        button->setFontName(BtnFontName);
        button->setFontSize(SmallPoints * ScaleX);
        button->setGeometry(
            twipsRect(g::LlbSel0.left + g::LlbSelStep * i, g::LlbSel0.top, g::LlbSel0.width, g::LlbSel0.height));
        button->setForeColor(White);
        button->setPicture(face);
        connect(button, &mavoButton::Click, this, [this, i] { LlbSel_Click(i); });
        LlbSel.at(i) = button;
    }

    for (int i = 0; i < int(LblInfo.size()); ++i) {
        LblInfo.at(i) = plainLabel(Frame1[1], indexedName("LblInfo", i));
        LblInfo.at(i)->setFont(songFont(SmallPoints));
        LblInfo.at(i)->move(pxX(g::LblInfo[i].left), pxY(g::LblInfo[i].top));
    }
    setText(LblInfo[0], u(Instruction));
    setText(LblInfo[1], u("用时：0分"));
    setText(LblInfo[3], u("已打："));
    setText(LblInfo[4], u("正确："));
    setText(LblInfo[5], u("错误："));
    setText(LblInfo[6], u("速度：0字/分"));

    // Starts disabled with the clock stopped; typing begins only through the start button.
    setTyping(false);
    // A row outside 1 to ShiTiRows - 1 leaves both the typed text and the model text empty.
    if (m_question.row >= 1 && m_question.row < ShiTiRows) {
        TxtKsZI->setPlainText(ShiTi(m_question.row, Given));
        m_origText = ShiTi(m_question.row, Text);
    }
    m_totalChars = characterCount(m_origText);
    setText(LblInfo[2], u("总字：") + QString::number(m_totalChars));
    // Colours the model text and fills the counters for any text loaded above, before textChanged
    // is connected.
    changeTxt();
    // Typing and input-method commits both arrive as a change.
    connect(TxtKsZI, &QPlainTextEdit::textChanged, this, &FrmType::changeTxt);
}

void FrmType::setCaption(const QString &caption)
{
    setText(LblCaption, caption);
}

QString FrmType::caption() const
{
    return LblCaption->text();
}

void FrmType::setTyping(bool typing)
{
    LlbSel[0]->setEnabled(!typing);
    LlbSel[1]->setEnabled(typing);
    TxtKsZI->setEnabled(typing);
    if (typing)
        Timer1.start();
    else
        Timer1.stop();
}

void FrmType::changeTxt()
{
    // compareTyping supplies the counts and the rich text that shows each character as right,
    // wrong or not yet typed.
    const TypingComparison compared = compareTyping(m_origText, TxtKsZI->toPlainText());
    m_correctCount = compared.correct;
    m_rtf = compared.rtf;
    const platform::richtext::ConvertResult shown =
        platform::richtext::toDocument(m_rtf, *TxtYuan->document(), {u("宋体")});
    // A failed conversion is only logged; the counters below are still updated.
    if (!shown.ok)
        qCWarning(lcExam).noquote() << QStringLiteral("model text not shown:") << shown.error;
    guardModelText();
    setText(LblInfo[3], u("已打：") + QString::number(compared.typed));
    setText(LblInfo[4], u("正确：") + QString::number(compared.correct));
    setText(LblInfo[5], u("错误：") + QString::number(compared.wrong));
}

// Nothing of the model text may reach the clipboard.
void FrmType::guardModelText()
{
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->clear();
    QTextCursor cursor = TxtYuan->textCursor();
    if (cursor.hasSelection()) {
        cursor.clearSelection();
        TxtYuan->setTextCursor(cursor);
    }
}

void FrmType::LlbSel_Click(int Index)
{
    switch (Index) {
    case 0:
        // Starting is allowed only with time left; with DaziTime at or past the limit the start
        // button is disabled instead.
        if (DaziTime < DaziLimit) {
            setTyping(true);
            TxtKsZI->setFocus();
            // Refreshes the colouring and counters as soon as typing resumes.
            changeTxt();
        } else {
            LlbSel[0]->setEnabled(false);
        }
        break;
    case 1:
        setTyping(false);
        break;
    case 2:
        LblClose_Click();
        break;
    default:
        break;
    }
}

void FrmType::Timer1_Timer()
{
    // Each tick adds TickSeconds whatever the interval. With a limit of 900, the tick that takes
    // DaziTime from 900 to 910 is the first one that ends typing.
    DaziTime = qint16(DaziTime + TickSeconds);
    if (DaziTime > DaziLimit) {
        Timer1.stop();
        ShowMsg(u("打字时间已经用完，不能继续打字。"), 3, u("打字结束"));
        LlbSel[0]->setEnabled(false);
        TxtKsZI->setEnabled(false);
    }
    setText(LblInfo[1], timeUsedCaption(DaziTime));
    // Speed is shown only once some time has passed, so the caption is never computed over zero
    // seconds.
    if (DaziTime > 0)
        setText(LblInfo[6], speedCaption(characterCount(TxtKsZI->toPlainText()), DaziTime));
}

void FrmType::LblClose_Click()
{
    // A second close while the first is being handled is ignored, so the question is asked only
    // once.
    if (m_leaving)
        return;
    if (ShowMsg(u("您要退出本次打字吗？"), 2, u("退出打字")) != 1)
        return;
    // Set before done(), so the close that done() triggers takes the quiet branch of closeEvent.
    m_leaving = true;
    leave();
    done(QDialog::Accepted);
    if (m_question.practice)
        windows::open(windows::Window::Home);
}

// Scores the text into the question's row; in practice also the item's
// letter.
void FrmType::leave()
{
    // Compares once more so that m_correctCount reflects the final text before it is scored.
    changeTxt();
    Timer1.stop();
    const int row = m_question.row;
    if (row >= 1 && row < ShiTiRows) {
        ShiTi(row, Given) = TxtKsZI->toPlainText();
        // The score comes from the correct characters, the question's points and the total
        // characters of the model text.
        ShiTi(row, Score) = typingScore(m_correctCount, questionPoints(ShiTi(row, Points)), m_totalChars);
    }
    if (const std::optional<PracticeItem> &item = m_question.practice) {
        recordResultLetter(item->unit, item->item, m_correctCount, m_totalChars);
        // Sends the home window back to this item's unit practice page.
        ReturnPage = UnitPracticePage;
        CurUnit = item->unit;
    }
}

void FrmType::reject()
{
    // Escape is the exit, with its question.
    LblClose_Click();
}

void FrmType::paintEvent(QPaintEvent *event)
{
    QDialog::paintEvent(event);
    QPainter painter(this);
    painter.setPen(QPen(layout::fromBgr(quint32(ThemeColor)), 1));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

// A close from the window manager (Alt+F4) is the exit with its question;
// the program's own close just unloads.
void FrmType::closeEvent(QCloseEvent *event)
{
    // Closes caused by the program itself, and any close after leave() has run, only stop the
    // clock and accept.
    if (m_leaving || !event->spontaneous()) {
        Timer1.stop();
        event->accept();
        return;
    }
    if (ShowMsg(u("您要退出本次打字吗？"), 2, u("退出打字")) != 1) {
        // Declining keeps the window open.
        event->ignore();
        return;
    }
    m_leaving = true;
    leave();
    // Ends a modal run; the accepted close then unloads the window.
    done(QDialog::Accepted);
    event->accept();
    if (m_question.practice)
        windows::open(windows::Window::Home);
}

bool FrmType::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == TxtYuan || watched == TxtYuan->viewport()) {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::MouseMove:
        case QEvent::MouseButtonRelease:
            // Any key or mouse activity on the model text empties the clipboard and drops any
            // selection. The event still goes on to the base filter and is not swallowed.
            guardModelText();
            break;
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

FrmType *showTypeWindow(const TypingQuestion &question, const QString &caption)
{
    // Has no parent; WA_DeleteOnClose frees it when it closes.
    auto *window = new FrmType(question);
    window->setCaption(caption);
    window->show();
    window->activateWindow();
    return window;
}

void execTypeWindow(const TypingQuestion &question, const QString &caption, QWidget *parent)
{
    auto *window = new FrmType(question, parent);
    window->setCaption(caption);
    // Blocks until the window is left, with the score already written to the row by leave().
    window->exec();
}

} // namespace exampad
