/*
 * Builds and shows the about box. The constructor only makes the child widgets, in z-order, and
 * connects their clicks. Form_Load must run after it to size and centre the window, load the
 * pictures, set texts and fonts, and place each widget. Positions come from the twip table g
 * through pxX/pxY. paintEvent draws the background and an etched separator line. showAboutBox
 * keeps at most one box through a guarded pointer and shows that box again with the modality asked
 * for.
 */
#include "exampad/home/FrmAbout.h"

#include "exampad/shared/ClickableLabel.h"
#include "exampad/shared/DataFiles.h"
#include "exampad/shared/FormParts.h"
#include "exampad/shared/GlobalState.h"
#include "exampad/shared/mavoButton.h"
#include "platform/layout/Fonts.h"
#include "platform/shell/Shell.h"
#include "platform/text/TextFile.h"
#include "platform/text/Utf8.h"
#include "platform/vb/VbText.h"

#include <QDir>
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
constexpr TwipsSize  Form         {6300, 4200};
constexpr TwipsPoint ImgLogo1     {120,  90};
constexpr TwipsRect  lblMove      {0,    0,    5580, 540};
// This is index 1 of lblClick.
constexpr TwipsRect  lblClick1    {4680, 3480, 1350, 450};  // OK; lblClick(0) is the close button
constexpr TwipsSize  Label1_3     {5490, 540};              // the folder line wraps in it; both scaled by ScaleX
constexpr int        Label1Left   = 480;                    // Label1(4), (0), (3) and (6) line up under Label1(1)
constexpr TwipsPoint Line1_4From  {360,  2385};             // the grey line
constexpr TwipsPoint Line1_4To    {5760, 2385};
constexpr int        Line1_3Offset = 15;                    // the white line, right and down of it

// Label1 by index, in z-order: where it stands and how large its text is.
struct LabelPlace
{
    // This is a slot in FrmAbout::Label1, not a position in this table.
    int index;
    TwipsPoint at;
    // This is the point size before Form_Load scales it by ScaleX.
    double points;
};
// Table order is creation order, and so z-order. Form_Load also walks the labels in this order;
// index 5 has no entry.
constexpr LabelPlace Label1[] = {
    {2, {600,        180},  10},
    {1, {Label1Left, 720},  10},
    {4, {Label1Left, 1080}, 12},
    {0, {Label1Left, 1500}, 10},
    {3, {Label1Left, 1800}, 10},
    {6, {Label1Left, 3600}, 10},
};
// clang-format on
} // namespace g

// Label1(3) is the only clickable label, and Label1(2) is also a drag handle.
constexpr int FolderLabel = 3;
constexpr int TitleBandLabel = 2;

const QColor TitleText(Qt::white);
const QColor BodyText(0x20, 0x20, 0x20);
const QColor EtchShadow(0x80, 0x80, 0x80);
const QColor EtchLight(Qt::white);

// The static pointer is null until the first box is made. It turns null again when the box,
// deleted on close, is destroyed, and the next showAboutBox then builds a fresh one.
QPointer<FrmAbout> &current()
{
    static QPointer<FrmAbout> box;
    return box;
}
} // namespace

FrmAbout::FrmAbout(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("FrmAbout"));
    // Deleting on close is what lets current() fall back to null.
    setAttribute(Qt::WA_DeleteOnClose);

    // Made in z-order: the drag band under everything, the close button last.
    lblMove = addTitleBand(this, m_drag);
    ImgLogo1 = plainLabel(this, QStringLiteral("ImgLogo1"));
    for (const g::LabelPlace &place : g::Label1) {
        QLabel *label = nullptr;
        // The folder label becomes a ClickableLabel; the others are plain-text QLabels, so ProInfo
        // text in them is never read as rich text.
        if (place.index == FolderLabel) {
            auto *folder = new ClickableLabel(this);
            connect(folder, &ClickableLabel::clicked, this, [this] { Label1_Click(FolderLabel); });
            label = folder;
        } else {
            label = new QLabel(this);
            label->setTextFormat(Qt::PlainText);
        }
        label->setObjectName(indexedName("Label1", place.index));
        Label1.at(place.index) = label;
    }
    // Label1(2) lies over the drag band, so without this a press on it would not move the window.
    m_drag->addHandle(Label1.at(TitleBandLabel));

    // Counting down makes the OK button (1) first and the close button (0) last, which puts the
    // close button on top.
    for (int i = 1; i >= 0; --i) {
        auto *button = i == 0 ? addCloseButton(this) : new mavoButton(this);
        button->setObjectName(indexedName("lblClick", i));
        connect(button, &mavoButton::Click, this, [this, i] { lblClick_Click(i); });
        lblClick.at(i) = button;
    }
}

