#pragma once

#include <optional>
#include <unordered_map>

#include "platform/core/ByteReader.h"
#include "platform/rtmp/wire/RtmpMessage.h"

namespace melvix::platform {

/// Puts messages together from chunks, however the bytes are cut. It obeys changes of the chunk size and aborts.
class ChunkReader {
public:
    static constexpr uint32_t FIRST_CHUNK_SIZE = 128;
    /// In place of a time stamp that follows the header in 32 bits.
    static constexpr uint32_t EXTENDED_TIMESTAMP = 0xFFFFFF;

    void append(const QByteArray& bytes);
    /// The next whole message; nothing when more bytes are needed, or after a failure.
    std::optional<RtmpMessage> next();
    /// The bytes were no chunks, or asked for too much memory. Nothing more can be read.
    bool failed() const { return _failed; }

private:
    /// What a chunk's header may leave out, because it is as in the chunk stream's last.
    struct Header {
        RtmpMessage::Type type{};
        uint32_t streamId = 0;
        uint32_t timestamp = 0;
        uint32_t delta = 0;
        uint32_t length = 0;
        bool extended = false;
    };
    struct ChunkStream {
        Header header;
        QByteArray payload;
    };

    bool beginChunk();
    uint32_t readChunkStreamId(uint8_t firstByte);
    Header readHeader(int format, const ChunkStream& before);
    void obey(const RtmpMessage& message);
    QByteArray takePayload(ChunkStream& stream);

    ByteReader _input;
    std::unordered_map<uint32_t, ChunkStream> _streams;
    ChunkStream* _current = nullptr;  ///< whose chunk is being read
    qsizetype _chunkLeft = 0;
    qsizetype _unfinishedBytes = 0;
    uint32_t _chunkSize = FIRST_CHUNK_SIZE;
    bool _failed = false;
};

}  // namespace melvix::platform
