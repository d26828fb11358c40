#pragma once

#include <QPointF>

#include <vector>

#include "platform/core/Basics.h"

namespace melvix::classroom {

struct Pen {
    int thickness = 1;
    Rgb color = 0;
    double alpha = 1;
};

/// One step of a pen, pointer or eraser. The one that `ends` the gesture is not visited.
struct GesturePoint {
    QPointF at;
    bool ends = false;
};

using PointList = std::vector<GesturePoint>;

}  // namespace melvix::classroom
