#include "support/EndlessServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

namespace melvix::test {
namespace {

constexpr int POLL_MS = 20;
constexpr auto MAX_REPLY_TIME = std::chrono::seconds(60);
constexpr qint64 MAX_REPLY_BYTES = qint64(1) << 30;
constexpr int BLOCK_BYTES = 16 * 1024;
constexpr int REQUEST_BYTES = 64 * 1024;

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
    int listener = -1;
    int port = 0;
    std::atomic<bool> stopping = false;
    std::atomic<int> accepted = 0;
    std::atomic<int> open = 0;
    std::atomic<qint64> bytesSent = 0;
    std::mutex mutex;
    std::vector<std::thread> threads;
    std::thread acceptor;

    void acceptAll() {
        while (!stopping) {
            pollfd waiting{listener, POLLIN, 0};
            if (poll(&waiting, 1, POLL_MS) <= 0) continue;
            const int fd = accept(listener, nullptr, nullptr);
            if (fd < 0) continue;
            ++accepted;
            ++open;
            const std::scoped_lock lock(mutex);
            threads.emplace_back([this, fd] {
                answer(fd);
                close(fd);
                --open;
            });
        }
    }

    /// Reads the request, then sends until the other side closes or the reply's bounds are reached.
    void answer(int fd) {
        QByteArray request;
        while (!stopping && !request.contains("\r\n\r\n") && request.size() < REQUEST_BYTES) {
            pollfd waiting{fd, POLLIN, 0};
            if (poll(&waiting, 1, POLL_MS) <= 0) continue;
            char piece[BLOCK_BYTES];
            const auto count = recv(fd, piece, sizeof piece, 0);
            if (count <= 0) return;
            request.append(piece, count);
        }
        const QByteArray head =
            what == Endless::Head ? "HTTP/1.1 200 OK\r\n" : "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + bodyStart;
        const QByteArray filler = fillerOf(what);
        QByteArray pending = head + filler;
        qint64 sent = 0;
        const auto end = std::chrono::steady_clock::now() + MAX_REPLY_TIME;
        while (!stopping && sent < MAX_REPLY_BYTES && std::chrono::steady_clock::now() < end) {
            pollfd waiting{fd, POLLIN | POLLOUT, 0};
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
            pending.remove(0, count);
            if (pending.isEmpty()) pending = filler;
        }
    }
};

EndlessServer::EndlessServer(Endless what, QByteArray bodyStart) : _state(std::make_unique<State>()) {
    _state->what = what;
    _state->bodyStart = std::move(bodyStart);
    _state->listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (bind(_state->listener, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        listen(_state->listener, SOMAXCONN) != 0 ||
        getsockname(_state->listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        throw std::runtime_error("no free port");
    }
    _state->port = ntohs(address.sin_port);
    _state->acceptor = std::thread([state = _state.get()] { state->acceptAll(); });
}

EndlessServer::~EndlessServer() {
    _state->stopping = true;
    _state->acceptor.join();
    for (auto& thread : _state->threads) thread.join();
    close(_state->listener);
}

QString EndlessServer::url(const QString& path) const {
    return QString("http://127.0.0.1:%1/").arg(_state->port) + path;
}

int EndlessServer::accepted() const {
    return _state->accepted;
}

int EndlessServer::open() const {
    return _state->open;
}

qint64 EndlessServer::bytesSent() const {
    return _state->bytesSent;
}

}  // namespace melvix::test
