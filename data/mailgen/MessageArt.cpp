#include "data/mailgen/MessageArt.h"

#include "data/mailgen/MailIcons.h"
#include "data/mailgen/MailLook.h"
#include "data/mailgen/MenuArt.h"
#include "mailsim/geometry/WindowGeometry.h"

#include <QPainter>

#include <optional>

namespace mailart {

namespace geo = mailsim::geometry;

namespace {
// Both windows are as wide as their client area; the upper panels reach
// down far enough that a lower panel moved up hides its attachment row.
constexpr int PanelWidth = geo::frmopen::ClientSize.width();
constexpr int ReadingUpperHeight = geo::wholePixels(geo::frmopen::ImgBack0Height);
constexpr int ReadingLowerHeight = 40;
constexpr int ComposeUpperHeight = geo::wholePixels(geo::frmnew::UpperStripHeight);
constexpr int ComposeLowerHeight = geo::wholePixels(geo::frmnew::LowerStripHeight);
// Where a strip is cut: a column of ground right of every control.
constexpr int StripColumn = 748;
constexpr int StripWidth = 8;
const QColor HeaderGround(234, 242, 253);

QRect readingHotspot(int index)
{
    const auto rect = geo::frmopen::hotspot(index);
    return rect ? rect->pixels() : QRect();
}

QRect composeHotspot(int index)
{
    const auto rect = geo::frmnew::hotspot(index);
    return rect ? rect->pixels() : QRect();
}

void drawTitles(QPainter &p, const PanelState &state, const MenuLabels &labels, std::initializer_list<int> menus,
                QRect (*hotspotOf)(int))
{
    for (const int menu : menus)
        drawMenuTitle(p, hotspotOf(menu), labels, MenuFamily::Message, menu, state.look({menu}));
}

struct ToolButton
{
    int hotspot;
    std::optional<Icon> icon; // none: a text button
    const char *text;
    int arrow; // a drop arrow framed together with it, or -1
};

void drawButtons(QPainter &p, const PanelState &state, std::span<const ToolButton> buttons, QRect (*hotspotOf)(int))
{
    for (const ToolButton &b : buttons) {
        const QRect arrow = b.arrow < 0 ? QRect() : hotspotOf(b.arrow);
        const ButtonLook look = b.arrow < 0 ? state.look({b.hotspot}) : state.look({b.hotspot, b.arrow});
        drawToolButton(p, hotspotOf(b.hotspot), arrow, b.icon, QString::fromUtf8(b.text), look);
    }
}

// A drop arrow that the window frames on its own.
void drawLoneArrow(QPainter &p, const PanelState &state, int hotspot, QRect (*hotspotOf)(int))
{
    const QRect box = hotspotOf(hotspot);
    drawButtonFrame(p, box, state.look({hotspot}));
    drawDropArrow(p, box);
}

void drawLabel(QPainter &p, const QRect &box, const char *text, Qt::Alignment align = Qt::AlignLeft)
{
    drawText(p, box, align | Qt::AlignVCenter, QString::fromUtf8(text), uiFont(12), colours::Text);
}

// ---- reading window ----

const ToolButton ReadingButtons[] = {
    {31, Icon::Reply, "答复(R)", -1},
    {32, Icon::ReplyAll, "全部答复", -1},
    {33, Icon::Forward, "转发(W)", -1},
    {34, Icon::Printer, "", -1},
    {35, Icon::MoveToFolder, "", -1},
    {36, Icon::Delete, "", -1},
    {37, Icon::Flag, "", -1},
    {38, Icon::Tag, "", -1},
    {39, Icon::Up, "", -1},
    {40, Icon::Down, "", -1},
    {41, Icon::AddressBook, "", -1},
    {43, Icon::Find, "", -1},
    {45, Icon::Envelope, "", -1},
    {46, Icon::Help, "", -1},
    {47, Icon::Gear, "", -1},
};
constexpr int ReadingSeparators[] = {284, 337, 366, 395, 424, 573, 602, 627};

void drawReadingUpper(QPainter &p, const PanelState &state, const MenuLabels &labels)
{
    p.fillRect(QRect(0, 0, PanelWidth, 28), colours::Base);
    drawTitles(p, state, labels, {1, 2, 3, 4, 5, 6, 0, 9}, readingHotspot);
    drawBand(p, QRect(0, 28, PanelWidth, 29));
    for (const int x : ReadingSeparators)
        drawToolbarSeparator(p, x, 32, 50);
    drawButtons(p, state, ReadingButtons, readingHotspot);
    drawLoneArrow(p, state, 42, readingHotspot);
    drawLoneArrow(p, state, 44, readingHotspot);
    const QRect more = readingHotspot(48);
    drawButtonFrame(p, more, state.look({48}));
    drawIcon(p, Icon::Chevron, QRectF(more.left() - 2, more.top() + 3, 14, 14));

    p.fillRect(QRect(0, 57, PanelWidth, ReadingUpperHeight - 57), HeaderGround);
    namespace fo = geo::frmopen;
    const auto row = [](const geo::TwipsRect &box) { return box.pixels(); };
    drawLabel(p, QRect(12, row(fo::TxtFJR).top(), 78, 16), "发件人:");
    drawLabel(p,
              QRect(row(fo::TxtFJR).right() + 6, row(fo::TxtSJ).top(),
                    row(fo::TxtSJ).left() - row(fo::TxtFJR).right() - 12, 16),
              "发送时间:", Qt::AlignRight);
    drawLabel(p, QRect(12, row(fo::TxtTo).top(), 78, 16), "收件人:");
    drawLabel(p, QRect(12, row(fo::TxtCC).top(), 78, 16), "抄送:");
    drawLabel(p, QRect(12, row(fo::TxtSub).top(), 78, 16), "主题:");
    for (const geo::TwipsRect &box : {fo::TxtFJR, fo::TxtSJ, fo::TxtTo, fo::TxtCC, fo::TxtSub})
        drawField(p, box.pixels());
    p.fillRect(QRect(0, ReadingUpperHeight - 1, PanelWidth, 1), colours::BandEdge);
}

void drawReadingLower(QPainter &p)
{
    const int row = geo::wholePixels(geo::frmopen::AttachmentRowHeight);
    p.fillRect(QRect(0, 0, PanelWidth, ReadingLowerHeight), Qt::white);
    p.fillRect(QRect(0, 0, PanelWidth, row), HeaderGround);
    const QPoint strip = geo::frmopen::ImgBack1.pixels();
    drawLabel(p, QRect(8, 0, strip.x() - 10, row), "附件:");
    // The row's lower edge lies inside it, so the strip that stretches the
    // row to a wider window carries the edge along.
    p.fillRect(QRect(0, row - 1, PanelWidth, 1), colours::BandEdge);
}

// ---- compose window ----

const ToolButton ComposeButtons[] = {
    {10, Icon::Envelope, "发送(S)", -1},
    {11, Icon::Paperclip, "", 12},
    {13, Icon::AddressBook, "", -1},
    {14, Icon::CheckNames, "", -1},
    {15, Icon::ImportanceHigh, "", -1},
    {16, Icon::ImportanceLow, "", -1},
    {17, Icon::Flag, "", -1},
    {18, Icon::Lock, "", -1},
    {19, Icon::Gear, "", -1},
    {20, Icon::Pen, "签名(G)", 21},
    {22, std::nullopt, "选项(P)...", -1},
    {23, Icon::Chevron, "", -1},
};
constexpr int ComposeSeparators[] = {77, 116, 168, 243, 272, 301, 394};

void drawComposeUpper(QPainter &p, const PanelState &state, const MenuLabels &labels)
{
    p.fillRect(QRect(0, 0, PanelWidth, 29), colours::Base);
    drawTitles(p, state, labels, {1, 2, 3, 4, 5, 6, 7, 8, 9}, composeHotspot);
    drawBand(p, QRect(0, 29, PanelWidth, 29));
    for (const int x : ComposeSeparators)
        drawToolbarSeparator(p, x, 33, 51);
    drawButtons(p, state, ComposeButtons, composeHotspot);

    p.fillRect(QRect(0, 58, PanelWidth, ComposeUpperHeight - 58), HeaderGround);
    namespace fn = geo::frmnew;
    drawPushButton(p, composeHotspot(24), QStringLiteral("收件人..."), state.look({24}));
    drawPushButton(p, composeHotspot(25), QStringLiteral("抄送..."), state.look({25}));
    drawLabel(p, QRect(14, fn::TxtSub.pixels().top(), 88, 16), "主题(U):");
    for (const geo::TwipsRect &box : {fn::TxtTo, fn::TxtCC, fn::TxtSub})
        drawField(p, box.pixels());
    p.fillRect(QRect(0, ComposeUpperHeight - 1, PanelWidth, 1), colours::BandEdge);
}

void drawComposeLower(QPainter &p, const PanelState &state)
{
    p.fillRect(QRect(0, 0, PanelWidth, ComposeLowerHeight), Qt::white);
    p.fillRect(QRect(0, 0, PanelWidth, 30), HeaderGround);
    drawPushButton(p, composeHotspot(28), QStringLiteral("附件..."), state.look({28}));
    drawField(p, geo::frmnew::TxtFJ.pixels());
    drawBand(p, QRect(0, 30, PanelWidth, 28));
    const QRect bold = composeHotspot(26);
    const QRect italic = composeHotspot(27);
    drawButtonFrame(p, bold, state.look({26}));
    drawButtonFrame(p, italic, state.look({27}));
    drawText(p, bold, Qt::AlignCenter, QStringLiteral("B"), uiFont(13, true), colours::Text);
    QFont slanted = uiFont(13);
    slanted.setItalic(true);
    drawText(p, italic, Qt::AlignCenter, QStringLiteral("I"), slanted, colours::Text);
    p.fillRect(QRect(0, ComposeLowerHeight - 1, PanelWidth, 1), colours::BandEdge);
}

QImage slice(const QImage &panel, int height)
{
    return panel.copy(StripColumn, 0, StripWidth, height);
}
} // namespace

QSize panelSize(Panel panel)
{
    switch (panel) {
    case Panel::ReadingUpper:
        return {PanelWidth, ReadingUpperHeight};
    case Panel::ReadingLower:
        return {PanelWidth, ReadingLowerHeight};
    case Panel::ComposeUpper:
        return {PanelWidth, ComposeUpperHeight};
    case Panel::ComposeLower:
        return {PanelWidth, ComposeLowerHeight};
    }
    return {};
}

QImage renderPanel(Panel panel, const PanelState &state, const MenuLabels &labels)
{
    QImage image(panelSize(panel), QImage::Format_ARGB32);
    image.fill(colours::Base);
    QPainter p(&image);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    switch (panel) {
    case Panel::ReadingUpper:
        drawReadingUpper(p, state, labels);
        break;
    case Panel::ReadingLower:
        drawReadingLower(p);
        break;
    case Panel::ComposeUpper:
        drawComposeUpper(p, state, labels);
        break;
    case Panel::ComposeLower:
        drawComposeLower(p, state);
        break;
    }
    return image;
}

QRect readingFaceRect(int hotspot)
{
    return readingHotspot(hotspot);
}

QRect composeFaceRect(int hotspot)
{
    if (hotspot == 11 || hotspot == 12)
        return composeHotspot(11).united(composeHotspot(12));
    if (hotspot == 20 || hotspot == 21)
        return composeHotspot(20).united(composeHotspot(21));
    return composeHotspot(hotspot);
}

bool inComposeLower(int hotspot)
{
    return hotspot > geo::frmnew::LastUpperHotspot;
}

QImage renderReadingUpperStrip(const MenuLabels &labels)
{
    return slice(renderPanel(Panel::ReadingUpper, {}, labels), ReadingUpperHeight);
}

QImage renderReadingAttachmentStrip(const MenuLabels &labels)
{
    return slice(renderPanel(Panel::ReadingLower, {}, labels), geo::wholePixels(geo::frmopen::AttachmentRowHeight));
}

QImage renderComposeUpperStrip(const MenuLabels &labels)
{
    return slice(renderPanel(Panel::ComposeUpper, {}, labels), ComposeUpperHeight);
}

QImage renderComposeUpperEnd(const MenuLabels &labels)
{
    const int width = geo::wholePixels(geo::frmnew::UpperEndWidth);
    QImage end = renderPanel(Panel::ComposeUpper, {}, labels).copy(StripColumn - width, 0, width, ComposeUpperHeight);
    // The band ends in a raised edge.
    QPainter p(&end);
    p.fillRect(QRect(width - 2, 0, 1, end.height()), Qt::white);
    p.fillRect(QRect(width - 1, 0, 1, end.height()), colours::BandEdge);
    return end;
}

QImage renderComposeLowerStrip(const MenuLabels &labels)
{
    return slice(renderPanel(Panel::ComposeLower, {}, labels), ComposeLowerHeight);
}

} // namespace mailart
