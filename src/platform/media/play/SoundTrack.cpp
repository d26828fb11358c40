#include "platform/media/play/SoundTrack.h"

namespace melvix::platform {
namespace {

/// Time stamps waver. Sound is joined without a seam unless they are off by more than this.
constexpr double TOLERANCE_SECONDS = 0.08;
/// A decoder needs this much of what goes before to sound right.
constexpr double RUN_UP_SECONDS = 0.5;

}  // namespace

void SoundTrack::restartAt(double time) {
    _voice.clear();
    _decoder.reset();
    _origin = time;
    _silent = true;
}

void SoundTrack::add(const MediaPacket& packet) {
    if (packet.time < end() - RUN_UP_SECONDS) return;
    auto frames = _decoder.decode(packet);
    if (frames.empty()) return;

    if (_silent || std::abs(packet.time - end()) > TOLERANCE_SECONDS) {
        padTo(packet.time);
        const auto overlap = size_t(_voice.written() - positionOf(packet.time));
        frames = frames.subspan(std::min(overlap, frames.size()));
    }
    _voice.append(frames);
    _silent = frames.empty();
}

void SoundTrack::padTo(double time) {
    if (positionOf(time) <= _voice.written()) return;
    _voice.padTo(positionOf(time));
    _silent = true;
}

}  // namespace melvix::platform
