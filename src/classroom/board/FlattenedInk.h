#pragma once

#include "platform/display/Container.h"

namespace melvix::classroom {

/// Keeps a layer to `peer_limits::MAX_LAYER_SHAPES` children whatever is drawn on it. Past that, the oldest ink that no
/// longer changes is painted into one picture, which takes the place of the oldest of it, in the layer's coordinates
/// within `size`, and taken off, as the eraser turns ink into pixels. A text among them that still types itself out,
/// or a stroke whose last point has come that is still redrawn at its pace, shows whole. What still changes (a stroke
/// under way, a picture on its way, a video, a character, the pupil's own drawing) stays as it is; pictures that have
/// come, which a later command may move, stay until nothing else is left to flatten.
///
/// The picture has `pixels` of the screen to a unit, as the board is shown when it is made, so that the ink in it
/// looks as it did.
void boundLayer(Container& layer, QSize size, QSizeF pixels = {1, 1});

}  // namespace melvix::classroom
