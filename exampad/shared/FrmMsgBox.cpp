/*
 * Implements the program's own message box as a frameless, application-modal tool dialog laid out
 * in twips and scaled through FormGeometry. The constructor makes the controls in z-order: drag
 * band, caption, symbol picture and letter, prompt, the two LlbSel buttons, and the close button
 * last. setMessage then fills in the caption, prompt, symbol and button texts for a style. A
 * button click writes the program-wide MsgResult and m_chosen before accepting. The close button
 * writes 0 and rejects, leaving m_chosen at -1. paintEvent draws the background picture, or a
 * plain look when the picture is missing.
 */
#include "exampad/shared/FrmMsgBox.h"

#include "exampad/shared/DataFiles.h"
#include "exampad/shared/FormParts.h"
#include "exampad/shared/GlobalState.h"
#include "exampad/shared/TitleDrag.h"
#include "exampad/shared/mavoButton.h"
#include "platform/layout/Fonts.h"
#include "platform/text/Utf8.h"
#include "platform/vb/VbText.h"

#include <QIcon>
#include <QLabel>
#include <QPainter>

namespace exampad {

namespace {
namespace layout = platform::layout;

// Where the controls lie, in twips, named after them.
namespace g {
using platform::layout::TwipsRect;
using platform::layout::TwipsSize;

// clang-format off
constexpr TwipsSize Form       {5550, 3750};
// Its 540-twip height also sets the height of the plain title fill in paintEvent.
constexpr TwipsRect lblMove    {0,    0,    5550, 540};  // the title band
constexpr TwipsRect Shape2     {360,  960,  630,  630};
constexpr TwipsRect LblPrompt  {1320, 960,  3840, 1740};
// Button 1 lies at 2520 + 1320 = 3840 twips and ends at 4890, inside the 5550-twip form.
constexpr TwipsRect LlbSel0    {2520, 3000, 1050, 360};  // LlbSel(i) stands LlbSelStep * i to the right
constexpr int       LlbSelStep = 1320;
// clang-format on
} // namespace g

constexpr double TextPoints = 9;
constexpr double SymbolPoints = 30;
// 0xFFFFFF reads the same in BGR as in RGB.
constexpr quint32 White = 0xFFFFFFu;

// Text on the dark title strip and symbol is white; on the plain look it
// must be dark. The prompt stands on the light body in both looks.
const QColor PictureText(Qt::white);
const QColor PlainText(0x20, 0x20, 0x20);
const QColor PlainBack(0xF4, 0xF4, 0xF4);
const QColor PlainTitle(0xC8, 0xD4, 0xE4);
const QColor PlainBorder(0x50, 0x50, 0x50);

QFont songFont(double points)
{
    return layout::makeFont(u("宋体"), points);
}

// Converting "\r\n" first keeps a Windows line break from turning into two breaks when lone "\r"
// is converted afterwards.
QString lineBreaks(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

struct StyleLook
{
    const char *symbol;
    bool leftShown;
    const char *left;
    const char *right;
};

// The default case covers 0 and any unknown style: two blank buttons. LlbSel_Click finds neither
// "确定" nor "是" on them, so both answer 0.
StyleLook lookOf(int style)
{
    switch (style) {
    case 1:
        return {"!", true, "确定", "取消"};
    case 2:
        return {"?", true, "是", "否"};
    case 3:
        // Only the right button shows, so its click reports index 1.
        return {"i", false, "", "确定"};
    default:
        return {"?", true, "", ""};
    }
}
} // namespace

FrmMsgBox::FrmMsgBox(QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("FrmMsgBox"));
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(pxX(g::Form.width), pxY(g::Form.height));
    // Centring comes after setFixedSize, so the final size is the one centred.
    centreOnScreen(this);
    m_background = dataPicture(files::MessageBackground);
    setWindowIcon(QIcon(dataPicture(files::WindowIcon)));
    // The colour is chosen once here, right after the background is loaded; later loads would not
    // change it.
    const QColor text = isPlain() ? PlainText : PictureText;

