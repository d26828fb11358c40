#include "platform/media/play/Playout.h"

#include "platform/core/Clock.h"
#include "platform/rtmp/NetStatusEvent.h"

namespace melvix::platform {
namespace {

using Status = NetStatusEvent;

constexpr double TICK_MS = PICTURE_BEAT_SECONDS * 1000;
constexpr double RECORDED_BUFFER_SECONDS = 0.5;
constexpr double LIVE_BUFFER_SECONDS = 0.3;
/// A live stream that falls further behind skips ahead.
constexpr double MAX_LIVE_LAG_SECONDS = 1.4;
/// Sound is decoded this far ahead, which carries it through the event thread's busy moments.
constexpr double LOOKAHEAD_SECONDS = 1.5;
/// Silence is laid out less far, as sound may lie behind the pictures of its time.
constexpr double SILENCE_AHEAD_SECONDS = 0.75;
/// Pictures that run further ahead mean that the sound has stopped. Less than either buffer time.
constexpr double SOUND_GAP_SECONDS = 0.25;
/// A recording's last packet may lie a little before the end that it declares; a declared end beyond that is not
/// believed.
constexpr double DECLARED_END_SLACK_SECONDS = 1;
constexpr int MAX_PACKETS_AT_ONCE = 2000;

}  // namespace

Playout::Playout(Ref<MediaSource> source, double start, Handlers handlers)
    : _source(std::move(source)), _handlers(std::move(handlers)), _timer(TICK_MS) {
    _source->setHandlers({
        .arrived =
            [this] {
                if (_state != State::Playing) wake();
            },
        .status = [this](const QVariantMap& info) { receiveStatus(info); },
        .data =
            [this](const QString& method, const QVariantList& arguments) {
                if (_handlers.data) callLater(this, [=, this] { _handlers.data(method, arguments); });
            },
    });
    _sound.restartAt(start);
    _timer.on(Timer::TIMER, this, [this] {
        // The first beat after a start may have come sooner.
        if (_timer.delay() != TICK_MS) _timer.setDelay(TICK_MS);
        update();
    });
    wake();
}

void Playout::setPaused(bool paused) {
    if (std::exchange(_paused, paused) == paused) return;
    setState(_state);
    _source->setPausedAt(paused ? std::optional(time()) : std::nullopt);
    report(Status::status(paused ? Status::PAUSE_NOTIFY : Status::UNPAUSE_NOTIFY));
    if (!paused && _state != State::Buffering) report(Status::status(Status::BUFFER_FULL));
    wake();
}

void Playout::seek(double seconds) {
    if (_source->live()) return receiveStatus(Status::error(Status::SEEK_FAILED));
    setState(State::Buffering);
    _sound.restartAt(seconds);
    _pictures.restart();
    _early.reset();
    _source->seek(seconds);
    if (_paused) _source->setPausedAt(seconds);
    wake();
}

void Playout::setShowsPictures(bool shows) {
    _showsPictures = shows;
    wake();
}

double Playout::time() {
    return std::max(_sound.time(), _state == State::Ended ? _endTime : 0);
}

double Playout::bufferTime() const {
    return _source->live() ? LIVE_BUFFER_SECONDS : RECORDED_BUFFER_SECONDS;
}

double Playout::bufferLength() {
    return std::max(_source->newestTime(), _sound.end()) - _sound.time();
}

void Playout::receiveStatus(const QVariantMap& info) {
    report(info);
    // Whoever takes a reset for a wait must hear of its end.
    if (_state != State::Buffering && info.value("code").toString() == Status::PLAY_RESET) {
        report(Status::status(Status::BUFFER_FULL));
    }
}

void Playout::report(const QVariantMap& info) {
    if (_handlers.status) callLater(this, [=, this] { _handlers.status(info); });
}

void Playout::wake() {
    if (std::exchange(_woken, true)) return;
    callLater(this, [this] {
        _woken = false;
        update();
    });
}

void Playout::update() {
    // A live stream goes on with its next publisher.
    const bool hasMore = !_source->complete() || _source->newestTime() > _sound.end() + secondsOf(1);
    if (_state == State::Ended && hasMore) setState(State::Buffering);
    if (_source->live() && !_paused) keepUpWithLive();

    if (!feed()) return wake();
    if (_state == State::Buffering) startWhenFilled();
    if (_state == State::Playing) bridgeSilence();
    if (_state == State::Playing && !_paused && _sound.drained()) runDry();
    if (_state != State::Buffering && !showPictures()) wake();
}

void Playout::keepUpWithLive() {
    // A late joiner's first pictures are old ones, there only for the decoder's sake.
    const double allowed = _hasPlayed ? MAX_LIVE_LAG_SECONDS : LIVE_BUFFER_SECONDS + SOUND_GAP_SECONDS;
    if (_source->newestTime() - _sound.time() <= allowed) return;
    _sound.skipTo(_source->newestTime() - LIVE_BUFFER_SECONDS - secondsOf(1));
}

bool Playout::feed() {
    const double now = _sound.time();
    // Those of the latest beat may still show.
    const double shown = pictureBeatAt(now);
    for (int count = 0; count < MAX_PACKETS_AT_ONCE; ++count) {
        if (!_early) _early = _source->next();
        if (!_early || _early->time > now + LOOKAHEAD_SECONDS) return true;
        if (_early->isVideo) {
            _pictures.add(std::move(*_early), shown);
        } else {
            _sound.add(*_early);
        }
        _early.reset();
    }
    return false;
}

void Playout::bridgeSilence() {
    const double newest = _source->newestTime();
    if (_sound.silent() || _source->complete() || newest - _sound.end() > SOUND_GAP_SECONDS) {
        _sound.padTo(std::min(newest, _sound.time() + SILENCE_AHEAD_SECONDS));
    }
}

void Playout::startWhenFilled() {
    if (!_source->complete() && bufferLength() < bufferTime()) return;
    _hasPlayed = true;
    setState(State::Playing);
    report(Status::status(Status::BUFFER_FULL));
}

void Playout::runDry() {
    // It may have run dry only because this thread was held up.
    if (_early || _source->newestTime() - _sound.end() > SOUND_GAP_SECONDS) return;
    if (_source->complete()) return end();
    setState(State::Buffering);
    report(Status::status(Status::BUFFER_EMPTY));
}

void Playout::end() {
    setState(State::Ended);
    if (_source->live()) return;
    const double newest = _source->newestTime();
    _endTime = std::max(newest, std::min(_source->duration(), newest + DECLARED_END_SLACK_SECONDS));
    report(Status::status(Status::PLAY_STOP));
    if (_handlers.data) {
        callLater(this, [this] { _handlers.data("onPlayStatus", {Status::status(Status::PLAY_COMPLETE)}); });
    }
}

double Playout::pictureTime() {
    const double now = time();
    return _state == State::Playing && !_paused ? pictureBeatAt(now) : now;
}

bool Playout::showPictures() {
    const double now = pictureTime();
    if (!_showsPictures) {
        _pictures.dropOvertaken(now);
        return true;
    }
    bool changed = _pictures.advanceTo(now);
    if (_pictures.hasDue(now)) return false;
    if (_state == State::Ended && !_source->live()) changed |= _pictures.finish();
    if (changed && _handlers.picture) callLater(this, [this] { _handlers.picture(); });
    return true;
}

void Playout::setState(State state) {
    _state = state;
    if (state == State::Playing && !_paused) {
        _sound.voice().play();
        if (_timer.running()) return;
        // On the beat of the stream's own time, wherever it started or went on: which picture shows at a time of the
        // stream does not depend on when it was played.
        const double now = time();
        _timer.setDelay(std::max(1.0, (pictureBeatAt(now) - now) * 1000 + TICK_MS));
        _timer.start();
    } else {
        _sound.voice().pause();
        _timer.stop();
    }
}

}  // namespace melvix::platform
