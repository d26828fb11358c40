/*
 * Bytes come in through `append`, and `next` gives out the messages they complete; one `append`
 * may complete several. `next` alternates between `beginChunk`, which reads a header, and copying
 * payload to that chunk stream, so messages of different chunk streams may interleave. `_current`
 * and `_chunkLeft` remember a chunk that was cut off between two calls. A stream's empty payload
 * means that its next chunk starts a message.
 */
#include "platform/rtmp/wire/ChunkReader.h"

#include "platform/core/Limits.h"

namespace melvix::platform {
namespace {

// Each format leaves out more of the header than the one before, so `readHeader` can compare with
// `<=`.
enum HeaderFormat { Full, SameStream, SameLength, SameDelta };

constexpr uint32_t FIRST_LONG_ID = 64;

}  // namespace

void ChunkReader::append(const QByteArray& bytes) {
    if (_failed) return;
    _input = ByteReader(_input.bytesAvailable() ? _input.readRest() + bytes : bytes);
}

std::optional<RtmpMessage> ChunkReader::next() {
    while (!_failed && (_current || beginChunk())) {
        const QByteArrayView part = _input.readView(std::min(_chunkLeft, _input.bytesAvailable()));
        _current->payload.append(part);
        _chunkLeft -= part.size();
        _unfinishedBytes += part.size();
        _failed = _unfinishedBytes > limits::MAX_RTMP_UNFINISHED_BYTES;
        if (_chunkLeft > 0 || _failed) break;

        ChunkStream& stream = *std::exchange(_current, nullptr);
        if (stream.payload.size() < stream.header.length) continue;
        RtmpMessage message{stream.header.type, stream.header.streamId, stream.header.timestamp, takePayload(stream)};
        // This comes before the next header is read, because a new chunk size already holds for
        // the next chunk.
        obey(message);
        return message;
    }
    return {};
}

bool ChunkReader::beginChunk() {
    static const ChunkStream unused;
    const qsizetype start = _input.position();
    const uint8_t firstByte = _input.readUint8();
    const int format = firstByte >> 6;
    const uint32_t id = readChunkStreamId(firstByte);
    const auto known = _streams.find(id);
    const bool isNew = known == _streams.end();
    const ChunkStream& before = isNew ? unused : known->second;
    const Header header = readHeader(format, before);
    // The header is not all there yet. Nothing has been stored, so it is read again from its start
    // once more bytes have come.
    if (!_input.ok()) {
        _input.rewind();
        _input.setPosition(start);
        return false;
    }

    // A new chunk stream has no earlier length to take over, and a message once begun may only go
    // on with `SameDelta`.
    const bool lacksLength = isNew && format >= SameLength;
    const bool interrupts = !before.payload.isEmpty() && format != SameDelta;
    _failed = lacksLength || interrupts || header.length > limits::MAX_RTMP_MESSAGE_BYTES ||
              (isNew && _streams.size() >= limits::MAX_RTMP_CHUNK_STREAMS);
    if (_failed) return false;

    // The pointer stays good as the map grows, since `std::unordered_map` does not move its
    // elements.
    _current = &_streams[id];
    _current->header = header;
    // With a chunk size of 128, a message of 300 bytes comes as 128, 128 and 44.
    _chunkLeft = std::min<qsizetype>(_chunkSize, header.length - _current->payload.size());
    return true;
}

// Ids from 2 to 63 fit in the first byte. Otherwise one or two bytes follow: 01 02 01 gives 64 +
// 0x0102 = 322.
uint32_t ChunkReader::readChunkStreamId(uint8_t firstByte) {
    switch (const uint32_t id = firstByte & 0x3F) {
        case 0: return FIRST_LONG_ID + _input.readUint8();
        case 1: return FIRST_LONG_ID + _input.readLittleEndian<uint16_t>();
        default: return id;
    }
}

ChunkReader::Header ChunkReader::readHeader(int format, const ChunkStream& before) {
    Header header = before.header;
    if (format <= SameLength) {
        header.delta = _input.readUint24();
        header.extended = header.delta == EXTENDED_TIMESTAMP;
    }
    if (format <= SameStream) {
        header.length = _input.readUint24();
        header.type = RtmpMessage::Type(_input.readUint8());
    }
    if (format == Full) header.streamId = _input.readLittleEndian<uint32_t>();

    // `extended` is carried over, so a `SameDelta` chunk also has the 32-bit field if the header
    // before it had.
    const uint32_t delta = header.extended ? _input.readUint32() : header.delta;
    // Only a message's first chunk moves the time: `Full` with 1000, then a delta of 20, then
    // `SameDelta` give 1000, 1020 and 1040.
    if (before.payload.isEmpty()) header.timestamp = format == Full ? delta : header.timestamp + delta;
    return header;
}

void ChunkReader::obey(const RtmpMessage& message) {
    if (message.type == RtmpMessage::Type::SetChunkSize) {
        _chunkSize = ByteReader(message.payload).readUint32() & INT32_MAX;
        // Chunks of size 0 could never complete a message.
        _failed = _chunkSize == 0;
    } else if (message.type == RtmpMessage::Type::Abort) {
        const auto aborted = _streams.find(ByteReader(message.payload).readUint32());
        if (aborted != _streams.end()) takePayload(aborted->second);
    }
}

// Finished and aborted messages both leave through here, which keeps `_unfinishedBytes` equal to
// the sum of the payloads held.
QByteArray ChunkReader::takePayload(ChunkStream& stream) {
    _unfinishedBytes -= stream.payload.size();
    return std::exchange(stream.payload, {});
}

}  // namespace melvix::platform
