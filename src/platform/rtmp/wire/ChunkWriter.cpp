/*
 * Cuts one message into chunks and returns them joined, with a full header on the first and a
 * single-byte header on the others. Only the chunk size is kept from one message to the next.
 */
#include "platform/rtmp/wire/ChunkWriter.h"

#include "platform/core/ByteBuffer.h"

namespace melvix::platform {
namespace {

enum ChunkStreamId : uint8_t { Control = 2, ConnectionCommands, Audio, StreamCommands, Video };

// Format 3 in the top two bits, which `ChunkReader` knows as `SameDelta`.
constexpr uint8_t CONTINUATION = 0xC0;

ChunkStreamId chunkStreamOf(const RtmpMessage& message) {
    if (message.type <= RtmpMessage::Type::PeerBandwidth) return Control;
    if (message.isMedia()) return message.type == RtmpMessage::Type::Audio ? Audio : Video;
    return message.streamId == 0 ? ConnectionCommands : StreamCommands;
}

}  // namespace

QByteArray ChunkWriter::write(const RtmpMessage& message) {
    const uint8_t id = chunkStreamOf(message);
    const QByteArrayView payload = message.payload;

    ByteBuffer chunks;
    chunks.write(id).writeInt24(std::min(message.timestamp, ChunkReader::EXTENDED_TIMESTAMP));
    chunks.writeInt24(payload.size()).write(uint8_t(message.type)).writeLittleEndian(message.streamId);
    // `at == 0` lets an empty payload still get its header.
    for (qsizetype at = 0; at == 0 || at < payload.size(); at += _chunkSize) {
        if (at > 0) chunks.writeInt8(CONTINUATION | id);
        // Continuations repeat the field too, as `ChunkReader` expects. A time of exactly 0xFFFFFF
        // also needs it, being the marker itself.
        if (message.timestamp >= ChunkReader::EXTENDED_TIMESTAMP) chunks.write(message.timestamp);
        chunks.writeBytes(payload.sliced(at, std::min(_chunkSize, payload.size() - at)));
    }

    if (message.type == RtmpMessage::Type::SetChunkSize) {
        // The new size holds only after this message. At least 1 is kept, or the loop would never
        // advance.
        _chunkSize = std::max(1u, ByteReader(message.payload).readUint32());
    }
    return chunks.bytes();
}

}  // namespace melvix::platform
