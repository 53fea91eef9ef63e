/*
 * Shows the single-choice questions of one part as a frameless window: a question panel drawn by
 * QuestionPicture with its own scroll bar, a grid of number boxes, and answer and command boxes
 * built from SelectButton labels. Every box click lands in CmdSel_Click, which moves CurTi, stores
 * an answer in ShiTi or runs a command, and most paths end in DQTNOSel. DQTNOSel recolours the
 * boxes, lays out the question text and pictures, and resets the scroll bar. The scroll state
 * (m_upperHeight, m_thumbTop, m_thumbHeight, m_thumbDragY) is shared by the LblVS handlers and
 * placeScrollParts, all in scaled twips. Leaving runs once through LblClose_Click and leave,
 * guarded by m_leaving, however the close starts.
 */
#include "exampad/exam/FrmSelect.h"

#include "exampad/exam/ChoiceRules.h"
#include "exampad/exam/PracticeResult.h"
#include "exampad/exam/ScrollMath.h"
#include "exampad/shared/ClickableLabel.h"
#include "exampad/shared/FormParts.h"
#include "exampad/shared/GlobalState.h"
#include "exampad/shared/MessageBox.h"
#include "exampad/shared/Windows.h"
#include "platform/layout/Colours.h"
#include "platform/layout/Fonts.h"
#include "platform/layout/Twips.h"
#include "platform/pictures/Picture.h"
#include "platform/shell/DesktopPrograms.h"
#include "platform/text/Utf8.h"
#include "platform/vb/VbText.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <functional>

namespace exampad {

using namespace practice;
namespace layout = platform::layout;
namespace vb = platform::vb;

// A label that is one button: it reports clicks, and hands mouse moves,
// presses and releases (with the position in twips) to the window. It takes
// every mouse event it gets, so a move over it never reaches the window
// background.
class SelectButton : public QLabel
{
public:
    using QLabel::QLabel;

    // Each handler is optional; an empty one is skipped. onClick runs on a left-button release
    // inside the label, after onRelease.
    std::function<void()> onClick;
    // These three get the pointer's y inside the label in scaled twips (see twipsY), the unit the
    // scroll state uses.
    std::function<void(double)> onMove;
    std::function<void(double)> onPress;
    std::function<void(double)> onRelease;

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        if (onPress)
            onPress(twipsY(event));
        event->accept();
    }
    void mouseMoveEvent(QMouseEvent *event) override
    {
        if (onMove)
            onMove(twipsY(event));
        event->accept();
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (onRelease)
            onRelease(twipsY(event));
        // A click needs the release to land inside the label's own rect, so pressing a button and
        // dragging off it does not click.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onClick)
            onClick();
        event->accept();
    }

private:
    // Local pixel y times TwipsPerPixel and ScaleY; for example, y = 10 px at ScaleY 1 gives 10 *
    // TwipsPerPixel.
    static double twipsY(const QMouseEvent *event) { return event->position().y() * layout::TwipsPerPixel * ScaleY; }
};

// The question picture: paints the laid-out characters; its picture slots
// are child labels. A mouse move over it is a move over the background.
class QuestionPicture : public QWidget
{
public:
    using QWidget::QWidget;

    // One laid-out piece of text and the widget-pixel position of its top-left corner.
    struct Glyph
    {
        QString text;
        QPointF topLeft; // pixels
    };

    // Takes the list by value and moves it in, then schedules a repaint.
    void setGlyphs(QList<Glyph> glyphs)
    {
        m_glyphs = std::move(glyphs);
        update();
    }
    const QList<Glyph> &glyphs() const { return m_glyphs; }

    std::function<void()> onMove;

protected:
    // The widget is cleared to white on every paint. Each glyph is then drawn one font ascent
    // below its stored top, because drawText places text by its baseline, not its top.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        painter.setFont(font());
        painter.setPen(Qt::black);
        const int ascent = QFontMetrics(font()).ascent();
        for (const Glyph &glyph : std::as_const(m_glyphs))
            painter.drawText(glyph.topLeft + QPointF(0, ascent), glyph.text);
    }
    // Calls onMove and accepts the event, so the window's reset runs through onMove rather than
    // through the window's own mouseMoveEvent.
    void mouseMoveEvent(QMouseEvent *event) override
    {
        if (onMove)
            onMove();
        event->accept();
    }

private:
    QList<Glyph> m_glyphs;
};

