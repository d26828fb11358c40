#include "support/DelayingRelay.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <unistd.h>

#include <QByteArray>

#include <chrono>
#include <deque>

#include "support/Loopback.h"

namespace melvix::test {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int POLL_MS = 2;
constexpr int PIECE_BYTES = 64 * 1024;

/// What one side sent, and when it may reach the other.
struct Piece {
    Clock::time_point due;
    QByteArray bytes;
};

/// One direction of a connection.
struct Lane {
    int from = -1, to = -1;
    /// Nothing passes before it: what the handshake would have cost.
    Clock::time_point earliest = Clock::now();
    std::deque<Piece> held;
    bool ended = false;  ///< the sender has closed
};

int connectTo(int port) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(uint16_t(port));
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        close(fd);
        return -1;
    }
    const int on = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    return fd;
}

/// Reads what has come, and passes on what is due; false once both ends are done with.
bool pump(Lane& lane, bool readable, std::chrono::milliseconds delay) {
    if (readable && !lane.ended) {
        char buffer[PIECE_BYTES];
        const auto count = recv(lane.from, buffer, sizeof buffer, MSG_DONTWAIT);
        if (count > 0) {
            lane.held.push_back({std::max(Clock::now() + delay, lane.earliest), QByteArray(buffer, count)});
        } else if (count == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) {
            lane.ended = true;
        }
    }
    while (!lane.held.empty() && lane.held.front().due <= Clock::now()) {
        QByteArray& bytes = lane.held.front().bytes;
        const auto sent = send(lane.to, bytes.constData(), size_t(bytes.size()), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent < 0) return errno == EAGAIN || errno == EWOULDBLOCK;
        bytes.remove(0, sent);
        if (!bytes.isEmpty()) break;
        lane.held.pop_front();
    }
    if (lane.ended && lane.held.empty()) {
        shutdown(lane.to, SHUT_WR);
        return false;
    }
    return true;
}

}  // namespace

struct DelayingRelay::State {
    int target = 0;
    std::chrono::milliseconds delay{};
    std::optional<LoopbackServer> server;

    void relay(int client, const LoopbackServer& server) const {
        const int on = 1;
        setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        // The client's connection is made by the system at once. Its handshake would have taken a round trip before
        // the client could send, so the first request reaches the server a round trip and a half after it.
        const int target = connectTo(this->target);
        if (target < 0) return;
        Lane up{client, target, Clock::now() + 3 * delay}, down{target, client};
        bool upOpen = true, downOpen = true;
        while (!server.stopping() && (upOpen || downOpen)) {
            pollfd waiting[2] = {{client, short(up.ended ? 0 : POLLIN), 0},
                                 {target, short(down.ended ? 0 : POLLIN), 0}};
            poll(waiting, 2, POLL_MS);
            if (upOpen) upOpen = pump(up, waiting[0].revents & (POLLIN | POLLHUP | POLLERR), delay);
            if (downOpen) downOpen = pump(down, waiting[1].revents & (POLLIN | POLLHUP | POLLERR), delay);
        }
        close(target);
    }
};

DelayingRelay::DelayingRelay(int targetPort, int roundTripMs) : _state(std::make_unique<State>()) {
    _state->target = targetPort;
    _state->delay = std::chrono::milliseconds(roundTripMs / 2);
    _state->server.emplace([state = _state.get()](int fd, const LoopbackServer& server) { state->relay(fd, server); });
}

DelayingRelay::~DelayingRelay() = default;

int DelayingRelay::port() const {
    return _state->server->port();
}

int DelayingRelay::accepted() const {
    return _state->server->accepted();
}

}  // namespace melvix::test
