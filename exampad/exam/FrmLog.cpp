/*
 * Builds the fixed-size login dialog in code from a table of twip positions scaled by ScaleX. It
 * holds two number boxes filled with sample numbers, two picture buttons and a hidden notice
 * frame. A login click with a non-blank trimmed exam number sets m_loggedIn, emits loginAccepted
 * once and shows the frame over the form. The exam window then closes the dialog, which deletes
 * itself on close.
 */
#include "exampad/exam/FrmLog.h"

#include "exampad/shared/DataFiles.h"
#include "exampad/shared/FormParts.h"
#include "exampad/shared/GlobalState.h"
#include "exampad/shared/mavoButton.h"
#include "platform/layout/Fonts.h"
#include "platform/prompt/Prompt.h"
#include "platform/text/Utf8.h"
#include "platform/vb/VbText.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>

namespace exampad {

namespace {
namespace layout = platform::layout;

// Where the controls lie, in twips, named after them.
namespace g {
using platform::layout::TwipsPoint;
using platform::layout::TwipsRect;
using platform::layout::TwipsSize;

// clang-format off
// The form's size is its outer size, with the title bar and borders of a
// fixed dialog (22 and 3 pixels): the dialog's own area is that much smaller.
constexpr TwipsSize  Form          {5415, 3120};
// Form_Load takes these off Form to get the client size: 5415 − 2·45 = 5325 wide and 3120 − 330 −
// 2·45 = 2700 high, both in twips.
constexpr int        CaptionHeight = 330;
constexpr int        BorderWidth   = 45;
constexpr TwipsPoint Label1        {360,  480};
constexpr TwipsPoint Label2        {360,  1080};
constexpr int        TxtRise       = 75;                    // each box stands this far above its caption's top
// The box's top follows its caption: 480 − 75 = 405 twips. Moving Label1 moves the box with it.
constexpr TwipsRect  TxtKH         {1920, Label1.top - TxtRise, 2895, 375};
constexpr TwipsRect  TxtXjh        {1920, Label2.top - TxtRise, 2895, 375};
constexpr TwipsRect  Command1      {840,  1800, 1500, 390};
constexpr TwipsRect  Command2      {3000, 1800, 1500, 390};
constexpr TwipsRect  Frame1        {120,  0,    4935, 1575};
constexpr TwipsPoint Label3        {960,  720};             // inside Frame1
// clang-format on
} // namespace g

constexpr double LabelPoints = 11;
constexpr double CommandPoints = 12;
constexpr double NoticePoints = 10.5;
// Passed to setMaxLength, so typed or pasted text longer than this is cut.
constexpr int NumberLength = 20;
const QColor Background(0, 73, 106);
constexpr quint32 White = 0xFFFFFFu;

// Sample numbers, so a student can log in at once.
constexpr const char *SampleExamNumber = "2026000001";
constexpr const char *SampleStudentNumber = "3301020001";

// The caption's font is scaled by ScaleX and its size comes from its text. Only the top-left
// corner comes from the twips table, set by the caller's move.
QLabel *whiteLabel(QWidget *parent, const QString &objectName, const QString &text)
{
    QLabel *label = plainLabel(parent, objectName, text);
    label->setFont(layout::makeFont(u("宋体"), LabelPoints * ScaleX));
    setTextColour(label, White);
    label->adjustSize();
    return label;
}

// Unlike the labels, the box takes its whole rectangle from the table. Its sample text lets a
// login go through without typing.
QLineEdit *numberBox(QWidget *parent, const QString &objectName, const layout::TwipsRect &place, const char *sample)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(objectName);
    box->setFont(layout::makeFont(u("宋体"), LabelPoints * ScaleX));
    box->setMaxLength(NumberLength);
    box->setGeometry(twipsRect(place));
    box->setText(QLatin1String(sample));
    return box;
}

// Both buttons share the login face picture, white text and the hand cursor; only the name,
// caption and place differ.
mavoButton *commandButton(QWidget *parent, const QString &objectName, const char *caption,
                          const layout::TwipsRect &place)
{
    auto *button = new mavoButton(parent);
    button->setObjectName(objectName);
    button->setCaption(u(caption));
    button->setFontName(u("宋体"));
    button->setFontSize(CommandPoints * ScaleX);
    button->setForeColor(White);
    button->setPicture(dataPicture(files::LoginButtonFace));
    setHandCursor(button, handCursor());
    button->setGeometry(twipsRect(place));
    return button;
}
} // namespace

