#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

namespace melvix::test {

/// A web server on a free loopback port whose replies never end: header lines for ever, or a head and then a body
/// that begins with the given bytes and goes on without end. It sees when the other side closes a connection. Each
/// reply stops by itself after a minute or a gibibyte.
class EndlessServer {
public:
    enum class Endless { Head, Body };

    explicit EndlessServer(Endless what, QByteArray bodyStart = {});
    ~EndlessServer();

    QString url(const QString& path = "endless") const;
    int accepted() const;
    /// The connections that the other side has not closed yet.
    int open() const;
    /// By all replies so far, into the connections' buffers.
    qint64 bytesSent() const;

private:
    struct State;
    std::unique_ptr<State> _state;
};

}  // namespace melvix::test
