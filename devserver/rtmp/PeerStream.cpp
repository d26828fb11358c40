/*
 * Plays a recording, listens to a live channel or publishes to one, as the client's commands for
 * this stream ask. play and publish begin with close, so a stream has at most one of these roles
 * at a time. A recording is pulled tag by tag through sendNext from where moveTo put `_next`,
 * while live messages are pushed in through relay. Both go out through queue, which stamps the
 * stream's id on them.
 */
#include "devserver/rtmp/PeerStream.h"

#include "devserver/rtmp/MediaServer.h"
#include "platform/core/Limits.h"
#include "platform/core/Numbers.h"
#include "platform/rtmp/NetStatusEvent.h"
#include "platform/rtmp/wire/FlvTags.h"

namespace melvix::devserver {
namespace {

using Status = NetStatusEvent;

/// A publisher's metadata comes wrapped in this call.
const QString SET_METADATA = "@setDataFrame";

}  // namespace

void PeerStream::command(const RtmpCommand& command) {
    const QVariant first = command.arguments.value(0);
    if (command.name == "play") play(first.toString(), command.arguments.value(1, -2).toDouble());
    if (command.name == "publish") publish(first.toString());
    if (command.name == "seek") seek(first.toDouble());
    if (command.name == "pause") setPaused(first.toBool(), command.arguments.value(1).toDouble());
    if (command.name == "closeStream") close();
}

void PeerStream::play(const QString& name, double startMs) {
    close();
    // Clients write "live only" as -1 seconds or as -1000 milliseconds.
    const bool liveOnly = startMs == -1 || startMs == -1000;
    const auto channel = _server.channel(name);
    // A start of 0 or more asks for the recording alone. The default of -2 takes it when nobody
    // publishes, and without one the stream waits on the channel.
    if (startMs >= 0 || (!liveOnly && !channel->publishing())) _recording = _server.recording(name);
    if (!_recording && startMs >= 0) return _session.send(report(Status::error(Status::STREAM_NOT_FOUND)));

    announcePlay();
    if (_recording) return moveTo(startMs);
    _listened = channel;
    _listened->join(this);
}

void PeerStream::announcePlay() {
    if (_recording) _session.sendControl(RtmpControl::StreamIsRecorded, {_id});
    _session.sendControl(RtmpControl::StreamBegin, {_id});
    _session.send(report(Status::status(Status::PLAY_RESET)));
    _session.send(report(Status::status(Status::PLAY_START)));
}

void PeerStream::publish(const QString& name) {
    close();
    if (name.isEmpty() || _server.channel(name)->publishing()) {
        return _session.send(report(Status::error(Status::PUBLISH_BAD_NAME)));
    }
    _published = _server.channel(name);
    _published->setPublishing(true);
    _session.send(report(Status::status(Status::PUBLISH_START)));
}

void PeerStream::seek(double milliseconds) {
    if (!_recording) return _session.send(report(Status::error(Status::SEEK_FAILED)));
    // Has to come before moveTo, or it would throw away the codec headers queued for the new
    // position.
    _session.dropQueued(_id);
    _session.send(report(Status::status(Status::SEEK_NOTIFY)));
    _session.send(report(Status::status(Status::PLAY_START)));
    moveTo(milliseconds);
}

void PeerStream::setPaused(bool paused, double milliseconds) {
    // True only in going from paused to running: a second resume is reported but does not move the
    // recording.
    const bool goesOn = std::exchange(_paused, paused) && !paused;
    _session.send(report(Status::status(paused ? Status::PAUSE_NOTIFY : Status::UNPAUSE_NOTIFY)));
    if (goesOn && _recording) moveTo(milliseconds);
}

void PeerStream::close() {
    _session.dropQueued(_id);
    // The field is emptied before the channel is called, so a call back into this stream finds it
    // already gone.
    if (const auto channel = std::exchange(_listened, nullptr)) channel->leave(this);
    if (const auto channel = std::exchange(_published, nullptr)) channel->setPublishing(false);
    _recording.reset();
    _paused = false;
    _needsKeyFrame = true;
}

void PeerStream::moveTo(double milliseconds) {
    _next = _recording->startFor(toUint32(std::clamp<double>(milliseconds, 0, INT32_MAX)));
    for (const RtmpMessage& skipped : std::span(_recording->tags()).first(_next)) {
        // A decoder that starts at `_next` still needs the codec headers and opening metadata from
        // before it. With `_next` at 40, those among tags 0 to 39 are queued first.
        if (flv::isCodecHeader(skipped) || (skipped.isData() && skipped.timestamp == 0)) queue(skipped);
    }
}

bool PeerStream::sendNext() {
    if (!_recording || _paused || _next > _recording->tags().size()) return false;
    // With 3 tags, `_next` at 0 to 2 sends them, 3 announces the end and 4 has nothing left. A
    // withheld tag leaves `_next` alone and is tried again.
    if (_next == _recording->tags().size()) {
        announceEnd();
    } else {
        const RtmpMessage& tag = _recording->tags()[_next];
        if (_server.withholds(tag)) return false;
        queue(tag);
    }
    ++_next;
    return true;
}

void PeerStream::announceEnd() {
    queue(RtmpCommand{"onPlayStatus", {Status::status(Status::PLAY_COMPLETE)}}.toDataMessage(_id));
    queue(report(Status::status(Status::PLAY_STOP)));
}

void PeerStream::receive(const RtmpMessage& message) {
    if (!_published) return;
    const auto data = message.isData() ? RtmpCommand::parse(message) : std::nullopt;
    if (!data || data->name != SET_METADATA) return _published->send(message);
    // The call ("@setDataFrame", "onMetaData", info) goes on as ("onMetaData", info). A listening
    // stream's queue replaces the stream id of 0.
    _published->send(RtmpCommand{data->arguments.value(0).toString(), data->arguments.mid(1)}.toDataMessage(0));
}

void PeerStream::relay(const RtmpMessage& message) {
    if (message.isMedia() && !flv::isCodecHeader(message)) {
        const bool tooSlow = _session.queuedBytes() > limits::MAX_UNDECODED_VIDEO_BYTES;
        if (_paused || tooSlow || _server.withholds(message)) {
            // Later video frames build on the ones lost here, so video is held back until a key
            // frame, while audio need not wait for one.
            _needsKeyFrame = true;
            return;
        }
        if (flv::isKeyFrame(message)) _needsKeyFrame = false;
        if (message.type == RtmpMessage::Type::Video && _needsKeyFrame) return;
    }
    queue(message);
}

void PeerStream::publishingChanged(bool publishing) {
    queue(report(Status::status(publishing ? Status::PUBLISH_NOTIFY : Status::UNPUBLISH_NOTIFY)));
}

void PeerStream::queue(RtmpMessage message) {
    message.streamId = _id;
    _session.queue(std::move(message));
    _server.countMessage();
}

RtmpMessage PeerStream::report(const QVariantMap& info) const {
    return RtmpCommand{RtmpCommand::STATUS, {info}}.toMessage(_id);
}

}  // namespace melvix::devserver
