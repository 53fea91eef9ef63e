#include "data/mailgen/MainArt.h"

#include "data/mailgen/MailIcons.h"
#include "data/mailgen/MailLook.h"
#include "data/mailgen/MenuArt.h"
#include "mailsim/geometry/WindowGeometry.h"

#include <QLinearGradient>
#include <QPainter>

namespace mailart {

namespace geo = mailsim::geometry;
namespace mw = geo::frmmain;

namespace {
// The client's bands and panes, in client pixels. The hotspots and the
// live panes come from the window geometry; these fill the rest.
constexpr int MenuBarBottom = 27;
constexpr int ToolbarBottom = 57;
constexpr int BodyTop = 59;
constexpr QRect LeftPane(3, BodyTop, 166, 457);
constexpr int PaneHeaderHeight = 22;
constexpr int GripTop = 346;
constexpr int NavTop = 354;
constexpr int SmallNavTop = 482;
constexpr int ListLeft = 173;
constexpr int ListRight = 450;
constexpr QRect ListTitle(ListLeft, BodyTop, 295, 47);
constexpr QRect ScrollBar(451, 106, 17, 401);
constexpr QRect ReadingArea(483, 66, 531, 441);
constexpr QRect ContentArea(ListLeft, BodyTop, 841, 448);
constexpr QRect StatusBar(0, 531, 1024, 22);
constexpr int MarkWidth = 110;

QRect hotspot(int index)
{
    return mw::hotspotPixels(index);
}

// ---- menu bar and toolbar ----

void drawMenuBar(QPainter &p, const MainState &state, const MenuLabels &labels)
{
    p.fillRect(QRect(0, 0, mw::ClientSize.width(), MenuBarBottom + 1), colours::Base);
    for (int menu = 1; menu <= 7; ++menu)
        drawMenuTitle(p, hotspot(menu), labels, MenuFamily::Main, menu, state.look({menu}));
}

struct ToolButton
{
    int hotspot;
    Icon icon;
    const char *text; // "" for an icon alone
    int arrow;        // the drop-arrow hotspot beside it, or -1
};

const ToolButton MainToolbar[] = {
    {8, Icon::NewMail, "新建(N)", 9},   {10, Icon::Printer, "", -1},
    {11, Icon::MoveToFolder, "", -1},   {12, Icon::Delete, "", -1},
    {13, Icon::Reply, "答复(R)", -1},   {14, Icon::ReplyAll, "全部答复", -1},
    {15, Icon::Forward, "转发(W)", -1}, {16, Icon::SendReceive, "发送/接收", 17},
    {18, Icon::Find, "查找", -1},       {19, Icon::AddressBook, "", -1},
};

// Between the groups of buttons.
constexpr int MainToolbarSeparators[] = {94, 169, 435, 550};

void drawToolbar(QPainter &p, const MainState &state)
{
    drawBand(p, QRect(0, MenuBarBottom + 1, mw::ClientSize.width(), ToolbarBottom - MenuBarBottom));
    for (const int x : MainToolbarSeparators)
        drawToolbarSeparator(p, x, 32, 52);
    for (const ToolButton &b : MainToolbar) {
        const QRect arrow = b.arrow < 0 ? QRect() : hotspot(b.arrow);
        const ButtonLook look = b.arrow < 0 ? state.look({b.hotspot}) : state.look({b.hotspot, b.arrow});
        drawToolButton(p, hotspot(b.hotspot), arrow, b.icon, QString::fromUtf8(b.text), look);
    }
}

// ---- the left pane ----

enum class LeftPaneKind { Folders, Shortcuts, Calendar, Contacts, Tasks, Notes, FolderList };

LeftPaneKind leftPaneOf(int view)
{
    switch (view) {
    case 31:
        return LeftPaneKind::Shortcuts;
    case 33:
        return LeftPaneKind::Calendar;
    case 34:
        return LeftPaneKind::Contacts;
    case 35:
        return LeftPaneKind::Tasks;
    case 36:
        return LeftPaneKind::Notes;
    case 37:
        return LeftPaneKind::FolderList;
    default:
        return LeftPaneKind::Folders;
    }
}

// The navigation button a view lights.
int navOf(int view)
{
    return view >= mw::FirstFolderEntry && view <= mw::LastFolderEntry ? 32 : view;
}

void drawGroupHeader(QPainter &p, int top, const QString &text)
{
    const QRect box(LeftPane.left() + 1, top, LeftPane.width() - 2, 18);
    p.fillRect(box, QColor(238, 244, 253));
    p.fillRect(QRect(box.left(), box.bottom(), box.width(), 1), colours::Separator);
    drawDropArrow(p, QRect(box.left() + 3, box.top(), 9, box.height()), colours::HeaderText);
    drawText(p, box.adjusted(15, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, text, uiFont(12, true),
             colours::HeaderText);
}

struct FolderEntry
{
    int hotspot;
    const char *text;
    Icon icon;
};

// The folder pane's entries; the views' names stand in the caption, these
// on the pane.
const FolderEntry FolderEntries[] = {
    {20, "收件箱", Icon::Folder},     {21, "未读邮件", Icon::Folder},    {22, "标有后续标志的邮件", Icon::Flag},
    {23, "已发送邮件", Icon::Folder}, {24, "我的邮箱", Icon::MailToday}, {25, "草稿", Icon::Folder},
    {26, "发件箱", Icon::Folder},     {27, "垃圾邮件", Icon::Folder},    {28, "收件箱", Icon::Folder},
    {29, "已发送邮件", Icon::Folder}, {30, "已删除邮件", Icon::Delete},
};

bool unreadEntry(int entry)
{
    return entry == 20 || entry == 21 || entry == 28;
}

void drawFolderEntry(QPainter &p, const FolderEntry &entry, const MainState &state)
{
    const QRect box = hotspot(entry.hotspot);
    const QRect row(box.left(), box.top(), LeftPane.right() - box.left(), box.height());
    if (state.view == entry.hotspot)
        p.fillRect(row, colours::SelectedEntry);
    drawIcon(p, entry.icon, QRectF(box.left() - 17, box.top(), 16, 16));
    const QString text = QString::fromUtf8(entry.text);
    const QRect textBox(box.left() + 3, box.top(), row.width() - 4, box.height());
    if (state.unreadMarks && unreadEntry(entry.hotspot)) {
        const QFont bold = uiFont(12, true);
        drawText(p, textBox, Qt::AlignLeft | Qt::AlignVCenter, text, bold, colours::Text);
        const int after = textWidth(text, bold) + 3;
        drawText(p, textBox.adjusted(after, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("(1)"),
                 uiFont(12, true), colours::Unread);
        return;
    }
    drawText(p, textBox, Qt::AlignLeft | Qt::AlignVCenter, text, uiFont(12), colours::Text);
}

void drawFolderPane(QPainter &p, const MainState &state)
{
    drawGroupHeader(p, 84, QStringLiteral("常用文件夹"));
    drawGroupHeader(p, 175, QStringLiteral("全部文件夹"));
    // The root's collapse box.
    const QRect root = hotspot(24);
    p.save();
    p.setPen(colours::FieldEdge);
    p.drawRect(QRect(root.left() - 28, root.top() + 4, 8, 8));
    p.setPen(colours::Text);
    p.drawLine(root.left() - 26, root.top() + 8, root.left() - 22, root.top() + 8);
    p.restore();
    for (const FolderEntry &entry : FolderEntries)
        drawFolderEntry(p, entry, state);
}

// A list of entries; with `nested`, every entry after the first hangs
// under it.
void drawPaneList(QPainter &p, int top, const QStringList &items, int selected, Icon icon, bool nested = false)
{
    for (int i = 0; i < items.size(); ++i) {
        const QRect row(LeftPane.left() + 1, top + i * 18, LeftPane.width() - 2, 18);
        if (i == selected)
            p.fillRect(row, colours::SelectedEntry);
        const int indent = nested && i > 0 ? 16 : 0;
        drawIcon(p, icon, QRectF(row.left() + 14 + indent, row.top() + 1, 16, 16));
        drawText(p, row.adjusted(34 + indent, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, items.at(i), uiFont(12),
                 colours::Text);
    }
}

void drawViewChoices(QPainter &p, int top, const QStringList &choices)
{
    drawGroupHeader(p, top, QStringLiteral("当前视图"));
    for (int i = 0; i < choices.size(); ++i) {
        const QRect row(LeftPane.left() + 1, top + 22 + i * 18, LeftPane.width() - 2, 18);
        p.save();
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(colours::FieldEdge);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(row.left() + 20, row.center().y() + 0.5), 4.5, 4.5);
        if (i == 0) {
            p.setPen(Qt::NoPen);
            p.setBrush(colours::HeaderText);
            p.drawEllipse(QPointF(row.left() + 20, row.center().y() + 0.5), 2.2, 2.2);
        }
        p.restore();
        drawText(p, row.adjusted(32, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, choices.at(i), uiFont(12),
                 colours::Text);
    }
}

void drawMiniMonth(QPainter &p, int top)
{
    const QRect box(LeftPane.left() + 6, top, LeftPane.width() - 12, 130);
    drawText(p, QRect(box.left(), top, box.width(), 18), Qt::AlignCenter, QStringLiteral("本月"), uiFont(12, true),
             colours::HeaderText);
    const QString days = QStringLiteral("日一二三四五六");
    const int cell = box.width() / 7;
    for (int d = 0; d < 7; ++d)
        drawText(p, QRect(box.left() + d * cell, top + 18, cell, 16), Qt::AlignCenter, days.mid(d, 1), uiFont(11),
                 colours::SoftText);
    p.fillRect(QRect(box.left(), top + 35, cell * 7, 1), colours::Separator);
    // A month of 30 days starting on a Wednesday; the 15th is marked.
    for (int day = 1; day <= 30; ++day) {
        const int at = day + 2;
        const QRect c(box.left() + (at % 7) * cell, top + 37 + (at / 7) * 16, cell, 16);
        if (day == 15)
            p.fillRect(c.adjusted(1, 0, -1, 0), colours::SelectedEntry);
        drawText(p, c, Qt::AlignCenter, QString::number(day), uiFont(11), colours::Text);
    }
}

void drawLeftPane(QPainter &p, const MainState &state)
{
    p.fillRect(LeftPane, Qt::white);
    p.fillRect(QRect(LeftPane.right() + 1, LeftPane.top(), 1, LeftPane.height()), colours::Border);
    const LeftPaneKind kind = leftPaneOf(state.view);
    const int nav = navOf(state.view);
    const QString title = QString::fromUtf8(kind == LeftPaneKind::Folders ? "邮件" : mw::view(nav)->name);
    drawPaneHeader(p, QRect(LeftPane.left(), LeftPane.top(), LeftPane.width(), PaneHeaderHeight), title);
    const int top = LeftPane.top() + PaneHeaderHeight + 3;
    switch (kind) {
    case LeftPaneKind::Folders:
        drawFolderPane(p, state);
        break;
    case LeftPaneKind::Shortcuts:
        drawGroupHeader(p, top, QStringLiteral("快捷方式"));
        drawPaneList(p, top + 22, {QStringLiteral("邮件 今日"), QStringLiteral("学校主页"), QStringLiteral("班级公告")},
                     0, Icon::Shortcut);
        drawGroupHeader(p, top + 86, QStringLiteral("我的快捷方式"));
        drawPaneList(p, top + 108, {QStringLiteral("添加新组"), QStringLiteral("添加新快捷方式")}, -1, Icon::Shortcut);
        break;
    case LeftPaneKind::Calendar:
        drawMiniMonth(p, top);
        drawGroupHeader(p, top + 140, QStringLiteral("我的日历"));
        drawPaneList(p, top + 162, {QStringLiteral("日历")}, 0, Icon::Calendar);
        break;
    case LeftPaneKind::Contacts:
        drawGroupHeader(p, top, QStringLiteral("我的联系人"));
        drawPaneList(p, top + 22, {QStringLiteral("联系人")}, 0, Icon::Contacts);
        drawViewChoices(p, top + 50,
                        {QStringLiteral("地址卡"), QStringLiteral("详细地址卡"), QStringLiteral("电话列表")});
        break;
    case LeftPaneKind::Tasks:
        drawGroupHeader(p, top, QStringLiteral("我的任务"));
        drawPaneList(p, top + 22, {QStringLiteral("任务")}, 0, Icon::Tasks);
        drawViewChoices(p, top + 50,
                        {QStringLiteral("简单列表"), QStringLiteral("详细列表"), QStringLiteral("活动的任务")});
        break;
    case LeftPaneKind::Notes:
        drawGroupHeader(p, top, QStringLiteral("我的便签"));
        drawPaneList(p, top + 22, {QStringLiteral("便签")}, 0, Icon::Notes);
        drawViewChoices(p, top + 50, {QStringLiteral("图标"), QStringLiteral("便签列表")});
        break;
    case LeftPaneKind::FolderList:
        drawGroupHeader(p, top, QStringLiteral("所有文件夹"));
        drawPaneList(p, top + 22,
                     {QStringLiteral("我的邮箱"), QStringLiteral("便签"), QStringLiteral("草稿"),
                      QStringLiteral("发件箱"), QStringLiteral("垃圾邮件"), QStringLiteral("联系人"),
                      QStringLiteral("任务"), QStringLiteral("日历"), QStringLiteral("收件箱"),
                      QStringLiteral("已发送邮件"), QStringLiteral("已删除邮件")},
                     0, Icon::Folder, true);
        break;
    }
}

struct NavButton
{
    int hotspot;
    Icon icon;
};

const NavButton LargeNav[] = {{32, Icon::Envelope}, {33, Icon::Calendar}, {34, Icon::Contacts}, {35, Icon::Tasks}};
const NavButton SmallNav[] = {{36, Icon::Notes}, {37, Icon::FolderList}, {31, Icon::Shortcut}, {0, Icon::Chevron}};

void drawNavigation(QPainter &p, const MainState &state)
{
    // The grip above the buttons.
    const QRect grip(LeftPane.left(), GripTop, LeftPane.width(), NavTop - GripTop);
    drawBand(p, grip);
    for (int i = 0; i < 5; ++i)
        p.fillRect(QRect(grip.center().x() - 10 + i * 5, grip.top() + 3, 2, 2), colours::Border);

    const int lit = navOf(state.view);
    for (const NavButton &b : LargeNav) {
        const QRect box = hotspot(b.hotspot);
        const QRect face(LeftPane.left(), box.top(), LeftPane.width(), box.height());
        QLinearGradient fill(face.topLeft(), face.bottomLeft());
        const bool hover = state.hover == b.hotspot;
        const bool selected = lit == b.hotspot;
        fill.setColorAt(0, hover ? QColor(246, 250, 255) : selected ? QColor(172, 202, 244) : colours::BandLight);
        fill.setColorAt(1, hover ? QColor(210, 228, 252) : selected ? QColor(140, 180, 236) : colours::Base);
        p.fillRect(face, fill);
        p.fillRect(QRect(face.left(), face.top(), face.width(), 1), colours::Border);
        if (hover)
            drawButtonFrame(p, box, ButtonLook::Hover);
        drawIcon(p, b.icon, QRectF(box.left() + 8, box.center().y() - 10.5, 22, 22));
        drawText(p, QRect(box.left() + 38, box.top(), box.width() - 40, box.height()), Qt::AlignLeft | Qt::AlignVCenter,
                 QString::fromUtf8(mw::view(b.hotspot)->name), uiFont(13, true), colours::HeaderText);
    }

    const QRect row(LeftPane.left(), SmallNavTop, LeftPane.width(), hotspot(0).height());
    drawBand(p, row);
    p.fillRect(QRect(row.left(), row.top(), row.width(), 1), colours::Border);
    for (const NavButton &b : SmallNav) {
        const QRect box = hotspot(b.hotspot);
        if (lit == b.hotspot && state.hover != b.hotspot)
            p.fillRect(box.adjusted(0, 1, 0, 0), QColor(160, 194, 240));
        drawButtonFrame(p, box, state.hover == b.hotspot ? ButtonLook::Hover : ButtonLook::Flat);
        drawIcon(p, b.icon, QRectF(box.center().x() - 7.5, box.center().y() - 7.5, 16, 16));
    }
}

// ---- the list column and the content ----

void drawScrollBar(QPainter &p)
{
    p.fillRect(ScrollBar, QColor(238, 242, 248));
    p.fillRect(QRect(ScrollBar.left(), ScrollBar.top(), 1, ScrollBar.height()), colours::Separator);
    const QRect up(ScrollBar.left() + 1, ScrollBar.top(), ScrollBar.width() - 1, 17);
    const QRect down(ScrollBar.left() + 1, ScrollBar.bottom() - 16, ScrollBar.width() - 1, 17);
    for (const QRect &button : {up, down}) {
        drawPushButton(p, button, QString());
    }
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(colours::Text);
    for (int row = 0; row < 3; ++row) {
        p.drawLine(up.center().x() - row, up.center().y() - 1 + row, up.center().x() + row, up.center().y() - 1 + row);
        p.drawLine(down.center().x() - 2 + row, down.center().y() - 1 + row, down.center().x() + 2 - row,
                   down.center().y() - 1 + row);
    }
    p.restore();
    drawPushButton(p, QRect(ScrollBar.left() + 1, up.bottom() + 1, ScrollBar.width() - 1, 120), QString());
}

void drawListHeading(QPainter &p, const QRect &box)
{
    // The sort bar and the "today" group of the list box.
    const QRect sort(box.left(), box.top(), box.width(), 17);
    drawBand(p, sort);
    drawText(p, sort.adjusted(4, 0, -4, 0), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("排列方式: 日期"),
             uiFont(11, true), colours::Text);
    drawText(p, sort.adjusted(4, 0, -14, 0), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("最新的在上面"),
             uiFont(11), colours::SoftText);
    drawDropArrow(p, QRect(sort.right() - 11, sort.top(), 9, sort.height()));
    const QRect today(box.left(), sort.bottom() + 1, box.width(), 16);
    drawText(p, today.adjusted(6, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("今天"), uiFont(12, true),
             colours::HeaderText);
    p.fillRect(QRect(today.left() + 2, today.bottom(), today.width() - 4, 1), colours::Border);
}

void drawListColumn(QPainter &p, const MainState &state)
{
    const mw::ViewRow *view = mw::view(state.view);
    p.fillRect(QRect(ListLeft, BodyTop, ScrollBar.right() - ListLeft + 1, ScrollBar.bottom() - BodyTop + 1), Qt::white);
    QLinearGradient title(ListTitle.topLeft(), ListTitle.bottomLeft());
    title.setColorAt(0, colours::PaneHeaderTop);
    title.setColorAt(1, colours::PaneHeaderBottom);
    p.fillRect(ListTitle, title);
    p.fillRect(QRect(ListTitle.left(), ListTitle.bottom(), ListTitle.width(), 1), colours::Border);
    drawText(p, ListTitle.adjusted(8, 0, -4, -12), Qt::AlignLeft | Qt::AlignVCenter, QString::fromUtf8(view->name),
             uiFont(16, true), colours::HeaderText);
    const QRect list = mw::PicSHOUJBOX.movedUp(mw::CaptionAllowance).pixels();
    switch (view->kind) {
    case mw::ViewKind::Inbox:
        drawListHeading(p, list);
        break;
    case mw::ViewKind::UnreadMail:
    case mw::ViewKind::SentItems:
        // Its one row stands at the list's top when there is a mail.
        break;
    case mw::ViewKind::PictureOnly:
        drawText(p, QRect(list.left(), list.top() + 24, list.width(), 20), Qt::AlignCenter,
                 QStringLiteral("此视图中没有可显示的项目。"), uiFont(12), colours::SoftText);
        break;
    }
    drawScrollBar(p);
    p.fillRect(QRect(ListLeft - 1, BodyTop, 1, ScrollBar.bottom() - BodyTop + 1), colours::Border);
}

void drawReadingArea(QPainter &p)
{
    p.fillRect(ReadingArea, Qt::white);
    p.save();
    p.setPen(colours::Border);
    p.drawRect(ReadingArea.adjusted(-1, -1, 0, 0));
    p.restore();
}

void drawCard(QPainter &p, const QRect &box, const QString &title, Icon icon, const QStringList &lines)
{
    p.fillRect(box, QColor(247, 250, 255));
    p.save();
    p.setPen(colours::Separator);
    p.drawRect(box.adjusted(0, 0, -1, -1));
    p.restore();
    drawIcon(p, icon, QRectF(box.left() + 10, box.top() + 8, 16, 16));
    drawText(p, QRect(box.left() + 32, box.top() + 6, box.width() - 40, 20), Qt::AlignLeft | Qt::AlignVCenter, title,
             uiFont(13, true), colours::HeaderText);
    p.fillRect(QRect(box.left() + 10, box.top() + 30, box.width() - 20, 1), colours::Border);
    for (int i = 0; i < lines.size(); ++i)
        drawText(p, QRect(box.left() + 14, box.top() + 38 + i * 20, box.width() - 24, 18),
                 Qt::AlignLeft | Qt::AlignVCenter, lines.at(i), uiFont(12), colours::Text);
}

QRect contentBody()
{
    return ContentArea.adjusted(0, 36, 0, 0);
}

void drawContentHeader(QPainter &p, const QString &title)
{
    p.fillRect(ContentArea, Qt::white);
    drawPaneHeader(p, QRect(ContentArea.left(), ContentArea.top(), ContentArea.width(), 36), title, 18);
    p.save();
    p.setPen(colours::Border);
    p.drawRect(ContentArea.adjusted(-1, 0, 0, 0));
    p.restore();
}

void drawSummary(QPainter &p)
{
    drawContentHeader(p, QStringLiteral("邮件 今日"));
    const QRect body = contentBody();
    const int width = (body.width() - 4 * 16) / 3;
    const int top = body.top() + 20;
    drawCard(p, QRect(body.left() + 16, top, width, 160), QStringLiteral("日历"), Icon::Calendar,
             {QStringLiteral("今天没有约会。")});
    drawCard(p, QRect(body.left() + 32 + width, top, width, 160), QStringLiteral("任务"), Icon::Tasks,
             {QStringLiteral("没有需要完成的任务。")});
    drawCard(p, QRect(body.left() + 48 + 2 * width, top, width, 160), QStringLiteral("邮件"), Icon::Envelope,
             {QStringLiteral("收件箱"), QStringLiteral("草稿"), QStringLiteral("发件箱")});
}

void drawCalendarDay(QPainter &p)
{
    drawContentHeader(p, QStringLiteral("日历"));
    const QRect body = contentBody();
    const QRect heading(body.left() + 50, body.top() + 4, body.width() - 60, 22);
    p.fillRect(heading, colours::SelectedEntry);
    drawText(p, heading, Qt::AlignCenter, QStringLiteral("今天"), uiFont(13, true), colours::HeaderText);
    for (int hour = 8; hour <= 17; ++hour) {
        const int y = heading.bottom() + 6 + (hour - 8) * 38;
        p.fillRect(QRect(body.left() + 4, y, body.width() - 8, 1), colours::Separator);
        p.fillRect(QRect(heading.left(), y + 19, heading.width(), 1), QColor(232, 238, 246));
        drawText(p, QRect(body.left() + 4, y + 2, 42, 18), Qt::AlignRight | Qt::AlignVCenter,
                 QStringLiteral("%1:00").arg(hour), uiFont(12), colours::SoftText);
    }
    p.fillRect(QRect(heading.left() - 2, heading.bottom() + 6, 1, 10 * 38), colours::Border);
}

void drawContacts(QPainter &p)
{
    drawContentHeader(p, QStringLiteral("联系人"));
    const QRect body = contentBody();
    struct Contact
    {
        const char *name;
        const char *mail;
        const char *phone;
    };
    const Contact contacts[] = {
        {"李明", "liming@mail.example.com", "0571-88000001"},
        {"王芳", "wangfang@mail.example.com", "0571-88000002"},
        {"张老师", "zhang.teacher@mail.example.com", "0571-88000003"},
        {"信息技术兴趣小组", "itclub@mail.example.com", "0571-88000004"},
    };
    for (int i = 0; i < 4; ++i) {
        const QRect card(body.left() + 16 + (i % 2) * 300, body.top() + 16 + (i / 2) * 110, 280, 96);
        drawCard(p, card, QString::fromUtf8(contacts[i].name), Icon::Contacts,
                 {QStringLiteral("电子邮件: ") + QString::fromUtf8(contacts[i].mail),
                  QStringLiteral("电话: ") + QString::fromUtf8(contacts[i].phone)});
    }
}

void drawTasks(QPainter &p)
{
    drawContentHeader(p, QStringLiteral("任务"));
    const QRect body = contentBody();
    const QRect header(body.left() + 1, body.top(), body.width() - 2, 20);
    drawBand(p, header);
    drawText(p, header.adjusted(34, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("主题"),
             uiFont(12, true), colours::Text);
    drawText(p, header.adjusted(0, 0, -120, 0), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("截止日期"),
             uiFont(12, true), colours::Text);
    const QStringList tasks{QStringLiteral("单击此处添加新任务"), QStringLiteral("复习信息技术第三单元"),
                            QStringLiteral("完成打字练习"), QStringLiteral("整理学习笔记")};
    for (int i = 0; i < tasks.size(); ++i) {
        const QRect row(header.left(), header.bottom() + 1 + i * 22, header.width(), 22);
        p.fillRect(QRect(row.left(), row.bottom(), row.width(), 1), colours::Separator);
        if (i > 0)
            drawIcon(p, Icon::Tasks, QRectF(row.left() + 10, row.top() + 3, 16, 16));
        drawText(p, row.adjusted(34, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, tasks.at(i), uiFont(12),
                 i == 0 ? colours::SoftText : colours::Text);
        if (i > 0)
            drawText(p, row.adjusted(0, 0, -120, 0), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("无"),
                     uiFont(12), colours::Text);
    }
}

void drawNotes(QPainter &p)
{
    drawContentHeader(p, QStringLiteral("便签"));
    const QRect body = contentBody();
    const QStringList notes{QStringLiteral("课堂笔记"), QStringLiteral("作业提醒"), QStringLiteral("活动安排")};
    for (int i = 0; i < notes.size(); ++i) {
        const QRect cell(body.left() + 20 + i * 100, body.top() + 20, 90, 80);
        drawIcon(p, Icon::Notes, QRectF(cell.center().x() - 16, cell.top(), 32, 32));
        drawText(p, QRect(cell.left(), cell.top() + 38, cell.width(), 18), Qt::AlignCenter, notes.at(i), uiFont(12),
                 colours::Text);
    }
}

void drawContent(QPainter &p, const MainState &state)
{
    switch (state.view) {
    case 24:
    case 31:
    case 32:
    case 37:
        drawSummary(p);
        return;
    case 33:
        drawCalendarDay(p);
        return;
    case 34:
        drawContacts(p);
        return;
    case 35:
        drawTasks(p);
        return;
    case 36:
        drawNotes(p);
        return;
    default:
        drawListColumn(p, state);
        drawReadingArea(p);
        return;
    }
}

void drawStatusBar(QPainter &p)
{
    drawBand(p, StatusBar);
    p.fillRect(QRect(StatusBar.left(), StatusBar.top(), StatusBar.width(), 1), colours::BandEdge);
    drawText(p, StatusBar.adjusted(8, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("就绪"), uiFont(12),
             colours::Text);
    drawText(p, StatusBar.adjusted(0, 0, -12, 0), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("已连接"),
             uiFont(12), colours::Text);
}
} // namespace

void drawMainClient(QPainter &p, const MainState &state, const MenuLabels &labels)
{
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.fillRect(QRect(QPoint(0, 0), mw::ClientSize), colours::Base);
    drawMenuBar(p, state, labels);
    drawToolbar(p, state);
    drawLeftPane(p, state);
    drawNavigation(p, state);
    drawContent(p, state);
    drawStatusBar(p);
}

QImage renderMainClient(const MainState &state, const MenuLabels &labels)
{
    QImage image(mw::ClientSize, QImage::Format_ARGB32);
    image.fill(colours::Base);
    QPainter p(&image);
    drawMainClient(p, state, labels);
    return image;
}

QRect mainHoverRect(int hotspot)
{
    const QRect own = mw::hotspotPixels(hotspot);
    if (hotspot == 8 || hotspot == 9)
        return mw::hotspotPixels(8).united(mw::hotspotPixels(9));
    if (hotspot == 16 || hotspot == 17)
        return mw::hotspotPixels(16).united(mw::hotspotPixels(17));
    return own;
}

QRect mainViewRect()
{
    const QPoint corner = geo::TwipsPoint{mw::ImgBack.left, mw::ImgBack.top - mw::CaptionAllowance}.pixels();
    return QRect(corner, mw::ClientSize - QSize(corner.x(), corner.y()));
}

QRect unreadMarkRect(int hotspot)
{
    const QRect entry = mw::hotspotPixels(hotspot);
    return QRect(entry.topLeft(), QSize(MarkWidth, entry.height()));
}

// ---- list pictures ----

QImage renderListRow(RowLook look)
{
    const QSize size(geo::wholePixels(mw::RowWidth), geo::wholePixels(mw::RowHeight));
    QImage image(size, QImage::Format_ARGB32);
    const bool selected = look == RowLook::Selected || look == RowLook::UnreadSelected;
    image.fill(selected ? colours::SelectedRow : QColor(Qt::white));
    QPainter p(&image);
    if (!selected)
        p.fillRect(QRect(0, size.height() - 1, size.width(), 1), QColor(226, 231, 240));
    const bool unread = look == RowLook::Unread || look == RowLook::UnreadSelected;
    drawIcon(p, unread ? Icon::Envelope : Icon::EnvelopeOpen, QRectF(6, 5, 16, 16));
    return image;
}

QImage renderListBox()
{
    const QRect list = mw::PicSHOUJBOX.movedUp(mw::CaptionAllowance).pixels();
    QImage image(list.size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    drawListHeading(p, QRect(QPoint(0, 0), list.size()));
    return image;
}

QImage renderYesterdayHeader()
{
    QImage image(geo::wholePixels(mw::RowWidth), YesterdayHeaderHeight, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    const QRect box(0, 2, image.width(), image.height() - 2);
    drawText(p, box.adjusted(6, 0, 0, -2), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("昨天"), uiFont(12, true),
             colours::HeaderText);
    p.fillRect(QRect(2, image.height() - 2, image.width() - 4, 1), colours::Border);
    return image;
}

} // namespace mailart
