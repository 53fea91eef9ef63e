/*
 * Shows one mail in its own window: the constructor stacks a scaled picture layout of panels,
 * invisible hotspots, header boxes and body and creates the picture menus, then showMail fills the
 * boxes from a mail slot and moves the lower panel to fit the attachment row. Pointer moves over
 * the bare window, the upper picture or the body all reach mosMove, which clears the hover picture
 * and closes the menus. Hotspot moves and releases draw hover and pressed pictures, open a menu or
 * start a reply or forward, and menu items reach the same NewMail through runItem. Each size
 * change reruns applyResizeRules.
 */
#include "mailsim/FrmOpen.h"

#include "mailsim/Attachments.h"
#include "mailsim/FrmNew.h"
#include "mailsim/Hotspot.h"
#include "mailsim/MenuActions.h"
#include "mailsim/PictureMenus.h"
#include "mailsim/geometry/MenuTables.h"
#include "mailsim/geometry/PictureNames.h"
#include "mailsim/geometry/WindowGeometry.h"
#include "platform/layout/Colours.h"
#include "platform/layout/Fonts.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <algorithm>

namespace mailsim {

namespace g = geometry;
namespace fo = geometry::frmopen;

namespace {
constexpr quint32 White = 0xFFFFFF;

QString latin1(const char *text)
{
    return QLatin1StringView(text).toString();
}

// A linear search of the menu-bar title indices; only these indices open a menu on release.
bool isTitle(int index)
{
    return std::find(fo::TitleOrder.begin(), fo::TitleOrder.end(), index) != fo::TitleOrder.end();
}

// The toolbar's reply and forward buttons.
constexpr int ReplyButton = 31;
constexpr int ReplyAllButton = 32;
constexpr int ForwardButton = 33;
} // namespace

FrmOpen::FrmOpen(MailSession &session, QWidget *parent)
    : QDialog(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                          Qt::WindowCloseButtonHint)
    , m_session(session)
    , m_store(session.store)
    , m_scale{session.store.ScaleX, session.store.ScaleY}
    , m_pictures(session.programFolder)
{
    setObjectName(QStringLiteral("FrmOpen"));
    setSizeGripEnabled(false);
    // Both outer dimensions follow ScaleY; the client is that less the frame.
    resize(toPixelsY(fo::FormWidth * m_scale.y, m_scale) - g::NominalFrame.width(),
           toPixelsY(fo::FormHeight * m_scale.y, m_scale) - g::NominalFrame.height());
    QPalette back = palette();
    back.setColor(QPalette::Window, platform::layout::fromBgr(fo::BackColour));
    setPalette(back);
    setAutoFillBackground(true);
    // With tracking on, moves over the bare background reach mouseMoveEvent with no button held,
    // so leaving the pictures closes any open menu.
    setMouseTracking(true);

    // Back to front: the strip behind both panels, the lower panel, the
    // upper panel, then the menus.
    ImgBack[0] = new PictureBox(m_pictures, this, QStringLiteral("ImgBack_0"), PictureBox::Fit::Stretch);
    ImgBack[0]->setPicture(latin1(g::ReadingUpperStrip));
    ImgBack[0]->setGeometry(0, 0, width(), toPixelsY(fo::ImgBack0Height * m_scale.y, m_scale));

    Picture2 = new PictureBox(m_pictures, this, QStringLiteral("Picture2"), PictureBox::Fit::Keep);
    Picture2->setBackColour(White);
    Picture2->setPicture(latin1(g::ReadingLower));
    Picture2->move(0, toPixelsY(fo::Picture2TopWithAttachment * m_scale.y, m_scale));
    ImgBack[1] = new PictureBox(m_pictures, Picture2, QStringLiteral("ImgBack_1"), PictureBox::Fit::Stretch);
    ImgBack[1]->setPicture(latin1(g::ReadingAttachmentStrip));
    ImgBack[1]->setGeometry(place({fo::ImgBack1.left, fo::ImgBack1.top, 0, fo::ImgBack1Height}));

    Picture1 = new PictureBox(m_pictures, this, QStringLiteral("Picture1"));
    Picture1->setBackColour(fo::BackColour);
    Picture1->setPicture(latin1(g::ReadingUpper));
    Picture1->setMouseTracking(true);
    connect(Picture1, &PictureBox::mouseMoved, this, &FrmOpen::mosMove);
    // ImgMove is created before the hotspots, so as an earlier sibling it lies beneath them and
    // the hotspot under the pointer keeps getting the moves.
    ImgMove = new PictureBox(m_pictures, Picture1, QStringLiteral("ImgMove"));
    for (const g::HotspotRow &row : fo::hotspots()) {
        auto *hotspot = new Hotspot(Picture1, QStringLiteral("LblZHU"), row.index);
        hotspot->setGeometry(place(row.rect));
        connect(hotspot, &Hotspot::moved, this, &FrmOpen::LblZHU_MouseMove);
        connect(hotspot, &Hotspot::released, this, &FrmOpen::LblZHU_MouseUp);
        // The array is indexed by each row's own index, so indices with no row stay null and the
        // handlers below must check for that.
        LblZHU[std::size_t(row.index)] = hotspot;
    }

    const QString face = QString::fromUtf8("宋体");
    const auto box = [&](QWidget *parent, const char *name, const g::TwipsRect &at, int points, quint32 colour) {
        auto *line = new QLineEdit(parent);
        line->setObjectName(latin1(name));
        line->setFrame(false);
        line->setGeometry(place(at));
        line->setFont(platform::layout::makeFont(face, points));
        QPalette p = line->palette();
        p.setColor(QPalette::Base, platform::layout::fromBgr(colour));
        line->setPalette(p);
        return line;
    };
    TxtFJR = box(Picture1, "TxtFJR", fo::TxtFJR, fo::HeaderPoints, fo::BoxBackColour);
    TxtSJ = box(Picture1, "TxtSJ", fo::TxtSJ, fo::HeaderPoints, fo::BoxBackColour);
    TxtTo = box(Picture1, "TxtTo", fo::TxtTo, fo::HeaderPoints, fo::BoxBackColour);
    TxtCC = box(Picture1, "TxtCC", fo::TxtCC, fo::HeaderPoints, fo::BoxBackColour);
    TxtSub = box(Picture1, "TxtSub", fo::TxtSub, fo::HeaderPoints, fo::BoxBackColour);

    ImgFJ = new PictureBox(m_pictures, Picture2, QStringLiteral("ImgFJ"));
    ImgFJ->move(place({fo::ImgFJ.left, fo::ImgFJ.top, 0, 0}).topLeft());
    // The attachment icon follows the slot the store names as current now; with no current slot
    // the icon stays empty.
    if (const MailSlot *mail = m_store.current())
        ImgFJ->setPicture(g::attachmentIconPicture(mail->AttachKind));
    connect(ImgFJ, &PictureBox::doubleClicked, this, &FrmOpen::openAttachmentFile);
    TxtFJ = box(Picture2, "TxtFJ", fo::TxtFJ, fo::HeaderPoints, fo::BoxBackColour);
    // The filter catches a double click on the attachment line so that it opens the attachment, as
    // a double click on the icon does.
    TxtFJ->installEventFilter(this);
    TxtBody = new QPlainTextEdit(Picture2);
    TxtBody->setObjectName(QStringLiteral("TxtBody"));
    TxtBody->setFrameShape(QFrame::NoFrame);
    TxtBody->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    TxtBody->move(place({fo::TxtBody.left, fo::TxtBody.top, 0, 0}).topLeft());
    TxtBody->setFont(platform::layout::makeFont(face, fo::BodyPoints));
    TxtBody->viewport()->setMouseTracking(true);
    // Moves inside the text area go to the viewport, not to the window, so they are filtered here
    // to close the menus as well.
    TxtBody->viewport()->installEventFilter(this);

    m_menus = new PictureMenus(
        this, {g::MessagePictures, fo::firstLevelRows(), fo::secondLevelRows(), fo::SubmenuCodes, false}, m_pictures,
        m_scale);
    connect(m_menus, &PictureMenus::itemClicked, this, &FrmOpen::runItem);
    // Run last, since it reads the positions of Picture2 and TxtBody, and both must exist by now.
    applyResizeRules();
}

FrmOpen::~FrmOpen() = default;

QRect FrmOpen::place(const g::TwipsRect &rect) const
{
    // Twips rectangles from the geometry tables are scaled by the session's factors and then
    // turned into pixels.
    return toPixels(scaled(rect, m_scale), m_scale);
}

void FrmOpen::showMail(const MailSlot &mail)
{
    TxtFJR->setText(mail.MailFrom);
    // The To line always shows the student's address and CC is always empty, whatever the mail
    // held.
    TxtTo->setText(m_session.settings.StudentAddress);
    TxtCC->clear();
    TxtSub->setText(mail.MailSubject);
    TxtSJ->setText(mail.MailTime);
    const bool attached = !isNone(mail.AttachKind);
    // The lower panel's top depends on whether the attachment row is shown; the resize rules run
    // again afterwards because Picture2's top feeds the heights they compute.
    const int top = attached ? fo::Picture2TopWithAttachment : fo::Picture2TopWithoutAttachment;
    Picture2->move(0, toPixelsY(top * m_scale.y, m_scale));
    if (attached)
        TxtFJ->setText(attachmentLine(mail));
    TxtBody->setPlainText(bodyText(mail.MailBody));
    setWindowTitle(TxtSub->text() + QString::fromUtf8(g::frmmain::CaptionSuffix));
    applyResizeRules();
}

void FrmOpen::applyResizeRules()
{
    // The rules work on the outer window size in layout units, so the nominal frame is added back
    // to the client size before converting.
    const QSizeF outer(fromPixelsX(width() + g::NominalFrame.width(), m_scale),
                       fromPixelsY(height() + g::NominalFrame.height(), m_scale));
    const ReadingResize sizes =
        readingResize(outer, fromPixelsY(Picture2->y(), m_scale), fromPixelsY(Picture2->height(), m_scale),
                      QPointF(fromPixelsX(TxtBody->x(), m_scale), fromPixelsY(TxtBody->y(), m_scale)), m_scale);
    for (PictureBox *strip : ImgBack)
        strip->resize(resized(strip->size(), sizes.stripWidth, std::nullopt, m_scale));
    Picture2->resize(resized(Picture2->size(), sizes.picture2Width, sizes.picture2Height, m_scale));
    TxtBody->resize(resized(TxtBody->size(), sizes.bodyWidth, sizes.bodyHeight, m_scale));
}

void FrmOpen::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    applyResizeRules();
}