FrmLog::FrmLog(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::CustomizeWindowHint)
{
    setObjectName(QStringLiteral("FrmLog"));
    // The dialog is deleted once closed, whether by Command2, the close box or the exam window
    // after preparation.
    setAttribute(Qt::WA_DeleteOnClose);
    Form_Load();
}

void FrmLog::Form_Load()
{
    setWindowTitle(u("考生登录"));
    setFixedSize(pxX(g::Form.width - 2 * g::BorderWidth), pxY(g::Form.height - g::CaptionHeight - 2 * g::BorderWidth));
    // The dialog's default text colour is white: black would not read on
    // its dark background.
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Background);
    palette.setColor(QPalette::WindowText, Qt::white);
    setPalette(palette);
    setAutoFillBackground(true);

    Label1 = whiteLabel(this, QStringLiteral("Label1"), u("请输入考生号"));
    Label1->move(pxX(g::Label1.left), pxY(g::Label1.top));
    TxtKH = numberBox(this, QStringLiteral("TxtKH"), g::TxtKH, SampleExamNumber);
    Label2 = whiteLabel(this, QStringLiteral("Label2"), u("请输入学籍号"));
    Label2->move(pxX(g::Label2.left), pxY(g::Label2.top));
    TxtXjh = numberBox(this, QStringLiteral("TxtXjh"), g::TxtXjh, SampleStudentNumber);

    Command1 = commandButton(this, QStringLiteral("Command1"), "登录考试", g::Command1);
    connect(Command1, &mavoButton::Click, this, &FrmLog::Command1_Click);
    Command2 = commandButton(this, QStringLiteral("Command2"), "退出登录", g::Command2);
    connect(Command2, &mavoButton::Click, this, &FrmLog::Command2_Click);

    // Made last so that, shown, it lies over the captions and boxes.
    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameShape(QFrame::NoFrame);
    Frame1->setAutoFillBackground(true);
    Frame1->setGeometry(twipsRect(g::Frame1));
    Label3 = plainLabel(Frame1, QStringLiteral("Label3"), u("正在抽取试题，请稍候……"));
    Label3->setFont(layout::makeFont(u("宋体"), NoticePoints * ScaleX));
    // The notice copies the dialog's window text colour, white from the palette set above, so this
    // must run after setPalette.
    setTextColour(Label3, this->palette().color(QPalette::WindowText));
    Label3->adjustSize();
    Label3->move(pxX(g::Label3.left), pxY(g::Label3.top));
    Frame1->hide();

    // Centred after setFixedSize, so the centring uses the final size.
    centreOnScreen(this);
}

void FrmLog::Command1_Click()
{
    // The exam is unlocked already; the preparation closes the dialog.
    if (m_loggedIn)
        return;
    // Trimming first makes a number of only spaces count as empty and be refused. TxtXjh is never
    // read.
    const QString examNumber = platform::vb::trim(TxtKH->text());
    if (examNumber.isEmpty()) {
        platform::prompt::systemBox(u("考号/学籍号错误,请重新输入.\r\n(输入任意多位数字即可)"), u("错误"),
                                    platform::prompt::Icon::Critical, platform::prompt::Buttons::Ok, this);
        return;
    }
    // Set before the signal, so every later click returns at the top whatever the slot does.
    m_loggedIn = true;
    emit loginAccepted(examNumber);
    // The notice frame covers the boxes and buttons until the exam window closes the dialog.
    Frame1->show();
    Frame1->raise();
}

void FrmLog::Command2_Click()
{
    // Leaving this way emits nothing; the exam stays locked and the dialog is deleted.
    close();
}

} // namespace exampad
