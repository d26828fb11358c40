#pragma once

#include <optional>

#include "platform/core/ByteReader.h"
#include "platform/media/codec/MediaPacket.h"
#include "platform/rtmp/wire/RtmpMessage.h"

namespace melvix::platform {

/// Takes the packets out of a stream's audio and video messages, and remembers the codec headers among them.
class FlvUnpacker {
public:
    /// A packet without its time; nothing for a header, and for what holds no media.
    std::optional<MediaPacket> unpack(const RtmpMessage& message);

private:
    MediaPacket unpackSound(ByteReader& input) const;
    MediaPacket unpackPicture(ByteReader& input) const;

    QByteArray _aacHeader;
    QByteArray _h264Header;
};

}  // namespace melvix::platform
