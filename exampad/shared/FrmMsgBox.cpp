#include "exampad/shared/FrmMsgBox.h"

#include "exampad/shared/TitleDrag.h"

#include "exampad/shared/FormGeometry.h"
#include "exampad/shared/GlobalState.h"
#include "exampad/shared/mavoButton.h"
#include "platform/layout/Fonts.h"
#include "platform/layout/Twips.h"
#include "platform/pictures/Picture.h"
#include "platform/text/Utf8.h"
#include "platform/vb/VbText.h"

#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QWindow>

namespace exampad {

namespace {
namespace layout = platform::layout;

// The form's geometry in twips.
constexpr double FormWidth = 5550;
constexpr double FormHeight = 3750;
constexpr double TitleHeight = 540;
constexpr double CloseRightGap = 420;
constexpr double CloseTop = 90;
constexpr double CloseSize = 330;
constexpr double CaptionLeft = 120;
constexpr double CaptionTop = 120;
constexpr double SelLeft = 2520;
constexpr double SelStep = 1320;
constexpr double SelTop = 3000;
constexpr double SelWidth = 1050;
constexpr double SelHeight = 360;
constexpr double ShapeLeft = 360;
constexpr double ShapeTop = 960;
constexpr double ShapeSize = 630;
constexpr double PromptLeft = 1320;
constexpr double PromptTop = 960;
constexpr double PromptWidth = 3840;
constexpr double PromptHeight = 1740;
constexpr double TextPoints = 9;
constexpr double SymbolPoints = 30;
constexpr quint32 White = 0xFFFFFFu;

// Text on the dark title strip and symbol is white; on the plain look it
// must be dark. The prompt stands on the light body in both looks.
const QColor PictureText(Qt::white);
const QColor PlainText(0x20, 0x20, 0x20);
const QColor PlainBack(0xF4, 0xF4, 0xF4);
const QColor PlainTitle(0xC8, 0xD4, 0xE4);
const QColor PlainBorder(0x50, 0x50, 0x50);

QPixmap picture(const char *name)
{
    return platform::pictures::loadPixmap(DataPath + QLatin1String(name));
}

QFont songFont(double points)
{
    return layout::makeFont(u("宋体"), points);
}

void setTextColour(QLabel *label, const QColor &colour)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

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

StyleLook lookOf(int style)
{
    switch (style) {
    case 1:
        return {"!", true, "确定", "取消"};
    case 2:
        return {"?", true, "是", "否"};
    case 3:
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
    const QSize size(pxX(FormWidth), pxY(FormHeight));
    setFixedSize(size);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - QPoint(size.width() / 2, size.height() / 2));
    m_background = picture("l20069.rar");
    setWindowIcon(QIcon(picture("l62011.rar")));
    const QColor text = isPlain() ? PlainText : PictureText;

    // Made in z-order: the drag strip lies under everything else.
    lblMove = new QLabel(this);
    lblMove->setObjectName(QStringLiteral("lblMove"));
    lblMove->setGeometry(twipsRect(0, 0, FormWidth, TitleHeight));
    m_drag->addHandle(lblMove);

    LblCaption = new QLabel(this);
    LblCaption->setObjectName(QStringLiteral("LblCaption"));
    LblCaption->setTextFormat(Qt::PlainText);
    LblCaption->setFont(songFont(TextPoints));
    setTextColour(LblCaption, text);
    LblCaption->move(pxX(CaptionLeft), pxY(CaptionTop));
    LblCaption->setText(u("提示信息"));
    LblCaption->adjustSize();
    m_drag->addHandle(LblCaption);

    Shape2 = new QLabel(this);
    Shape2->setObjectName(QStringLiteral("Shape2"));
    Shape2->setGeometry(twipsRect(ShapeLeft, ShapeTop, ShapeSize, ShapeSize));
    Shape2->setPixmap(picture("9l0118.rar"));

    LblFuHao = new QLabel(this);
    LblFuHao->setObjectName(QStringLiteral("LblFuHao"));
    LblFuHao->setTextFormat(Qt::PlainText);
    LblFuHao->setFont(layout::makeFont(QStringLiteral("Times New Roman"), SymbolPoints, true));
    setTextColour(LblFuHao, text);
    LblFuHao->setAlignment(Qt::AlignCenter);
    LblFuHao->setGeometry(Shape2->geometry());

    LblPrompt = new QLabel(this);
    LblPrompt->setObjectName(QStringLiteral("LblPrompt"));
    LblPrompt->setTextFormat(Qt::PlainText);
    LblPrompt->setFont(songFont(TextPoints));
    setTextColour(LblPrompt, PlainText);
    LblPrompt->setWordWrap(true);
    LblPrompt->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    LblPrompt->setGeometry(twipsRect(PromptLeft, PromptTop, PromptWidth, PromptHeight));

    const QPixmap selPicture = picture("9l0103.rar");
    for (int i = 0; i < int(LlbSel.size()); ++i) {
        auto *button = new mavoButton(this);
        button->setObjectName(QStringLiteral("LlbSel_%1").arg(i));
        button->setGeometry(twipsRect(SelLeft + SelStep * i, SelTop, SelWidth, SelHeight));
        button->setFontName(u("宋体"));
        button->setFontSize(TextPoints * ScaleX);
        button->setForeColor(White);
        button->setPicture(selPicture);
        connect(button, &mavoButton::Click, this, [this, i] { LlbSel_Click(i); });
        LlbSel.at(i) = button;
    }

    LblClose = new mavoButton(this);
    LblClose->setObjectName(QStringLiteral("LblClose"));
    LblClose->setGeometry(twipsRect(FormWidth - CloseRightGap, CloseTop, CloseSize, CloseSize));
    LblClose->setPicture(picture("l20003.rar"));
    // The picture draws the cross; the plain look needs it as text.
    if (LblClose->Picture().isNull())
        LblClose->setCaption(u("×"));
    connect(LblClose, &mavoButton::Click, this, &FrmMsgBox::LblClose_Click);
}

void FrmMsgBox::setMessage(const QString &prompt, int style, const QString &caption)
{
    LblCaption->setText(caption);
    LblCaption->adjustSize();
    LblPrompt->setText(lineBreaks(prompt));

    const StyleLook look = lookOf(style);
    LblFuHao->setText(QLatin1String(look.symbol));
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
    painter.fillRect(QRect(0, 0, width(), pxY(TitleHeight)), PlainTitle);
    painter.setPen(PlainBorder);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void FrmMsgBox::LlbSel_Click(int index)
{
    const QString caption = platform::vb::trim(LlbSel.at(index)->Caption());
    MsgResult = caption.contains(u("确定")) || caption.contains(u("是")) ? 1 : 0;
    m_chosen = index;
    accept();
}

void FrmMsgBox::LblClose_Click()
{
    MsgResult = 0;
    reject();
}

} // namespace exampad
