/*
 * Turns the fixed twip geometry of the windows into scaled twips and logical pixels, and works out
 * where the main window's controls, list rows and menus go and which sizes a resize applies.
 * Rectangles are scaled first, then shifted or stacked, and turned into pixels last. Resize
 * results stay optional, so the caller leaves a control alone wherever a size would be negative.
 */
#include "mailsim/WindowLayout.h"

#include "mailsim/geometry/MenuTables.h"
#include "mailsim/geometry/WindowGeometry.h"
#include "platform/layout/Twips.h"
#include "platform/vb/VbText.h"

namespace mailsim {

namespace fm = geometry::frmmain;

ScaledRect scaled(const geometry::TwipsRect &rect, Scale scale)
{
    return {rect.left * scale.x, rect.top * scale.y, rect.width * scale.x, rect.height * scale.y};
}

int toPixelsX(double scaledTwips, Scale scale)
{
    return platform::layout::toPixels(scaledTwips, scale.x);
}

int toPixelsY(double scaledTwips, Scale scale)
{
    return platform::layout::toPixels(scaledTwips, scale.y);
}

double fromPixelsX(int pixels, Scale scale)
{
    // Multiplies straight back with no rounding: 2 pixels at ScaleX 1.5 give 2 x TwipsPerPixel x
    // 1.5 scaled twips.
    return pixels * platform::layout::TwipsPerPixel * scale.x;
}

double fromPixelsY(int pixels, Scale scale)
{
    return pixels * platform::layout::TwipsPerPixel * scale.y;
}

QRect toPixels(const ScaledRect &rect, Scale scale)
{
    return {toPixelsX(rect.left, scale), toPixelsY(rect.top, scale), toPixelsX(rect.width, scale),
            toPixelsY(rect.height, scale)};
}

QSizeF mainWindowSize(Scale scale)
{
    return {fm::FormWidth * scale.y, fm::FormHeight * scale.y};
}

int captionAllowance(double scaleX)
{
    return int(platform::vb::roundHalfEven(fm::CaptionAllowance * scaleX));
}

ScaledRect mainControl(const geometry::TwipsRect &rect, Scale scale)
{
    ScaledRect placed = scaled(rect, scale);
    // The allowance is a whole number, while the rest of the rectangle keeps its fractions.
    placed.top -= captionAllowance(scale.x);
    return placed;
}

ScaledRect mainHotspot(int index, Scale scale)
{
    // An index outside the hotspot table gives an all-zero rectangle instead of reading past the
    // table.
    if (index < 0 || index >= fm::HotspotCount)
        return {};
    return mainControl(fm::LblZHU[std::size_t(index)], scale);
}

ListTops stackList(const std::array<double, 6> &rowHeights, double headerHeight, Scale scale)
{
    const double overlap = fm::RowOverlap * scale.x;
    ListTops tops;
    tops.rows[0] = fm::RowZeroTop * scale.y;
    // Worked at scale 1 with every row 300 high and the header 250: row 1 sits 300 - overlap below
    // row 0, the header another 300 - overlap down, row 2 250 below the header, and rows 3 to 5
    // each 300 below the one before.
    tops.rows[1] = tops.rows[0] + rowHeights[0] - overlap;
    tops.header = tops.rows[1] + rowHeights[1] - overlap;
    tops.rows[2] = tops.header + headerHeight;
    for (std::size_t i = 3; i < tops.rows.size(); ++i)
        tops.rows[i] = tops.rows[i - 1] + rowHeights[i - 1];
    return tops;
}

QPointF contextMenuPlace(QPointF pointer, double menuHeight, double windowHeight, Scale scale)
{
    const double marginX = geometry::BottomMargin * scale.x;
    const double marginY = geometry::BottomMargin * scale.y;
    QPointF place(pointer.x() - marginX, pointer.y() - marginY);
    // Only a menu running below the margin is moved, up by the excess, and the left edge is never
    // adjusted. Example at scale 1: pointer y 5000, menu 2000 high, window 6000. The top starts at
    // 4910, and 6910 passes 5910, so the top becomes 3910.
    if (place.y() + menuHeight > windowHeight - marginY)
        place.setY(windowHeight - marginY - menuHeight);
    return place;
}

QPointF submenuPlace(const ScaledRect &menuBox, double itemTop, double submenuHeight, bool lift, double windowHeight,
                     Scale scale)
{
    QPointF place(menuBox.right() - geometry::SubmenuOverlap * scale.x, menuBox.top + itemTop);
    const double margin = geometry::BottomMargin * scale.y;
    // Unlike the context menu, a bottom exactly on the margin already counts as too low here (>=).
    if (lift && place.y() + submenuHeight >= windowHeight - margin)
        place.setY(windowHeight - submenuHeight - margin);
    return place;
}

QSize resized(QSize current, std::optional<double> width, std::optional<double> height, Scale scale)
{
    // A missing value keeps the control's current pixel size on that axis.
    return QSize(width ? toPixelsX(*width, scale) : current.width(),
                 height ? toPixelsY(*height, scale) : current.height());
}

namespace {
std::optional<double> applicable(double value)
{
    // Zero is kept as a size; only negative values are dropped.
    if (value < 0)
        return std::nullopt;
    return value;
}

// The lower panel and its body box, alike in the reading and the compose
// window.
template <typename Sizes>
void resizeLowerPanel(Sizes &sizes, QSizeF outer, double picture2Top, double currentPicture2Height, QPointF bodyTopLeft,
                      double bottomMargin)
{
    sizes.picture2Width = applicable(outer.width());
    sizes.picture2Height = applicable(outer.height() - picture2Top);
    // The body's width gives up its left offset three times over: with the body at left 100, an
    // outer width of 3000 gives 2700.
    sizes.bodyWidth = applicable(outer.width() - 3 * bodyTopLeft.x());
    // The body follows the panel's height as it now is.
    const double panel = sizes.picture2Height.value_or(currentPicture2Height);
    sizes.bodyHeight = applicable(panel - bodyTopLeft.y() - bottomMargin);
}
} // namespace

ReadingResize readingResize(QSizeF outer, double picture2Top, double currentPicture2Height, QPointF bodyTopLeft,
                            Scale scale)
{
    ReadingResize sizes;
    sizes.stripWidth = applicable(outer.width());
    resizeLowerPanel(sizes, outer, picture2Top, currentPicture2Height, bodyTopLeft,
                     geometry::frmopen::BodyBottomMargin * scale.y);
    return sizes;
}

ComposeResize composeResize(QSizeF outer, double picture2Top, double currentPicture2Height, double upperEndWidth,
                            QPointF bodyTopLeft, Scale scale)
{
    namespace fn = geometry::frmnew;
    const double margin = fn::UpperStripRightMargin * scale.x;
    ComposeResize sizes;
    sizes.upperStripWidth = applicable(outer.width() - margin);
    // The end piece's left is always applied, even when it comes out negative.
    sizes.upperEndLeft = outer.width() - upperEndWidth - margin;
    sizes.lowerStripWidth = applicable(outer.width());
    resizeLowerPanel(sizes, outer, picture2Top, currentPicture2Height, bodyTopLeft, fn::BodyBottomMargin * scale.y);
    return sizes;
}

} // namespace mailsim
