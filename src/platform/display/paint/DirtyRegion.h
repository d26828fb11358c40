#pragma once

#include <QRect>

#include <vector>

#include "platform/core/Basics.h"

namespace melvix::platform {

/// The pixels that need painting again, as a few rectangles; those that are close together are merged.
class DirtyRegion {
public:
    void add(QRect area);
    bool isEmpty() const { return _areas.empty(); }
    std::vector<QRect> take() { return std::exchange(_areas, {}); }

private:
    std::vector<QRect> _areas;
};

/// The pixels within `limit` that painting in `area` can touch, smoothing and hairlines included.
QRect pixelsTouched(const QRectF& area, const QRect& limit);

}  // namespace melvix::platform
