/*
 * Works out how far filters spread an area and changes an image's pixels for a filter or a colour
 * transform. applyFilter copies the image's alpha, shifted by the filter's distance, into a
 * Coverage, blurs that and mixes the filter's colour into the pixels accordingly. withFilterReach
 * takes its limits from the same helpers, so the margin follows the passes and distance that
 * applyFilter uses. The pixel loops need 32-bit pixels without padding between the rows.
 */
#include "platform/display/paint/PixelEffects.h"

#include <QtMath>

#include <algorithm>
#include <span>

namespace melvix::platform {
namespace {

constexpr double WIDEST_BLUR = 255;
constexpr int MOST_PASSES = 3;
/// However far the stage is reduced, a blur still reaches the next pixel, so outlines never vanish.
constexpr double NARROWEST_BLUR_PIXELS = 1.2;

/// Unlike std::clamp, it turns not-a-number into `low`.
double within(double value, double low, double high) {
    // The order of the arguments matters: std::max returns its first one when the comparison with
    // not-a-number is false.
    return std::min(std::max(low, value), high);
}

int passesOf(const Filter& filter) {
    return std::clamp(filter.quality, 1, MOST_PASSES);
}

double distanceOf(const Filter& filter) {
    return within(filter.distance, -WIDEST_BLUR, WIDEST_BLUR);
}

// Calling bits() detaches the image from copies that share its data, so writing through the span
// leaves those unchanged.
std::span<QRgb> pixelsOf(QImage& image) {
    return {reinterpret_cast<QRgb*>(image.bits()), size_t(image.width()) * image.height()};
}

/// How much of each pixel is covered, from 0 to 1.
class Coverage {
public:
    /// That of `image`, moved by `shift`.
    Coverage(const QImage& image, QPoint shift)
        : _width(image.width()), _height(image.height()), _values(size_t(_width) * _height) {
        // Limits the loops to pixels whose source lies in the image; the others stay 0. With width
        // 10 and a shift of 3, x runs from 3 to 9 and reads columns 0 to 6.
        const QRect area = image.rect() & image.rect().translated(shift);
        for (int y = area.top(); y <= area.bottom(); ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y - shift.y()));
            for (int x = area.left(); x <= area.right(); ++x) {
                _values[size_t(y) * _width + x] = float(qAlpha(row[x - shift.x()])) / 255;
            }
        }
    }

    /// A box of any width, also a fractional one.
    void blur(double across, double down) {
        for (int y = 0; y < _height; ++y) blurLine(&_values[size_t(y) * _width], _width, 1, across);
        for (int x = 0; x < _width; ++x) blurLine(&_values[x], _height, _width, down);
    }

    float operator[](size_t index) const { return _values[index]; }

private:
    void blurLine(float* line, int count, size_t stride, double width) {
        if (width <= 1) return;
        // Splits the width into whole pixels and a partial rim. A width of 4 gives radius 1 and
        // rim 0.5: three pixels count fully and the next one on either side by half, 4 in all.
        const int radius = int((width - 1) / 2);
        const double rim = (width - 1) / 2 - radius;

        // _sums[i] is the sum of the first i values.
        _sums.assign(count + 1, 0);
        for (int index = 0; index < count; ++index) _sums[index + 1] = _sums[index] + line[index * stride];
        // Pixels past either end add nothing, yet the divisor stays the full width, so coverage
        // fades out at the image's edge.
        const auto around = [&](int index, int reach) {
            return _sums[std::min(index + reach + 1, count)] - _sums[std::max(index - reach, 0)];
        };
        for (int index = 0; index < count; ++index) {
            line[index * stride] = float((around(index, radius) * (1 - rim) + around(index, radius + 1) * rim) / width);
        }
    }

    int _width;
    int _height;
    std::vector<float> _values;
    std::vector<double> _sums;
};

// A blur of at most 1 gives 0, which blurLine skips. A blur of 4 at scale 0.1 would be 0.4 pixels
// and is raised to 1.2.
double blurPixels(double blur, double scale) {
    constexpr double widestPixels = 2048;
    return blur > 1 ? within(std::min(blur, WIDEST_BLUR) * scale, NARROWEST_BLUR_PIXELS, widestPixels) : 0;
}

