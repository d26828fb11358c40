#pragma once

#include <vector>

#include "platform/display/Effects.h"
#include "platform/movie/swf/Tag.h"

namespace melvix::platform::swf {

/// How one character stands in a frame.
struct Placement {
    CharacterId character = 0;
    /// Where the record that brought the character lies. It tells one appearance from the next, in whichever
    /// direction the timeline is run.
    const void* origin = nullptr;
    QTransform matrix;
    ColorTransform colors;
    std::vector<Filter> filters;
    uint16_t ratio = 0;  ///< a morph's progress
    /// When it is not 0, the character is not drawn but masks the depths above its own, up to this one.
    int clipDepth = 0;
    bool visible = true;

    void readColors(BitReader& in, bool withAlpha);
    /// Keeps glows and shadows, and steps over the other filters.
    void readFilters(BitReader& in);

    bool operator==(const Placement&) const = default;
};

}  // namespace melvix::platform::swf
