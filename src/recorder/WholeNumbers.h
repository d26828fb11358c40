#pragma once

#include <QPointF>

#include "platform/core/Numbers.h"

namespace melvix::recorder {

/// Drops the fraction, but not a whole unit for the last digit that a matrix has lost: 44.999999999 is 45.
inline int32_t wholePart(double value) {
    constexpr double NOISE = 1e-7;
    return toInt32(value + std::copysign(NOISE, value));
}

inline QPoint wholePart(QPointF point) {
    return {wholePart(point.x()), wholePart(point.y())};
}

}  // namespace melvix::recorder
