#pragma once

#include <cmath>

#include "platform/core/Basics.h"

namespace melvix::platform {

/// Maps the share of a tween's time that has passed to the share of its way that is done.
using Ease = double (*)(double);

namespace ease {

inline double linear(double t) {
    return t;
}

inline double quadOut(double t) {
    return 1 - std::pow(1 - t, 2);
}

inline double cubicOut(double t) {
    return 1 - std::pow(1 - t, 3);
}

inline double quintOut(double t) {
    return 1 - std::pow(1 - t, 5);
}

/// Passes the goal by a tenth and comes back.
inline double backOut(double t) {
    constexpr double overshoot = 1.70158;
    return 1 + (overshoot + 1) * std::pow(t - 1, 3) + overshoot * std::pow(t - 1, 2);
}

}  // namespace ease
}  // namespace melvix::platform
