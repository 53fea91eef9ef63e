/*
 * Paints the mail program's send/receive progress dialog and the network-password dialog face as
 * ARGB images. Every button, the close box and the password field are placed at rectangles from
 * the mailsim window geometry (LblP2, Text1, Label1, Label2), so the painted controls sit exactly
 * where those rectangles are. renderProgress draws the shared frame, then an icon, two text lines,
 * a progress bar and two buttons. Only the ErrorDetails state goes on below CollapsedHeight to add
 * the error tab and list. renderPasswordFace fills the frmdoing client size and draws labels, the
 * password field and two buttons.
 */
#include "data/mailgen/DialogArt.h"

#include "data/mailgen/MailIcons.h"
#include "data/mailgen/MailLook.h"
#include "mailsim/geometry/WindowGeometry.h"

#include <QLinearGradient>
#include <QPainter>

namespace mailart {

namespace geo = mailsim::geometry;
namespace mw = geo::frmmain;

namespace {
// Height of the gradient title band, and also of the rectangle the title text is centred in.
constexpr int TitleHeight = 30;
// Image height for Working and ErrorCollapsed, and the y where the details section of ErrorDetails
// starts; it must stay below DetailsHeight, or the details have no room.
constexpr int CollapsedHeight = 104;
constexpr int DetailsHeight = 262;
const QColor DialogGround(240, 240, 240);
const QColor TitleTop(74, 128, 206);
const QColor TitleBottom(43, 92, 168);

// QRect::right() is left + width - 1, so adding 1 makes the image end just past the close button:
// a button at left 380 with width 20 has right() 399, which gives a width of 400.
int progressWidth()
{
    // As wide as its close button reaches.
    return mw::LblP2[0].pixels().right() + 1;
}

// Order matters: the ground and title band come first, then the icon, title and close face over
// them, and the 1-px outline last so nothing covers it; save/restore keeps antialiasing and pen
// changes from leaking into the caller's later text drawing.
void drawDialogFrame(QPainter &p, const QSize &size, const QString &title)
{
    p.fillRect(QRect(QPoint(0, 0), size), DialogGround);
    QLinearGradient band(0, 0, 0, TitleHeight);
    band.setColorAt(0, TitleTop);
    band.setColorAt(1, TitleBottom);
    p.fillRect(QRect(0, 0, size.width(), TitleHeight), band);
    drawIcon(p, Icon::SendReceive, QRectF(8, 7, 16, 16));
    drawText(p, QRect(30, 0, size.width() - 80, TitleHeight), Qt::AlignLeft | Qt::AlignVCenter, title, uiFont(13, true),
             Qt::white);
    // The close button, over LblP2(0).
    const QRect close = mw::LblP2[0].pixels();
    // The red face is inset 4 px on each side and 1 px top and bottom inside the LblP2(0)
    // rectangle.
    const QRect face = close.adjusted(4, 1, -4, -1);
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QColor(255, 255, 255, 160));
    p.setBrush(QColor(200, 70, 60));
    // The half-pixel inset puts the antialiased 1-px pen on pixel centres, so the rounded edge
    // stays inside the face.
    p.drawRoundedRect(QRectF(face).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    p.setPen(QPen(Qt::white, 1.8, Qt::SolidLine, Qt::RoundCap));
    const QPointF c = QRectF(face).center();
    p.drawLine(c + QPointF(-4, -4), c + QPointF(4, 4));
    p.drawLine(c + QPointF(-4, 4), c + QPointF(4, -4));
    p.restore();
    p.save();
    p.setPen(QColor(60, 80, 110));
    // A 1-px pen outline covers width + 1 pixels, so the rectangle is shrunk by one to keep the
    // right and bottom edges inside the image.
    p.drawRect(QRect(0, 0, size.width() - 1, size.height() - 1));
    p.restore();
}

// done is the filled fraction; callers pass 0.35 or 1.0. The fill sits inside the 1-px border and
// its width is truncated: for a 320-wide box, 318 * 0.35 = 111.3 gives 111 px, while 1.0 gives all
// 318.
void drawProgressBar(QPainter &p, const QRect &box, double done, const QColor &fill)
{
    p.fillRect(box, Qt::white);
    p.fillRect(QRect(box.left() + 1, box.top() + 1, int((box.width() - 2) * done), box.height() - 2), fill);
    p.save();
    p.setPen(colours::FieldEdge);
    p.drawRect(box.adjusted(0, 0, -1, -1));
    p.restore();
}
} // namespace

QImage renderProgress(Progress state)
{
    const bool details = state == Progress::ErrorDetails;
    const QSize size(progressWidth(), details ? DetailsHeight : CollapsedHeight);
    // The image starts uninitialised; drawDialogFrame fills the whole rectangle with DialogGround
    // before anything else is drawn.
    QImage image(size, QImage::Format_ARGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    drawDialogFrame(p, size, QStringLiteral("邮件发送/接收进度"));

    // Both error states share the failed icon, text, full red bar and close button; they differ
    // only in height and the toggle label.
    const bool failed = state != Progress::Working;
    drawIcon(p, failed ? Icon::Error : Icon::SendReceive, QRectF(16, 44, 32, 32));
    const QFont font = uiFont(12);
    drawText(p, QRect(60, 38, 320, 18), Qt::AlignLeft | Qt::AlignVCenter,
             failed ? QStringLiteral("发送/接收已完成，出现 1 个错误。") : QStringLiteral("正在接收“学校邮箱”的邮件……"),
             font, colours::Text);
    drawProgressBar(p, QRect(60, 60, 320, 14), failed ? 1.0 : 0.35, failed ? QColor(200, 70, 60) : QColor(70, 150, 80));
    drawText(p, QRect(60, 78, 320, 18), Qt::AlignLeft | Qt::AlignVCenter,
             failed ? QStringLiteral("请单击“详细信息”查看错误。") : QStringLiteral("任务 1 / 1"), font,
             colours::SoftText);

    drawPushButton(p, mw::LblP2[1].pixels(), failed ? QStringLiteral("关闭") : QStringLiteral("取消"));
    drawPushButton(p, mw::LblP2[2].pixels(), details ? QStringLiteral("<< 详细信息") : QStringLiteral("详细信息 >>"));
    // The collapsed states end here, so their images hold only the top part.
    if (!details)
        return image;

    // The details: a tab of errors and the one error.
    const int top = CollapsedHeight;
    // The separator line marks the top of the details section, at exactly CollapsedHeight.
    p.fillRect(QRect(10, top, size.width() - 20, 1), colours::FieldEdge);
    const QRect tab(14, top + 8, 64, 22);
    p.fillRect(tab, Qt::white);
    p.save();
    p.setPen(colours::FieldEdge);
    p.drawRect(tab);
    p.restore();
    drawText(p, tab, Qt::AlignCenter, QStringLiteral("错误"), uiFont(12, true), colours::Text);
    // The list runs from the tab to 12 px above the bottom: the tab's bottom is 104 + 8 + 22 - 1 =
    // 133, so the list starts at 134 and is 262 - 133 - 12 = 117 px tall.
    const QRect list(14, tab.bottom() + 1, size.width() - 28, size.height() - tab.bottom() - 12);
    p.fillRect(list, Qt::white);
    p.save();
    p.setPen(colours::FieldEdge);
    p.drawRect(list.adjusted(0, 0, -1, -1));
    p.restore();
    drawIcon(p, Icon::Error, QRectF(list.left() + 8, list.top() + 10, 16, 16));
    drawText(p, QRect(list.left() + 32, list.top() + 8, list.width() - 40, 20), Qt::AlignLeft | Qt::AlignVCenter,
             QStringLiteral("接收邮件时出错：网络密码不正确，无法登录邮件服务器。"), font, colours::Text);
    drawText(p, QRect(list.left() + 32, list.top() + 30, list.width() - 40, 20), Qt::AlignLeft | Qt::AlignVCenter,
             QStringLiteral("请关闭此窗口，重新执行“发送/接收”，并输入正确的密码。"), font, colours::Text);
    return image;
}

// Unlike the progress picture there is no title band or frame here, only the dialog's client area
// at frmdoing's ClientSize.
QImage renderPasswordFace()
{
    namespace fd = geo::frmdoing;
    const QSize size = fd::ClientSize;
    QImage image(size, QImage::Format_ARGB32);
    // The fill must come first because the QImage is uninitialised and the drawing below covers
    // only parts of it.
    image.fill(DialogGround);
    QPainter p(&image);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    drawIcon(p, Icon::Key, QRectF(22, 20, 32, 32));
    const QFont font = uiFont(12);
    drawText(p, QRect(70, 18, size.width() - 84, 18), Qt::AlignLeft | Qt::AlignVCenter,
             QStringLiteral("请输入网络密码，以便接收邮件。"), font, colours::Text);
    drawText(p, QRect(70, 44, 70, 18), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("服务器:"), font,
             colours::Text);
    drawText(p, QRect(146, 44, size.width() - 160, 18), Qt::AlignLeft | Qt::AlignVCenter,
             QStringLiteral("学校邮件服务器"), font, colours::Text);
    drawText(p, QRect(70, 68, 70, 18), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("账户:"), font, colours::Text);
    drawText(p, QRect(146, 68, size.width() - 160, 18), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("学校邮箱"),
             font, colours::Text);

    const QRect field = fd::Text1.pixels();
    // The password label is aligned to the field's top and height and ends 6 px before the field's
    // left edge.
    drawText(p, QRect(70, field.top(), field.left() - 76, field.height()), Qt::AlignLeft | Qt::AlignVCenter,
             QStringLiteral("密码(P):"), font, colours::Text);
    drawField(p, field, Qt::white);
    // A grey line with a white line under it gives the etched separator above the two buttons.
    p.fillRect(QRect(14, 136, size.width() - 28, 1), QColor(200, 200, 200));
    p.fillRect(QRect(14, 137, size.width() - 28, 1), Qt::white);
    drawPushButton(p, fd::Label1.pixels(), QStringLiteral("确定"));
    drawPushButton(p, fd::Label2.pixels(), QStringLiteral("取消"));
    return image;
}

} // namespace mailart
