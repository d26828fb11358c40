#pragma once

#include <map>

#include "platform/core/ByteBuffer.h"
#include "platform/core/Timer.h"

namespace melvix::net {

/// Numbers outgoing frames and puts numbered incoming ones in order, giving up on a missing one after three seconds.
/// The present protocol does not number its frames, so none passes through here.
class VxServerPackageList : public Object {
public:
    explicit VxServerPackageList(Action outTimer = {});

    /// `outTimer` is called when a number has been given up; it should call `gets()`.
    void registerTimeout(Action outTimer) { _outTimer = std::move(outTimer); }

    /// Puts the next number in front of the frame.
    void put(ByteBuffer& bytes);
    /// Takes a frame whose number stands at its position, and gives the frames that are now in turn.
    std::vector<ByteBuffer> gets(ByteBuffer bytes);
    std::vector<ByteBuffer> gets();

    void dispose();

private:
    void giveUp();

    uint32_t _key = 0;
    int64_t _position = 0;
    std::map<int64_t, ByteBuffer> _pending;
    Timer _timer;
    Action _outTimer;
};

}  // namespace melvix::net
