/*
 * Runs the compose window as a modal dialog. The upper panel (Picture1) holds the To, CC and
 * Subject boxes and the upper hotspots; the lower panel (Picture2) holds the attachment line, the
 * body and the lower hotspots. Stretched background strips sit behind both panels, and
 * applyResizeRules re-fits them whenever the window is resized or the attachment row is shown or
 * hidden. A caller builds the window, fills it with NewMail and then runs exec; composeMail does
 * all three and restores the main window's selection afterwards. Sending goes through faSong,
 * which checks the recipients, writes the files, records the mail in the store, emits mailSent and
 * closes the window.
 */
#include "mailsim/FrmNew.h"

#include "mailsim/Attachments.h"
#include "mailsim/Hotspot.h"
#include "mailsim/PictureMenus.h"
#include "mailsim/SendMail.h"
#include "mailsim/geometry/MenuTables.h"
#include "mailsim/geometry/PictureNames.h"
#include "mailsim/geometry/WindowGeometry.h"
#include "platform/dialogs/FileDialogs.h"
#include "platform/layout/Colours.h"
#include "platform/layout/Fonts.h"
#include "platform/prompt/Prompt.h"
#include "platform/vb/VbText.h"

#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPlainTextEdit>

#include <algorithm>

namespace mailsim {

namespace g = geometry;
namespace fn = geometry::frmnew;
namespace prompt = platform::prompt;

namespace {
// Category for send failures, so they can be filtered in the log.
Q_LOGGING_CATEGORY(lcSend, "mailsim.send")

constexpr quint32 White = 0xFFFFFF;
// Hotspot indices of the Send and Insert File toolbar buttons, checked in LblZHU_MouseUp.
constexpr int SendButton = 10;
constexpr int InsertFileButton = 11;

QString latin1(const char *text)
{
    return QLatin1StringView(text).toString();
}

bool isMenuHotspot(int index)
{
    return std::find(fn::MenuHotspots.begin(), fn::MenuHotspots.end(), index) != fn::MenuHotspots.end();
}

// Menu item codes that start Insert File; runItem ignores every other code.
bool insertsFile(const QString &code)
{
    return code == QLatin1StringView("0407") || code == QLatin1StringView("1201");
}

// The insert-file dialog's types, as "description|patterns" pairs.
QString insertFilter()
{
    return QString::fromUtf8("所有文件(*.*)|*.*|所有 Word 文档(*.doc;*.dot;*.txt)|*.doc;*.dot;*.txt|"
                             "Word 文档(*.doc)|*.doc|XML 文件(*.xml)|*.xml|"
                             "所有网页(*.htm;*.html;*.mht)|*.htm;*.html;*.mht|文档模板(*.dot)|*.dot|"
                             "RTF 格式(*.rtf)|*.rtf|文本文件(*.txt)|*.txt");
}

// The text box keeps line breaks as LF; a mail keeps CR LF.
QString withCrLf(const QString &text)
{
    // Example: "a\nb" becomes "a\r\nb".
    return QString(text).replace(QLatin1Char('\n'), QLatin1StringView("\r\n"));
}
} // namespace

FrmNew::FrmNew(MailSession &session, QWidget *parent)
    : QDialog(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                          Qt::WindowCloseButtonHint)
    , m_session(session)
    , m_store(session.store)
    , m_scale{session.store.ScaleX, session.store.ScaleY}
    , m_pictures(session.programFolder)
{
    setObjectName(QStringLiteral("FrmNew"));
    // The window has its own title bar buttons and a fixed layout, so no size grip is added.
    setSizeGripEnabled(false);
    // Both outer dimensions follow ScaleY; the client is that less the frame.
    resize(toPixelsY(fn::FormWidth * m_scale.y, m_scale) - g::NominalFrame.width(),
           toPixelsY(fn::FormHeight * m_scale.y, m_scale) - g::NominalFrame.height());
    QPalette back = palette();
    back.setColor(QPalette::Window, platform::layout::fromBgr(fn::BackColour));
    setPalette(back);
    setAutoFillBackground(true);
    // Tracking sends moves with no button pressed over bare background to mouseMoveEvent, which
    // closes the menus.
    setMouseTracking(true);

    // Back to front: the upper band's strip and its end piece, the lower
    // panel, the upper panel, then the menus.
    const int bandHeight = toPixelsY(fn::UpperStripHeight * m_scale.y, m_scale);
    // The strips start with zero width; applyResizeRules sets their widths at the end of
    // construction.
    ImgBack[0] = new PictureBox(m_pictures, this, QStringLiteral("ImgBack_0"), PictureBox::Fit::Stretch);
    ImgBack[0]->setPicture(latin1(g::ComposeUpperStrip));
    ImgBack[0]->setGeometry(0, 0, 0, bandHeight);
    ImgBack[1] = new PictureBox(m_pictures, this, QStringLiteral("ImgBack_1"), PictureBox::Fit::Stretch);
    ImgBack[1]->setPicture(latin1(g::ComposeUpperEnd));
    // The end piece keeps its width; applyResizeRules moves it to the right end of the upper
    // strip.
    ImgBack[1]->setGeometry(0, 0, toPixelsX(fn::UpperEndWidth * m_scale.x, m_scale), bandHeight);

    Picture2 = new PictureBox(m_pictures, this, QStringLiteral("Picture2"), PictureBox::Fit::Keep);
    Picture2->setBackColour(White);
    Picture2->setPicture(latin1(g::ComposeLower));
    // Starts at the top used when an attachment row is shown; NewMail moves it once the row's
    // visibility is known.
    Picture2->move(0, toPixelsY(fn::Picture2TopWithAttachment * m_scale.y, m_scale));
    ImgBack[2] = new PictureBox(m_pictures, Picture2, QStringLiteral("ImgBack_2"), PictureBox::Fit::Stretch);
    ImgBack[2]->setPicture(latin1(g::ComposeLowerStrip));
    ImgBack[2]->setGeometry(0, 0, 0, toPixelsY(fn::LowerStripHeight * m_scale.y, m_scale));
    ImgBack[3] = new PictureBox(m_pictures, Picture2, QStringLiteral("ImgBack_3"));
    ImgBack[3]->setPicture(latin1(g::ComposeLower));
    // Hover picture for the lower hotspots, in Picture2's coordinates.
    ImgMove2 = new PictureBox(m_pictures, Picture2, QStringLiteral("ImgMove2"));

    Picture1 = new PictureBox(m_pictures, this, QStringLiteral("Picture1"));
    Picture1->setBackColour(fn::BackColour);
    Picture1->setPicture(latin1(g::ComposeUpper));
    Picture1->setMouseTracking(true);
    connect(Picture1, &PictureBox::mouseMoved, this, &FrmNew::mosMove);
    ImgMove = new PictureBox(m_pictures, Picture1, QStringLiteral("ImgMove"));

    const QString face = QString::fromUtf8("宋体");
    const QFont boxFont = platform::layout::makeFont(face, fn::BoxPoints);
    // A frameless line box, placed from a twips rectangle, in the shared box font.
    const auto line = [&](QWidget *parent, const char *name, const g::TwipsRect &at) {
        auto *box = new QLineEdit(parent);
        box->setObjectName(latin1(name));
        box->setFrame(false);
        box->setGeometry(place(at));
        box->setFont(boxFont);
        return box;
    };
    TxtTo = line(Picture1, "TxtTo", fn::TxtTo);
    TxtCC = line(Picture1, "TxtCC", fn::TxtCC);
    TxtSub = line(Picture1, "TxtSub", fn::TxtSub);
    // Every subject edit rewrites the caption as the subject followed by the edited suffix.
    connect(TxtSub, &QLineEdit::textChanged, this,
            [this](const QString &subject) { setWindowTitle(subject + QString::fromUtf8(EditedCaptionSuffix)); });

    // The attachment line holds only what the window put there: Backspace
    // empties it, a double click opens the file, typing does nothing.
    TxtFJ = line(Picture2, "TxtFJ", fn::TxtFJ);
    QFont underlined = boxFont;
    underlined.setUnderline(true);
    TxtFJ->setFont(underlined);
    TxtFJ->setReadOnly(true);
    // Click focus keeps Tab from stopping on the attachment line.
    TxtFJ->setFocusPolicy(Qt::ClickFocus);
    TxtFJ->installEventFilter(this);
    ImgFJ = new PictureBox(m_pictures, Picture2, QStringLiteral("ImgFJ"));
    ImgFJ->move(place({fn::ImgFJ.left, fn::ImgFJ.top, 0, 0}).topLeft());
    connect(ImgFJ, &PictureBox::doubleClicked, this, &FrmNew::openAttachmentFile);
    TxtBody = new QPlainTextEdit(Picture2);
    TxtBody->setObjectName(QStringLiteral("TxtBody"));
    TxtBody->setFrameShape(QFrame::NoFrame);
    TxtBody->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    TxtBody->move(place({fn::TxtBody.left, fn::TxtBody.top, 0, 0}).topLeft());
    TxtBody->setFont(boxFont);

    for (const g::HotspotRow &row : fn::hotspots()) {
        // Indices above LastUpperHotspot sit on the lower panel, so their rectangles are relative
        // to Picture2.
        QWidget *panel = row.index > fn::LastUpperHotspot ? static_cast<QWidget *>(Picture2) : Picture1;
        auto *hotspot = new Hotspot(panel, QStringLiteral("LblZHU"), row.index);
        hotspot->setGeometry(place(row.rect));
        connect(hotspot, &Hotspot::moved, this, &FrmNew::LblZHU_MouseMove);
        connect(hotspot, &Hotspot::released, this, &FrmNew::LblZHU_MouseUp);
        LblZHU[std::size_t(row.index)] = hotspot;
    }
    // Tab goes To, CC, Subject, Body and leaves out the attachment line.
    setTabOrder(TxtTo, TxtCC);
    setTabOrder(TxtCC, TxtSub);
    setTabOrder(TxtSub, TxtBody);

    m_menus = new PictureMenus(
        this, {g::MessagePictures, fn::firstLevelRows(), fn::secondLevelRows(), fn::SubmenuCodes, false}, m_pictures,
        m_scale);
    // Only item clicks are handled, and runItem acts only on the Insert File codes.
    connect(m_menus, &PictureMenus::itemClicked, this, &FrmNew::runItem);

    // The mail being answered lends slot 7 its attachment; the row shows it
    // only for a reply or forward.
    if (const std::optional<QString> kind = setUpComposeAttachment(m_store))
        ImgFJ->setPicture(g::attachmentIconPicture(*kind));
    else
        TxtFJ->clear();
    // Fits strips, panel and body to the initial size before the window is shown.
    applyResizeRules();
    TxtTo->setFocus();
}

FrmNew::~FrmNew() = default;

// Scales a twips rectangle by the session's factors, then converts it to pixels.
QRect FrmNew::place(const g::TwipsRect &rect) const
{
    return toPixels(scaled(rect, m_scale), m_scale);
}

// Fills the boxes from composeFill for a new mail, forward or reply. CC always starts empty, and
// the attachment row is shown or hidden as the fill decides.
void FrmNew::NewMail(int newClass, ComposeOrigin origin)
{
    const ComposeFill fill = composeFill(m_store, newClass, origin, m_session.settings.StudentAddress);
    TxtTo->setText(fill.to);
    TxtCC->clear();
    TxtSub->setText(fill.subject);
    TxtFJ->setText(fill.attachmentLine);
    TxtBody->setPlainText(bodyText(fill.body));
    showAttachmentRow(fill.attachmentRow);
    // After the subject, whose edits give the caption its other form.
    setWindowTitle(fill.caption);
}

void FrmNew::showAttachmentRow(bool shown)
{
    // Without an attachment the lower panel moves up into the row's place.
    const int top = shown ? fn::Picture2TopWithAttachment : fn::Picture2TopWithoutAttachment;
    Picture2->move(0, toPixelsY(top * m_scale.y, m_scale));
    // The body keeps its bottom margin wherever the panel stands.
    applyResizeRules();
}

// Works in twips: the outer size is the client size plus NominalFrame. composeResize derives every
// strip, panel and body dimension from that size and the current positions. Passing nullopt as the
// height keeps the strips at their own height, while the panel and the body change both width and
// height.
void FrmNew::applyResizeRules()
{
    const QSizeF outer(fromPixelsX(width() + g::NominalFrame.width(), m_scale),
                       fromPixelsY(height() + g::NominalFrame.height(), m_scale));
    const ComposeResize sizes =
        composeResize(outer, fromPixelsY(Picture2->y(), m_scale), fromPixelsY(Picture2->height(), m_scale),
                      fromPixelsX(ImgBack[1]->width(), m_scale),
                      QPointF(fromPixelsX(TxtBody->x(), m_scale), fromPixelsY(TxtBody->y(), m_scale)), m_scale);
    ImgBack[0]->resize(resized(ImgBack[0]->size(), sizes.upperStripWidth, std::nullopt, m_scale));
    ImgBack[1]->move(toPixelsX(sizes.upperEndLeft, m_scale), ImgBack[1]->y());
    ImgBack[2]->resize(resized(ImgBack[2]->size(), sizes.lowerStripWidth, std::nullopt, m_scale));
    Picture2->resize(resized(Picture2->size(), sizes.picture2Width, sizes.picture2Height, m_scale));
    TxtBody->resize(resized(TxtBody->size(), sizes.bodyWidth, sizes.bodyHeight, m_scale));
}

void FrmNew::resizeEvent(QResizeEvent *event)
{
    // The base handler runs first so that width() and height() already hold the new size.
    QDialog::resizeEvent(event);
    applyResizeRules();
}

void FrmNew::keyPressEvent(QKeyEvent *event)
{
    // Only the title bar closes the window: Escape would lose the mail.
    if (event->key() == Qt::Key_Escape) {
        // Accepting without calling the base handler keeps QDialog from rejecting on Escape.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void FrmNew::mouseMoveEvent(QMouseEvent *)
{
    mosMove();
}

bool FrmNew::eventFilter(QObject *watched, QEvent *event)
{
    // Events for every other object go straight to the base filter.
    if (watched != TxtFJ)
        return QDialog::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Backspace) {
            clearAttachmentLine();
            // Consumed, so the read-only box never sees the key.
            return true;
        }
        break;
    case QEvent::MouseButtonRelease:
        // A click inside the text takes all of it; one after its end or on
        // an empty line leaves it.
        if (TxtFJ->cursorPosition() < TxtFJ->text().size())
            TxtFJ->selectAll();
        break;
    case QEvent::MouseButtonDblClick:
        openAttachmentFile();
        // Consumed so the box does not also select a word.
        return true;
    case QEvent::InputMethod:
        // Read-only keeps keys out, but not what an input method commits.
        return true;
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

// Clears both hover pictures and closes any open menu box.
void FrmNew::mosMove()
{
    ImgMove->clearPicture();
    ImgMove2->clearPicture();
    m_menus->closeBoxes();
}

void FrmNew::LblZHU_MouseMove(int index)
{
    // Does nothing for an index that has no hotspot.
    const Hotspot *hotspot = LblZHU[std::size_t(index)];
    if (!hotspot)
        return;
    // A drop arrow shares the highlight of the button on its left.
    const QPoint target(LblZHU[std::size_t(fn::dropArrowButton(index))]->x(), hotspot->y());
    // Returns while the pointer stays over the same hotspot, so repeated moves do not close a menu
    // that this hotspot opened.
    if (ImgMove->pos() == hotspot->pos() || ImgMove->pos() == target)
        return;
    mosMove();
    // Lower hotspots use ImgMove2 at their own position, and upper ones use ImgMove at the shared
    // target.
    if (index > fn::LastUpperHotspot) {
        ImgMove2->move(hotspot->pos());
        ImgMove2->setPicture(g::hoverPicture(g::MessagePictures, index));
    } else {
        ImgMove->move(target);
        ImgMove->setPicture(g::hoverPicture(g::MessagePictures, index));
    }
}

// The button and the point are ignored; any release counts. Hotspots other than the menu, Send and
// Insert File ones do nothing.
void FrmNew::LblZHU_MouseUp(int index, Qt::MouseButton, QPoint)
{
    const Hotspot *hotspot = LblZHU[std::size_t(index)];
    if (!hotspot)
        return;
    if (isMenuHotspot(index)) {
        ImgMove->move(LblZHU[std::size_t(fn::dropArrowButton(index))]->x(), hotspot->y());
        ImgMove->setPicture(g::pressedPicture(g::MessagePictures, index));
        // bottom() is the last pixel row, so +1 opens the menu just under the hotspot, lined up
        // with the pressed picture.
        m_menus->openMenu(index, QPoint(ImgMove->x(), hotspot->geometry().bottom() + 1));
    } else if (index == SendButton) {
        faSong();
    } else if (index == InsertFileButton) {
        insertFile();
    }
}

void FrmNew::runItem(const QString &code)
{
    if (insertsFile(code))
        insertFile();
}

// Lets the user pick a file and attaches it to the mail being composed in SentSlot. Cancelling
// changes nothing, but CurMail has already moved to SentSlot; composeMail restores it afterwards.
void FrmNew::insertFile()
{
    mosMove();
    m_store.CurMail = SentSlot;
    platform::dialogs::SystemFileDialogs system;
    // A session can provide its own dialogs; otherwise the system ones are used.
    platform::dialogs::FileDialogs &dialogs = m_session.fileDialogs ? *m_session.fileDialogs : system;
    const platform::dialogs::FileChoice choice = dialogs.ask(
        {platform::dialogs::DialogKind::Open, QString::fromUtf8("打开"), insertFilter(), 1, QDir::homePath(), {}},
        this);
    const QString path = platform::vb::trim(choice.path);
    // A cancelled dialog leaves the attachment as it was, so the line and
    // the mail never disagree.
    if (path.isEmpty())
        return;
    // The attachment is stored in the slot first, so the icon and the line below are read back
    // from the slot.
    MailSlot &composed = *m_store.slot(SentSlot);
    attach(composed, pickedFile(path));
    showAttachmentRow(true);
    ImgFJ->show();
    ImgFJ->setPicture(g::attachmentIconPicture(composed.AttachKind));
    TxtFJ->setText(attachmentLine(composed));
}

// Detaches the file from the slot along with clearing the line, so the mail and the line stay in
// agreement. The row itself stays shown.
void FrmNew::clearAttachmentLine()
{
    TxtFJ->clear();
    m_store.CurMail = SentSlot;
    detach(*m_store.slot(SentSlot));
    ImgFJ->clearPicture();
}

void FrmNew::openAttachmentFile()
{
    openAttachment(m_store);
}

// Builds the outgoing mail from the boxes and checks its recipients. On a failed check it reports,
// focuses the field at fault and keeps the window open, whichever button the box returns. On
// success it writes the files, records the mail in the store and closes.
void FrmNew::faSong()
{
    // The body's line breaks are turned into CR LF before the mail is checked or written.
    const OutgoingMail mail{TxtTo->text(), TxtCC->text(), TxtSub->text(), withCrLf(TxtBody->toPlainText()),
                            TxtFJ->text()};
    switch (checkRecipients(mail)) {
    case RecipientCheck::NoRecipient:
        prompt::systemBox(noRecipientText(), QString::fromUtf8(NoRecipientTitle), prompt::Icon::Information,
                          prompt::Buttons::Ok, this);
        TxtTo->setFocus();
        return;
    case RecipientCheck::BadTo:
        prompt::systemBox(badAddressText(platform::vb::trim(mail.to)), QString::fromUtf8(BadAddressTitle),
                          prompt::Icon::None, prompt::Buttons::OkCancel, this);
        TxtTo->setFocus();
        return;
    case RecipientCheck::BadCc:
        prompt::systemBox(badAddressText(platform::vb::trim(mail.cc)), QString::fromUtf8(BadAddressTitle),
                          prompt::Icon::None, prompt::Buttons::OkCancel, this);
        TxtCC->setFocus();
        return;
    case RecipientCheck::Ok:
        break;
    }
    const QDateTime now = m_session.now();
    // Nothing counts as sent before both files are written: the student
    // keeps the window and can send again.
    const SendWrite written = writeSentMail(m_session.programFolder, mail, now);
    if (!written.ok) {
        qCWarning(lcSend).noquote() << "Send:" << written.error;
        prompt::systemBox(writeFailedText(written.fileName, written.kind), QString::fromUtf8(NoRecipientTitle),
                          prompt::Icon::Warning, prompt::Buttons::Ok, this);
        return;
    }
    // The store is updated only after the files are written, and mailSent fires before accept, so
    // listeners run while the window is still open.
    fileSentMail(m_store, mail, now);
    emit mailSent();
    accept();
}

// Runs the compose window modally and connects afterSend to mailSent when afterSend is set.
void composeMail(MailSession &session, int newClass, ComposeOrigin origin, const std::function<void()> &afterSend)
{
    const qint16 selection = session.store.CurMail;
    FrmNew compose(session);
    compose.NewMail(newClass, origin);
    if (afterSend)
        QObject::connect(&compose, &FrmNew::mailSent, afterSend);
    compose.exec();
    // Restored whether or not a mail was sent, because inserting or clearing an attachment moves
    // CurMail to SentSlot.
    session.store.CurMail = selection;
}

} // namespace mailsim
