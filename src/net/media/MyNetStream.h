#pragma once

#include "platform/core/IGetTimer.h"
#include "platform/core/UncaughtErrors.h"
#include "platform/media/NetStream.h"

namespace melvix::net {

/// A stream of the media server that also serves as the clock of a replay. Always made by `make`.
class MyNetStream : public NetStream, public IGetTimer {
public:
    /// The peer of a stream that goes through the server, the only kind there is.
    static constexpr auto CONNECT_TO_SERVER = "connectToServer";

    /// Throws for any other peer than the server.
    explicit MyNetStream(Ref<NetConnection> connection, const QString& peer = CONNECT_TO_SERVER)
        : NetStream(std::move(connection)) {
        if (peer != CONNECT_TO_SERVER) throw Error("[MyNetStream] streams go through the server: " + peer);
    }

    double time() const override { return NetStream::time(); }
    void setTimer(double seconds) override { seek(seconds); }
    void resume() override { NetStream::resume(); }
    /// A toggle, unlike the plain stream's.
    void pause() override { togglePause(); }
    void dispose() override { NetStream::dispose(); }
};

}  // namespace melvix::net