namespace {
// Where the controls lie, in twips, named after them. The boxes and
// captions of the buttons are ChoiceRules' selectButtonBox.
namespace g {
using platform::layout::TwipsPoint;
using platform::layout::TwipsRect;
using platform::layout::TwipsSize;

// clang-format off
constexpr TwipsSize  Form        {15360, 9000};
constexpr TwipsRect  lblMove     {0,     0,    Form.width, 360};  // the title band
// Placed against the right edge of the form, 90 twips down the title band.
constexpr TwipsRect  LblClose    {Form.width - 360, 90, 360, 300};
constexpr TwipsRect  LblBottom   {0,     Form.height - 360, Form.width, 360};
constexpr TwipsPoint LblInfo     {120,   480};
constexpr TwipsRect  Shape2[]    {                                // the three panels
    {270,   780,  10695, 6435},                                   // the question
    {270,   7200, 10695, 1245},                                   // the answers and commands
    {10950, 780,  4185,  7665},                                   // the number grid
};
// Inside the question panel Shape2[0]: 480 - 270 = 210 twips in from its left and 960 - 780 = 180
// down from its top.
constexpr TwipsRect  FramTi      {480,   960,  10290, 6075};
// Inside FramTi:
constexpr TwipsRect  PicTi       {120,   0,    9795,  FramTi.height};
constexpr int        ShapeTrack  = 315;                           // the track's width, along FramTi's right edge
constexpr int        ShapeVS     = 255;                           // an arrow box's side, centred in the track
constexpr int        ArrowGap    = 15;                            // between an arrow box and FramTi's edge
constexpr int        LblSelecedAway = -1200;                     // the hover block's left, out of sight
// clang-format on
} // namespace g

constexpr double SmallPoints = 9;
constexpr double ClosePoints = 12;
constexpr double AnswerPoints = 32;
constexpr double QuestionPoints = 11;
// Colours here are &HBBGGRR numbers, like BackColor; colour() turns them into QColor.
constexpr quint32 White = 0xFFFFFF;

// The instruction line, shown as plain text in LblInfo.
const char *const Info = "单项选择题，每道小题有四个备选答案，其中只有一个是正确的。";

// Pixels of values already multiplied by ScaleX or ScaleY, as the layout
// arithmetic gives them.
int scaledPxX(double scaledTwips)
{
    return layout::toPixels(scaledTwips, ScaleX);
}

int scaledPxY(double scaledTwips)
{
    return layout::toPixels(scaledTwips, ScaleY);
}

QColor colour(quint32 bgr)
{
    return layout::fromBgr(bgr);
}

// Every font of the window uses the same face; only the size and weight differ.
QFont songFont(double points, bool bold = false)
{
    return layout::makeFont(u("宋体"), points, bold);
}

// The back colour (and border) of a label; the value stays readable as the
// label's BackColor, &HBBGGRR.
void setBack(QLabel *label, quint32 back, std::optional<quint32> border = std::nullopt)
{
    // The whole sheet is built each time so it can be compared with the label's current sheet
    // below.
    QString sheet = QStringLiteral("background-color:%1;").arg(colour(back).name());
    if (border)
        sheet += QStringLiteral("border:1px solid %1;").arg(colour(*border).name());
    // Mouse moves set the scroll bar's colours again and again.
    if (label->styleSheet() == sheet)
        return;
    // CmdSel_MouseMove reads this property back to tell a red, chosen answer box from the others.
    label->setProperty("BackColor", back);
    label->setStyleSheet(sheet);
}

// The first desktop calculator that starts; the student hears when none did.
void startCalculator()
{
    // startFirstInstalled gives an empty result when no program of the list started; only then is
    // the message shown.
    if (platform::shell::startFirstInstalled(calculatorPrograms()).isEmpty())
        ShowMsg(u(NoCalculatorMessage), 3, u("考试系统提示"));
}

// The fixed ends of the scroll track inside FramTi, in scaled twips. The track begins below the
// upper arrow box and its gaps, and the lower arrow is measured from FramTi's bottom. At ScaleY 1:
// upperTop = 15 + 255 + 15 = 285, lowerArrowTop = 6075 - 15 - 255 = 5805, endGap = 15.
ScrollGeometry scrollGeometry()
{
    ScrollGeometry geometry;
    geometry.upperTop = (g::ArrowGap + g::ShapeVS + g::ArrowGap) * ScaleY;
    geometry.lowerArrowTop = (g::FramTi.height - g::ArrowGap - g::ShapeVS) * ScaleY;
    geometry.endGap = g::ArrowGap * ScaleY;
    return geometry;
}
} // namespace

