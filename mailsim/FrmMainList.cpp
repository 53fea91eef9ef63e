// The main window's mail list and reading pane.
#include "mailsim/Attachments.h"
#include "mailsim/FrmMain.h"
#include "mailsim/FrmOpen.h"
#include "mailsim/Hotspot.h"
#include "mailsim/MailTime.h"
#include "mailsim/PictureMenus.h"
#include "mailsim/geometry/MenuTables.h"
#include "mailsim/geometry/PictureNames.h"
#include "platform/layout/Colours.h"
#include "platform/layout/Fonts.h"
#include "platform/vb/VbText.h"

#include <QEvent>
#include <QFrame>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>

namespace mailsim {

namespace g = geometry;
namespace fm = geometry::frmmain;

namespace {
// Colours are BGR values for platform::layout::fromBgr; black and white read the same in either
// byte order.
constexpr quint32 Black = 0x000000;
constexpr quint32 White = 0xFFFFFF;
// Rows 0 and 6 show the received mail; their sender and time start bold.
constexpr bool startsBold(int row)
{
    return row == ReceivedSlot || row == UnreadCopySlot;
}
// Rows 2 and up carry a weekday label between the sender and the time, so the sender label ends
// earlier on those rows.
constexpr bool hasWeekday(int row)
{
    return row >= 2;
}
// Rows below UnreadCopySlot are children of the list box and are stacked by stackList; the other
// rows sit directly on Picture1 and start hidden.
constexpr bool isInListBox(int row)
{
    return row < UnreadCopySlot;
}
// Label widths on a row, in twips: each ends where the next one starts.
constexpr int LabelHeight = 240;
// Only the subject label stops this far short of the row's right edge; the time label runs to the
// full row width.
constexpr int RowRightMargin = 60;

QString latin1(const char *text)
{
    return QLatin1StringView(text).toString();
}

QString songTi()
{
    return QString::fromUtf8("宋体");
}

// Sets both WindowText and Text, so the same call colours a label or a line edit.
void setTextColour(QWidget *widget, quint32 bgr)
{
    QPalette p = widget->palette();
    p.setColor(QPalette::WindowText, platform::layout::fromBgr(bgr));
    p.setColor(QPalette::Text, platform::layout::fromBgr(bgr));
    widget->setPalette(p);
}

// A text box of the reading pane: no frame, white like the pane.
QLineEdit *paneBox(QWidget *parent, const char *name, const QRect &place, int points)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(latin1(name));
    box->setFrame(false);
    // Read-only because the pane only displays the selected mail.
    box->setReadOnly(true);
    box->setGeometry(place);
    box->setFont(platform::layout::makeFont(songTi(), points));
    return box;
}
} // namespace

