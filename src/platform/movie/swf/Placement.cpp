/*
 * Decodes the colour change and the filters of a placed character. Both are packed records without
 * a length of their own, so each part has to be read or skipped in full for the next to be found.
 */
#include "platform/movie/swf/Placement.h"

#include <QtMath>

namespace melvix::platform::swf {
namespace {

enum FilterKind : uint8_t { SHADOW, BLUR, GLOW, BEVEL, GRADIENT_GLOW, CONVOLUTION, COLOR_MATRIX, GRADIENT_BEVEL };

constexpr double LONGEST_FILTER_LENGTH = 255;
constexpr int MOST_BLUR_PASSES = 3;
constexpr size_t MOST_FILTERS = 3;

// Shadows and glows share this layout, apart from the angle and distance that only a shadow has.
Filter readGlow(BitReader& in, bool isShadow) {
    const auto length = [&](double least) { return std::clamp(in.fixed16(), least, LONGEST_FILTER_LENGTH); };
    const QColor color = in.rgba();
    Filter filter{color.rgb() & RGB_MASK, color.alphaF(), length(0), length(0)};
    if (isShadow) {
        filter.angle = qRadiansToDegrees(in.fixed16());
        filter.distance = length(-LONGEST_FILTER_LENGTH);
    }
    filter.strength = in.u16() / 256.0;
    filter.inner = in.flag();
    in.bits(2);  // whether the object itself is left out
    // The file can hold 0 to 31 passes; 0 becomes 1 and 15 becomes 3.
    filter.quality = std::clamp(int(in.bits(5)), 1, MOST_BLUR_PASSES);
    return filter;
}

void skipFilter(BitReader& in, uint8_t kind) {
    constexpr int BLUR_BYTES = 9, BEVEL_BYTES = 27, COLOR_MATRIX_BYTES = 80;
    constexpr int STOP_BYTES = 5, GRADIENT_BYTES = 19, CONVOLUTION_BYTES = 13;
    switch (kind) {
        case BLUR: return in.skip(BLUR_BYTES);
        case BEVEL: return in.skip(BEVEL_BYTES);
        case COLOR_MATRIX: return in.skip(COLOR_MATRIX_BYTES);
        case GRADIENT_GLOW:
        // With 4 stops this skips 4 × 5 + 19 = 39 bytes after the count.
        case GRADIENT_BEVEL: return in.skip(in.u8() * STOP_BYTES + GRADIENT_BYTES);
        // A 3 by 3 matrix takes 9 × 4 + 13 = 49 bytes after its two sizes.
        case CONVOLUTION: return in.skip(in.u8() * in.u8() * int(sizeof(float)) + CONVOLUTION_BYTES);
        // The length of an unknown kind is unknown too, so reading stops here.
        default: return in.fail();
    }
}

}  // namespace

void Placement::readColors(BitReader& in, bool withAlpha) {
    in.align();
    // The flag for adding comes first, yet the factors are stored before the summands. A factor of
    // 256 means 1, so 128 halves a channel.
    const bool adds = in.flag(), multiplies = in.flag();
    const int size = int(in.bits(4)), channels = withAlpha ? 4 : 3;
    colors = {};
    for (int channel = 0; multiplies && channel < channels; ++channel)
        colors.multiply[channel] = in.signedBits(size) / 256.0;
    for (int channel = 0; adds && channel < channels; ++channel) colors.add[channel] = in.signedBits(size);
    in.align();
}

void Placement::readFilters(BitReader& in) {
    filters.clear();
    for (int count = in.u8(); count > 0 && in.ok(); --count) {
        const uint8_t kind = in.u8();
        if (kind != SHADOW && kind != GLOW) {
            // Glows beyond the limit are likewise read and then dropped, which keeps the reader in
            // step.
            skipFilter(in, kind);
        } else if (const Filter filter = readGlow(in, kind == SHADOW); in.ok() && filters.size() < MOST_FILTERS) {
            filters.push_back(filter);
        }
    }
}

}  // namespace melvix::platform::swf
