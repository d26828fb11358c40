/*
 * Gathers the peer's handshake in `_received`, in whatever pieces it comes, and gives the answer
 * once, in the call that completes the peer's first block.
 */
#include "platform/rtmp/wire/Handshake.h"

#include <QRandomGenerator>

namespace melvix::platform {
namespace {

constexpr char VERSION = 3;
/// A time and a version, both zero: the peer then expects no digest in the block.
constexpr qsizetype ZERO_BYTES = 8;

QByteArray greeting() {
    QByteArray block(ZERO_BYTES, 0);
    while (block.size() < Handshake::BLOCK_BYTES) block.append(char(QRandomGenerator::global()->generate()));
    return VERSION + block;
}

}  // namespace

QByteArray Handshake::opening() const {
    return _role == Role::Client ? greeting() : QByteArray();
}

QByteArray Handshake::consume(QByteArray& bytes) {
    // More than the block's size, because the version byte comes first: the answer is due at 1537
    // bytes.
    const auto greeted = [this] { return _received.size() > BLOCK_BYTES; };
    const bool answered = greeted();
    const qsizetype wanted = TOTAL_BYTES - _received.size();
    _received += bytes.left(wanted);
    // What lies beyond the handshake's 3073 bytes stays in `bytes` for the caller.
    bytes.remove(0, wanted);
    if (answered || !greeted()) return {};

    const QByteArray echo = _received.mid(1, BLOCK_BYTES);
    // A server has sent nothing until now, so its own greeting goes ahead of the echo.
    return _role == Role::Server ? greeting() + echo : echo;
}

bool Handshake::failed() const {
    return !_received.isEmpty() && _received.front() != VERSION;
}

}  // namespace melvix::platform
