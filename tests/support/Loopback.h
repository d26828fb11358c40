#pragma once

#include <sys/socket.h>

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace melvix::test {

/// A socket that listens on the loopback address of `family` (AF_INET, or AF_INET6 for IPv6 alone) at `port`, or at
/// a free port when that is 0, which it then gives. -1 when it cannot.
int listenOnLoopback(int& port, int family = AF_INET, int backlog = SOMAXCONN);

/// A listener on the loopback address of `family` at a given port, or a free one for 0, that takes no connection, its
/// backlog full: what an address looks like whose path drops packets. Invalid where there is no such loopback.
class DeadListener {
public:
    explicit DeadListener(int port, int family = AF_INET6);
    ~DeadListener();
    DeadListener(const DeadListener&) = delete;
    DeadListener& operator=(const DeadListener&) = delete;

    bool valid() const { return _listener >= 0; }
    int port() const { return _port; }

private:
    int _listener = -1;
    int _port = 0;
    std::vector<int> _waiting;  ///< connections that fill its backlog
};

/// Accepts connections on a free IPv4 loopback port, and serves each on a thread of its own, which may begin before
/// the constructor returns; the connection is closed when `serve` returns. Its destructor waits for every `serve`,
/// which should return soon once `stopping()`.
class LoopbackServer {
public:
    using Serve = std::function<void(int fd, const LoopbackServer& server)>;

    explicit LoopbackServer(Serve serve);
    ~LoopbackServer();

    int port() const;
    /// `path` on this server, over http.
    QString url(const QString& path) const;
    int accepted() const;
    /// The connections whose `serve` has not returned yet.
    int open() const;
    bool stopping() const;
    /// Reads up to the empty line that ends a request's head, and returns it; empty when the connection ends first.
    QByteArray readRequestHead(int fd) const;

private:
    struct State;
    std::unique_ptr<State> _state;
};

}  // namespace melvix::test
