#include "platform/media/audio/Speakers.h"

#include <QThread>

#include "platform/media/audio/SoundServerStream.h"

namespace melvix::platform {
namespace {

constexpr double BUFFER_SECONDS = 0.15;
constexpr int FEED_MS = 20;
/// How long the sound is taken to have gone on since the device last said so.
constexpr double MAX_GUESS_SECONDS = 0.1;

}  // namespace

Speakers::Speakers(Render render) : _render(std::move(render)), _thread(QThread::create([this] { run(); })) {
    _thread->start();
}

Speakers::~Speakers() {
    _stopping = true;
    _thread->wait();
}

void Speakers::run() {
    {
        // A stream of its own, so that a sound server that has gone is looked for anew by the next speakers.
        SoundServerStream stream(SoundServerStream::Direction::Playback, 2, BUFFER_SECONDS);
        std::vector<StereoFrame> frames;
        for (auto state = stream.state(); !_stopping && state != SoundServerStream::State::Lost;
             state = stream.state()) {
            if (state == SoundServerStream::State::Ready) feed(stream, frames);
            QThread::msleep(FEED_MS);
        }
    }
    _lost = true;
}

void Speakers::feed(SoundServerStream& stream, std::vector<StereoFrame>& frames) {
    notePlayed(stream.played());
    frames.resize(stream.writable() / sizeof(StereoFrame));
    if (frames.empty()) return;
    _render(frames);
    stream.write(frames.data(), std::span(frames).size_bytes());
}

void Speakers::notePlayed(int64_t frames) {
    const std::scoped_lock held(_mutex);
    if (frames <= _played) return;
    _played = frames;
    _playedAt = SteadyClock::now();
}

int64_t Speakers::played() const {
    const std::scoped_lock held(_mutex);
    if (_played == 0) return 0;
    const std::chrono::duration<double> since = SteadyClock::now() - _playedAt;
    return _played + framesOf(std::min(since.count(), MAX_GUESS_SECONDS));
}

}  // namespace melvix::platform