/// `a` times `shareOfA` plus `b` times `shareOfB`, channel by channel.
QRgb mix(QRgb a, float shareOfA, QRgb b, float shareOfB) {
    const auto channel = [&](int shift) {
        const float value = float(a >> shift & 0xFF) * shareOfA + float(b >> shift & 0xFF) * shareOfB;
        return std::min(QRgb(qRound(value)), 255u) << shift;
    };
    return channel(24) | channel(16) | channel(8) | channel(0);
}

}  // namespace

QRectF withFilterReach(const QRectF& area, const std::vector<Filter>& filters) {
    if (filters.empty() || area.isNull()) return area;

    double reach = 0;
    for (const Filter& filter : filters) {
        const double blur = within(std::max(filter.blurX, filter.blurY), 0, WIDEST_BLUR);
        // Each pass spreads by half the blur, and filters run on each other's results, so their
        // margins add up. Blur 4 with two passes and distance 5 gives 4 / 2 * 2 + 5 = 9.
        reach += blur / 2 * passesOf(filter) + std::abs(distanceOf(filter));
    }
    return area.adjusted(-reach, -reach, reach, reach);
}

void applyFilter(QImage& image, const Filter& filter, const QTransform& toPixels) {
    const double angle = qDegreesToRadians(std::isfinite(filter.angle) ? filter.angle : 0);
    const QPointF offset = QPointF(std::cos(angle), std::sin(angle)) * distanceOf(filter);
    // Subtracting the mapped origin removes the translation and leaves the offset turned and
    // scaled.
    const QPointF shift = toPixels.map(offset) - toPixels.map(QPointF());
    Coverage coverage(image, {qRound(within(shift.x(), -image.width(), image.width())),
                              qRound(within(shift.y(), -image.height(), image.height()))});
    for (int pass = 0; pass < passesOf(filter); ++pass) {
        coverage.blur(blurPixels(filter.blurX, std::hypot(toPixels.m11(), toPixels.m21())),
                      blurPixels(filter.blurY, std::hypot(toPixels.m12(), toPixels.m22())));
    }

    // An opaque colour equals its premultiplied form, which mix needs; the filter's transparency
    // comes in through `alpha`.
    const QRgb color = filter.color | 0xFF000000;
    const auto strength = float(within(filter.strength, 0, 255)), alpha = float(within(filter.alpha, 0, 1));
    const auto pixels = pixelsOf(image);
    for (size_t index = 0; index < pixels.size(); ++index) {
        const float own = float(qAlpha(pixels[index])) / 255;
        const float spread = filter.inner ? 1 - coverage[index] : coverage[index];
        const float glow = std::clamp(spread * strength, 0.0f, 1.0f) * alpha;
        if (glow == 0) continue;
        // An inner glow replaces part of the pixel and keeps its alpha; an outer one goes beneath
        // it. With own 0.5 and glow 0.4, alpha stays 0.3 + 0.2 = 0.5 inside, and becomes 0.5 + 0.2
        // = 0.7 outside.
        pixels[index] = filter.inner ? mix(pixels[index], 1 - glow, color, glow * own)
                                     : mix(pixels[index], 1, color, glow * (1 - own));
    }
}

void applyColorTransform(QImage& image, const ColorTransform& transform) {
    // One table each for red, green, blue and alpha, so the arithmetic is done 1024 times however
    // large the image is. Multiply 2 and add 0 turn 200 into 400, which is held to 255.
    std::array<std::array<uint8_t, 256>, 4> table{};
    for (size_t channel = 0; channel < table.size(); ++channel) {
        for (int value = 0; value < 256; ++value) {
            table[channel][value] =
                uint8_t(within(value * transform.multiply[channel] + transform.add[channel], 0, 255));
        }
    }
    for (QRgb& pixel : pixelsOf(image)) {
        // A fully transparent pixel has no colour to recover, so it stays transparent even if the
        // transform adds alpha.
        if (qAlpha(pixel) == 0) continue;
        const QRgb plain = qUnpremultiply(pixel);
        pixel = qPremultiply(
            qRgba(table[0][qRed(plain)], table[1][qGreen(plain)], table[2][qBlue(plain)], table[3][qAlpha(plain)]));
    }
}

}  // namespace melvix::platform
