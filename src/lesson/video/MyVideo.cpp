/*
 * Plays one clip over its own connection and stream, and keeps what was asked of it apart from
 * what the stream can do yet. `connect` leads to `connectionReported`, which makes the stream and
 * plays the source that `play` has noted; the stream's start leads to `playbackStarted`, which
 * carries out the held requests. From then on requests go straight to the stream, with `_runs` as
 * the wish to play and `_stilled` as a stop laid over it. `settle` and `fail` tell the owner how
 * the start went, and `release` undoes the wiring for both `dispose` and the destructor.
 */
#include "lesson/video/MyVideo.h"

#include "lesson/video/SlidingBar.h"
#include "lesson/video/VedioTransform.h"
#include "platform/core/Log.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Stage.h"

namespace melvix::lesson {
namespace {

constexpr double BACKDROP_ALPHA = 0.8;
constexpr double PROGRESS_MS = 1000;
constexpr double SEEK_RETRY_MS = 500;
constexpr int MOST_SEEK_RETRIES = 20;

// Serves clips whose owner sets no id of its own, as `VideoActions::show` does.
int32_t nextId = 1;

// The first picture is looked for every 50 ms, 100 times at most, so a clip that started but shows
// none settles after about 5 seconds.
constexpr double PICTURE_WAIT_MS = 50;
constexpr int PICTURE_WAITS = 100;

}  // namespace

// Width and height are at least 1, because `setScaleSize` divides by them.
MyVideo::MyVideo(uint32_t w, uint32_t h, bool showCtrl)
    : id(nextId++),
      _size(std::max(w, 1U), std::max(h, 1U)),
      _video(make<Video>(_size.width(), _size.height())),
      _seekRetry(SEEK_RETRY_MS),
      _pictureWait(PICTURE_WAIT_MS, PICTURE_WAITS),
      _progress(PROGRESS_MS) {
    _panel->graphics().beginFill(0, BACKDROP_ALPHA).drawRect(0, 0, _size.width(), _size.height()).endFill();
    addChild(_panel)->addChild(_video);
    _connection->on(NetStatusEvent::NET_STATUS, this, &MyVideo::connectionReported);
    _seekRetry.on(Timer::TIMER, this, [this] {
        // Stopped first, because `seek` starts the timer again itself while it has retries left.
        _seekRetry.stop();
        seek(_requestedSeek);
    });
    _progress.on(Timer::TIMER, this, [this] { control()->setTime(time()); });
    _pictureWait.on(Timer::TIMER, this, [this] {
        if (_video->videoWidth() > 0 || _pictureWait.currentCount() >= PICTURE_WAITS) settle();
    });
    // A pause that is merely held returns before it reaches the bar, so the bar is told here as
    // well.
    on(Event::REMOVED_FROM_STAGE, this, [this] {
        pause();
        showRunning(false);
    });
    if (!showCtrl) return;
    makeBar();
    makeFrame();
}

MyVideo::~MyVideo() {
    release();
}

void MyVideo::makeBar() {
    _bar = make<SlidingBar>(_panel, _size,
                            [this](bool showing) { showing ? void(addChild(_frame)) : removeChild(_frame); });
    control()->on(Event::CHANGE, this, [this] { userActed(control()->Evts, true); });
    // The metadata may have come before the bar, which `showController` can make late.
    if (_duration) control()->setTimeTotal(*_duration);
}

void MyVideo::makeFrame() {
    _frame = make<VedioTransform>(this);
    _frame->on(Event::CHANGE, this, [this] { userActed(_frame->Evts, false); });
    on(Event::ADDED_TO_STAGE, this, &MyVideo::watchStageClicks);
    on(MouseEvent::MOUSE_OVER, this, [this] { showController(true); });
    on(MouseEvent::MOUSE_OUT, this, [this] {
        // The pointer can go out and still be within the clip's bounds; the bar then stays.
        if (!localBounds().contains(mousePosition())) showController(false);
    });
}

// Waits for the stage, which a clip has once it is added, and takes itself off so that the click
// listener is set up once. That listener belongs to `_stageWatch`, so `dropFrame` can cancel it
// without touching those of the clip. A click outside drops the frame for good.
void MyVideo::watchStageClicks() {
    off(Event::ADDED_TO_STAGE, this, &MyVideo::watchStageClicks);
    stage()->on(MouseEvent::CLICK, &_stageWatch, [this](const MouseEvent& event) {
        if (!localBounds().contains(globalToLocal(event.stagePosition()))) dropFrame();
    });
}

void MyVideo::dropFrame() {
    _stageWatch.cancelCallbacks();
    if (const auto frame = std::exchange(_frame, nullptr)) frame->dispose();
}

Ref<VideoController> MyVideo::control() const {
    return _bar ? _bar->controller() : nullptr;
}

void MyVideo::showController(bool value) {
    // `_video` is null after `dispose`, which keeps a disposed clip from getting a new bar.
    if (value && !_bar && _video) makeBar();
    if (_bar) _bar->show(value);
}

void MyVideo::setScaleSize(double w, double h) {
    _panel->setScale(w / _size.width(), h / _size.height());
    if (_frame) _frame->redraw();
}

// Fits the picture to the clip's unscaled size, and the panel's scale comes on top: 160 pixels in
// a clip 320 wide are doubled, and doubled again if the clip was scaled to 640.
void MyVideo::showPicture(const Ref<BitmapData>& picture) {
    if (!picture || picture->isNull()) return;
    const auto shown = _panel->emplaceChild<Bitmap>(picture);
    shown->setScale(_size.width() / double(picture->width()), _size.height() / double(picture->height()));
}

QSizeF MyVideo::getScaleSize() const {
    return {_size.width() * _panel->scaleX(), _size.height() * _panel->scaleY()};
}

void MyVideo::connect(const QString& command, const QVariantList& arguments) {
    if (_connection) _connection->connect(command, arguments);
}

// A report other than success counts as failure, and whoever waits for the picture is released
// before `onFailed` is called. On a later success the stream is attached again, not made anew, so
// its listeners are not added twice.
void MyVideo::connectionReported(const NetStatusEvent& event) {
    if (event.code != NetStatusEvent::CONNECT_SUCCESS) {
        settle();
        return fail();
    }
    const bool made = !_stream;
    if (_stream) {
        _stream->attach(_connection);
    } else {
        _stream = make<NetStream>(_connection);
        _stream->on(NetStatusEvent::NET_STATUS, this, &MyVideo::streamReported);
        _stream->setClient(make<RemoteClient>());
        _stream->client()->expose(
            "onMetaData", guard([this](const QVariantList& values) { receiveMetadata(values.value(0).toMap()); }));
    }
    _video->attachNetStream(_stream);
    // Settled once its first picture after the start shows, whether or not time passes meanwhile; after the video has
    // heard of it, so that the picture is there.
    if (made) {
        _stream->on(PictureSource::PICTURE, this, [this] {
            // The wait runs from the start of playback, so a picture that comes before it does not
            // settle the clip.
            if (_pictureWait.running()) settle();
        });
    }
    if (_source) playSource();
}

void MyVideo::receiveMetadata(const QVariantMap& metadata) {
    // A missing duration becomes 0, which `duration` passes over for the time at which the clip
    // ended.
    _duration = metadata.value("duration").toDouble();
    if (_bar) control()->setTimeTotal(*_duration);
}

// The source is noted even without a connection, and `connectionReported` plays it once there is
// one.
void MyVideo::play(const QString& name, double start, double length) {
    _source = {name, start, length};
    if (!_stream || !_connection->connected()) return;
    playSource();
    if (_bar) _progress.start();
}

void MyVideo::replay() {
    if (const auto source = _source; source && played()) play(source->name, source->start, source->length);
}

void MyVideo::playSource() {
    _startExpected = true;
    _stream->play(_source->name, _source->start, _source->length);
}

// `release` clears the stream first, so after it this is false before the connection is looked at.
// When the stream closes or fails, `_started` falls and requests are held again.
bool MyVideo::played() const {
    return _stream && _connection->connected() && _started;
}

void MyVideo::streamReported(const NetStatusEvent& event) {
    const QString& code = event.code;
    debugLog(
        "MyVideo",
        QString("%1 bufferTime %2 bufferLength %3").arg(code).arg(_stream->bufferTime()).arg(_stream->bufferLength()));
    if (code == NetStatusEvent::PLAY_START) {
        playbackStarted();
    } else if (code == NetStatusEvent::SEEK_NOTIFY) {
        _seekRetry.stop();
        _seekRetries = 0;
    } else if (code == NetStatusEvent::PLAY_STOP) {
        // The end also pauses, so `_runs` falls and lifting a still later does not set the stream
        // going.
        _endedAt = time();
        pause();
    } else if (code == NetStatusEvent::STREAM_CLOSED || code == NetStatusEvent::PLAY_FAILED) {
        _started = false;
    }
    if (event.info.value("level") == "error" || code == NetStatusEvent::STREAM_CLOSED) settle();
    if (event.info.value("level") == "error") fail();
}

// The callback is taken out before it is called, so it runs once even if it leads back here, and
// an empty `onSettled` tells `keepPace` that the clip no longer waits.
void MyVideo::settle() {
    _pictureWait.stop();
    if (const auto settled = std::exchange(onSettled, {})) settled();
}

void MyVideo::fail() {
    if (const auto failed = onFailed) failed();
}

void MyVideo::playbackStarted() {
    // Set before the held requests are carried out, or `holds` would take them in again.
    _started = true;
    if (_bar) control()->setTime(time());
    const auto requests = std::exchange(_held, {});
    // A start that `playSource` asked for leaves the clip paused unless a resume was held: with
    // just a seek held, it pauses, then seeks, and stands at the new place. A start that follows a
    // seek skips this, so a running clip runs on.
    if (std::exchange(_startExpected, false)) {
        _runs = true;
        if (std::ranges::count(requests, Request::Resume) == 0) pause();
    }
    for (const Request request : requests) {
        switch (request) {
            case Request::Close: close(); break;
            case Request::Pause: pause(); break;
            case Request::Resume: resume(); break;
            case Request::Seek: seek(_requestedSeek); break;
        }
    }
    if (!stage()) pause();
    // Pauses the stream directly, not through `pause`, so that `_runs` keeps the wish to play for
    // when the still is lifted.
    if (_stilled) _stream->pause();
    if (onSettled) _pictureWait.restart();
}

// Asking again moves a request to the end: resume, seek, pause, resume leaves seek, pause, resume.
// A seek's time is not in the list but in `_requestedSeek`.
bool MyVideo::holds(Request request) {
    if (played()) return false;
    std::erase(_held, request);
    _held.push_back(request);
    return true;
}

void MyVideo::showRunning(bool running) {
    if (!_bar) return;
    running ? _progress.start() : _progress.stop();
    control()->setStatus(running ? VideoController::Playing : VideoController::Paused);
}

void MyVideo::pause() {
    if (holds(Request::Pause)) return;
    _runs = false;
    _stream->pause();
    showRunning(false);
}

void MyVideo::resume() {
    if (holds(Request::Resume)) return;
    _runs = true;
    // While stilled, the wish is noted in `_runs` and `still` acts on it later.
    if (!_stilled) _stream->resume();
    showRunning(true);
}

void MyVideo::togglePause() {
    if (played()) _runs ? pause() : resume();
}

void MyVideo::still(bool stilled) {
    // Noted even before playback, because `playbackStarted` looks at it.
    _stilled = stilled;
    if (!played()) return;
    if (stilled) return _stream->pause();
    if (_runs) _stream->resume();
}

void MyVideo::close() {
    if (holds(Request::Close)) return;
    _stream->close();
    _progress.stop();
}

void MyVideo::seek(double offset) {
    _requestedSeek = offset;
    if (holds(Request::Seek)) return;
    sendSeek(offset);
    if (_bar) control()->setTime(offset);
    // The first send is followed by up to 20 repeats, 500 ms apart, until `SEEK_NOTIFY` stops the
    // timer and clears the count. A non-finite time is neither sent nor repeated.
    if (_seekRetries++ < MOST_SEEK_RETRIES && std::isfinite(offset)) return _seekRetry.start();
    _seekRetries = 0;
}

// Stops a pending repeat first, which would otherwise pull the clip back to the earlier time.
// Seeks by the user come here directly and are not repeated.
void MyVideo::sendSeek(double seconds) {
    _seekRetry.stop();
    if (!std::isfinite(seconds)) return;
    _seekTime = seconds;
    _stream->seek(seconds);
}

void MyVideo::userActed(const QString& action, bool onBar) {
    if (!played()) return;
    // Set before the dispatch, so that listeners can read which action it was. Pause on the bar
    // pauses, while on the frame it toggles; a replay goes to 0 and then resumes.
    Evts = action;
    if (action == "pause") onBar ? pause() : togglePause();
    if (action == "replay") sendSeek(0);
    if (action == "seek") sendSeek(control()->time());
    if (action == "play" || action == "replay" || action == "seek") resume();
    dispatch(Event::CHANGE);
}

// Each member is taken out before it is closed, so a second call finds nothing to do. Listeners go
// first, so that closing reports no longer reach this clip.
void MyVideo::release() {
    _seekRetry.stop();
    _progress.stop();
    if (const auto stream = std::exchange(_stream, nullptr)) {
        stream->off(this);
        stream->dispose();
    }
    if (const auto connection = std::exchange(_connection, nullptr)) {
        connection->off(this);
        connection->close();
    }
    if (const auto video = std::exchange(_video, nullptr)) video->attachNetStream(nullptr);
}

void MyVideo::dispose() {
    // Goes first, so that leaving the parent at the end does not call the clip's own stage
    // handler.
    off(this);
    release();
    dropFrame();
    if (const auto bar = std::exchange(_bar, nullptr)) bar->controller()->dispose();
    removeFromParent();
}

}  // namespace melvix::lesson