void FrmAbout::Form_Load()
{
    setWindowIcon(QIcon(dataPicture(files::WindowIcon)));
    setWindowTitle(AppTitle);
    setFixedSize(pxX(g::Form.width), pxY(g::Form.height));
    centreOnScreen(this);
    m_background = dataPicture(files::AboutBackground);

    ImgLogo1->setPixmap(dataPicture(files::Logo));
    ImgLogo1->move(pxX(g::ImgLogo1.left), pxY(g::ImgLogo1.top));
    ImgLogo1->adjustSize();

    // Label1(1) and Label1(2) both show this title, built from ProInfo entries 0 and 9.
    const QString title = ProInfo[0] + ProInfo[9];
    Label1.at(1)->setText(title);
    Label1.at(2)->setText(title);
    lblMove->setGeometry(twipsRect(g::lblMove));

    const QCursor hand = handCursor();
    placeCloseButton(lblClick.at(0), g::Form.width);
    setHandCursor(lblClick.at(0), hand);
    mavoButton *ok = lblClick.at(1);
    ok->setGeometry(twipsRect(g::lblClick1));
    ok->setPicture(dataPicture(files::OkButtonFace));
    // A text caption is used only when the OK picture could not be loaded.
    if (ok->Picture().isNull())
        ok->setCaption(u("确定"));
    setHandCursor(ok, hand);

    for (const g::LabelPlace &place : g::Label1) {
        QLabel *label = Label1.at(place.index);
        // For example, a 12-point label at ScaleX 1.25 gets a 15-point font.
        label->setFont(layout::makeFont(u("宋体"), place.points * ScaleX));
        // The title label is white only when the background picture loaded. In the plain look it
        // takes the body colour like the other labels.
        setTextColour(label, place.index == TitleBandLabel && !isPlain() ? TitleText : BodyText);
        label->move(pxX(place.at.left), pxY(place.at.top));
    }

    Label1.at(4)->setText(u("──(") + ProInfo[22] + u(")"));
    // A missing or unreadable version file gives an empty string, so the label shows only its
    // prefix.
    const QString version = platform::text::firstLine(dataFile(files::BankVersion)).value_or(QString());
    Label1.at(0)->setText(u("题库版本：") + platform::vb::trim(version));
    QLabel *folder = Label1.at(FolderLabel);
    folder->setText(u("系统工作目录: ") + QDir::toNativeSeparators(ProgramFolder));
    // The folder label keeps this wrapped, fixed size, because the adjustSize loop below skips it.
    folder->setWordWrap(true);
    folder->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    folder->resize(pxX(g::Label1_3.width), pxX(g::Label1_3.height));
    folder->setCursor(hand);
    Label1.at(6)->setText(ProInfo[7]);
    for (const g::LabelPlace &place : g::Label1) {
        if (place.index != FolderLabel)
            Label1.at(place.index)->adjustSize();
    }
}

void FrmAbout::Label1_Click(int Index)
{
    // Clicks on any other index do nothing.
    if (Index == FolderLabel)
        platform::shell::openLocal(ProgramFolder);
}

// The index is ignored, so both buttons close the box.
void FrmAbout::lblClick_Click(int)
{
    close();
}

void FrmAbout::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The title band height, lblMove's 540 twips scaled, is passed along with the background
    // picture.
    paintFormBackground(painter, this, m_background, pxY(g::lblMove.height));
    // The etched separator: a grey line with a white one just below and right.
    const QPoint from(pxX(g::Line1_4From.left), pxY(g::Line1_4From.top));
    const QPoint to(pxX(g::Line1_4To.left), pxY(g::Line1_4To.top));
    // The offset is 15 twips each way, scaled separately in x and y, so the white line sits just
    // right of and below the grey one.
    const QPoint offset(pxX(g::Line1_3Offset), pxY(g::Line1_3Offset));
    painter.setPen(EtchShadow);
    painter.drawLine(from, to);
    painter.setPen(EtchLight);
    painter.drawLine(from + offset, to + offset);
}

FrmAbout *showAboutBox(AboutShow how)
{
    FrmAbout *box = current().data();
    if (!box) {
        box = new FrmAbout;
        current() = box;
        // Form_Load runs only when a box is created, so a box that is shown again keeps the texts
        // it already has.
        box->Form_Load();
    }
    const Qt::WindowModality modality = how == AboutShow::Modal ? Qt::ApplicationModal : Qt::NonModal;
    // When the modality differs, the box is hidden before the change so that the show() below
    // applies it.
    if (box->windowModality() != modality) {
        // A shown window takes a new modality only when shown again.
        box->hide();
        box->setWindowModality(modality);
    }
    box->show();
    // raise and activateWindow bring an already open box in front of other windows and give it
    // focus.
    box->raise();
    box->activateWindow();
    return box;
}

} // namespace exampad