FrmSelect::FrmSelect(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("FrmSelect"));
    // Closing deletes the window, so the pointer showSelectWindow returns is valid only until the
    // window closes.
    setAttribute(Qt::WA_DeleteOnClose);
    // Mouse tracking delivers moves without a pressed button, so a move over the background can
    // park the hover block.
    setMouseTracking(true);
    // Strong focus lets keyReleaseEvent receive the arrow and keypad keys.
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
    setWindowTitle(AppTitle);

    // The size is fixed, so the twip positions of every control stay where the layout puts them.
    setFixedSize(pxX(g::Form.width), pxY(g::Form.height));
    centreOnScreen(this);
    m_hand = handCursor();

    // Title band: the caption and the close mark lie above it.
    lblMove = addTitleBand(this, m_drag, twipsRect(g::lblMove), quint32(ThemeColor));
    LblCaption = addTitleCaption(this, m_drag, colour(White));

    LblClose = new ClickableLabel(u("×"), this);
    LblClose->setObjectName(QStringLiteral("LblClose"));
    LblClose->setFont(songFont(ClosePoints));
    setTextColour(LblClose, White);
    LblClose->setAlignment(Qt::AlignCenter);
    LblClose->setGeometry(twipsRect(g::LblClose));
    LblClose->setCursor(m_hand);
    connect(LblClose, &ClickableLabel::clicked, this, &FrmSelect::LblClose_Click);

    LblBottom = new QLabel(this);
    LblBottom->setObjectName(QStringLiteral("LblBottom"));
    LblBottom->setGeometry(twipsRect(g::LblBottom));
    setBack(LblBottom, quint32(ThemeColor));

    LblInfo = new QLabel(u(Info), this);
    LblInfo->setObjectName(QStringLiteral("LblInfo"));
    LblInfo->setTextFormat(Qt::PlainText);
    LblInfo->setFont(songFont(SmallPoints));
    LblInfo->move(pxX(g::LblInfo.left), pxY(g::LblInfo.top));
    LblInfo->adjustSize();

    // Both builders use m_hand, which must already be set above.
    layOutQuestionFrame();
    layOutButtons();

    // Load: no hover, no drag, the window's range, question 1.
    m_hoverIndex = -1;
    // -100 means no thumb drag; the LblVS handlers only drag while m_thumbDragY is above 0.
    m_thumbDragY = -100;
    m_firstSel = firstQuestion(SelRange);
    // Capped at NumberButtons because only that many number boxes exist; Next stops at m_lastSel.
    m_lastSel = std::min(lastQuestion(SelRange), NumberButtons);
    // Number boxes and captions after the last question are hidden.
    for (int i = 1; i <= NumberButtons; ++i) {
        CmdSel.at(i)->setVisible(i <= m_lastSel);
        LlbSel.at(i)->setVisible(i <= m_lastSel);
    }
    // In the mock exam, the reference-answer and grade commands are hidden.
    for (const int i : {ShowAnswer, Grade}) {
        CmdSel.at(i)->setVisible(PracticeMode != MockExamMode);
        LlbSel.at(i)->setVisible(PracticeMode != MockExamMode);
    }
    // Opens on question 1; DQTNOSel draws it and sets up the scroll bar.
    CurTi = 1;
    DQTNOSel();
}

