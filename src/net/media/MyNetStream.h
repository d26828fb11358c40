#pragma once

#include "platform/core/IGetTimer.h"
#include "platform/media/NetStream.h"

namespace melvix::net {

/// A stream of the media server that also serves as the clock of a replay. Always made by `make`.
class MyNetStream : public NetStream, public IGetTimer {
public:
    using NetStream::NetStream;

    double time() const override { return NetStream::time(); }
    void setTimer(double seconds) override { seek(seconds); }
    void resume() override { NetStream::resume(); }
    /// A toggle, unlike the plain stream's.
    void pause() override { togglePause(); }
    void dispose() override { NetStream::dispose(); }
};

}  // namespace melvix::net
