#pragma once

#include <QRect>
#include <QVariantMap>

#include <optional>

#include "platform/core/ByteReader.h"

namespace melvix::player {

/// Reads the fixed header of a movie.
class SWFDecoder {
public:
    // The keys of a header.
    static constexpr auto SIGN = "sign";
    static constexpr auto VERSION = "version";
    static constexpr auto FRAME_RATE = "frameRate";
    static constexpr auto FRAME_TOTAL = "frameTotal";
    static constexpr auto RECT = "rect";  ///< a `QRectF` with its corner in twips and its size in whole pixels

    /// Reads from the start, and inflates no more than the header. None when `bytes` has nothing left to read, and for
    /// a header that is cut or does not inflate.
    static std::optional<QVariantMap> readHead(const ByteReader& bytes);

    /// At most 32 bits; bit 0 is the highest of the first byte. Those beyond the end are 0.
    static uint32_t readUBits(QByteArrayView bytes, uint32_t bitStart, uint32_t bitCount);
    static int32_t readSBits(QByteArrayView bytes, uint32_t bitStart, uint32_t bitCount);

private:
    static QRectF readRect(QByteArrayView bytes);
};

}  // namespace melvix::player