// Builds FramTi with the question picture and its hidden picture slots, the hidden measuring
// label, and the scroll bar. The scroll bar is a track and two arrow boxes, with the LblVS parts
// laid over them to take the mouse.
void FrmSelect::layOutQuestionFrame()
{
    auto *frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("FramTi"));
    frame->setFrameStyle(QFrame::Box | QFrame::Plain);
    frame->setLineWidth(1);
    QPalette framePalette = frame->palette();
    // The frame's single line takes the theme colour.
    framePalette.setColor(QPalette::WindowText, colour(quint32(ThemeColor)));
    frame->setPalette(framePalette);
    frame->setGeometry(twipsRect(g::FramTi));
    FramTi = frame;

    PicTi = new QuestionPicture(FramTi);
    PicTi->setObjectName(QStringLiteral("PicTi"));
    PicTi->setMouseTracking(true);
    PicTi->setFont(songFont(QuestionPoints));
    PicTi->setGeometry(twipsRect(g::PicTi));
    PicTi->onMove = [this] { Form_MouseMove(); };
    for (int k = 0; k < int(ImgS.size()); ++k) {
        ImgS.at(k) = new QLabel(PicTi);
        ImgS.at(k)->setObjectName(indexedName("ImgS", k));
        ImgS.at(k)->hide();
    }

    // Kept hidden here; DQTNOSel measures every character with its font, which is the picture's
    // font.
    LblHanZI = new QLabel(this);
    LblHanZI->setObjectName(QStringLiteral("LblHanZI"));
    LblHanZI->setFont(PicTi->font());
    LblHanZI->hide();

    // The track runs down FramTi's right edge, and partLeft centres the arrow boxes in it. With
    // these sizes, trackLeft = 10290 - 315 = 9975 and partLeft = 9975 + (315 - 255) / 2 = 10005.
    const int trackLeft = g::FramTi.width - g::ShapeTrack;
    const int partLeft = trackLeft + (g::ShapeTrack - g::ShapeVS) / 2;
    ShapeTrack = new QLabel(FramTi);
    ShapeTrack->setObjectName(QStringLiteral("ShapeTrack"));
    ShapeTrack->setGeometry(twipsRect(trackLeft, 0, g::ShapeTrack, g::FramTi.height));
    setBack(ShapeTrack, TrackRest, quint32(ThemeColor));

    // One gap from the top and one gap from the bottom: 15 and 6075 - 15 - 255 = 5805.
    const int arrowTops[] = {g::ArrowGap, g::FramTi.height - g::ArrowGap - g::ShapeVS};
    const char *const arrows[] = {"∧", "∨"};
    for (int k = 0; k < 2; ++k) {
        ShapeVS.at(k) = new QLabel(FramTi);
        ShapeVS.at(k)->setObjectName(indexedName("ShapeVS", k));
        ShapeVS.at(k)->setGeometry(twipsRect(partLeft, arrowTops[k], g::ShapeVS, g::ShapeVS));
        setBack(ShapeVS.at(k), ArrowRest, quint32(ThemeColor));
    }
    // All LblVS parts share one set of handlers, keyed by index. The first two take the arrow
    // boxes' geometry below; placeScrollParts places the others.
    for (int k = 0; k < int(LblVS.size()); ++k) {
        auto *part = new SelectButton(FramTi);
        part->setObjectName(indexedName("LblVS", k));
        part->setMouseTracking(true);
        part->onClick = [this, k] { LblVS_Click(k); };
        part->onPress = [this, k](double y) { LblVS_MouseDown(k, y); };
        part->onMove = [this, k](double y) { LblVS_MouseMove(k, y); };
        part->onRelease = [this, k](double y) { LblVS_MouseUp(k, y); };
        LblVS.at(k) = part;
    }
    for (int k = 0; k < 2; ++k) {
        SelectButton *arrow = LblVS.at(k);
        arrow->setText(u(arrows[k]));
        arrow->setFont(songFont(SmallPoints));
        setTextColour(arrow, quint32(ThemeColor));
        arrow->setAlignment(Qt::AlignCenter);
        arrow->setGeometry(ShapeVS.at(k)->geometry());
    }
    // -1 matches no part, so every scroll part starts in its rest colour.
    setScrollColours(-1);
}

void FrmSelect::layOutButtons()
{
    // Boxes 1 to NumberButtons are question numbers and start grey; the answer and command boxes
    // use the theme colour.
    for (int i = 1; i <= ButtonCount; ++i) {
        auto *box = new SelectButton(this);
        box->setObjectName(indexedName("CmdSel", i));
        box->setMouseTracking(true);
        box->setCursor(m_hand);
        box->setGeometry(twipsRect(selectButtonBox(i)));
        box->onClick = [this, i] { CmdSel_Click(i); };
        box->onMove = [this, i](double) { CmdSel_MouseMove(i); };
        CmdSel.at(i) = box;
        setBoxColour(i, i <= NumberButtons ? NumberGrey : quint32(ThemeColor));
    }

    // The hover block, a blue label moved onto the box under the pointer and parked at
    // LblSelecedAway otherwise. It is created after the boxes and before the captions, so it
    // paints above a box but below that box's caption.
    LblSeleced = new SelectButton(this);
    LblSeleced->setObjectName(QStringLiteral("LblSeleced"));
    LblSeleced->setMouseTracking(true);
    LblSeleced->setCursor(m_hand);
    setBack(LblSeleced, HoverBlue);
    LblSeleced->onClick = [this] { LblSeleced_Click(); };

    for (int i = 1; i <= ButtonCount; ++i) {
        auto *caption = new SelectButton(selectButtonCaption(i), this);
        caption->setObjectName(indexedName("LlbSel", i));
        caption->setTextFormat(Qt::PlainText);
        caption->setMouseTracking(true);
        caption->setCursor(m_hand);
        // Answer captions, from FirstAnswer up to but not including Previous, are large and bold;
        // all other captions are small.
        const bool answer = i >= FirstAnswer && i < Previous;
        caption->setFont(songFont(answer ? AnswerPoints : SmallPoints, answer));
        setTextColour(caption, White);
        caption->adjustSize();
        // Each caption is centred on its box and forwards clicks and moves to the box's handlers,
        // so covering the box does not take its clicks away.
        const QRect box = CmdSel.at(i)->geometry();
        caption->move(box.left() + (box.width() - caption->width()) / 2,
                      box.top() + (box.height() - caption->height()) / 2);
        caption->onClick = [this, i] { CmdSel_Click(i); };
        caption->onMove = [this, i](double) { CmdSel_MouseMove(i); };
        LlbSel.at(i) = caption;
    }
    // Out of sight, as large as a number box.
    LblSeleced->setGeometry(CmdSel.at(1)->geometry());
    LblSeleced->move(pxX(g::LblSelecedAway), 0);
}