// Builds the list box, the yesterday header and one row per slot, with three or four labels on
// each row, then hands positioning to stackList. A row given zero height counts as empty for
// rowIsEmpty, so clicking it only collapses the pane.
void FrmMain::layOutList()
{
    PicSHOUJBOX = new PictureBox(m_pictures, Picture1, QStringLiteral("PicSHOUJBOX"), PictureBox::Fit::Keep);
    PicSHOUJBOX->setGeometry(toPixels(mainControl(fm::PicSHOUJBOX, m_scale), m_scale));
    PicSHOUJBOX->setPicture(latin1(g::ListBoxPicture));
    PicShouZuoTian = new PictureBox(m_pictures, PicSHOUJBOX, QStringLiteral("PicShouZuoTian"));
    PicShouZuoTian->setPicture(latin1(g::YesterdayHeader));

    const QFont regular = platform::layout::makeFont(songTi(), fm::RowFontPoints);
    const QFont bold = platform::layout::makeFont(songTi(), fm::RowFontPoints, true);
    const int rowWidth = toPixelsX(fm::RowWidth * m_scale.x, m_scale);
    for (int row = 0; row < SlotCount; ++row) {
        QWidget *parent = isInListBox(row) ? static_cast<QWidget *>(PicSHOUJBOX) : Picture1;
        auto *box = new PictureBox(m_pictures, parent, QStringLiteral("PicShouJian_") + QString::number(row),
                                   PictureBox::Fit::Keep);
        // The received slot starts empty because nothing has been received yet, and the rows from
        // UnreadCopySlot on start collapsed too.
        const bool empty = row == ReceivedSlot || row >= UnreadCopySlot;
        // Rows inside the list box start at its origin because stackList moves them; the outer
        // rows take their fixed corner from OuterRows.
        const QPoint corner =
            isInListBox(row) ? QPoint(0, 0) : place({fm::OuterRows.left, fm::OuterRows.top, 0, 0}).topLeft();
        box->setGeometry(corner.x(), corner.y(), rowWidth, empty ? 0 : toPixelsY(fm::RowHeight * m_scale.y, m_scale));
        box->setPicture(latin1(row == UnreadCopySlot ? g::RowUnread : g::RowPlain));
        // Tracking lets a move with no button pressed reach mosMove, which closes any open menu.
        box->setMouseTracking(true);
        if (!isInListBox(row))
            box->hide();
        connect(box, &PictureBox::mouseMoved, this, &FrmMain::mosMove);
        connect(box, &PictureBox::mouseReleased, this,
                [this, row](Qt::MouseButton button, QPoint at) { PicShouJian_MouseUp(row, button, at); });
        connect(box, &PictureBox::doubleClicked, this, [this, row] { PicShouJian_DblClick(row); });
        PicShouJian[std::size_t(row)] = box;

        // Each label is named after its family and row (for example blSJZT_3), with its width in
        // twips and the shared LabelHeight.
        const auto label = [&](const char *family, g::TwipsPoint at, int widthTwips, bool isBold) {
            auto *caption = new MailLabel(box, latin1(family) + QLatin1Char('_') + QString::number(row));
            caption->setGeometry(place({at.left, at.top, widthTwips, LabelHeight}));
            caption->setFont(isBold ? bold : regular);
            return caption;
        };
        // Example: on row 2 the sender label ends where the weekday label starts; on rows 0 and 1
        // it runs up to the time label.
        const int senderEnd = hasWeekday(row) ? fm::blSJWeek.left : fm::blSJSJ.left;
        const int rowEnd = fm::RowWidth - RowRightMargin;
        blSJFjr[std::size_t(row)] = label("blSJFjr", fm::blSJFjr, senderEnd - fm::blSJFjr.left, startsBold(row));
        blSJSJ[std::size_t(row)] = label("blSJSJ", fm::blSJSJ, fm::RowWidth - fm::blSJSJ.left, startsBold(row));
        blSJZT[std::size_t(row)] = label("blSJZT", fm::blSJZT, rowEnd - fm::blSJZT.left, false);
        if (hasWeekday(row))
            blSJWeek[std::size_t(row)] = label("blSJWeek", fm::blSJWeek, fm::blSJSJ.left - fm::blSJWeek.left, false);
        // Sender, time and subject pass their clicks on as row clicks, so the whole row reacts to
        // a click.
        for (MailLabel *caption : {blSJFjr[std::size_t(row)], blSJSJ[std::size_t(row)], blSJZT[std::size_t(row)]}) {
            connect(caption, &MailLabel::released, this,
                    [this, row](Qt::MouseButton button, QPoint at) { PicShouJian_MouseUp(row, button, at); });
            connect(caption, &MailLabel::doubleClicked, this, [this, row] { PicShouJian_DblClick(row); });
        }
        // A click on the weekday selects nothing; a double click opens.
        if (MailLabel *weekday = blSJWeek[std::size_t(row)])
            connect(weekday, &MailLabel::doubleClicked, this, [this, row] { PicShouJian_DblClick(row); });
        setRowColours(row, false);
        // Only the sample slots have text at load; the others get theirs when mail arrives or is
        // sent.
        if (row >= FirstSampleSlot && row <= LastSampleSlot)
            setRowLabels(row, hasWeekday(row));
    }
    stackList();
}

// Does nothing for a row whose slot the store does not return.
void FrmMain::setRowLabels(int row, bool withWeekday)
{
    const MailSlot *mail = m_store.slot(row);
    if (!mail)
        return;
    blSJFjr[std::size_t(row)]->setText(mail->MailFrom);
    blSJSJ[std::size_t(row)]->setText(timeOfDay(mail->MailTime));
    blSJZT[std::size_t(row)]->setText(mail->MailSubject);
    if (withWeekday && blSJWeek[std::size_t(row)])
        blSJWeek[std::size_t(row)]->setText(weekdayLabel(mail->MailTime));
}

