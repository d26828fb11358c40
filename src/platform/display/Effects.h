#pragma once

#include <array>

#include "platform/core/Basics.h"

namespace melvix::platform {

/// A glow or, with a distance, a drop shadow. Lengths are in the filtered object's own units.
struct Filter {
    Rgb color = 0;
    double alpha = 1;
    double blurX = 4;
    double blurY = 4;
    double strength = 1;  ///< multiplies the blurred coverage; 1000 gives a hard outline
    int quality = 1;      ///< blur passes
    bool inner = false;
    double distance = 0;
    double angle = 45;  ///< clockwise degrees from the x axis

    static Filter glow(Rgb color, double alpha, double blurX, double blurY, double strength = 2, int quality = 1,
                       bool inner = false) {
        return {color, alpha, blurX, blurY, strength, quality, inner};
    }
    static Filter dropShadow(double distance, double angle, Rgb color = 0, double alpha = 1, double blurX = 4,
                             double blurY = 4, double strength = 1, int quality = 1) {
        return {color, alpha, blurX, blurY, strength, quality, false, distance, angle};
    }

    bool operator==(const Filter&) const = default;
};

/// Turns each channel c of red, green, blue and alpha (0 to 255) into c * multiply + add. Where nothing is drawn,
/// nothing appears. Plain fading is cheaper through `DisplayObject::setAlpha`.
struct ColorTransform {
    std::array<double, 4> multiply{1, 1, 1, 1};
    std::array<double, 4> add{0, 0, 0, 0};

    bool operator==(const ColorTransform&) const = default;
};

}  // namespace melvix::platform
