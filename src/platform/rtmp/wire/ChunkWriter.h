#pragma once

#include "platform/rtmp/wire/ChunkReader.h"

namespace melvix::platform {

/// Cuts messages into chunks. Each message begins with a full header, so they may be sent in any order.
class ChunkWriter {
public:
    /// A message that sets the chunk size holds for those written after it.
    QByteArray write(const RtmpMessage& message);

private:
    qsizetype _chunkSize = ChunkReader::FIRST_CHUNK_SIZE;
};

}  // namespace melvix::platform