// Converts the heights of rows 0 to 5 to twips, lets the free mailsim::stackList compute each top
// and the header's top, then moves them. The qualified name is needed because this member hides
// the free function. Rows 6 and 7 are left where they are.
void FrmMain::stackList()
{
    std::array<double, 6> heights{};
    for (std::size_t row = 0; row < heights.size(); ++row)
        heights[row] = fromPixelsY(PicShouJian[row]->height(), m_scale);
    const ListTops tops = mailsim::stackList(heights, fromPixelsY(PicShouZuoTian->height(), m_scale), m_scale);
    for (std::size_t row = 0; row < heights.size(); ++row)
        PicShouJian[row]->move(0, toPixelsY(tops.rows[row], m_scale));
    PicShouZuoTian->move(0, toPixelsY(tops.header, m_scale));
}

void FrmMain::layOutPane()
{
    PicMingXI = new PictureBox(m_pictures, Picture1, QStringLiteral("PicMingXI"), PictureBox::Fit::Keep);
    PicMingXI->setGeometry(toPixels(mainControl(fm::PicMingXI, m_scale), m_scale));
    // White so the pane blends with its borderless text boxes.
    PicMingXI->setBackColour(White);
    PicMingXI->setMouseTracking(true);
    connect(PicMingXI, &PictureBox::mouseMoved, this, &FrmMain::mosMove);
    // A release anywhere on the pane ends the unread look once the received mail has been read.
    connect(PicMingXI, &PictureBox::mouseReleased, this, &FrmMain::isRead);

    // adjustSize fits each caption's width to its text, so only the top-left corner comes from the
    // twips table.
    const auto caption = [&](QWidget *parent, const char *name, const char *text, g::TwipsPoint at) {
        auto *label = new MailLabel(parent, latin1(name));
        label->setText(QString::fromUtf8(text));
        label->setFont(platform::layout::makeFont(songTi(), fm::PanePoints));
        setTextColour(label, fm::CaptionGrey);
        label->adjustSize();
        label->move(place({at.left, at.top, 0, 0}).topLeft());
        return label;
    };
    TxtZhuTi = paneBox(PicMingXI, "TxtZhuTi", place(fm::TxtZhuTi), fm::PaneBigPoints);
    TxtFJR = paneBox(PicMingXI, "TxtFJR", place(fm::TxtFJR), fm::PaneBigPoints);
    Label1 = caption(PicMingXI, "Label1", "收件人:", fm::Label1);
    TxtSJR = paneBox(PicMingXI, "TxtSJR", place(fm::TxtSJR), fm::PanePoints);
    // The account address is shown as the recipient until a sent mail replaces it.
    TxtSJR->setText(m_session.settings.AccountAddress);
    PicChaoSong = new QWidget(PicMingXI);
    PicChaoSong->setObjectName(QStringLiteral("PicChaoSong"));
    PicChaoSong->setGeometry(place(fm::PicChaoSong));
    // The CC strip stays hidden until showPaneFor shows a sent mail that has a CC.
    PicChaoSong->hide();
    LblChaoSong = caption(PicChaoSong, "LblChaoSong", "抄送:", fm::LblChaoSong);
    TxtChaoSong = paneBox(PicChaoSong, "TxtChaoSong", place(fm::TxtChaoSong), fm::PanePoints);
    LblFujian = caption(PicMingXI, "LblFujian", "附件:", fm::LblFujian);
    ImgFJ = new PictureBox(m_pictures, PicMingXI, QStringLiteral("ImgFJ"));
    ImgFJ->move(place({fm::ImgFJ.left, fm::ImgFJ.top, 0, 0}).topLeft());
    connect(ImgFJ, &PictureBox::doubleClicked, this, &FrmMain::TxtFuJian_DblClick);
    TxtFuJian = paneBox(PicMingXI, "TxtFuJian", place(fm::TxtFuJian), fm::PanePoints);
    TxtFuJian->installEventFilter(this);
    Line1 = new QFrame(PicMingXI);
    Line1->setObjectName(QStringLiteral("Line1"));
    // One pixel high, expressed in twips as TwipsPerPixel, running from the recipient caption's
    // left edge to Line1Right.
    Line1->setGeometry(
        place({fm::Label1.left, fm::Line1Top, fm::Line1Right - fm::Label1.left, int(platform::layout::TwipsPerPixel)}));
    Line1->setAutoFillBackground(true);
    QPalette line = Line1->palette();
    line.setColor(QPalette::Window, platform::layout::fromBgr(fm::CaptionGrey));
    Line1->setPalette(line);

    TxtNR = new QPlainTextEdit(PicMingXI);
    TxtNR->setObjectName(QStringLiteral("TxtNR"));
    TxtNR->setFrameShape(QFrame::NoFrame);
    TxtNR->setReadOnly(true);
    TxtNR->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    TxtNR->setGeometry(place(fm::TxtNR));
    TxtNR->setFont(platform::layout::makeFont(songTi(), fm::PanePoints));
    TxtNR->viewport()->setMouseTracking(true);
    // Mouse events of a QPlainTextEdit arrive at its viewport, so tracking and the filter go
    // there, not on the widget itself.
    TxtNR->viewport()->installEventFilter(this);
    for (QLineEdit *box : {TxtZhuTi, TxtFJR, TxtSJR})
        box->installEventFilter(this);
}

