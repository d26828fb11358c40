/*
 * Joins one download to the channels that play it: `created` makes the download and passes its
 * completion on, and `play` gives each new channel a reference to this sound. Trouble found by the
 * download or by a channel meets in `fail`, which acts once at most.
 */
#include "platform/media/Sound.h"

#include "platform/core/Limits.h"
#include "platform/core/Log.h"
#include "platform/media/play/MediaDownload.h"

namespace melvix::platform {

void Sound::created() {
    _download = make<MediaDownload>(_url);
    _download->on(Event::COMPLETE, this, [this] { dispatch(Event::COMPLETE); });
    _download->on(ErrorEvent::IO_ERROR, this, [this](const ErrorEvent& error) { fail(error.text); });
}

Ref<SoundChannel> Sound::play(double startMs, int loops, double volume) {
    if (_failed || SoundChannel::playingCount() >= limits::MAX_SOUND_CHANNELS) return nullptr;
    auto channel = make<SoundChannel>();
    channel->setVolume(volume);
    channel->start(refOf(this), startMs, loops);
    return channel;
}

void Sound::close() {
    // Closing after the download has ended leaves `_closed` false, so a channel that later finds
    // no sound can still have that reported.
    _closed = _closed || !_download->ended();
    _download->close();
}

void Sound::fail(const QString& reason) {
    if (std::exchange(_failed, true) || _closed) return;
    debugLog("Sound", loggable(_url) + ": " + reason);
    _download->close();
    // A sound that nobody watches may fail unnoticed.
    if (hasEventListener(ErrorEvent::IO_ERROR)) dispatchEvent(ErrorEvent(ErrorEvent::IO_ERROR, reason));
}

}  // namespace melvix::platform
