/*
 * Builds pictures by copying whole pixel lines. Slices along each axis are first turned into a
 * list that names the source line for every line of the result; the two lists together then pick
 * each pixel. Strips of frames are cut by plain copying.
 */
#include "panelkit_core/skin/Slicing.h"

#include "platform/core/Limits.h"

namespace melvix::panelkit_core {

namespace {

constexpr int TRANSPARENT = -1;

qint64 totalSpan(const Slices& slices) {
    qint64 total = 0;
    // A negative span counts as none, just as the loop in sourceLines() skips it.
    for (const Slice& slice : slices) total += std::max<qint64>(slice.span, 0);
    return total;
}

/// For each line of the result, the source's line that it shows.
std::vector<int> sourceLines(const Slices& slices, int sourceSize) {
    std::vector<int> lines;
    for (const Slice& slice : slices) {
        for (qint64 at = 0; at < slice.span; ++at) {
            const qint64 offset = slice.length > 0 ? at % slice.length : 0;
            // With from 5, length 3 and span 7, the lines are 5 6 7 5 6 7 5, or mirrored 7 6 5 7 6
            // 5 7.
            const qint64 line = slice.from + (slice.mirrored ? slice.length - 1 - offset : offset);
            lines.push_back(slice.length > 0 && line >= 0 && line < sourceSize ? int(line) : TRANSPARENT);
        }
    }
    return lines;
}

}  // namespace

Slices capsAndMiddle(qint64 sourceSize, qint64 firstCap, qint64 lastCap, qint64 size) {
    const qint64 caps = firstCap + lastCap;
    // For a source of 20 with caps of 5 and 7, size 30 repeats the 8 middle lines over 18. Size 10
    // makes that span -2, so only the caps remain, 12 lines.
    return {
        {0, firstCap, firstCap}, {firstCap, sourceSize - caps, size - caps}, {sourceSize - lastCap, lastCap, lastCap}};
}

Ref<BitmapData> reslice(const BitmapData& source, const Slices& columns, const Slices& rows) {
    // Must come first, since the lists below take an entry for each line.
    if (!limits::fitsPicture(totalSpan(columns), totalSpan(rows))) return nullptr;

    // This format has one QRgb per pixel, which the pointers below rely on.
    const QImage from = source.image().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const std::vector<int> sourceColumns = sourceLines(columns, from.width());
    const std::vector<int> sourceRows = sourceLines(rows, from.height());
    QImage result(int(sourceColumns.size()), int(sourceRows.size()), QImage::Format_ARGB32_Premultiplied);
    result.fill(0);
    for (int y = 0; y < result.height(); ++y) {
        if (sourceRows[y] == TRANSPARENT) continue;
        const auto* in = reinterpret_cast<const QRgb*>(from.constScanLine(sourceRows[y]));
        auto* out = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (const int column : sourceColumns) *out++ = column == TRANSPARENT ? 0 : in[column];
    }
    return make<BitmapData>(result);
}

Ref<BitmapData> resliceAlong(uint32_t axis, const BitmapData& source, const Slices& slices) {
    const qint64 across = axis == XLOOP ? source.height() : source.width();
    const Slices whole{{0, across, across}};
    return axis == XLOOP ? reslice(source, slices, whole) : reslice(source, whole, slices);
}

Pictures cutStrip(const BitmapData& strip, uint32_t count) {
    // A strip 100 wide gives 3 frames of 33. A count above the width gives 0 and thus no frames.
    const int width = count > 0 ? int(uint32_t(strip.width()) / count) : 0;
    Pictures frames;
    for (int index = 0; width > 0 && index < int(count); ++index) {
        frames.push_back(strip.copy({index * width, 0, width, strip.height()}));
    }
    return frames;
}

}  // namespace melvix::panelkit_core