void FrmSelect::setCaption(const QString &caption)
{
    LblCaption->setText(caption);
    LblCaption->adjustSize();
}

QString FrmSelect::caption() const
{
    return LblCaption->text();
}

void FrmSelect::setBoxColour(int index, quint32 bgr)
{
    setBack(CmdSel.at(index), bgr);
}

void FrmSelect::CmdSel_Click(int Index)
{
    // A number box jumps straight to its question; all other indices go through the switch.
    if (Index >= 1 && Index <= NumberButtons) {
        CurTi = qint16(Index);
        DQTNOSel();
        return;
    }
    switch (Index) {
    case 101:
    case 102:
    case 103:
    case 104:
        // The hover block is parked so the red of the chosen box shows.
        LblSeleced->move(pxX(g::LblSelecedAway), LblSeleced->y());
        for (int i = FirstAnswer; i < Previous; ++i)
            setBoxColour(i, i == Index ? ChosenRed : quint32(ThemeColor));
        // The answer is stored as one bit: the box k places after FirstAnswer stores 1 << k, so
        // the values go 1, 2, 4 and 8. DQTNOSel decodes Given with the same shift.
        ShiTi(CurTi, Given) = QString::number(1 << (Index - FirstAnswer));
        // The current question's number box leaves grey for the theme colour, so the grid shows
        // which questions have an answer.
        setBoxColour(CurTi, quint32(ThemeColor));
        break;
    case Previous:
        // There is no wrap-around: the first question and m_lastSel stop with a message instead.
        if (CurTi == 1) {
            ShowMsg(u("已是第一题"), 3, u("考试系统提示"));
        } else {
            CurTi = qint16(CurTi - 1);
            DQTNOSel();
        }
        break;
    case Next:
        if (CurTi < m_lastSel) {
            CurTi = qint16(CurTi + 1);
            DQTNOSel();
        } else {
            ShowMsg(u("已是本大题的最后一题"), 3, u("考试系统提示"));
        }
        break;
    case Calculator:
        startCalculator();
        break;
    case ShowAnswer:
        ShowMsg(u("本题答案为: ") + referenceLetter(ShiTi(CurTi, Answer)), 3, u("参考答案"));
        // Set after the message, so the redraw below passes KanDaAn to choiceDisplayText.
        KanDaAn = true;
        DQTNOSel();
        break;
    case Grade:
        SelPing();
        break;
    case Exit:
        // Exit takes the same guarded path as the close mark.
        LblClose_Click();
        break;
    default:
        break;
    }
}

void FrmSelect::CmdSel_MouseMove(int Index)
{
    if (Index < 1 || Index > ButtonCount)
        return;
    // The hover block does not cover a red (chosen) box, so the choice stays visible; m_hoverIndex
    // still follows the pointer.
    if (CmdSel.at(Index)->property("BackColor").toUInt() != ChosenRed)
        LblSeleced->setGeometry(CmdSel.at(Index)->geometry());
    m_hoverIndex = Index;
}

// Runs for any move over the background or the question: it parks the hover block, drops a thumb
// drag, and returns the scroll colours to rest.
void FrmSelect::Form_MouseMove()
{
    LblSeleced->move(pxX(g::LblSelecedAway), LblSeleced->y());
    m_thumbDragY = -100;
    setScrollColours(-1);
}

