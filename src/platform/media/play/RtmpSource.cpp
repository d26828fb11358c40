/*
 * Asks the server for a stream, spools its media still packed and unpacks them on demand. Messages
 * pass through `receive` into the spool, with times worked out on arrival, and `next` takes them
 * out in that order. Seeks and pauses from outside are only noted in fields; `steer` holds them
 * against what the server was last told and sends the commands, once the stream has started and is
 * known to be a recording. From a seek until its answer, arriving media are dropped.
 */
#include "platform/media/play/RtmpSource.h"

#include "platform/rtmp/NetStatusEvent.h"
#include "platform/rtmp/wire/FlvTags.h"

namespace melvix::platform {
namespace {

using Status = NetStatusEvent;

/// How far ahead of its playing the server is asked to send a recording.
constexpr uint32_t AHEAD_MS = 5000;
/// In a pause the server is stopped once this much is in store, so going on takes no waiting.
constexpr double PAUSE_RESERVE_SECONDS = 2;
/// A stream that has a length but begins later than this is a live one, joined on its way.
constexpr uint32_t LATEST_RECORDING_START_MS = 1000;

/// Negative values are codes, not times.
double wireTime(double seconds) {
    return seconds < 0 ? seconds : std::round(seconds * 1000);
}

}  // namespace

RtmpSource::RtmpSource(Ref<RtmpClient> client, const Request& request) {
    if (request.start >= 0) _kind = Kind::Recorded;
    _stream = make<RtmpStream>(std::move(client), RtmpStream::Handlers{
                                                      [this, request] { sendPlay(request); },
                                                      [this](const QVariantMap& info) { receiveStatus(info); },
                                                      [this](const RtmpMessage& message) { receive(message); },
                                                  });
}

void RtmpSource::sendPlay(const Request& request) {
    _stream->setBufferLength(AHEAD_MS);
    _stream->command("play", {request.name, wireTime(request.start), wireTime(request.length), request.reset});
}

std::optional<MediaPacket> RtmpSource::next() {
    while (const auto entry = _spool.pop()) {
        auto packet = _unpacker.unpack(entry->message);
        if (!packet) continue;
        // The time found on arrival replaces the unpacker's, since a live stream's stamps have
        // gone through the timeline.
        packet->time = entry->time;
        return packet;
    }
    return {};
}

void RtmpSource::seek(double seconds) {
    _spool.clear();
    // -1 marks that no media have arrived since the seek, which `receiveMedia` relies on for codec
    // headers.
    _newestSound = _newestPicture = -1;
    _complete = _refilled = _soundRepeats = _pictureRepeats = false;
    // The wish makes `discarding` true at once, even if `steer` can't send it yet. A later seek
    // replaces one still unsent.
    _wantedSeek = seconds;
    steer();
}

void RtmpSource::setPausedAt(std::optional<double> seconds) {
    _pausedAt = seconds;
    steer();
}

void RtmpSource::receive(const RtmpMessage& message) {
    if (message.isMedia()) {
        receiveMedia(message);
    } else if (message.isData()) {
        if (const auto data = RtmpCommand::parse(message)) receiveData(*data);
    } else if (message.type == RtmpMessage::Type::UserControl) {
        receiveControl(RtmpControl(ByteReader(message.payload).readUint16()));
    }
    steer();
}

void RtmpSource::receiveControl(RtmpControl control) {
    if (control == RtmpControl::StreamIsRecorded && _kind == Kind::Unknown) _kind = Kind::Recorded;
    // Some servers tell of a publisher's leaving in no other way.
    if (control == RtmpControl::StreamEnd && live()) {
        _timeline.restart();
        setComplete();
    }
}

void RtmpSource::receiveStatus(const QVariantMap& info) {
    const QString code = info.value("code").toString();
    if (code.startsWith("NetStream.Seek.")) return receiveSeekOutcome(info);
    if (code == Status::PLAY_STOP) return setComplete();
    // These speak of what the server does; the stream reports for itself what the listener notices.
    const bool restarts = code == Status::PLAY_START || code == Status::PLAY_RESET;
    if (code == Status::PAUSE_NOTIFY || code == Status::UNPAUSE_NOTIFY || (restarts && _refilled)) return;

    if (code == Status::PLAY_START) _started = true;
    if (code == Status::PUBLISH_NOTIFY || code == Status::UNPUBLISH_NOTIFY) {
        _kind = Kind::Live;
        _timeline.restart();
    }
    handlers().status(info);
    if (code == Status::UNPUBLISH_NOTIFY) setComplete();
    steer();
}

void RtmpSource::receiveSeekOutcome(const QVariantMap& info) {
    const QString code = info.value("code").toString();
    const bool answers =
        code == Status::SEEK_NOTIFY || code == Status::SEEK_FAILED || code == Status::SEEK_INVALID_TIME;
    if (!answers || _sentSeeks.empty()) return;

    // Answers are matched to seeks by order alone. After a refill and then a jump, the first
    // answer is swallowed and the second reported.
    if (_sentSeeks.front() == Seek::Jump) handlers().status(info);
    _sentSeeks.pop_front();
    if (code == Status::SEEK_INVALID_TIME) setComplete();
}

void RtmpSource::receiveData(const RtmpCommand& data) {
    if (data.name == "onPlayStatus" && data.info().value("code").toString() == Status::PLAY_COMPLETE) {
        return setComplete();
    }
    if (data.name == "onMetaData") _duration = boundedTime(data.info().value("duration").toDouble());
    handlers().data(data.name, data.arguments);
}

void RtmpSource::receiveMedia(const RtmpMessage& message) {
    if (message.payload.size() < 2) return;
    if (flv::isCodecHeader(message)) {
        // A seek empties the spool, and not every server repeats the header; so the first counts at once.
        if (newestTime() < 0) return void(_unpacker.unpack(message));
        // Later headers queue among the media, so that they take effect only when what lies before
        // them has been unpacked. They are handled ahead of the `discarding` check, so one that
        // arrives during a seek still counts.
        return void(_spool.push(message, 0));
    }

    if (_kind == Kind::Unknown) {
        // With a duration of 60, a first stamp of 0 means a recording and one of 5000 a live
        // stream. Without a duration it is live.
        _kind = _duration > 0 && message.timestamp < LATEST_RECORDING_START_MS ? Kind::Recorded : Kind::Live;
    }
    if (discarding()) return;
    const double time = live() ? _timeline.timeOf(message.timestamp) : message.timestamp / 1000.0;
    if (isRepeated(message, time)) return;
    if (!_spool.push(message, time)) return handlers().status(Status::error(Status::PLAY_FAILED));

    double& newest = message.type == RtmpMessage::Type::Video ? _newestPicture : _newestSound;
    newest = std::max(newest, time);
    // Media after an end open the stream again, as when a live stream gets its next publisher.
    _complete = false;
    handlers().arrived();
}

bool RtmpSource::isRepeated(const RtmpMessage& message, double time) {
    const bool isVideo = message.type == RtmpMessage::Type::Video;
    bool& repeats = isVideo ? _pictureRepeats : _soundRepeats;
    // After a refill the server may send again what is already spooled. With the newest sound at
    // 10 s, sound at 9.8 and 10 is dropped; the first beyond 10 clears the flag, and from then on
    // nothing is compared. Sound and pictures catch up separately.
    return repeats = repeats && time <= (isVideo ? _newestPicture : _newestSound);
}

void RtmpSource::setComplete() {
    if (_kind == Kind::Unknown) _kind = Kind::Recorded;
    // An end reported during a seek belongs to the old place. `steer` still runs, as the kind may
    // just have become known and let a waiting seek go out.
    if (discarding()) return steer();
    _complete = true;
    handlers().arrived();
}

void RtmpSource::steer() {
    // The wish must be cleared as well as refused, or `discarding` would stay true and drop all
    // further media.
    if (live() && std::exchange(_wantedSeek, std::nullopt)) handlers().status(Status::error(Status::SEEK_FAILED));
    if (!_started || _kind != Kind::Recorded) return;

    // At most one of these steps is taken in a call, and a jump comes first because it makes the
    // others' positions obsolete.
    if (_wantedSeek) {
        sendSeek(*std::exchange(_wantedSeek, std::nullopt), Seek::Jump);
    } else if (!_pausedAt && _serverPaused && !_complete) {
        // Servers differ in where they go on after a pause, but agree on seeks.
        sendSeek(newestTime(), Seek::Refill);
    } else if (_pausedAt && !_complete && newestTime() >= *_pausedAt + PAUSE_RESERVE_SECONDS) {
        // Paused at 10 s, the server is stopped once media up to 12 s have arrived. Further calls
        // send nothing, as `_serverPaused` is already set.
        setServerPaused(true, *_pausedAt);
    }
}

void RtmpSource::sendSeek(double seconds, Seek kind) {
    // The server's pause is lifted before the seek. If the listener is still paused, `steer` stops
    // the server again when the reserve is full.
    setServerPaused(false, seconds);
    _stream->command("seek", {wireTime(seconds)});
    _sentSeeks.push_back(kind);
    _refilled = _soundRepeats = _pictureRepeats = kind == Seek::Refill;
}

void RtmpSource::setServerPaused(bool paused, double seconds) {
    if (std::exchange(_serverPaused, paused) != paused) _stream->command("pause", {paused, wireTime(seconds)});
}

}  // namespace melvix::platform
