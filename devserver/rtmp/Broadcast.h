#pragma once

#include "devserver/rtmp/LiveChannel.h"
#include "devserver/rtmp/Recording.h"
#include "platform/core/Timer.h"

namespace melvix::devserver {

/// Publishes a recording as a live stream, in a loop and at the pace of `Clock`, for as long as it exists.
class Broadcast : public Object {
public:
    Broadcast(Ref<LiveChannel> channel, Recording recording);
    ~Broadcast() override { _channel->setPublishing(false); }

private:
    void sendDue();

    Ref<LiveChannel> _channel;
    Recording _recording;
    Timer _timer;
    qint64 _start;
    qint64 _loopMs;
    qint64 _loopStart = 0;
    size_t _next = 0;
};

}  // namespace melvix::devserver
