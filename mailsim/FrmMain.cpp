#include "mailsim/FrmMain.h"

#include "mailsim/FrmDoing.h"
#include "mailsim/FrmNew.h"
#include "mailsim/Hotspot.h"
#include "mailsim/MenuActions.h"
#include "mailsim/PictureMenus.h"
#include "mailsim/ReceiveMail.h"
#include "mailsim/geometry/MenuTables.h"
#include "mailsim/geometry/PictureNames.h"
#include "platform/layout/Colours.h"
#include "platform/pictures/Picture.h"

#include <QMouseEvent>

#include <algorithm>

namespace mailsim {

namespace g = geometry;
namespace fm = geometry::frmmain;

namespace {
QString latin1(const char *text)
{
    return QLatin1StringView(text).toString();
}

bool isMenuHotspot(int index)
{
    return std::find(fm::MenuHotspots.begin(), fm::MenuHotspots.end(), index) != fm::MenuHotspots.end();
}

bool isFolderEntry(int index)
{
    return index >= fm::FirstFolderEntry && index <= fm::LastFolderEntry;
}

bool isInert(int index)
{
    return std::find(fm::InertHotspots.begin(), fm::InertHotspots.end(), index) != fm::InertHotspots.end();
}

// The unread-mail entry's mark, then the two inbox entries' marks: the
// picture of each when its entry is not, and when it is, the view shown.
struct MarkPicturePair
{
    const char *plain;
    const char *selected;
};
constexpr std::array<MarkPicturePair, 3> MarkViewPictures{{
    {g::UnreadMailMark, g::UnreadMailMark},
    {g::InboxMark, g::InboxMarkSelected},
    {g::InboxMark, g::InboxMarkSelected},
}};

// A simulated left click at 30 twips from a row's or hotspot's corner.
QPoint simulatedClick()
{
    return QPoint(g::wholePixels(30), g::wholePixels(30));
}

// The unread marks' pictures at start: the unread-mail entry's, then the
// two inbox entries'.
constexpr std::array<const char *, 3> MarkPictures{g::UnreadMailMark, g::InboxMark, g::InboxMark};
} // namespace

FrmMain::FrmMain(MailSession &session, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
    , m_store(session.store)
    , m_scale{session.store.ScaleX, session.store.ScaleY}
    , m_pictures(session.programFolder)
{
    setObjectName(QStringLiteral("FrmMain"));
    setWindowTitle(QString::fromUtf8(fm::StartCaption));
    // The window keeps its size: it is a picture.
    const QSizeF outer = mainWindowSize(m_scale);
    setFixedSize(toPixelsX(outer.width(), Scale{m_scale.y, m_scale.y}),
                 toPixelsY(outer.height() - captionAllowance(m_scale.x), m_scale));
    QPalette back = palette();
    back.setColor(QPalette::Window, platform::layout::fromBgr(fm::BackColour));
    setPalette(back);
    setAutoFillBackground(true);
    setMouseTracking(true);

    // The screenshot covers the whole window even when its file is missing.
    Picture1 = new PictureBox(m_pictures, this, QStringLiteral("Picture1"), PictureBox::Fit::Keep);
    Picture1->setGeometry(rect());
    Picture1->setBackColour(fm::BackColour);
    Picture1->setPicture(latin1(g::MainPicture));
    Picture1->setMouseTracking(true);
    connect(Picture1, &PictureBox::mouseMoved, this, &FrmMain::mosMove);
    // While the progress picture is up the window rests, but it keeps its
    // look: a resting window shows what it showed, not greyed text.
    QPalette resting = Picture1->palette();
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
        const auto r = QPalette::ColorRole(role);
        resting.setColor(QPalette::Disabled, r, resting.color(QPalette::Active, r));
    }
    Picture1->setPalette(resting);

    // Stacking, bottom to top: the view picture, the unread marks and the
    // hover picture; the hotspots; the cover; the list and the pane; the
    // menus.
    ImgBack = new PictureBox(m_pictures, Picture1, QStringLiteral("ImgBack"));
    ImgBack->move(toPixels(mainControl({fm::ImgBack.left, fm::ImgBack.top, 0, 0}, m_scale), m_scale).topLeft());
    ImgBack->setMouseTracking(true);
    connect(ImgBack, &PictureBox::mouseMoved, this, &FrmMain::mosMove);
    for (std::size_t i = 0; i < imgWeiDu.size(); ++i)
        imgWeiDu[i] = new PictureBox(m_pictures, Picture1, QStringLiteral("imgWeiDu_") + QString::number(i));
    ImgMove = new PictureBox(m_pictures, Picture1, QStringLiteral("ImgMove"));
    layOutHotspots();

    auto *cover = new PictureBox(m_pictures, Picture1, QStringLiteral("LblFuGai"), PictureBox::Fit::Keep);
    cover->setGeometry(toPixels(mainControl(fm::LblFuGai, m_scale), m_scale));
    cover->hide();
    LblFuGai = cover;

    layOutList();
    layOutPane();
    layOutMarksAndProgress();

    m_menus = new PictureMenus(Picture1,
                               {g::MainPictures, fm::firstLevelRows(), fm::secondLevelRows(), fm::SubmenuCodes, true},
                               m_pictures, m_scale);
    connect(m_menus, &PictureMenus::itemClicked, this, &FrmMain::runItem);
    connect(m_menus, &PictureMenus::subitemClicked, this, &FrmMain::runSubitem);

    // The first mail is selected as if the student had clicked it.
    m_store.CurMail = FirstSampleSlot;
    PicShouJian_MouseUp(FirstSampleSlot, Qt::LeftButton, simulatedClick());
}

FrmMain::~FrmMain() = default;

QRect FrmMain::place(const g::TwipsRect &rect) const
{
    return toPixels(scaled(rect, m_scale), m_scale);
}

void FrmMain::layOutHotspots()
{
    const QCursor hand = platform::pictures::loadCursor(m_pictures.path(latin1(g::HandPointer)));
    for (int i = 0; i < fm::HotspotCount; ++i) {
        auto *hotspot = new Hotspot(Picture1, QStringLiteral("LblZHU"), i);
        hotspot->setGeometry(toPixels(mainHotspot(i, m_scale), m_scale));
        if (i >= fm::FirstHandHotspot && i <= fm::LastHandHotspot)
            hotspot->setCursor(hand);
        connect(hotspot, &Hotspot::moved, this, &FrmMain::LblZHU_MouseMove);
        connect(hotspot, &Hotspot::released, this, &FrmMain::LblZHU_MouseUp);
        LblZHU[std::size_t(i)] = hotspot;
    }
}

void FrmMain::layOutMarksAndProgress()
{
    for (std::size_t i = 0; i < imgWeiDu.size(); ++i) {
        imgWeiDu[i]->move(LblZHU[std::size_t(fm::imgWeiDuHotspots[i])]->pos());
        imgWeiDu[i]->setPicture(latin1(MarkPictures[i]));
        imgWeiDu[i]->hide();
    }
    // The send/receive progress picture lies on the window, over all.
    Picture2 = new PictureBox(m_pictures, this, QStringLiteral("Picture2"));
    Picture2->move(0, 0);
    Picture2->setPicture(latin1(g::ProgressPicture));
    Picture2->hide();
    for (std::size_t i = 0; i < LblP2.size(); ++i) {
        LblP2[i] = new Hotspot(Picture2, QStringLiteral("LblP2"), int(i));
        LblP2[i]->setGeometry(place(fm::LblP2[i]));
        connect(LblP2[i], &Hotspot::clicked, this, &FrmMain::LblP2_Click);
    }
}

void FrmMain::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
    mosMove();
}

