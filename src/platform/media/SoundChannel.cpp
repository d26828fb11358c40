/*
 * Runs one playing of a sound through a `Playout`, whose status reports decide what follows:
 * another loop, the end or a failure. `start` enters the channel in a process-wide list that keeps
 * it alive, and `stop` takes it out again.
 */
#include "platform/media/SoundChannel.h"

#include <QCoreApplication>

#include "platform/media/Sound.h"
#include "platform/media/play/FileSource.h"
#include "platform/media/play/Playout.h"
#include "platform/rtmp/NetStatusEvent.h"

namespace melvix::platform {
namespace {

std::vector<Ref<SoundChannel>>& playingChannels() {
    static auto& channels = []() -> auto& {
        // Each `stop` removes its channel from the list, which is what ends this loop.
        qAddPostRoutine([] {
            while (!playingChannels().empty()) playingChannels().back()->stop();
        });
        return *new std::vector<Ref<SoundChannel>>;
    }
    ();
    return channels;
}

}  // namespace

size_t SoundChannel::playingCount() {
    return playingChannels().size();
}

void SoundChannel::start(Ref<Sound> sound, double startMs, int loops) {
    playingChannels().push_back(refOf(this));
    _sound = std::move(sound);
    _start = boundedTime(startMs / 1000);
    _loopsLeft = std::max(1, loops);
    const auto status = guard([this](const QVariantMap& info) { receiveStatus(info.value("code").toString()); });
    _playout = make<Playout>(make<FileSource>(_sound->_download, _start), _start, Playout::Handlers{status});
    _playout->setVolume(_volume);
}

void SoundChannel::stop() {
    // The list may hold the last reference, and the erase below would then destroy the channel in
    // the middle of this method.
    const auto keep = refOf(this);
    // Read while the playout still exists; afterwards `position` answers with this value.
    _lastPosition = position();
    _playout.reset();
    _sound.reset();
    std::erase(playingChannels(), keep);
}

double SoundChannel::position() const {
    return _playout ? _playout->time() * 1000 : _lastPosition;
}

void SoundChannel::setVolume(double volume) {
    // NaN would pass through `clamp`, so it leaves the old volume.
    if (!std::isnan(volume)) _volume = std::clamp(volume, 0.0, 1.0);
    if (_playout) _playout->setVolume(_volume);
}

void SoundChannel::receiveStatus(const QString& code) {
    if (code == NetStatusEvent::PLAY_STOP) return endLoop();
    if (code != NetStatusEvent::PLAY_FAILED && code != NetStatusEvent::STREAM_NOT_FOUND) return;
    // `stop` lets go of `_sound`, which is needed once more.
    const auto sound = _sound;
    stop();
    sound->fail("it is no sound");
}

void SoundChannel::endLoop() {
    // With three loops the count goes 2, 1, 0: two seeks back, then the end. A pass that got no
    // further than `_start` ends the channel whatever is left.
    if (--_loopsLeft > 0 && _playout->time() > _start) return _playout->seek(_start);
    stop();
    dispatch(SOUND_COMPLETE);
}

}  // namespace melvix::platform