void FrmOpen::keyPressEvent(QKeyEvent *event)
{
    // Only the title bar closes the window; Escape is no way out.
    if (event->key() == Qt::Key_Escape) {
        // Accepting the key keeps it from QDialog's own handler, which would reject and close the
        // dialog on Escape.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void FrmOpen::mouseMoveEvent(QMouseEvent *)
{
    mosMove();
}

bool FrmOpen::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == TxtBody->viewport() && event->type() == QEvent::MouseMove &&
        static_cast<QMouseEvent *>(event)->buttons() == Qt::NoButton)
        mosMove();
    if (watched == TxtFJ && event->type() == QEvent::MouseButtonDblClick)
        openAttachmentFile();
    // Events are never consumed here, so the body and the attachment line still handle them as
    // usual.
    return QDialog::eventFilter(watched, event);
}

void FrmOpen::mosMove()
{
    ImgMove->clearPicture();
    m_menus->closeBoxes();
}

void FrmOpen::LblZHU_MouseMove(int index)
{
    const Hotspot *hotspot = LblZHU[std::size_t(index)];
    // While the pointer stays on one hotspot nothing is reloaded, and a
    // menu stays open over its own title.
    if (!hotspot || ImgMove->pos() == hotspot->pos())
        return;
    mosMove();
    ImgMove->move(hotspot->pos());
    ImgMove->setPicture(g::hoverPicture(g::MessagePictures, index));
}

