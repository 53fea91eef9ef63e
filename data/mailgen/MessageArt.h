#pragma once

#include "data/mailgen/MailLook.h"
#include "data/mailgen/MenuLabels.h"

#include <QImage>
#include <QRect>

// The reading and the compose window's panels. As in the main window, the
// hover and pressed faces are cut from a panel drawn in that state.
namespace mailart {

using PanelState = Pointing;

enum class Panel { ReadingUpper, ReadingLower, ComposeUpper, ComposeLower };

QSize panelSize(Panel panel);
QImage renderPanel(Panel panel, const PanelState &state, const MenuLabels &labels);

// Where a hotspot's hover or pressed face is cut, in its panel: a drop
// arrow of the compose window together with its button.
QRect readingFaceRect(int hotspot);
QRect composeFaceRect(int hotspot);
// The compose hotspots that lie in the lower panel.
bool inComposeLower(int hotspot);

// The strips that stretch the panels: a slice of the panel where it holds
// nothing but its ground, and the upper band's right end.
QImage renderReadingUpperStrip(const MenuLabels &labels);
QImage renderReadingAttachmentStrip(const MenuLabels &labels);
QImage renderComposeUpperStrip(const MenuLabels &labels);
QImage renderComposeUpperEnd(const MenuLabels &labels);
QImage renderComposeLowerStrip(const MenuLabels &labels);

} // namespace mailart
