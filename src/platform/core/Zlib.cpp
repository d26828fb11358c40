/*
 * Inflates and compresses data in memory with zlib. `inflateUpTo` grows its output step by step up
 * to a cap and reports how it ended, and `zlibUncompress` turns each ending but a complete one
 * into a failure, dropping the partial bytes.
 */
#include "platform/core/Zlib.h"

#define ZLIB_CONST
#include <zlib.h>

#include <QScopeGuard>

#include <algorithm>
#include <climits>

namespace melvix::platform {
namespace {

constexpr qsizetype FIRST_GUESS_RATIO = 4;
constexpr qsizetype SMALLEST_STEP = 4096;
constexpr qsizetype LARGEST_STEP = UINT_MAX;

}  // namespace

Inflated inflateUpTo(QByteArrayView input, qsizetype maxBytes, DeflateFraming framing) {
    z_stream stream{};
    // Negative window bits tell zlib to expect bare deflate data, without the zlib header and
    // checksum.
    if (inflateInit2(&stream, framing == DeflateFraming::Raw ? -MAX_WBITS : MAX_WBITS) != Z_OK) return {};
    const auto release = qScopeGuard([&] { inflateEnd(&stream); });
    stream.next_in = reinterpret_cast<const Bytef*>(input.data());
    stream.avail_in = uInt(std::min(input.size(), LARGEST_STEP));

    // One byte beyond the cap tells a stream of exactly that size from a larger one.
    Inflated result;
    int status = Z_OK;
    // A cut stream leaves the loop when `inflate` can make no progress and returns an error
    // status, so `end` keeps its initial `Damaged`.
    while (status == Z_OK && qsizetype(stream.total_out) <= maxBytes) {
        const qsizetype filled = stream.total_out;
        // The output at least doubles until the cap is near: 1000 input bytes give steps of 4096,
        // 4096 and 8192.
        const qsizetype wanted = std::max({filled, input.size() * FIRST_GUESS_RATIO, SMALLEST_STEP});
        // With a cap of 5000, the second step is 5001 - 4096 = 905 bytes. Filling it makes the
        // total 5001, which ends the loop as too large.
        const qsizetype step = std::min({wanted, maxBytes + 1 - filled, LARGEST_STEP});
        result.bytes.reserve(filled + step);
        result.bytes.resize(filled + step);
        stream.next_out = reinterpret_cast<Bytef*>(result.bytes.data() + filled);
        stream.avail_out = uInt(step);
        status = inflate(&stream, Z_NO_FLUSH);
    }

    const qsizetype produced = stream.total_out;
    result.bytes.resize(std::min(produced, maxBytes));
    result.bytes.squeeze();
    result.consumed = stream.total_in;
    if (status == Z_STREAM_END) result.end = Inflated::End::Complete;
    // This comes after the check for completion because a stream one byte over the cap can end in
    // the same call, and it must still count as too large.
    if (produced > maxBytes) result.end = Inflated::End::TooLarge;
    return result;
}

Result<QByteArray> zlibUncompress(QByteArrayView input, qsizetype maxBytes) {
    Inflated inflated = inflateUpTo(input, maxBytes);
    if (inflated.end == Inflated::End::TooLarge) return Failure{"the compressed data is too large"};
    if (inflated.end == Inflated::End::Damaged) return Failure{"the compressed data is damaged"};
    return std::move(inflated.bytes);
}

QByteArray zlibCompress(QByteArrayView input) {
    // `compressBound` gives the largest size the result can have. `compress` then overwrites
    // `size` with the real one, to which the output is cut.
    uLongf size = compressBound(input.size());
    QByteArray output(qsizetype(size), Qt::Uninitialized);
    compress(reinterpret_cast<Bytef*>(output.data()), &size, reinterpret_cast<const Bytef*>(input.data()),
             input.size());
    output.resize(qsizetype(size));
    return output;
}

}  // namespace melvix::platform