void FrmSelect::DQTNOSel()
{
    // A CurTi outside 1 to ShiTiRows - 1 changes nothing.
    if (CurTi < 1 || CurTi >= ShiTiRows)
        return;
    LblSeleced->move(pxX(g::LblSelecedAway), LblSeleced->y());
    // Only an answer box whose bit equals the stored value turns red; a value that matches no bit
    // leaves every answer box in the theme colour.
    const double given = vb::val(ShiTi(CurTi, Given));
    for (int i = FirstAnswer; i < Previous; ++i)
        setBoxColour(i, given == double(1 << (i - FirstAnswer)) ? ChosenRed : quint32(ThemeColor));

    const QString display = choiceDisplayText(CurTi, ShiTi(CurTi, Text), ShiTi(CurTi, Answer), ShiTi(CurTi, Given),
                                              ShiTi(CurTi, Hint), YiPing, KanDaAn, SepChar);
    // After grading, every answer letter is reset and the right one is coloured RightLetter; an
    // answerIndex below 0 marks no letter.
    if (YiPing) {
        for (int i = FirstAnswer; i < Previous; ++i)
            setTextColour(LlbSel.at(i), LetterWhite);
        const int right = answerIndex(ShiTi(CurTi, Answer));
        if (right >= 0)
            setTextColour(LlbSel.at(FirstAnswer + right), RightLetter);
    }

    // Draw: every character measured in the question's font, pictures from
    // the data folder into the five slots.
    const QFontMetricsF metrics(LblHanZI->font());
    // Widths are in scaled twips, the unit layoutQuestion works in.
    const auto widthOf = [&metrics](const QString &character) {
        return metrics.horizontalAdvance(character) * layout::TwipsPerPixel * ScaleX;
    };
    QHash<QString, QPixmap> pictures;
    // Loads a named picture from DataPath with a .rar ending and keeps it for the slots below. It
    // returns the picture's size in scaled twips, or an empty size when the picture does not load.
    const auto pictureSize = [&pictures](const QString &name) {
        const QPixmap picture = platform::pictures::loadPixmap(DataPath + name + QStringLiteral(".rar"));
        if (picture.isNull())
            return QSizeF();
        pictures.insert(name, picture);
        return QSizeF(picture.width() * layout::TwipsPerPixel * ScaleX,
                      picture.height() * layout::TwipsPerPixel * ScaleY);
    };
    m_layout = layoutQuestion(display, widthOf, pictureSize, LayoutMetrics::scaled(ScaleX, ScaleY));

    QList<QuestionPicture::Glyph> glyphs;
    glyphs.reserve(m_layout.glyphs.size());
    // Back from scaled twips to pixels, dividing by TwipsPerPixel times the scale.
    for (const PlacedGlyph &glyph : std::as_const(m_layout.glyphs)) {
        glyphs.append({glyph.text, QPointF(glyph.x / (layout::TwipsPerPixel * ScaleX),
                                           glyph.y / (layout::TwipsPerPixel * ScaleY))});
    }
    PicTi->setGlyphs(glyphs);
    // Every slot is cleared first, so no picture of the previous question stays.
    for (QLabel *slot : ImgS) {
        slot->clear();
        slot->hide();
    }
    for (const PlacedPicture &placed : std::as_const(m_layout.pictures)) {
        QLabel *slot = ImgS.at(placed.slot);
        const QPixmap picture = pictures.value(placed.name);
        // A picture that did not load is missing from the hash, and its slot stays hidden.
        if (picture.isNull())
            continue;
        slot->setPixmap(picture);
        slot->setGeometry(scaledPxX(placed.x), scaledPxY(placed.y), picture.width(), picture.height());
        slot->show();
    }

    m_pictureHeight = m_layout.height;
    // The picture is as tall as the laid-out question and back at top 0, so every question opens
    // unscrolled.
    PicTi->setGeometry(PicTi->x(), 0, PicTi->width(), scaledPxY(m_pictureHeight));

    // Overflow is how far the question is taller than the frame, in scaled twips. Without
    // overflow, the scroll parts are disabled and the thumb is hidden.
    const double overflow = m_pictureHeight - g::FramTi.height * ScaleY;
    m_scrollEnabled = overflow > 0;
    m_upperHeight = 0;
    m_thumbHeight = m_scrollEnabled ? thumbHeight(overflow, ScaleY) : 0;
    // The thumb starts at the top of the track, with an empty upper track.
    m_thumbTop = scrollGeometry().upperTop;
    for (SelectButton *part : LblVS)
        part->setEnabled(m_scrollEnabled);
    LblVS.at(Thumb)->setVisible(m_scrollEnabled);
    placeScrollParts();
}

// Stacks the parts down the track: the upper track from upperTop with m_upperHeight, the thumb
// right after it, and the lower track filling the rest.
void FrmSelect::placeScrollParts()
{
    const ScrollGeometry geometry = scrollGeometry();
    const double partLeft = (g::FramTi.width - g::ShapeTrack + (g::ShapeTrack - g::ShapeVS) / 2) * ScaleX;
    const double partWidth = g::ShapeVS * ScaleX;
    const auto place = [&](QWidget *part, double top, double height) {
        // A negative height is clamped to 0 pixels.
        part->setGeometry(scaledPxX(partLeft), scaledPxY(top), scaledPxX(partWidth), std::max(0, scaledPxY(height)));
    };
    place(LblVS.at(UpperTrack), geometry.upperTop, m_upperHeight);
    if (!m_scrollEnabled) {
        // No thumb: the track shows whole.
        place(LblVS.at(LowerTrack), geometry.upperTop, geometry.trackLength());
        return;
    }
    place(LblVS.at(Thumb), m_thumbTop, m_thumbHeight);
    const double lowerTop = m_thumbTop + m_thumbHeight;
    // The lower track takes what is left, so the three lengths add up to trackLength.
    place(LblVS.at(LowerTrack), lowerTop, geometry.trackLength() - m_upperHeight - m_thumbHeight);
}

