#pragma once

#include <QVariantList>

#include "net/media/IServerDecorder.h"
#include "platform/core/ByteBuffer.h"

namespace melvix::net {

/// The client's side of the command codec. What it refuses is dropped with a debug line.
class Vxcode {
public:
    /// Hears every status report; set by each new connection.
    static inline IServerDecorder* callback = nullptr;

    /// Appends the payload to `frame`, which holds the code. False when the command is not to be sent.
    static bool encode(uint32_t code, ByteBuffer& frame, const QVariantList& arguments);
    /// Has `VxDecorder` deliver the command.
    static void decode(uint32_t code, ByteReader payload);
    /// Forgets the connection: the callback, and that it was up.
    static void dispose();

    /// What to tell the user of an error status.
    static QString Error(int code);
};

}  // namespace melvix::net