    // Made in z-order: the drag strip lies under everything else.
    lblMove = addTitleBand(this, m_drag, twipsRect(g::lblMove));
    LblCaption = addTitleCaption(this, m_drag, text);
    LblCaption->setText(u("提示信息"));
    // adjustSize sizes the caption to its text, since addTitleCaption only moves it.
    LblCaption->adjustSize();

    Shape2 = plainLabel(this, QStringLiteral("Shape2"));
    Shape2->setGeometry(twipsRect(g::Shape2));
    Shape2->setPixmap(dataPicture(files::MessageSymbol));

    LblFuHao = plainLabel(this, QStringLiteral("LblFuHao"));
    LblFuHao->setFont(layout::makeFont(QStringLiteral("Times New Roman"), SymbolPoints, true));
    setTextColour(LblFuHao, text);
    LblFuHao->setAlignment(Qt::AlignCenter);
    // Made after Shape2 with the same geometry, the letter is drawn over the symbol picture.
    LblFuHao->setGeometry(Shape2->geometry());

    LblPrompt = plainLabel(this, QStringLiteral("LblPrompt"));
    LblPrompt->setFont(songFont(TextPoints));
    setTextColour(LblPrompt, PlainText);
    LblPrompt->setWordWrap(true);
    LblPrompt->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    LblPrompt->setGeometry(twipsRect(g::LblPrompt));

    const QPixmap selPicture = dataPicture(files::SmallButtonFace);
    for (int i = 0; i < int(LlbSel.size()); ++i) {
        auto *button = new mavoButton(this);
        button->setObjectName(indexedName("LlbSel", i));
        button->setGeometry(
            twipsRect(g::LlbSel0.left + g::LlbSelStep * i, g::LlbSel0.top, g::LlbSel0.width, g::LlbSel0.height));
        button->setFontName(u("宋体"));
        // The point size is scaled by ScaleX: 9 points at ScaleX 1.25 gives 11.25.
        button->setFontSize(TextPoints * ScaleX);
        button->setForeColor(White);
        button->setPicture(selPicture);
        // i is captured by value, so each button reports its own index.
        connect(button, &mavoButton::Click, this, [this, i] { LlbSel_Click(i); });
        LlbSel.at(i) = button;
    }

    LblClose = addCloseButton(this);
    placeCloseButton(LblClose, g::Form.width);
    connect(LblClose, &mavoButton::Click, this, &FrmMsgBox::LblClose_Click);
}

void FrmMsgBox::setMessage(const QString &prompt, int style, const QString &caption)
{
    // This replaces the caption set in the constructor, and it is resized again for the new text.
    LblCaption->setText(caption);
    LblCaption->adjustSize();
    LblPrompt->setText(lineBreaks(prompt));

    const StyleLook look = lookOf(style);
    LblFuHao->setText(QLatin1String(look.symbol));
    // Only the left button is ever hidden; the right one always shows.
    LlbSel.at(0)->setVisible(look.leftShown);
    LlbSel.at(0)->setCaption(u(look.left));
    LlbSel.at(1)->setCaption(u(look.right));
}

void FrmMsgBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (!isPlain()) {
        painter.drawPixmap(0, 0, m_background);
        return;
    }
    painter.fillRect(rect(), PlainBack);
    painter.fillRect(QRect(0, 0, width(), pxY(g::lblMove.height)), PlainTitle);
    painter.setPen(PlainBorder);
    // The -1 adjustment keeps the one-pixel outline inside the right and bottom edges.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void FrmMsgBox::LlbSel_Click(int index)
{
    // The answer comes from the trimmed caption, not the index. "确定" or "是" gives 1, while "取消",
    // "否" or a blank caption gives 0.
    const QString caption = platform::vb::trim(LlbSel.at(index)->Caption());
    MsgResult = caption.contains(u("确定")) || caption.contains(u("是")) ? 1 : 0;
    // m_chosen is set before accept() so that chosenButton() can be read after exec() returns.
    m_chosen = index;
    accept();
}

void FrmMsgBox::LblClose_Click()
{
    // m_chosen keeps -1, which tells callers that no button chose.
    MsgResult = 0;
    reject();
}

} // namespace exampad
