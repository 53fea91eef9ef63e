/*
 * Shows the send/receive password dialog as a scaled picture, with a password field and two
 * invisible click areas laid over it, and records which way it closed. The constructor sizes the
 * dialog and places its widgets from twip rectangles scaled by the store's factors. Label1_Click
 * compares the typed text with the session's NetworkPassword, and the caller reads outcome() after
 * exec returns.
 */
#include "mailsim/FrmDoing.h"

#include "mailsim/Hotspot.h"
#include "mailsim/geometry/PictureNames.h"
#include "mailsim/geometry/WindowGeometry.h"
#include "platform/layout/Colours.h"
#include "platform/layout/Fonts.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace mailsim {

namespace g = geometry;
namespace fd = geometry::frmdoing;

namespace {
// Point size of the password field's font.
constexpr int PasswordPoints = 9;
} // namespace

QString passwordDialogTitle(const QString &password)
{
    return QString::fromUtf8("输入网络密码【密码为：") + password + QString::fromUtf8("】");
}

FrmDoing::FrmDoing(MailSession &session, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    , m_session(session)
{
    setObjectName(QStringLiteral("FrmDoing"));
    setWindowTitle(passwordDialogTitle(session.settings.NetworkPassword));
    const Scale scale{session.store.ScaleX, session.store.ScaleY};
    // Both outer dimensions follow ScaleY; the client is that less the frame.
    setFixedSize(toPixelsY(fd::FormWidth * scale.y, scale) - g::NominalFrame.width(),
                 toPixelsY(fd::FormHeight * scale.y, scale) - g::NominalFrame.height());
    QPalette back = palette();
    back.setColor(QPalette::Window, platform::layout::fromBgr(fd::BackColour));
    setPalette(back);
    setAutoFillBackground(true);

    const PictureSource pictures(session.programFolder);
    Picture1 = new PictureBox(pictures, this, QStringLiteral("Picture1"));
    Picture1->setPicture(QLatin1StringView(g::PasswordFace).toString());
    const auto place = [&](const g::TwipsRect &rect) { return toPixels(scaled(rect, scale), scale); };
    // Text1 and both hotspots are children of Picture1, so their rectangles are relative to the
    // picture and they lie on top of it.
    Text1 = new QLineEdit(Picture1);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setFrame(false);
    Text1->setEchoMode(QLineEdit::Password);
    Text1->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
    Text1->setGeometry(place(fd::Text1));
    Text1->setFont(platform::layout::makeFont(QString::fromUtf8("宋体"), PasswordPoints));
    Label1 = new Hotspot(Picture1, QStringLiteral("Label1"), 1);
    Label1->setGeometry(place(fd::Label1));
    connect(Label1, &Hotspot::clicked, this, &FrmDoing::Label1_Click);
    Label2 = new Hotspot(Picture1, QStringLiteral("Label2"), 2);
    Label2->setGeometry(place(fd::Label2));
    connect(Label2, &Hotspot::clicked, this, &FrmDoing::Label2_Click);
    // Focus starts in the field so the student can type at once.
    Text1->setFocus();
}

FrmDoing::~FrmDoing() = default;

void FrmDoing::Label1_Click()
{
    // The comparison is exact and case-sensitive. The outcome is stored before accept(), so it is
    // already set when exec returns.
    m_outcome = Text1->text() == m_session.settings.NetworkPassword ? Outcome::RightPassword : Outcome::WrongPassword;
    accept();
}

void FrmDoing::Label2_Click()
{
    // Closing through the title bar rejects without calling this slot, which leaves m_outcome at
    // its initial Cancelled.
    m_outcome = Outcome::Cancelled;
    reject();
}

void FrmDoing::keyPressEvent(QKeyEvent *event)
{
    // The dialog has no default or cancel key.
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Accepting the event stops QDialog from closing the dialog on Escape or pressing a
        // default button on Enter.
        event->accept();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

} // namespace mailsim