void FrmOpen::LblZHU_MouseUp(int index, Qt::MouseButton, QPoint)
{
    const Hotspot *hotspot = LblZHU[std::size_t(index)];
    if (!hotspot)
        return;
    if (isTitle(index)) {
        ImgMove->move(hotspot->pos());
        ImgMove->setPicture(g::pressedPicture(g::MessagePictures, index));
        // The menu opens under its title: QRect::bottom() is the last pixel row, so one is added
        // to start just below it.
        m_menus->openMenu(index, QPoint(ImgMove->x(), hotspot->geometry().bottom() + 1));
    } else if (index == ReplyButton || index == ReplyAllButton) {
        NewMail(ReplyMessage);
    } else if (index == ForwardButton) {
        NewMail(ForwardMessage);
    }
}

void FrmOpen::runItem(const QString &code)
{
    if (const MenuAction *action = readingItemAction(code))
        NewMail(action->argument);
}

void FrmOpen::NewMail(int newClass)
{
    // The menus and hover picture are cleared first, because the modal compose window takes the
    // mouse and nothing here would clear them until it closes.
    mosMove();
    // composeMail returns when the compose window closes, with CurMail back on its earlier slot;
    // the callback relays a send as this window's own mailSent.
    composeMail(m_session, newClass, ComposeOrigin::ReadingWindow, [this] { emit mailSent(); });
}

void FrmOpen::openAttachmentFile()
{
    openAttachment(m_store);
}

} // namespace mailsim
