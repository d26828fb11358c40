/*
 * Plays or publishes one stream at a time. Attaching a connection, playing and publishing begin
 * with `stop`, which keeps the last time and picture, cancels waiting reports and drops the player
 * and the publisher. Playing reads from the connection's link if it has one, and otherwise
 * downloads a web URL as a file. Status goes out through `report`, either directly from the player
 * or deferred by `reportLater`.
 */
#include "platform/media/NetStream.h"

#include "platform/core/Clock.h"
#include "platform/io/Urls.h"
#include "platform/media/capture/Publisher.h"
#include "platform/media/play/FileSource.h"
#include "platform/media/play/Playout.h"
#include "platform/media/play/RtmpSource.h"

namespace melvix::platform {

using Status = NetStatusEvent;

NetStream::NetStream(Ref<NetConnection> connection) : _connection(std::move(connection)) {}

NetStream::~NetStream() = default;

void NetStream::attach(Ref<NetConnection> connection) {
    stop();
    _connection = std::move(connection);
}

void NetStream::play(const QString& name, double start, double length, bool reset) {
    stop();
    // `stop` has just saved the old stream's time, which must not show if this one fails to start.
    _lastTime = 0;
    // Reports tied to `_activity` are cancelled by the next `stop`, so a failure of this call
    // cannot reach listeners after another stream has begun.
    if (!_connection || !_connection->connected()) return reportLater(&_activity, Status::error(Status::PLAY_FAILED));

    if (const auto& link = _connection->link()) {
        startPlayout(make<RtmpSource>(link, RtmpSource::Request{name, start, length, reset}), boundedTime(start));
    } else if (isWebUrl(name)) {
        startPlayout(make<FileSource>(make<MediaDownload>(name), boundedTime(start)), boundedTime(start));
    } else {
        reportLater(&_activity, Status::error(Status::STREAM_NOT_FOUND));
    }
}

void NetStream::startPlayout(Ref<MediaSource> source, double start) {
    Playout::Handlers handlers{
        .status = guard([this](const QVariantMap& info) { report(info); }),
        .data = guard([this](const QString& method, const QVariantList& values) { callClient(method, values); }),
        .picture = guard([this] { dispatch(PICTURE); }),
    };
    _playout = make<Playout>(std::move(source), start, std::move(handlers));
    // Each player is new, so it has to be told the volume and whether anyone is watching.
    _playout->setVolume(_volume);
    viewersChanged();
}

void NetStream::pause() {
    if (_playout) _playout->setPaused(true);
}

void NetStream::resume() {
    if (_playout) _playout->setPaused(false);
}

void NetStream::togglePause() {
    if (_playout) _playout->setPaused(!paused());
}

bool NetStream::paused() const {
    return _playout && _playout->paused();
}

void NetStream::seek(double seconds) {
    if (_playout) _playout->seek(boundedTime(seconds));
}

double NetStream::time() const {
    return _playout ? _playout->time() : _lastTime;
}

double NetStream::bufferTime() const {
    return _playout ? _playout->bufferTime() : 0;
}

double NetStream::bufferLength() const {
    return _playout ? _playout->bufferLength() : 0;
}

void NetStream::setVolume(double volume) {
    // `std::clamp` would let NaN through, since every comparison with it is false.
    if (std::isnan(volume)) return;
    _volume = std::clamp(volume, 0.0, 1.0);
    if (_playout) _playout->setVolume(_volume);
}

void NetStream::publish(const QString& name, const QString& type) {
    stop();
    if (!_connection || !_connection->connected() || !_connection->link()) {
        return reportLater(&_activity, Status::error(Status::STREAM_FAILED));
    }
    // The publisher's reports are deferred because a failure makes `report` call `stop`, which
    // would destroy the publisher in the middle of its own callback.
    _publisher = make<Publisher>(_connection->link(), name, type,
                                 [this](const QVariantMap& info) { reportLater(&_activity, info); });
    _publisher->attach(_microphone, _camera);
}

void NetStream::attachAudio(Ref<Microphone> microphone) {
    // The device is kept even when nothing is being published, for the next `publish` to pick up.
    _microphone = std::move(microphone);
    if (_publisher) _publisher->attach(_microphone, _camera);
}

void NetStream::attachCamera(Ref<Camera> camera) {
    _camera = std::move(camera);
    if (_publisher) _publisher->attach(_microphone, _camera);
}

void NetStream::close() {
    // Tied to the stream itself, as the `stop` below would cancel a report tied to `_activity`.
    // Nothing is reported when there was nothing to close.
    if (_playout || _publisher) reportLater(this, Status::status(Status::STREAM_CLOSED));
    stop();
}

void NetStream::dispose() {
    stop();
    _microphone.reset();
    _camera.reset();
    // Has to come after `stop`, which stores the last picture again.
    _lastPicture = {};
}

void NetStream::stop() {
    // Time and picture come from the player while there is one, so both are saved before it goes.
    _lastTime = time();
    _lastPicture = picture();
    _activity.cancelCallbacks();
    _playout.reset();
    _publisher.reset();
}

QImage NetStream::picture() {
    // Until a new player has a picture of its own, the last one of the previous stream stays
    // visible.
    return _playout && !_playout->pictures().size().isEmpty() ? _playout->pictures().picture() : _lastPicture;
}

QSize NetStream::pictureSize() const {
    return _playout && !_playout->pictures().size().isEmpty() ? _playout->pictures().size() : _lastPicture.size();
}

void NetStream::viewersChanged() {
    if (_playout) _playout->setShowsPictures(hasViewers());
}

void NetStream::report(const QVariantMap& info) {
    NetStatusEvent event(info);
    // Stopping comes before the event, so that a listener can start another stream in answer
    // without having it stopped afterwards.
    if (event.code == Status::PLAY_FAILED || event.code == Status::STREAM_FAILED) stop();
    dispatchEvent(event);
}

void NetStream::reportLater(const Object* owner, const QVariantMap& info) {
    callLater(owner, guard([this, info] { report(info); }));
}

void NetStream::callClient(const QString& method, const QVariantList& arguments) {
    // Calls from the stream are dropped while no client is set.
    if (_client) _client->invoke(method, arguments);
}

}  // namespace melvix::platform