void FrmSelect::SelPing()
{
    m_rightCount = 0;
    // Never past the last ShiTi row, however large TiCount is.
    const int count = std::min<int>(TiCount, ShiTiRows - 1);
    for (int q = 1; q <= count; ++q) {
        const bool right = isAnsweredRight(ShiTi(q, Answer), ShiTi(q, Given));
        // Only questions with a number box are recoloured: green when right, grey when not.
        if (q <= NumberButtons)
            setBoxColour(q, right ? RightGreen : NumberGrey);
        if (right)
            ++m_rightCount;
    }
    ShowMsg(u(" 您答对") + QString::number(m_rightCount) + u("题,共") + QString::number(TiCount) + u("题"), 3,
            u("考试系统提示"));
    // From now on, DQTNOSel colours the answer letters.
    YiPing = true;
    DQTNOSel();
}

// Every scroll part ends here. The thumb's position becomes a step number, applyStep moves it for
// the part clicked, and placeAt turns the result into the picture top, the upper track length and
// the thumb top, which placeScrollParts draws. The drag handlers call this with Thumb after moving
// the thumb, so a drag goes through the same step arithmetic.
void FrmSelect::LblVS_Click(int Index)
{
    if (!m_scrollEnabled)
        return;
    const ScrollGeometry geometry = scrollGeometry();
    const double overflow = m_pictureHeight - g::FramTi.height * ScaleY;
    const int steps = stepCount(overflow, ScaleY);
    // The length the thumb can travel.
    const double freeTrack = geometry.trackLength() - m_thumbHeight;
    const double position = applyStep(stepPosition(m_upperHeight, freeTrack, steps), steps, Index);
    const ScrollPlacement placed = placeAt(position, steps, overflow, geometry, m_thumbHeight);
    PicTi->move(PicTi->x(), scaledPxY(placed.pictureTop));
    m_upperHeight = placed.upperHeight;
    m_thumbTop = placed.thumbTop;
    placeScrollParts();
}

void FrmSelect::LblVS_MouseDown(int Index, double y)
{
    // Only the thumb starts a drag; the press y, rounded half to even, is the point the drag is
    // measured from.
    if (Index == Thumb)
        m_thumbDragY = vb::roundHalfEven(y);
}

void FrmSelect::LblVS_MouseMove(int Index, double y)
{
    setScrollColours(Index);
    // Colours follow the hover; moving only drags the thumb once a press has been recorded.
    if (Index != Thumb || m_thumbDragY <= 0)
        return;
    const ScrollGeometry geometry = scrollGeometry();
    // The thumb moves by the pointer's offset from the press point and is kept inside the track.
    // For example, pressed at 60 and now at 90, it moves 30 down. m_thumbDragY is not updated,
    // because y is local to the thumb and the thumb moves with the pointer.
    m_thumbTop = clampThumbTop(m_thumbTop + y - m_thumbDragY, geometry, m_thumbHeight);
    m_upperHeight = m_thumbTop - geometry.upperTop;
    LblVS_Click(Thumb);
}

void FrmSelect::LblVS_MouseUp(int Index, double y)
{
    if (Index == Thumb && m_thumbDragY > 0) {
        const ScrollGeometry geometry = scrollGeometry();
        m_thumbTop = clampThumbTop(m_thumbTop + y - m_thumbDragY, geometry, m_thumbHeight);
        m_upperHeight = m_thumbTop - geometry.upperTop;
        LblVS_Click(Thumb);
    }
    // Any release, on any part, ends a drag.
    m_thumbDragY = -100;
}

// The arrows are coloured through the ShapeVS boxes beneath them; the tracks and thumb are
// coloured directly. setBack skips unchanged sheets, so repeated calls on every move change
// nothing when the colours stay the same.
void FrmSelect::setScrollColours(int hovered)
{
    setBack(ShapeVS.at(0), hovered == UpArrow ? ArrowHover : ArrowRest, quint32(ThemeColor));
    setBack(ShapeVS.at(1), hovered == DownArrow ? ArrowHover : ArrowRest, quint32(ThemeColor));
    setBack(LblVS.at(UpperTrack), hovered == UpperTrack ? TrackHover : TrackRest);
    setBack(LblVS.at(Thumb), hovered == Thumb ? ThumbHover : quint32(ThemeColor));
    setBack(LblVS.at(LowerTrack), hovered == LowerTrack ? TrackHover : TrackRest);
}

