/*
 * Answers each request with a reply that has no end, to test how a client copes with one. The
 * LoopbackServer hands each connection to State::answer, which sends a head and then the same
 * filler over and over until the client closes, the server stops or a bound is reached. All
 * replies add to one atomic byte count, which a test can read while they run.
 */
#include "support/EndlessServer.h"

#include <poll.h>
#include <sys/socket.h>

#include <atomic>
#include <chrono>

#include "support/Loopback.h"

namespace melvix::test {
namespace {

constexpr int POLL_MS = 20;
constexpr auto MAX_REPLY_TIME = std::chrono::seconds(60);
constexpr qint64 MAX_REPLY_BYTES = qint64(1) << 30;
constexpr int BLOCK_BYTES = 16 * 1024;
constexpr int REQUEST_BYTES = 64 * 1024;  ///< read and dropped at once, to see a close

// Header filler is made of whole lines, so it can be repeated without breaking one: 147 lines of
// 112 bytes, 16464 in all, the first size past the block's 16384.
QByteArray fillerOf(EndlessServer::Endless what) {
    if (what == EndlessServer::Endless::Body) return QByteArray(BLOCK_BYTES, '\x5A');
    QByteArray lines;
    while (lines.size() < BLOCK_BYTES) lines += "X-Filler: " + QByteArray(100, 'a') + "\r\n";
    return lines;
}

/// Whether the other side has closed: a reset, or the end of what it sends.
bool closedByPeer(int fd, short events) {
    if (events & (POLLERR | POLLHUP)) return true;
    if (!(events & POLLIN)) return false;
    char ignored[REQUEST_BYTES];
    return recv(fd, ignored, sizeof ignored, MSG_DONTWAIT) == 0;
}

}  // namespace

struct EndlessServer::State {
    Endless what;
    QByteArray bodyStart;
    std::atomic<qint64> bytesSent = 0;
    std::optional<LoopbackServer> server;

    /// Reads the request, then sends until the other side closes or the reply's bounds are reached.
    void answer(int fd, const LoopbackServer& server) {
        if (server.readRequestHead(fd).isEmpty()) return;
        const QByteArray head =
            what == Endless::Head ? "HTTP/1.1 200 OK\r\n" : "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + bodyStart;
        const QByteArray filler = fillerOf(what);
        QByteArray pending = head + filler;
        qint64 sent = 0;
        const auto end = std::chrono::steady_clock::now() + MAX_REPLY_TIME;
        while (!server.stopping() && sent < MAX_REPLY_BYTES && std::chrono::steady_clock::now() < end) {
            pollfd waiting{fd, POLLIN | POLLOUT, 0};
            // A client that stops reading fills the socket's buffer, so the wait is short to let
            // the loop look at its bounds and at stopping() again.
            if (poll(&waiting, 1, POLL_MS) <= 0) continue;
            if (closedByPeer(fd, waiting.revents)) return;
            if (!(waiting.revents & POLLOUT)) continue;
            const auto count = send(fd, pending.constData(), pending.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
            if (count < 0) {
                if (errno == EAGAIN || errno == EWOULDBLOCK) continue;
                return;
            }
            sent += count;
            bytesSent += count;
            // send may take only a part; the rest must go first next time, or the reply would have
            // a gap.
            pending.remove(0, count);
            if (pending.isEmpty()) pending = filler;
        }
    }
};

EndlessServer::EndlessServer(Endless what, QByteArray bodyStart) : _state(std::make_unique<State>()) {
    _state->what = what;
    _state->bodyStart = std::move(bodyStart);
    // Comes last because the handler reads the fields set above.
    _state->server.emplace([state = _state.get()](int fd, const LoopbackServer& server) { state->answer(fd, server); });
}

EndlessServer::~EndlessServer() = default;

QString EndlessServer::url(const QString& path) const {
    return _state->server->url(path);
}

int EndlessServer::accepted() const {
    return _state->server->accepted();
}

int EndlessServer::open() const {
    return _state->server->open();
}

qint64 EndlessServer::bytesSent() const {
    return _state->bytesSent;
}

}  // namespace melvix::test
