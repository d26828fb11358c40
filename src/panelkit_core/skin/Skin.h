#pragma once

#include <array>
#include <optional>
#include <vector>

#include "platform/display/BitmapData.h"

namespace melvix::panelkit_core {

/// The frames or pieces that a widget draws with. They are shared, and never changed.
using Pictures = std::vector<Ref<BitmapData>>;

/// A skin as it arrives.
struct Skin {
    Ref<BitmapData> picture;  ///< null when it could not be loaded
    /// An atlas's x1, y1, x2 and y2, which replace the cuts that the widget was given.
    std::optional<std::array<int, 4>> cuts;
};

// The directions in which bars and buttons stretch.
inline constexpr uint32_t XLOOP = 0;
inline constexpr uint32_t YLOOP = 1;

}  // namespace melvix::panelkit_core
