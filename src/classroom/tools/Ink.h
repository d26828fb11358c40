#pragma once

#include <QPointF>
#include <QSize>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/Basics.h"
#include "platform/core/Limits.h"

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

/// The pixels of a picture that ink of a layer of `size` goes into, at `pixels` of the screen to a unit (at least one,
/// so that a window made larger later shows it no worse), within the caps of a picture.
inline QSize inkPixels(QSize size, QSizeF pixels) {
    const QSize wanted(int(std::ceil(size.width() * std::clamp(pixels.width(), 1.0, 16.0))),
                       int(std::ceil(size.height() * std::clamp(pixels.height(), 1.0, 16.0))));
    return limits::fitsPicture(wanted.width(), wanted.height()) ? wanted : size;
}

}  // namespace melvix::classroom
