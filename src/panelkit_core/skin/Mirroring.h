#pragma once

#include "panelkit_core/skin/Skin.h"
#include "platform/display/Graphics.h"

namespace melvix::panelkit_core {

// A mirrored skin holds one corner of a panel or one end of a bar; the others are its mirror images. Edges and middles
// are tiled by the fills, so the size costs no memory.

/// The pieces of a panel.
enum PanelPiece { Corner, Top, Left, Bg };

/// None when the cut does not lie inside the picture.
Pictures cutPanel(const BitmapData& quarter, uint32_t cutX, uint32_t cutY);
/// `size` is at least twice the corner's.
void paintPanel(Graphics& graphics, const Pictures& pieces, QSizeF size);

/// The cap and the middle of a bar; none when the cut does not lie inside the picture. Both functions throw for an
/// axis that is neither `XLOOP` nor `YLOOP`.
Pictures cutBar(const BitmapData& skin, uint32_t cutSize, uint32_t axis);
/// A bar is never shorter than its two caps. The cap, the middle and the mirrored cap go to the three drawings.
void paintBar(Graphics& starter, Graphics& looper, Graphics& ender, const Pictures& pieces, uint32_t axis,
              double length, QPointF at = {});
/// The same in one drawing.
inline void paintBar(Graphics& graphics, const Pictures& pieces, uint32_t axis, double length, QPointF at = {}) {
    paintBar(graphics, graphics, graphics, pieces, axis, length, at);
}

}  // namespace melvix::panelkit_core
