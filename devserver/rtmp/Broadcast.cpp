/*
 * Sends the tags of a recording to a channel when their time comes, checking on a timer and
 * starting over after the last. Timestamps keep growing across rounds: with a loop of 3000 ms, a
 * tag at 40 goes out as 3040 the second time.
 */
#include "devserver/rtmp/Broadcast.h"

#include "platform/core/Clock.h"
#include "platform/core/Numbers.h"

namespace melvix::devserver {
namespace {

constexpr int TICK_MS = 20;

}  // namespace

Broadcast::Broadcast(Ref<LiveChannel> channel, Recording recording)
    : _channel(std::move(channel)),
      _recording(std::move(recording)),
      _timer(TICK_MS),
      _start(Clock::now()),
      _loopMs(std::max(TICK_MS, toInt32(_recording.length() * 1000))) {
    _channel->setPublishing(true);
    _timer.on(Timer::TIMER, this, &Broadcast::sendDue);
    // `sendDue` needs at least one tag to look at.
    if (!_recording.tags().empty()) _timer.start();
}

void Broadcast::sendDue() {
    const auto& tags = _recording.tags();
    // Sends all that is due, so a late tick catches up.
    while (_start + _loopStart + tags[_next].timestamp <= Clock::now()) {
        RtmpMessage tag = tags[_next];
        tag.timestamp += uint32_t(_loopStart);
        // The metadata would give the stream a length.
        if (tag.isMedia()) _channel->send(tag);
        _next = (_next + 1) % tags.size();
        if (_next == 0) _loopStart += _loopMs;
    }
}

}  // namespace melvix::devserver