// Moves over the body with no button pressed close the menus, a left release on subject, sender,
// recipient or body ends the unread look, and a double click on the attachment line opens the
// attachment. Every event still goes on to the base filter, so the boxes keep their normal
// behaviour.
bool FrmMain::eventFilter(QObject *watched, QEvent *event)
{
    const bool clickable =
        watched == TxtZhuTi || watched == TxtFJR || watched == TxtSJR || watched == TxtNR->viewport();
    switch (event->type()) {
    case QEvent::MouseMove:
        if (watched == TxtNR->viewport() && static_cast<QMouseEvent *>(event)->buttons() == Qt::NoButton)
            mosMove();
        break;
    case QEvent::MouseButtonRelease:
        if (clickable && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
            isRead();
        break;
    case QEvent::MouseButtonDblClick:
        if (watched == TxtFuJian)
            TxtFuJian_DblClick();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

bool FrmMain::rowIsEmpty(int row) const
{
    // A zero-height row is always below the scaled EmptyRowHeight threshold, which makes it empty.
    return fromPixelsY(PicShouJian[std::size_t(row)]->height(), m_scale) < fm::EmptyRowHeight * m_scale.y;
}

void FrmMain::setPaneExpanded(bool expanded)
{
    // Collapsing sets the height to zero; expanding restores the full scaled height from the
    // table.
    PicMingXI->resize(PicMingXI->width(), expanded ? toPixelsY(fm::PicMingXI.height * m_scale.y, m_scale) : 0);
}

void FrmMain::setRowColours(int row, bool selected)
{
    const std::size_t at = std::size_t(row);
    setTextColour(blSJFjr[at], selected ? White : Black);
    setTextColour(blSJSJ[at], selected ? White : Black);
    // Unselected subjects are grey, unlike the black sender, time and weekday.
    setTextColour(blSJZT[at], selected ? White : fm::SubjectGrey);
    if (blSJWeek[at])
        setTextColour(blSJWeek[at], selected ? White : Black);
}

// Only the received row keeps the unread picture, and only while its state is ReceivedUnread;
// every other row, including the unread copy, goes back to plain.
void FrmMain::resetRowLooks()
{
    for (int row = 0; row < SlotCount; ++row) {
        const bool unread = row == ReceivedSlot && m_store.NewMailState == ReceivedUnread;
        PicShouJian[std::size_t(row)]->setPicture(latin1(unread ? g::RowUnread : g::RowPlain));
        setRowColours(row, false);
    }
}

// Selects a row. An empty row collapses the pane and leaves no mail current. Otherwise the pane is
// refilled, every row's look is reset and this row is highlighted. A right click selects first and
// then opens the context menu.
void FrmMain::PicShouJian_MouseUp(int index, Qt::MouseButton button, QPoint at)
{
    if (index < 0 || index >= SlotCount)
        return;
    // Set before isRead so that isRead gives the received row the selected picture when that row
    // is the one clicked.
    m_store.CurMail = qint16(index);
    if (rowIsEmpty(index)) {
        setPaneExpanded(false);
        m_store.CurMail = NoMail;
        return;
    }
    setPaneExpanded(true);
    isRead();
    resetRowLooks();
    m_store.CurMail = qint16(index);
    showPaneFor(*m_store.slot(index), index);

    PictureBox *row = PicShouJian[std::size_t(index)];
    row->setPicture(latin1(g::RowSelected));
    // Example: on the first click on the received row, with ReceivedUnread, isRead returns early,
    // the row gets RowUnreadSelected and the state becomes ReceivedRead. The bold stays until the
    // next isRead call, for example from a click in the pane or on another row.
    if ((index == ReceivedSlot || index == UnreadCopySlot) && m_store.NewMailState == ReceivedUnread) {
        row->setPicture(latin1(g::RowUnreadSelected));
        m_store.NewMailState = ReceivedRead;
    }
    setRowColours(index, true);
    if (button == Qt::RightButton)
        openContextMenu(index, at);
}

// For the sent slot the sender is the account name with its address in brackets and the recipient
// is the mail's MailFrom. Every other slot shows MailFrom as the sender and the account address as
// the recipient.
void FrmMain::showPaneFor(const MailSlot &mail, int slot)
{
    TxtZhuTi->setText(mail.MailSubject);
    PicChaoSong->hide();
    if (slot == SentSlot) {
        const MailSettings &settings = m_session.settings;
        TxtFJR->setText(settings.AccountName + QLatin1StringView(" [") + settings.AccountAddress + QLatin1Char(']'));
        TxtSJR->setText(mail.MailFrom);
        const QString cc = platform::vb::trim(m_store.SentCC);
        if (!cc.isEmpty()) {
            // Beside the recipient when an attachment line is shown, else
            // in the attachment line's place.
            if (mail.AttachName != QLatin1StringView(NoAttachment))
                PicChaoSong->move(place({fm::PicChaoSong.left, 0, 0, 0}).x(), Label1->y());
            else
                PicChaoSong->move(LblFujian->pos());
            // The CC is shown trimmed and wrapped in single quotes.
            TxtChaoSong->setText(QLatin1Char('\'') + cc + QLatin1Char('\''));
            PicChaoSong->show();
        }
    } else {
        TxtFJR->setText(mail.MailFrom);
        TxtSJR->setText(m_session.settings.AccountAddress);
    }
    TxtNR->setPlainText(bodyText(mail.MailBody));
    // The caption, icon and attachment line appear and disappear together.
    const bool attached = !isNone(mail.AttachName);
    LblFujian->setVisible(attached);
    ImgFJ->setVisible(attached);
    TxtFuJian->setVisible(attached);
    if (attached) {
        TxtFuJian->setText(attachmentLine(mail));
        ImgFJ->setPicture(g::attachmentIconPicture(mail.AttachKind));
    }
}

// Turns a row-relative point into Picture1 coordinates. Example: a row at (0,40) inside a list box
// at (10,100), clicked at (5,3), gives (15,143).
QPoint FrmMain::toPicture1(int row, QPoint at) const
{
    const QPoint corner = PicShouJian[std::size_t(row)]->pos() + at;
    return isInListBox(row) ? PicSHOUJBOX->pos() + corner : corner;
}

void FrmMain::openContextMenu(int row, QPoint at)
{
    const g::MenuLayoutRow *layout = g::findFirstLevel(fm::firstLevelRows(), fm::ContextMenu);
    // If the tables have no first-level row for the context menu, nothing opens.
    if (layout)
        m_menus->openContextMenu(fm::ContextMenu, *layout, toPicture1(row, at));
}

// Acts only once selecting the received mail has set ReceivedRead. It clears the bold on that
// row's sender and time, picks its picture from whether it is still current, and hides the unread
// marks. It runs on every click, which repeats the same result.
void FrmMain::isRead()
{
    if (m_store.NewMailState != ReceivedRead)
        return;
    for (MailLabel *label : {blSJFjr[ReceivedSlot], blSJSJ[ReceivedSlot]}) {
        QFont regular = label->font();
        regular.setBold(false);
        label->setFont(regular);
    }
    PicShouJian[ReceivedSlot]->setPicture(latin1(m_store.CurMail == ReceivedSlot ? g::RowSelected : g::RowPlain));
    for (PictureBox *mark : imgWeiDu)
        mark->hide();
}

void FrmMain::PicShouJian_DblClick(int index)
{
    if (index < 0 || index >= SlotCount)
        return;
    // The row's slot becomes current before OpenMail reads it.
    m_store.CurMail = qint16(index);
    OpenMail();
}

// Closes the menus and opens the current mail in a modal reading window. A negative CurMail opens
// nothing.
void FrmMain::OpenMail()
{
    mosMove();
    if (m_store.CurMail < 0)
        return;
    setPaneExpanded(true);
    const MailSlot *mail = m_store.current();
    if (!mail)
        return;
    FrmOpen reading(m_session);
    // A mail sent from inside the reading window fills row 7 while the window is still open; the
    // window and this connection end when exec returns.
    connect(&reading, &FrmOpen::mailSent, this, &FrmMain::showSentMail);
    reading.showMail(*mail);
    reading.exec();
}

void FrmMain::TxtFuJian_DblClick()
{
    // Passes the store itself rather than the pane's text.
    openAttachment(m_store);
}

} // namespace mailsim
