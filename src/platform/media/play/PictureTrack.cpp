/*
 * Queues packets undecoded from the first key frame on, and decodes them when due or when they
 * take too many bytes. The key frame times and byte count mirror the queue, so single packets must
 * leave through `takeFirst`.
 */
#include "platform/media/play/PictureTrack.h"

#include "platform/core/Limits.h"

namespace melvix::platform {
namespace {

constexpr int MAX_DECODED_AT_ONCE = 30;

qsizetype footprintOf(const MediaPacket& packet) {
    return packet.data.size() + qsizetype(sizeof packet);
}

}  // namespace

void PictureTrack::restart() {
    _decoder.reset();
    _waiting.clear();
    _keyFrameTimes.clear();
    _waitingBytes = 0;
    _hasKeyFrame = _hasPicture = _changed = false;
}

void PictureTrack::add(MediaPacket packet, double now) {
    _hasKeyFrame |= packet.isKeyFrame;
    if (!_hasKeyFrame) return;

    if (packet.isKeyFrame) _keyFrameTimes.push_back(packet.presentationTime());
    _waitingBytes += footprintOf(packet);
    _waiting.push_back(std::move(packet));
    dropOvertaken(now);
    while (_waitingBytes > limits::MAX_UNDECODED_VIDEO_BYTES) decodeFirst();
}

bool PictureTrack::advanceTo(double time) {
    dropOvertaken(time);
    for (int count = 0; count < MAX_DECODED_AT_ONCE && hasDue(time); ++count) decodeFirst();
    // `_changed` is cleared only once nothing is due, so a picture from a turn that was cut short
    // is still reported later.
    return !hasDue(time) && std::exchange(_changed, false);
}

bool PictureTrack::finish() {
    return _decoder.finish();
}

void PictureTrack::dropOvertaken(double time) {
    // A key frame at the front has its own time at index 0, the next one at 1. With key frames at
    // 0 and 2, time 2 drops all before the second.
    const auto due = [&](size_t index) { return index < _keyFrameTimes.size() && _keyFrameTimes[index] <= time; };
    while (!_waiting.empty() && due(_waiting.front().isKeyFrame ? 1 : 0)) takeFirst();
}

MediaPacket PictureTrack::takeFirst() {
    MediaPacket packet = std::move(_waiting.front());
    _waiting.pop_front();
    _waitingBytes -= footprintOf(packet);
    if (packet.isKeyFrame) _keyFrameTimes.pop_front();
    return packet;
}

void PictureTrack::decodeFirst() {
    if (_decoder.decode(takeFirst())) _changed = _hasPicture = true;
}

}  // namespace melvix::platform