void FrmMain::mosMove()
{
    ImgMove->clearPicture();
    m_menus->closeBoxes();
}

void FrmMain::LblZHU_MouseMove(int index)
{
    // The folder entries show nothing and leave an open menu open.
    if (index < 0 || index >= fm::HotspotCount || isFolderEntry(index))
        return;
    const QPoint own = LblZHU[std::size_t(index)]->pos();
    // A drop arrow shares the highlight of the button on its left.
    const QPoint target(LblZHU[std::size_t(fm::dropArrowButton(index))]->x(), own.y());
    if (ImgMove->pos() == own || ImgMove->pos() == target)
        return;
    mosMove();
    ImgMove->move(target);
    ImgMove->setPicture(g::hoverPicture(g::MainPictures, index));
}

void FrmMain::LblZHU_MouseUp(int index, Qt::MouseButton, QPoint)
{
    if (index < 0 || index >= fm::HotspotCount || isInert(index))
        return;
    if (isMenuHotspot(index)) {
        openTitleMenu(index);
    } else if (const MenuAction *action = mainHotspotAction(index)) {
        // Without a mail to answer, reply and forward open nothing.
        if (!action->needsMail || canAnswer(m_store))
            runAction(*action);
    } else if (const fm::ViewRow *view = fm::view(index)) {
        switchView(*view);
    }
    // Once read, the received mail leaves the unread-mail view for good.
    if (index != fm::UnreadMailEntry && m_store.NewMailState == ReceivedRead)
        setRowHeight(UnreadCopySlot, 0);
    isRead();
}

