/*
 * Asks the server for a stream id, then routes that id's messages to the handlers and sends
 * commands, control and media under it. While `_id` is 0 or the client is closed, `session()` is
 * null, and whatever is sent is dropped without a report.
 */
#include "platform/rtmp/RtmpStream.h"

#include "platform/core/Numbers.h"
#include "platform/rtmp/NetStatusEvent.h"

namespace melvix::platform {
namespace {

void deleteStream(RtmpClient& client, uint32_t id) {
    client.call({"deleteStream", {id}}, {});
}

}  // namespace

// Queued media is dropped first, so that none follows `closeStream`.
RtmpStream::~RtmpStream() {
    if (!session()) return;
    session()->dropQueued(_id);
    command("closeStream", {});
    deleteStream(*_client, _id);
    _client->route(_id, {});
}

void RtmpStream::created() {
    // The answer may come after this object has died. The lifeline tells, and the stream that the
    // server made is then deleted here, since no destructor is left to do it.
    const auto granted = [this, line = lifeline(), client = _client.get()](const QVariant& result) {
        const uint32_t id = toUint32(result.toDouble());
        if (const auto hold = line.hold()) return open(id);
        deleteStream(*client, id);
    };
    _client->call({"createStream"}, {granted, guard([this](const QVariantMap&) { open(0); })});
}

void RtmpStream::open(uint32_t id) {
    // A refusal and an id of 0 both end here, and `_id` stays 0.
    if (id == 0) return _handlers.status(NetStatusEvent::error(NetStatusEvent::STREAM_FAILED));
    _id = id;
    _client->route(id, guard([this](const RtmpMessage& message) { receive(message); }));
    _handlers.opened();
}

// Commands other than a status are ignored.
void RtmpStream::receive(const RtmpMessage& message) {
    if (!message.isCommand()) {
        if (_handlers.message) _handlers.message(message);
    } else if (const auto command = RtmpCommand::parse(message); !command) {
        _handlers.status(NetStatusEvent::error(NetStatusEvent::STREAM_FAILED));
    } else if (command->name == RtmpCommand::STATUS) {
        _handlers.status(command->info());
    }
}

void RtmpStream::command(const QString& name, const QVariantList& arguments) {
    if (session()) session()->send(RtmpCommand{name, arguments}.toMessage(_id));
}

void RtmpStream::setBufferLength(uint32_t milliseconds) {
    if (session()) session()->sendControl(RtmpControl::BufferLength, {_id, milliseconds});
}

void RtmpStream::sendMedia(RtmpMessage message) {
    message.streamId = _id;
    if (session()) session()->queue(std::move(message));
}

}  // namespace melvix::platform
