#pragma once

#include "net/media/codec/CommandTable.h"
#include "platform/core/ByteBuffer.h"
#include "platform/core/Result.h"

namespace melvix::net {

struct Command {
    uint32_t code = 0;
    QVariantList values;
};

/// Writes and reads the commands of one direction: the code, then one AMF3 array. Both ways, the values are checked
/// against the table. A client writes `TO_SERVER` and reads `TO_CLIENT`; a server does the reverse.
class CommandCodec {
public:
    enum class Direction { ToServer, ToClient };

    constexpr explicit CommandCodec(Direction direction) : _direction(direction) {}

    bool knows(uint32_t code) const;

    Result<QByteArray> writeFrame(const Command& command) const;
    Result<Command> readFrame(const QByteArray& frame) const;

    Result<> writePayload(uint32_t code, QVariantList values, ByteBuffer& output) const;
    Result<QVariantList> readPayload(uint32_t code, ByteReader& input) const;

private:
    Result<> check(uint32_t code, QVariantList& values) const;

    Direction _direction;
};

inline constexpr CommandCodec TO_SERVER{CommandCodec::Direction::ToServer};
inline constexpr CommandCodec TO_CLIENT{CommandCodec::Direction::ToClient};

/// A code as the debug log shows it.
inline QString hexOf(uint32_t code) {
    return QString::number(code, 16);
}

}  // namespace melvix::net
