/*
 * Parses the header of .lzma data itself and hands the rest to liblzma's raw decoder. `open`
 * collects enough input for the header, checks the limits and sets up the decoder; `read` and
 * `skip` then both go through `decodeInto`, which fetches more input from the pipe as it is used
 * up. Decoding only moves forward, and `_left` counts what may still be asked for.
 */
#include "player/deck/LzmaReader.h"

#include <lzma.h>

#include "platform/core/ByteReader.h"
#include "platform/core/Limits.h"

namespace melvix::player {
namespace {

// The header takes 13 bytes: one of properties, four for the dictionary and eight for the size. At
// this length its reads cannot run short.
constexpr qsizetype SHORTEST_FILE = 16;

/// The header's first byte packs three numbers.
lzma_options_lzma optionsOf(uint8_t properties, uint32_t dictionary) {
    // A byte of 93 gives lc = 93 % 9 = 3, lp = 10 % 5 = 0 and pb = 10 / 5 = 2.
    constexpr uint32_t CONTEXTS = 9, POSITIONS = 5;
    lzma_options_lzma options{};
    // `open` may have cut the dictionary down to the size of very short data, below what liblzma
    // names as its minimum.
    options.dict_size = std::max(dictionary, LZMA_DICT_SIZE_MIN);
    options.lc = properties % CONTEXTS;
    options.lp = properties / CONTEXTS % POSITIONS;
    options.pb = properties / CONTEXTS / POSITIONS;
    return options;
}

}  // namespace

// Ties `lzma_end` to the object's lifetime. A copy would free the same decoder state twice. The
// base must start zeroed, as liblzma expects of a new stream.
struct LzmaReader::Stream : lzma_stream {
    Stream() : lzma_stream{} {}
    Stream(const Stream&) = delete;
    ~Stream() { lzma_end(this); }
};

LzmaReader::LzmaReader(Ref<BytePipe> input, QByteArray piece, qint64 size)
    : _input(std::move(input)), _piece(std::move(piece)), _stream(std::make_unique<Stream>()), _left(size) {}

// Here because `Stream` is complete only in this file, and `unique_ptr` needs that to delete it.
LzmaReader::~LzmaReader() = default;

Result<std::unique_ptr<LzmaReader>> LzmaReader::open(Ref<BytePipe> input, qint64 maxBytes) {
    QByteArray start;
    // A piece may be shorter than the header, so pieces are joined; an empty one ends the loop.
    for (QByteArray piece; start.size() < SHORTEST_FILE && !(piece = input->read()).isEmpty();) start += piece;
    if (start.size() < SHORTEST_FILE) return Failure{"too short for LZMA data"};
    ByteReader header(start);
    const uint8_t properties = header.readUint8();
    const auto statedDictionary = header.readLittleEndian<uint32_t>();
    const auto size = uint32_t(header.readLittleEndian<uint64_t>());
    // Nothing can refer further back than the data is long.
    const uint32_t dictionary = std::min(statedDictionary, size);
    // Checked before `lzma_raw_decoder` is given the dictionary size to work with.
    if (size > maxBytes || dictionary > limits::MAX_LZMA_DICTIONARY_BYTES) {
        return Failure{"the LZMA data is too large, or does not state its size"};
    }

    std::unique_ptr<LzmaReader> reader(new LzmaReader(std::move(input), start.sliced(header.position()), size));
    lzma_options_lzma options = optionsOf(properties, dictionary);
    const lzma_filter filters[] = {{LZMA_FILTER_LZMA1, &options}, {LZMA_VLI_UNKNOWN, nullptr}};
    if (lzma_raw_decoder(reader->_stream.get(), filters) != LZMA_OK) return Failure{"not LZMA data"};
    // The decoder keeps a bare pointer into `_piece`, so that must stay unchanged until `avail_in`
    // is 0.
    reader->_stream->next_in = reinterpret_cast<const uint8_t*>(reader->_piece.constData());
    reader->_stream->avail_in = reader->_piece.size();
    return reader;
}

Result<QByteArray> LzmaReader::read(qint64 count) {
    // Refused before the allocation, as the count may come from the data itself.
    if (count < 0 || count > _left) return Failure{"a length runs past the end of the data"};
    QByteArray bytes(count, Qt::Uninitialized);
    if (auto decoded = decodeInto(bytes.data(), count); !decoded) return decoded.failure();
    return bytes;
}

Result<> LzmaReader::skip(qint64 count) {
    constexpr qint64 PIECE_BYTES = 1 << 20;
    if (count < 0 || count > _left) return Failure{"a length runs past the end of the data"};
    QByteArray piece(std::min(count, PIECE_BYTES), Qt::Uninitialized);
    // Skipped bytes must still be decoded, since later ones can refer back to them. 2.5 MiB takes
    // three rounds through the same buffer.
    for (qint64 left = count; left > 0; left -= piece.size()) {
        if (auto decoded = decodeInto(piece.data(), std::min(left, PIECE_BYTES)); !decoded) return decoded;
    }
    return {};
}

Result<> LzmaReader::decodeInto(char* bytes, qint64 count) {
    _stream->next_out = reinterpret_cast<uint8_t*>(bytes);
    _stream->avail_out = count;
    for (lzma_ret status = LZMA_OK; status == LZMA_OK && _stream->avail_out > 0;) {
        if (_stream->avail_in == 0) {
            _piece = _input->read();
            if (_piece.isEmpty()) break;  // cut
            _stream->next_in = reinterpret_cast<const uint8_t*>(_piece.constData());
            _stream->avail_in = _piece.size();
        }
        status = lzma_code(_stream.get(), LZMA_RUN);
    }
    // Only a full buffer counts as success, so a decoder that reports its end along with the last
    // byte wanted has not failed.
    if (_stream->avail_out > 0) return Failure{"the LZMA data is damaged"};
    _left -= count;
    return {};
}

}  // namespace melvix::player