void FrmSelect::LblClose_Click()
{
    // m_leaving makes leave run only once, whether the close mark, Exit or the window manager
    // started it. It stays set, so later close events are accepted.
    if (m_leaving)
        return;
    m_leaving = true;
    leave();
}

// The exit of the mode: practice grades and records the item, the exam
// counts the answers. The window goes first, then the window of the mode
// comes back.
void FrmSelect::leave()
{
    int answered = 0;
    if (PracticeMode == UnitPracticeMode) {
        // Practice grades every question first, which also shows the score, then records it for
        // the unit and paper.
        SelPing();
        recordResultLetter(CurUnit, CurPaper, m_rightCount, TiCount);
    } else {
        // The exam counts the answered questions among the first ExamChoiceQuestions rows and
        // reports that count through examClosed.
        for (int q = 1; q <= ExamChoiceQuestions; ++q) {
            if (isAnswered(ShiTi(q, Given)))
                ++answered;
        }
    }
    // With WA_DeleteOnClose, the delete is deferred to the event loop, so the lines after close
    // still run on a live object.
    close();
    if (PracticeMode == UnitPracticeMode) {
        ReturnPage = UnitPracticePage;
        windows::open(windows::Window::Home);
    } else {
        emit examClosed(answered);
    }
}

void FrmSelect::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The window border: three nested one-pixel lines.
    const quint32 borders[] = {quint32(ThemeColor), BorderLight, quint32(ThemeColor)};
    for (int k = 0; k < 3; ++k) {
        painter.setPen(QPen(colour(borders[k]), 1));
        // Rectangle k is inset by k on every side, so the three lines lie next to each other just
        // inside the edge.
        painter.drawRect(rect().adjusted(k, k, -1 - k, -1 - k));
    }
    // Panel lines are 2 px wide and inset by 1, so they stay within each panel's rectangle.
    painter.setPen(QPen(colour(PanelBorder), 2));
    for (const layout::TwipsRect &panel : g::Shape2)
        painter.drawRect(twipsRect(panel).adjusted(1, 1, -1, -1));
}

void FrmSelect::mouseMoveEvent(QMouseEvent *event)
{
    // A background move resets the hover and scroll state before the base handler runs.
    Form_MouseMove();
    QWidget::mouseMoveEvent(event);
}

void FrmSelect::keyReleaseEvent(QKeyEvent *event)
{
    // A held key moves once, when it is let go.
    if (event->isAutoRepeat()) {
        event->accept();
        return;
    }
    // Keypad 4 and 8 act as previous, keypad 2 and 6 as next, but only with the keypad modifier.
    // The same digits on the main keyboard go on to the base handler.
    const bool keypad = event->modifiers() & Qt::KeypadModifier;
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        CmdSel_Click(Previous);
        return;
    case Qt::Key_Right:
    case Qt::Key_Down:
        CmdSel_Click(Next);
        return;
    case Qt::Key_4:
    case Qt::Key_8:
        if (keypad) {
            CmdSel_Click(Previous);
            return;
        }
        break;
    case Qt::Key_2:
    case Qt::Key_6:
        if (keypad) {
            CmdSel_Click(Next);
            return;
        }
        break;
    default:
        break;
    }
    QWidget::keyReleaseEvent(event);
}

// A close from the window manager (Alt+F4) goes through the exit, so the
// window of the mode always comes back; the program's own close just
// unloads.
void FrmSelect::closeEvent(QCloseEvent *event)
{
    // A close during leave, or one from close() in code (not spontaneous), is accepted at once.
    if (m_leaving || !event->spontaneous()) {
        event->accept();
        return;
    }
    // The exit closes the window itself once the close in progress is done.
    event->ignore();
    // Queued, so LblClose_Click runs after this event returns. It sets m_leaving, so the close()
    // inside leave passes the check above.
    QMetaObject::invokeMethod(this, &FrmSelect::LblClose_Click, Qt::QueuedConnection);
}

FrmSelect *showSelectWindow(const QString &caption)
{
    // Owned by no parent; WA_DeleteOnClose deletes it when it closes. Focus is set so the arrow
    // keys reach it right away.
    auto *window = new FrmSelect;
    window->setCaption(caption);
    window->show();
    window->activateWindow();
    window->setFocus();
    return window;
}

} // namespace exampad
