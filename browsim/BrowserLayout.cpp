/*
 * Turns the design's twips positions into pixel rectangles for the browser window: the toolbar and
 * status-bar pictures, the address box, the page area, the status text and the toolbar hotspots
 * with their actions. layoutForm is worked out again from each client size. The left pictures stay
 * at the left edge, the right ones at the right edge, and the fillers sit between them. Hotspot
 * rectangles and hover sizes both come from HotspotTable, where each toolbar hotspot reaches
 * toward the next row's left edge, so rows 1 to 13 must stay in ascending order.
 */
#include "browsim/BrowserLayout.h"

#include "platform/layout/Twips.h"

#include <algorithm>
#include <array>

namespace browsim {

namespace {
using platform::layout::px;
using platform::layout::TwipsPoint;
using platform::layout::twipsRect;
using platform::layout::TwipsRect;
using platform::layout::TwipsSize;

// Where the controls lie, in twips, named after them; the pictures keep
// their own pixel sizes (BrowserLayout.h).
// clang-format off
constexpr TwipsSize  DesignClient  {15120, 9300};
// The smallest outer window size, frame included; FrmIE::showEvent takes the frame off before
// using it as the window's minimum.
constexpr TwipsSize  MinimumOuter  {13050, 6750};
constexpr int        ToolbarOverlap = 15;               // Image5 over Image1, Image7 over Image2
constexpr TwipsRect  Text1         {1200, 690, 6615, 255}; // in Image1
constexpr int        PageGap       = 15;                // above and below WebBrowser
constexpr int        StatusOverlap = 30;                // Image6 over Image3
constexpr int        StatusRightOverlap = 15;           // Image8 over Image4
constexpr TwipsPoint Label5        {330, 60};           // in the status bar
constexpr int        Label5RightGap = 60;               // short of Image4
constexpr TwipsRect  Label1        {120,  0, 495, 525};
constexpr TwipsRect  Label2        {840,  0, 495, 525};
constexpr TwipsRect  Label3        {1920, 0, 495, 525};
constexpr TwipsRect  Label4        {2400, 0, 495, 525};
// clang-format on

struct HotspotRow
{
    double left; // twips
    ToolAction action;
};

// Left edges and actions of LblICO(0) to LblICO(13); 3 and 6 to 12 only
// show their raised picture.
constexpr std::array<HotspotRow, HotspotCount + 1> HotspotTable{{
    {375, ToolAction::Go},
    {30, ToolAction::Back},
    {1215, ToolAction::Forward},
    {1980, ToolAction::None},
    {2460, ToolAction::Refresh},
    {2940, ToolAction::Home},
    {3510, ToolAction::None},
    {4455, ToolAction::None},
    {5580, ToolAction::None},
    {6150, ToolAction::None},
    {6735, ToolAction::None},
    {7215, ToolAction::None},
    {7980, ToolAction::None},
    {8520, ToolAction::None},
}};

// Top and height of toolbar hotspots 1 to 12, in twips within the client area.
constexpr double HotspotTop = 30;
constexpr double HotspotHeight = 585;
// Each toolbar hotspot stops this many twips short of the next row's left edge. Hover pictures
// leave no such gap.
constexpr double HotspotGap = 60;
// Top of hotspot 0 in Image2's coordinates, like its left edge of 375 twips.
constexpr double GoTop = 600;

// Only 1 to 12 pass. 0 lies in Image2 and 13 only bounds 12, so the index + 1 lookups below never
// go past row 13.
bool isToolbarHotspot(int index)
{
    return index >= 1 && index <= 12;
}
} // namespace

QSize designClientSize()
{
    return DesignClient.px();
}

QSize minimumOuterSize()
{
    return MinimumOuter.px();
}

FormLayout layoutForm(QSize client)
{
    FormLayout f;
    f.Image1 = QRect(QPoint(0, 0), ToolbarLeftSize);
    // Image5 starts ToolbarOverlap twips to the left of Image1's right end, so the two pictures
    // overlap.
    f.Image5 = QRect(QPoint(f.Image1.width() - px(ToolbarOverlap), f.Image1.top()), ToolbarFillerSize);
    f.Image2 = QRect(QPoint(client.width() - ToolbarRightSize.width(), f.Image1.top()), ToolbarRightSize);
    // Image7 ends ToolbarOverlap over Image2, but is never placed left of Image5. In a narrow
    // client the two fillers coincide instead of Image7 sliding over Image1.
    f.Image7 = QRect(QPoint(std::max(f.Image2.left() - ToolbarFillerSize.width() + px(ToolbarOverlap), f.Image5.left()),
                            f.Image5.top()),
                     ToolbarFillerSize);
    // The address box fills the white field's inside: at the designed 15 px
    // the descenders of the substitute font would be cut off.
    f.Text1 = Text1.px().translated(f.Image1.topLeft());

    // QRect::bottom() is top + height - 1, so + 1 gives the first row below Image1 before the gap
    // is added.
    const int pageTop = f.Image1.bottom() + 1 + px(PageGap);
    // The status bar rests on the client's bottom edge and moves with the client's height.
    const int statusTop = client.height() - StatusLeftSize.height();
    f.Image3 = QRect(QPoint(0, statusTop), StatusLeftSize);
    f.Image6 = QRect(QPoint(f.Image3.width() - px(StatusOverlap), statusTop), StatusFillerSize);
    f.Image4 = QRect(QPoint(client.width() - StatusRightSize.width(), statusTop), StatusRightSize);
    f.Image8 =
        QRect(QPoint(std::max(f.Image4.left() - StatusFillerSize.width() + px(StatusRightOverlap), f.Image6.left()),
                     statusTop),
              StatusFillerSize);
    // The page fills the space between the two gaps; max(0, …) keeps its height from going
    // negative when the window is too short for both bars.
    f.WebBrowser = QRect(0, pageTop, client.width(), std::max(0, statusTop - pageTop - px(PageGap)));

    const int statusLeft = px(Label5.left);
    // The width runs from the label's left inset to PageGap-free Label5RightGap short of Image4,
    // clamped at zero. The height is what is left of the status picture below the inset.
    f.Label5 =
        QRect(statusLeft, statusTop + px(Label5.top), std::max(0, f.Image4.left() - statusLeft - px(Label5RightGap)),
              StatusLeftSize.height() - px(Label5.top));
    return f;
}

ToolAction hotspotAction(int index)
{
    if (index < 0 || index > HotspotCount)
        return ToolAction::None;
    // Row 13 is reachable here and yields None, as do all indexes outside 0 to HotspotCount.
    return HotspotTable[std::size_t(index)].action;
}

QRect hotspotRect(int index)
{
    if (index == 0)
        return QRect(QPoint(px(HotspotTable[0].left), px(GoTop)), GoRaisedSize);
    if (!isToolbarHotspot(index))
        return {};
    const double left = HotspotTable[std::size_t(index)].left;
    const double next = HotspotTable[std::size_t(index) + 1].left;
    // For hotspot 1: left 30, next 1215, so the width is 1215 - 30 - 60 = 1125 twips, at top 30
    // with height 585.
    return twipsRect(left, HotspotTop, next - left - HotspotGap, HotspotHeight);
}

QSize hoverSize(int index)
{
    if (!isToolbarHotspot(index))
        return {};
    const double left = HotspotTable[std::size_t(index)].left;
    const double next = HotspotTable[std::size_t(index) + 1].left;
    // Both edges are converted before subtracting, so the raised picture reaches to where the next
    // hotspot's picture begins. HotspotGap is not taken off, unlike in hotspotRect.
    return {px(next) - px(left), HoverHeight};
}

const QList<ExtraHotspot> &extraHotspots()
{
    // Built once on the first call and kept, so the reference stays valid. Label1 to Label4 are in
    // client coordinates; Label6 repeats hotspot 0's rectangle in Image2's coordinates.
    static const QList<ExtraHotspot> extras{
        {"Label1", Label1.px(), ToolAction::Back},
        {"Label2", Label2.px(), ToolAction::Forward},
        {"Label3", Label3.px(), ToolAction::Refresh},
        {"Label4", Label4.px(), ToolAction::Home},
        {"Label6", QRect(QPoint(px(HotspotTable[0].left), px(GoTop)), GoRaisedSize), ToolAction::Go},
    };
    return extras;
}

} // namespace browsim
