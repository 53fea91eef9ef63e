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

// The form in twips.
constexpr double FormWidth = 6300;
constexpr double FormHeight = 4200;
constexpr double LogoLeft = 120;
constexpr double LogoTop = 90;
constexpr double MoveWidth = 5580;
constexpr double MoveHeight = 540;
constexpr double OkLeft = 4680;
constexpr double OkTop = 3480;
constexpr double OkWidth = 1350;
constexpr double OkHeight = 450;
constexpr double FolderWidth = 5490;
constexpr double FolderHeight = 540;
constexpr double LineLeft = 360;
constexpr double LineRight = 5760;
constexpr double LineTop = 2385;
constexpr double LightOffset = 15;

// Label1 by index: where it stands and how large its text is. Labels 0, 3,
// 4 and 6 line up under label 1.
struct LabelPlace
{
    int index;
    double left;
    double top;
    double points;
};
constexpr double TextLeft = 480;
constexpr LabelPlace LabelPlaces[] = {
    {2, 600, 180, 10},       {1, TextLeft, 720, 10},  {4, TextLeft, 1080, 12},
    {0, TextLeft, 1500, 10}, {3, TextLeft, 1800, 10}, {6, TextLeft, 3600, 10},
};
constexpr int FolderLabel = 3;
constexpr int TitleBandLabel = 2;

const QColor TitleText(Qt::white);
const QColor BodyText(0x20, 0x20, 0x20);
const QColor EtchShadow(0x80, 0x80, 0x80);
const QColor EtchLight(Qt::white);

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
    setAttribute(Qt::WA_DeleteOnClose);

    // Made in z-order: the drag band under everything, the close button last.
    lblMove = addTitleBand(this, m_drag);
    ImgLogo1 = plainLabel(this, QStringLiteral("ImgLogo1"));
    for (const LabelPlace &place : LabelPlaces) {
        QLabel *label = nullptr;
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
    m_drag->addHandle(Label1.at(TitleBandLabel));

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
    setFixedSize(pxX(FormWidth), pxY(FormHeight));
    centreOnScreen(this);
    m_background = dataPicture(files::AboutBackground);

    ImgLogo1->setPixmap(dataPicture(files::Logo));
    ImgLogo1->move(pxX(LogoLeft), pxY(LogoTop));
    ImgLogo1->adjustSize();

    const QString title = ProInfo[0] + ProInfo[9];
    Label1.at(1)->setText(title);
    Label1.at(2)->setText(title);
    lblMove->setGeometry(twipsRect(0, 0, MoveWidth, MoveHeight));

    const QCursor hand = handCursor();
    placeCloseButton(lblClick.at(0), FormWidth);
    setHandCursor(lblClick.at(0), hand);
    mavoButton *ok = lblClick.at(1);
    ok->setGeometry(twipsRect(OkLeft, OkTop, OkWidth, OkHeight));
    ok->setPicture(dataPicture(files::OkButtonFace));
    if (ok->Picture().isNull())
        ok->setCaption(u("确定"));
    setHandCursor(ok, hand);

    for (const LabelPlace &place : LabelPlaces) {
        QLabel *label = Label1.at(place.index);
        label->setFont(layout::makeFont(u("宋体"), place.points * ScaleX));
        setTextColour(label, place.index == TitleBandLabel && !isPlain() ? TitleText : BodyText);
        label->move(pxX(place.left), pxY(place.top));
    }

    Label1.at(4)->setText(u("──(") + ProInfo[22] + u(")"));
    const QString version = platform::text::firstLine(dataFile(files::BankVersion)).value_or(QString());
    Label1.at(0)->setText(u("题库版本：") + platform::vb::trim(version));
    QLabel *folder = Label1.at(FolderLabel);
    folder->setText(u("系统工作目录: ") + QDir::toNativeSeparators(ProgramFolder));
    folder->setWordWrap(true);
    folder->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    folder->resize(pxX(FolderWidth), pxX(FolderHeight));
    folder->setCursor(hand);
    Label1.at(6)->setText(ProInfo[7]);
    for (const LabelPlace &place : LabelPlaces) {
        if (place.index != FolderLabel)
            Label1.at(place.index)->adjustSize();
    }
}

void FrmAbout::Label1_Click(int Index)
{
    if (Index == FolderLabel)
        platform::shell::openLocal(ProgramFolder);
}

void FrmAbout::lblClick_Click(int)
{
    close();
}

void FrmAbout::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintFormBackground(painter, this, m_background, pxY(MoveHeight));
    // The etched separator: a grey line with a white one just below and right.
    const int top = pxY(LineTop);
    const int offsetX = pxX(LightOffset);
    const int offsetY = pxY(LightOffset);
    painter.setPen(EtchShadow);
    painter.drawLine(pxX(LineLeft), top, pxX(LineRight), top);
    painter.setPen(EtchLight);
    painter.drawLine(pxX(LineLeft) + offsetX, top + offsetY, pxX(LineRight) + offsetX, top + offsetY);
}

FrmAbout *showAboutBox(AboutShow how)
{
    FrmAbout *box = current().data();
    if (!box) {
        box = new FrmAbout;
        current() = box;
        box->Form_Load();
    }
    const Qt::WindowModality modality = how == AboutShow::Modal ? Qt::ApplicationModal : Qt::NonModal;
    if (box->windowModality() != modality) {
        // A shown window takes a new modality only when shown again.
        box->hide();
        box->setWindowModality(modality);
    }
    box->show();
    box->raise();
    box->activateWindow();
    return box;
}

} // namespace exampad
