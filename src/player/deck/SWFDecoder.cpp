/*
 * Reads the head of an SWF file, from its signature to its frame count, into a map. `readHead`
 * takes the plain fields first, then inflates or copies just enough of the body for the rest. The
 * rectangle is packed in bits, which `readRect` takes apart through `readSBits` and `readUBits`.
 */
#include "player/deck/SWFDecoder.h"

#include "platform/core/Log.h"
#include "platform/core/Zlib.h"

namespace melvix::player {
namespace {

constexpr int SIGNATURE_BYTES = 3;
constexpr int FILE_LENGTH_BYTES = 4;
constexpr int WIDTH_BITS = 5;       ///< of the number that says how wide the rectangle's four fields are
// Five bits can state a width of 31, so the rectangle takes at most 5 + 4 * 31 = 129 bits, or 17
// bytes; the rate and the count add two each.
constexpr int MAX_BODY_BYTES = 21;  ///< the widest rectangle, the rate and the count
constexpr int TWIPS_PER_PIXEL = 20;

}  // namespace

std::optional<QVariantMap> SWFDecoder::readHead(const ByteReader& bytes) {
    if (bytes.bytesAvailable() == 0) return std::nullopt;

    ByteReader file(bytes.bytes());
    const QString sign = file.readUTFBytes(SIGNATURE_BYTES);
    const int version = file.readInt8();
    file.skip(FILE_LENGTH_BYTES);
    const QByteArrayView rest = file.readView(file.bytesAvailable());
    ByteReader body(sign == "CWS" ? inflateUpTo(rest, MAX_BODY_BYTES).bytes
                                  : rest.first(std::min<qsizetype>(rest.size(), MAX_BODY_BYTES)).toByteArray());

    const uint32_t fieldBits = readUBits(body.bytes(), 0, WIDTH_BITS);
    // Rounded up to whole bytes, where the rate begins: fields of 15 bits make 65 bits, so 9
    // bytes.
    const QRectF rect = readRect(body.readView((WIDTH_BITS + 4 * fieldBits + 7) / 8));
    const int rate = body.readInt16();
    const int total = body.readLittleEndian<int16_t>();
    // One test covers the reads above, so a file cut within its head gives nothing.
    if (!body.ok()) return std::nullopt;

    debugLog("SWFDecoder", QString("%1, version %2, %3 x %4, rate %5, %6 frames")
                               .arg(sign)
                               .arg(version)
                               .arg(rect.width())
                               .arg(rect.height())
                               .arg(rate)
                               .arg(total));
    return QVariantMap{{SIGN, sign}, {VERSION, version}, {FRAME_RATE, rate}, {FRAME_TOTAL, total}, {RECT, rect}};
}

uint32_t SWFDecoder::readUBits(QByteArrayView bytes, uint32_t bitStart, uint32_t bitCount) {
    uint32_t value = 0;
    for (qint64 bit = bitStart; bit < qint64(bitStart) + bitCount; ++bit) {
        // The highest bit of a byte comes first, and bits past the end count as 0. The first five
        // bits of 0x78 give 15.
        const uint8_t byte = bit / 8 < bytes.size() ? bytes[bit / 8] : 0;
        value = value << 1 | (byte >> (7 - bit % 8) & 1);
    }
    return value;
}

int32_t SWFDecoder::readSBits(QByteArrayView bytes, uint32_t bitStart, uint32_t bitCount) {
    // A shift by 32, which this would need below, is undefined.
    if (bitCount == 0) return 0;
    const uint32_t shift = 32 - std::min(bitCount, 32u);
    // Moves the field's sign bit to the top, then shifts back with copies of it: the four bits
    // 1110 become -2.
    return int32_t(readUBits(bytes, bitStart, bitCount) << shift) >> shift;
}

QRectF SWFDecoder::readRect(QByteArrayView bytes) {
    const uint32_t bits = readUBits(bytes, 0, WIDTH_BITS);
    const auto field = [&](uint32_t index) { return readSBits(bytes, WIDTH_BITS + index * bits, bits); };
    const int32_t left = field(0), right = field(1), top = field(2), bottom = field(3);
    // Edges of 0 and 11000 twips give a width of 550; the division drops any part of a pixel.
    return {QPoint(left, top), QSize((right - left) / TWIPS_PER_PIXEL, (bottom - top) / TWIPS_PER_PIXEL)};
}

}  // namespace melvix::player
