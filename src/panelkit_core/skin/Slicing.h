#pragma once

#include "panelkit_core/skin/Skin.h"

namespace melvix::panelkit_core {

/// `length` pixel lines of a source, from `from` on, repeated over `span` lines of the result.
struct Slice {
    qint64 from;
    qint64 length;
    qint64 span;
    bool mirrored = false;
};

/// One after the other along an axis.
using Slices = std::vector<Slice>;

/// A cap, the middle repeated, and the other cap, which make `size` lines of the source's `sourceSize`.
Slices capsAndMiddle(qint64 sourceSize, qint64 firstCap, qint64 lastCap, qint64 size);

/// Puts a new picture together from slices of `source`; nothing is ever scaled. A slice without pixels comes out
/// transparent. Null when the result would be empty or larger than a picture may be.
Ref<BitmapData> reslice(const BitmapData& source, const Slices& columns, const Slices& rows);
/// The same along one axis, `XLOOP` or else vertical.
Ref<BitmapData> resliceAlong(uint32_t axis, const BitmapData& source, const Slices& slices);

/// `count` frames of equal width; columns left over are dropped. None when the strip is too narrow.
Pictures cutStrip(const BitmapData& strip, uint32_t count);

}  // namespace melvix::panelkit_core
