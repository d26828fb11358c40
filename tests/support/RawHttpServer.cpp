/*
 * Answers each connection once with fixed bytes, on top of LoopbackServer, which runs answer on a
 * thread of its own and closes the descriptor afterwards.
 */
#include "support/RawHttpServer.h"

#include <sys/socket.h>

#include "support/Loopback.h"

namespace melvix::test {

struct RawHttpServer::State {
    QByteArray reply;
    End end;
    // Declared last, so it is destroyed first and joins its threads while the reply they read
    // still exists.
    std::optional<LoopbackServer> server;

    void answer(int fd, const LoopbackServer& server) const {
        if (server.readRequestHead(fd).isEmpty()) return;
        send(fd, reply.constData(), size_t(reply.size()), MSG_NOSIGNAL);
        if (end == End::Reset) {
            // A linger time of zero turns the later close into a reset.
            const linger now{1, 0};
            setsockopt(fd, SOL_SOCKET, SO_LINGER, &now, sizeof now);
        }
    }
};

RawHttpServer::RawHttpServer(QByteArray reply, End end) : _state(std::make_unique<State>()) {
    _state->reply = std::move(reply);
    _state->end = end;
    // The reply and the end must be set before this, as a connection may be served at once.
    _state->server.emplace([state = _state.get()](int fd, const LoopbackServer& server) { state->answer(fd, server); });
}

RawHttpServer::~RawHttpServer() = default;

QString RawHttpServer::url(const QString& path) const {
    return _state->server->url(path);
}

int RawHttpServer::accepted() const {
    return _state->server->accepted();
}

}  // namespace melvix::test
