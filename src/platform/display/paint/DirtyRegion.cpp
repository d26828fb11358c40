#include "platform/display/paint/DirtyRegion.h"

#include <algorithm>

namespace melvix::platform {
namespace {

constexpr size_t MOST_AREAS = 48;
/// Each area costs a walk through the tree, which is worth about this many pixels.
constexpr qint64 PIXELS_PER_WALK = 2048;
constexpr double SMOOTHING_REACH = 2;

qint64 pixelsOf(const QRect& area) {
    return qint64(area.width()) * area.height();
}

qint64 wasteOfMerging(const QRect& a, const QRect& b) {
    return pixelsOf(a | b) - pixelsOf(a) - pixelsOf(b);
}

}  // namespace

void DirtyRegion::add(QRect area) {
    if (area.isEmpty()) return;
    while (!_areas.empty()) {
        const auto nearest =
            std::ranges::min_element(_areas, {}, [&](auto& other) { return wasteOfMerging(area, other); });
        if (wasteOfMerging(area, *nearest) > PIXELS_PER_WALK && _areas.size() < MOST_AREAS) break;
        area |= *nearest;
        _areas.erase(nearest);
    }
    _areas.push_back(area);
}

QRect pixelsTouched(const QRectF& area, const QRect& limit) {
    if (area.isNull()) return {};

    // Compared so that an area of any size, even one that is not a number, is safe to convert.
    const double left = std::max<double>(limit.left(), std::floor(area.left() - SMOOTHING_REACH));
    const double top = std::max<double>(limit.top(), std::floor(area.top() - SMOOTHING_REACH));
    const double right = std::min<double>(limit.right() + 1, std::ceil(area.right() + SMOOTHING_REACH));
    const double bottom = std::min<double>(limit.bottom() + 1, std::ceil(area.bottom() + SMOOTHING_REACH));
    if (left >= right || top >= bottom) return {};
    return {int(left), int(top), int(right - left), int(bottom - top)};
}

}  // namespace melvix::platform