void FrmMain::switchView(const fm::ViewRow &view)
{
    ImgBack->setPicture(g::viewPicture(view.hotspot));
    setWindowTitle(QString::fromUtf8(view.name) + QString::fromUtf8(fm::CaptionSuffix));
    LblFuGai->setVisible(view.cover);
    const bool unread = view.kind == fm::ViewKind::UnreadMail;
    const bool sent = view.kind == fm::ViewKind::SentItems;
    PicShouJian[UnreadCopySlot]->setVisible(unread);
    PicShouJian[SentSlot]->setVisible(sent);
    PicSHOUJBOX->setVisible(view.kind == fm::ViewKind::Inbox);
    PicMingXI->setVisible(view.kind != fm::ViewKind::PictureOnly);
    switch (view.kind) {
    case fm::ViewKind::Inbox:
        PicShouJian_MouseUp(fm::InboxViewRow, Qt::LeftButton, simulatedClick());
        break;
    case fm::ViewKind::UnreadMail:
        PicShouJian_MouseUp(UnreadCopySlot, Qt::LeftButton, simulatedClick());
        break;
    case fm::ViewKind::SentItems:
        PicShouJian_MouseUp(SentSlot, Qt::LeftButton, simulatedClick());
        break;
    case fm::ViewKind::PictureOnly:
        break;
    }
    if (m_store.NewMailState == ReceivedUnread) {
        for (std::size_t i = 0; i < imgWeiDu.size(); ++i) {
            const bool shown = fm::imgWeiDuHotspots[i] == view.hotspot;
            imgWeiDu[i]->setPicture(latin1(shown ? MarkViewPictures[i].selected : MarkViewPictures[i].plain));
        }
    }
}

void FrmMain::openTitleMenu(int hotspot)
{
    const Hotspot *title = LblZHU[std::size_t(hotspot)];
    ImgMove->move(LblZHU[std::size_t(fm::dropArrowButton(hotspot))]->x(), title->y());
    ImgMove->setPicture(g::pressedPicture(g::MainPictures, hotspot));
    m_menus->openMenu(hotspot, QPoint(ImgMove->x(), title->geometry().bottom() + 1));
}

void FrmMain::runItem(const QString &code)
{
    const MenuAction *action = mainItemAction(code);
    // Without a mail to answer, reply and forward leave the menu open.
    if (action && (!action->needsMail || canAnswer(m_store)))
        runAction(*action);
}

void FrmMain::runSubitem(const QString &opener, int slot)
{
    if (const MenuAction *action = mainSubitemAction(opener, slot))
        runAction(*action);
}

void FrmMain::runAction(const MenuAction &action)
{
    switch (action.command) {
    case MailCommand::SendReceive:
        FSJSDONING();
        break;
    case MailCommand::NewMail:
        NewMail(action.argument);
        break;
    case MailCommand::OpenMail:
        OpenMail();
        break;
    case MailCommand::View:
        mosMove();
        LblZHU_MouseUp(action.argument, Qt::LeftButton, QPoint(g::wholePixels(30), g::wholePixels(30)));
        break;
    }
    if (action.closeAfter)
        mosMove();
}

void FrmMain::NewMail(int newClass)
{
    mosMove();
    composeMail(m_session, newClass, ComposeOrigin::MainWindow, [this] { showSentMail(); });
}

void FrmMain::showSentMail()
{
    setRowLabels(SentSlot, false);
    setRowHeight(SentSlot, PicShouJian[2]->height());
}

void FrmMain::setRowHeight(int row, int height)
{
    PictureBox *box = PicShouJian[std::size_t(row)];
    box->resize(box->width(), height);
}

void FrmMain::FSJSDONING()
{
    mosMove();
    Picture2->setPicture(latin1(g::ProgressPicture));
    Picture2->show();
    // The window's hotspots rest while the progress picture is up.
    Picture1->setEnabled(false);
    // A mail is received once; nothing that says "nothing to receive" opens
    // the dialog.
    const std::optional<IncomingMail> incoming =
        m_store.NewMailState == NothingReceived ? readIncomingMail(m_session.programFolder) : std::nullopt;
    if (!incoming) {
        Picture2->hide();
    } else {
        FrmDoing dialog(m_session);
        dialog.exec();
        switch (dialog.outcome()) {
        case FrmDoing::Outcome::RightPassword:
            // The mail as the file holds it now, after the wait for the
            // student; one that says nothing to receive delivers nothing.
            if (const std::optional<IncomingMail> mail = readIncomingMail(m_session.programFolder))
                receive(*mail);
            Picture2->hide();
            break;
        case FrmDoing::Outcome::WrongPassword:
            Picture2->setPicture(latin1(g::ProgressErrorDetails));
            break;
        case FrmDoing::Outcome::Cancelled:
            break;
        }
    }
    Picture1->setEnabled(true);
}

void FrmMain::receive(const IncomingMail &mail)
{
    deliverIncomingMail(m_store, mail, m_session.programFolder, m_session.now());
    PicShouJian[ReceivedSlot]->setPicture(latin1(g::RowUnread));
    const int rowHeight = PicShouJian[2]->height();
    for (int row : {ReceivedSlot, UnreadCopySlot}) {
        setRowHeight(row, rowHeight);
        setRowLabels(row, false);
    }
    stackList();
    for (PictureBox *mark : imgWeiDu)
        mark->show();
}

void FrmMain::LblP2_Click(int index)
{
    if (index == fm::DetailsButton) {
        // The box takes its picture's height, so each click shows the other.
        const bool tall = fromPixelsY(Picture2->height(), m_scale) > fm::DetailsToggleHeight * m_scale.y;
        Picture2->setPicture(latin1(tall ? g::ProgressErrorCollapsed : g::ProgressErrorDetails));
        return;
    }
    Picture2->hide();
    Picture1->setEnabled(true);
}

} // namespace mailsim
