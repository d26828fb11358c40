#pragma once

#include "platform/media/SoundChannel.h"

namespace melvix::platform {

class MediaDownload;

/// A sound file (MP3, AAC or WAV) that can be played while it loads, also several times at once. Always made by
/// `make`. It sends `Event::COMPLETE` when it is loaded, and `ErrorEvent::IO_ERROR` when it cannot be loaded or, in
/// playing, turns out to be no sound; its channels then stop without an event of their own.
class Sound : public EventDispatcher {
public:
    /// `url` is an http or https URL, or the path of an installed file.
    explicit Sound(QString url) : _url(std::move(url)) {}

    const QString& url() const { return _url; }

    /// Plays `loops` times, at least once, each from `startMs`. The channel and this sound live on until it ends,
    /// whoever holds them. Null when all channels are in use, or the sound has failed. Without a sound device a
    /// channel runs silently, by `Clock`.
    Ref<SoundChannel> play(double startMs = 0, int loops = 1, double volume = 1);
    /// Ends the loading. Channels play what has arrived.
    void close();

protected:
    void created() override;

private:
    friend class SoundChannel;

    void fail(const QString& reason);

    QString _url;
    Ref<MediaDownload> _download;
    bool _failed = false;
    bool _closed = false;  ///< before it was loaded
};

}  // namespace melvix::platform
