#pragma once

#include <optional>
#include <vector>

#include "platform/core/Basics.h"

namespace melvix::lesson {

struct FontXY {
    uint32_t x;
    uint32_t y;
};

/// The outline of one stroke: its contours, and a cursor that runs through all their points.
class FontLineData {
public:
    /// Begins the contour that takes the points added next.
    void addLine() { _contours.emplace_back(); }
    void addPoint(uint32_t x, uint32_t y);

    void reset() { _contour = _point = 0; }
    /// The next point; none after the last.
    std::optional<FontXY> point();
    size_t point_count() const;

    uint32_t id = 0;

private:
    std::vector<std::vector<FontXY>> _contours;
    size_t _contour = 0;
    size_t _point = 0;
};

}  // namespace melvix::lesson
