/*
 * Sets up loopback sockets for tests: listeners, a listener that never accepts, and a server with
 * one thread for each connection. The server keeps its data in a heap-allocated State that the
 * acceptor thread, the connection threads and the public getters share. A connection goes from
 * acceptAll to a new thread, which runs the given function and then closes the descriptor.
 * Shutdown rests on the stopping flag, which the polling loops look at between short waits.
 */
#include "support/Loopback.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

namespace melvix::test {
namespace {

// The longest that one poll waits before its loop looks at stopping again, so the acceptor notices
// a shutdown within about 20 ms.
constexpr int POLL_MS = 20;
constexpr int MAX_REQUEST_BYTES = 64 * 1024;
constexpr int PIECE_BYTES = 16 * 1024;

}  // namespace

int listenOnLoopback(int& port, int family, int backlog) {
    sockaddr_storage address{};
    socklen_t length = 0;
    if (family == AF_INET6) {
        auto& ip6 = reinterpret_cast<sockaddr_in6&>(address);
        ip6.sin6_family = AF_INET6;
        ip6.sin6_addr = in6addr_loopback;
        ip6.sin6_port = htons(uint16_t(port));
        length = sizeof ip6;
    } else {
        auto& ip4 = reinterpret_cast<sockaddr_in&>(address);
        ip4.sin_family = AF_INET;
        ip4.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ip4.sin_port = htons(uint16_t(port));
        length = sizeof ip4;
    }
    const int fd = socket(family, SOCK_STREAM, 0);
    const int on = 1;
    // Without this an IPv6 socket may also claim the IPv4 side of the port. It has to be set
    // before bind.
    if (family == AF_INET6) setsockopt(fd, IPPROTO_IPV6, IPV6_V6ONLY, &on, sizeof on);
    auto* raw = reinterpret_cast<sockaddr*>(&address);
    // The chain stops at the first failure. getsockname comes last because a requested port of 0
    // is replaced by a real one only on binding.
    if (fd < 0 || bind(fd, raw, length) != 0 || listen(fd, backlog) != 0 || getsockname(fd, raw, &length) != 0) {
        if (fd >= 0) close(fd);
        return -1;
    }
    port = ntohs(family == AF_INET6 ? reinterpret_cast<sockaddr_in6&>(address).sin6_port
                                    : reinterpret_cast<sockaddr_in&>(address).sin_port);
    return fd;
}

DeadListener::DeadListener(int port, int family) {
    constexpr int WAITING = 3;  // more than a backlog of none holds
    // The port goes in by reference, so from here on it holds the port really bound, which the
    // clients below connect to.
    _listener = listenOnLoopback(port, family, 0);
    _port = port;
    for (int index = 0; valid() && index < WAITING; ++index) {
        sockaddr_storage address{};
        socklen_t length = sizeof(sockaddr_in);
        if (family == AF_INET6) {
            reinterpret_cast<sockaddr_in6&>(address) = {
                .sin6_family = AF_INET6, .sin6_port = htons(uint16_t(port)), .sin6_addr = in6addr_loopback};
            length = sizeof(sockaddr_in6);
        } else {
            reinterpret_cast<sockaddr_in&>(address) = {
                .sin_family = AF_INET, .sin_port = htons(uint16_t(port)), .sin_addr = {htonl(INADDR_LOOPBACK)}};
        }
        // Non-blocking, so that connect returns at once even when the full backlog leaves the
        // handshake unanswered. Its result is ignored because a pending connection is what is
        // wanted.
        _waiting.push_back(socket(family, SOCK_STREAM | SOCK_NONBLOCK, 0));
        (void)::connect(_waiting.back(), reinterpret_cast<sockaddr*>(&address), length);
    }
}

DeadListener::~DeadListener() {
    for (const int fd : _waiting) close(fd);
    if (valid()) close(_listener);
}

struct LoopbackServer::State {
    const LoopbackServer* owner = nullptr;
    Serve serve;
    int listener = -1;
    int port = 0;
    std::atomic<bool> stopping = false;
    std::atomic<int> accepted = 0;
    std::atomic<int> open = 0;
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
            // Counted before the thread exists, so open() never drops below zero however quickly
            // serve returns.
            ++open;
            const std::scoped_lock lock(mutex);
            threads.emplace_back([this, fd] {
                serve(fd, *owner);
                close(fd);
                --open;
            });
        }
    }
};

LoopbackServer::LoopbackServer(Serve serve) : _state(std::make_unique<State>()) {
    _state->owner = this;
    _state->serve = std::move(serve);
    _state->listener = listenOnLoopback(_state->port);
    // Thrown before the acceptor starts, so no thread is left to join.
    if (_state->listener < 0) throw std::runtime_error("no free port");
    _state->acceptor = std::thread([state = _state.get()] { state->acceptAll(); });
}

LoopbackServer::~LoopbackServer() {
    _state->stopping = true;
    // The acceptor is joined first because it appends to threads; after that the list can no
    // longer grow while it is walked. The listener is closed last, when nothing polls it any more.
    _state->acceptor.join();
    for (auto& thread : _state->threads) thread.join();
    close(_state->listener);
}

int LoopbackServer::port() const {
    return _state->port;
}

QString LoopbackServer::url(const QString& path) const {
    return QString("http://127.0.0.1:%1/").arg(port()) + path;
}

int LoopbackServer::accepted() const {
    return _state->accepted;
}

int LoopbackServer::open() const {
    return _state->open;
}

bool LoopbackServer::stopping() const {
    return _state->stopping;
}

// Gathers pieces until the blank line arrives, and may return bytes that follow it. The limit is
// checked before each read, so a head without an end is returned as it is, at no more than 65,535
// + 16,384 = 81,919 bytes.
QByteArray LoopbackServer::readRequestHead(int fd) const {
    QByteArray request;
    while (!stopping() && !request.contains("\r\n\r\n") && request.size() < MAX_REQUEST_BYTES) {
        pollfd waiting{fd, POLLIN, 0};
        if (poll(&waiting, 1, POLL_MS) <= 0) continue;
        char piece[PIECE_BYTES];
        const auto count = recv(fd, piece, sizeof piece, 0);
        if (count <= 0) return {};
        request.append(piece, count);
    }
    return stopping() ? QByteArray() : request;
}

}  // namespace melvix::test
