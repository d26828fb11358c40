/*
 * Builds movie headers bit by bit and checks that the decoder reads them back, plain or
 * compressed, and gives nothing when a header is cut short or its data cannot be unpacked.
 */
#include "platform/core/Zlib.h"
#include "player/deck/SWFDecoder.h"
#include "support/MovieBytes.h"
#include "support/Test.h"

namespace melvix::test {
namespace {

using player::SWFDecoder;

// The first field gives the width in bits of the four edges after it. The bytes 0 and 24 are a
// frame rate in 8.8 fixed point, low byte first, so 24.0.
QByteArray bodyOf(int bits, int left, int right, int bottom) {
    return Bits()
        .bits(5, bits)
        .bits(bits, left)
        .bits(bits, right)
        .bits(bits, 0)
        .bits(bits, bottom)
        .u8(0)
        .u8(24)
        .u16(12);
}

const QByteArray PLAIN("FWS\x0A\0\0\0\0", 8), COMPRESSED("CWS\x0A\0\0\0\0", 8);

TEST(SWFDecoder, ReadsPlainAndCompressedHeaders) {
    // Edges are in twentieths of a pixel, and the size comes out in whole pixels: (547 * 20 + 19 +
    // 40) / 20 is 549.95, read as 549.
    const std::pair<QByteArray, QRectF> cases[] = {
        {bodyOf(15, 0, 550 * 20, 400 * 20), {0, 0, 550, 400}},
        {bodyOf(16, -40, 547 * 20 + 19, 401 * 20), {-40, 0, 549, 401}},
        {bodyOf(0, 0, 0, 0), {0, 0, 0, 0}},
    };
    for (const auto& [body, rect] : cases) {
        for (const QByteArray& file : {PLAIN + body, COMPRESSED + zlibCompress(body + QByteArray(5000, 'x'))}) {
            ByteReader bytes(file);
            // The header must be found from the start of the data, wherever the reader stands,
            // unless it stands at the end.
            bytes.skip(2);
            const QVariantMap expected{{"sign", QString(file.left(3))},
                                       {"version", 10},
                                       {"frameRate", 24},
                                       {"frameTotal", 12},
                                       {"rect", rect}};
            EXPECT_EQ(SWFDecoder::readHead(bytes), expected);
        }
    }
}

TEST(SWFDecoder, GivesNothingForWhatHasNoHeader) {
    const QByteArray body = bodyOf(15, 0, 100, 100);
    for (const QByteArray& file : {QByteArray(), PLAIN.left(5), PLAIN + body.chopped(1), COMPRESSED + body}) {
        EXPECT_FALSE(SWFDecoder::readHead(ByteReader(file)));
    }
    ByteReader atEnd(PLAIN + body);
    atEnd.readRest();
    EXPECT_FALSE(SWFDecoder::readHead(atEnd));
    // Only four bits are left from bit 4 on; the missing low ones count as zeros.
    EXPECT_EQ(SWFDecoder::readUBits("\x0F", 4, 8), 0xF0u);
}

}  // namespace
}  // namespace melvix::test
