#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

namespace melvix::test {

/// A server on a free loopback port that answers every request with the same bytes, as they stand, and then ends the
/// connection: for replies that a well-behaved server would never send.
class RawHttpServer {
public:
    enum class End {
        Close,  ///< an orderly close
        Reset,  ///< a reset, as a crashed peer or a middlebox gives
    };

    explicit RawHttpServer(QByteArray reply, End end = End::Close);
    ~RawHttpServer();

    QString url(const QString& path = "scripted") const;
    int accepted() const;

private:
    struct State;
    std::unique_ptr<State> _state;
};

}  // namespace melvix::test
