#pragma once

#include <QByteArray>

#include "platform/core/Basics.h"

namespace melvix::platform {

/// Either side of the plain handshake: a version byte and a block of one's own, then the echo of the peer's block.
class Handshake {
public:
    enum class Role { Client, Server };

    static constexpr qsizetype BLOCK_BYTES = 1536;
    /// What each side sends in all.
    static constexpr qsizetype TOTAL_BYTES = 1 + 2 * BLOCK_BYTES;

    explicit Handshake(Role role) : _role(role) {}

    /// What to send as soon as the socket is open.
    QByteArray opening() const;
    /// Takes what belongs to the handshake off the front of `bytes`, and gives what to send in answer.
    QByteArray consume(QByteArray& bytes);

    bool done() const { return _received.size() == TOTAL_BYTES; }
    bool failed() const;

private:
    Role _role;
    QByteArray _received;
};

}  // namespace melvix::platform
