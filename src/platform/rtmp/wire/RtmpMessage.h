#pragma once

#include <QByteArray>

#include "platform/core/Basics.h"

namespace melvix::platform {

/// One message of a connection. Audio, video and data messages are also the tags of an FLV file.
struct RtmpMessage {
    enum class Type : uint8_t {
        SetChunkSize = 1,
        Abort = 2,
        Acknowledgement = 3,
        UserControl = 4,
        WindowSize = 5,
        PeerBandwidth = 6,
        Audio = 8,
        Video = 9,
        Amf3Data = 15,
        Amf3Command = 17,
        Data = 18,
        Command = 20,
        Aggregate = 22,
    };

    Type type{};
    uint32_t streamId = 0;
    uint32_t timestamp = 0;  ///< milliseconds; wraps
    QByteArray payload;

    bool isMedia() const { return type == Type::Audio || type == Type::Video; }
    bool isData() const { return type == Type::Data || type == Type::Amf3Data; }
    bool isCommand() const { return type == Type::Command || type == Type::Amf3Command; }
    bool operator==(const RtmpMessage&) const = default;
};

/// What a user control message says.
enum class RtmpControl : uint16_t {
    StreamBegin = 0,
    StreamEnd = 1,
    BufferLength = 3,
    StreamIsRecorded = 4,
    Ping = 6,
    Pong = 7,
};

}  // namespace melvix::platform
