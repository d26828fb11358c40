/*
 * Speaks for the client side of an RTMP connection. After the session's handshake it sends the
 * "connect" command, whose answer leads to `accept` or `reject`; a lost session or a timeout leads
 * to `lose`. Incoming messages go to the receiver of their stream if there is one, otherwise to
 * the responders, the report function or the client object. Each way out passes through `close`,
 * which drops all of this state and reports nothing itself.
 */
#include "platform/rtmp/RtmpClient.h"

#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/Numbers.h"
#include "platform/core/UncaughtErrors.h"
#include "platform/rtmp/NetStatusEvent.h"

namespace melvix::platform {
namespace {

constexpr int DEFAULT_PORT = 1935;
/// Flags for MP3, Nellymoser, G.711, AAC and Speex; and for H.263, VP6 and H.264.
constexpr int AUDIO_CODECS = 0x0FE4;
constexpr int VIDEO_CODECS = 0x00B4;
/// Of calls that a server never answers, the oldest are forgotten.
constexpr size_t MAX_OPEN_CALLS = 4096;

}  // namespace

void RtmpClient::connect(const QUrl& url, const QVariantList& arguments) {
    auto* socket = new QTcpSocket;
    _connecting.emplace();
    _session = make<RtmpSession>(socket, Handshake::Role::Client,
                                 RtmpSession::Handlers{
                                     .ready = guard([=, this] { sendConnect(url, arguments); }),
                                     .message = guard([this](const RtmpMessage& message) { receive(message); }),
                                     .closed = guard([this] { lose(); }),
                                 });
    socket->connectToHost(url.host(), quint16(url.port(DEFAULT_PORT)));
    // One limit for everything up to the server's answer, as `_connecting` stays set until
    // `accept` or `close` resets it.
    callAfter(CONNECT_TIMEOUT_MS, this, [this] {
        if (_connecting) lose();
    });
}

void RtmpClient::sendConnect(const QUrl& url, const QVariantList& arguments) {
    QString application = url.path().mid(1);
    if (application.endsWith('/')) application.chop(1);
    if (url.hasQuery()) application += '?' + url.query();

    // User name and password are left out of the address that is sent.
    const QVariantMap properties{{"app", application},          {"tcUrl", url.toString(QUrl::RemoveUserInfo)},
                                 {"audioCodecs", AUDIO_CODECS}, {"videoCodecs", VIDEO_CODECS},
                                 {"videoFunction", 1},          {"objectEncoding", 0}};
    call({.name = "connect", .arguments = arguments, .properties = properties},
         {[this](const QVariant& info) { accept(info.toMap()); }, [this](const QVariantMap& info) { reject(info); }});
}

void RtmpClient::accept(QVariantMap info) {
    _connecting.reset();
    _network = make<NetworkWatcher>();
    _network->on(Event::CHANGE, this, [this] { _report(NetStatusEvent::status(NetStatusEvent::NETWORK_CHANGE)); });
    // Replaces the level and code that the server sent and keeps its other fields.
    info.insert(NetStatusEvent::status(NetStatusEvent::CONNECT_SUCCESS));
    _report(info);
}

void RtmpClient::reject(QVariantMap info) {
    close();
    info.insert(NetStatusEvent::error(NetStatusEvent::CONNECT_REJECTED));
    // The receiver of the first report may destroy this client, so the second is sent only if it
    // still lives.
    const Lifeline wanted = lifeline();
    _report(info);
    if (wanted.alive()) _report(NetStatusEvent::status(NetStatusEvent::CONNECT_CLOSED));
}

void RtmpClient::lose() {
    // Read before `close`, which clears the state that tells a lost connection from a failed
    // attempt.
    const bool wasConnected = connected();
    close();
    _report(wasConnected ? NetStatusEvent::status(NetStatusEvent::CONNECT_CLOSED)
                         : NetStatusEvent::error(NetStatusEvent::CONNECT_FAILED));
}

void RtmpClient::close() {
    cancelCallbacks();
    if (const auto session = std::exchange(_session, nullptr)) session->close();
    _network.reset();
    _connecting.reset();
    _responders.clear();
    _receivers.clear();
}

void RtmpClient::call(RtmpCommand command, Responder responder) {
    if (!_session) return;
    // Only a call that wants an outcome gets a transaction number of its own and a place among the
    // open calls.
    if (responder.result || responder.status) {
        command.transaction = ++_lastTransaction;
        _responders.emplace(_lastTransaction, std::move(responder));
        // Numbers rise, so the first entry is the oldest: the 4097th open call pushes it out, and
        // a late answer to it is ignored.
        if (_responders.size() > MAX_OPEN_CALLS) _responders.erase(_responders.begin());
    }
    _session->send(command.toMessage());
}

void RtmpClient::route(uint32_t streamId, Receiver receiver) {
    if (receiver) {
        _receivers[streamId] = std::move(receiver);
    } else {
        _receivers.erase(streamId);
    }
}

void RtmpClient::receive(const RtmpMessage& message) {
    if (const auto route = _receivers.find(message.streamId); route != _receivers.end()) {
        // A copy, because the receiver may remove or replace its own route while it runs.
        const Receiver receiver = route->second;
        return receiver(message);
    }
    // Without a route, only commands and data on stream 0 are of interest.
    if (message.streamId != 0 || !(message.isCommand() || message.isData())) return;

    const auto command = RtmpCommand::parse(message);
    if (!command) {
        debugLog("RtmpClient", "the server sent a command that cannot be read");
        lose();
    } else if (command->name == RtmpCommand::RESULT || command->name == RtmpCommand::ERROR) {
        receiveAnswer(*command);
    } else if (command->name == RtmpCommand::STATUS) {
        _report(command->info());
    } else if (command->name == "close") {
        lose();
    } else {
        receiveCall(*command);
    }
}

void RtmpClient::receiveAnswer(const RtmpCommand& answer) {
    // Taken out before it runs: the responder may call `close`, as `reject` does, and clearing the
    // map must not destroy the function being run. It also means that a second answer finds
    // nothing.
    const auto open = _responders.extract(toUint32(answer.transaction));
    if (!open) return;
    runProtected([&, &responder = open.mapped()] {
        if (answer.name == RtmpCommand::RESULT && responder.result) responder.result(answer.arguments.value(0));
        if (answer.name == RtmpCommand::ERROR && responder.status) responder.status(answer.info());
    });
}

void RtmpClient::receiveCall(const RtmpCommand& call) {
    const auto client = _client();
    const auto result = client ? client->invoke(call.name, call.arguments) : std::nullopt;
    // Transaction 0 expects no answer. The session is checked only now, since the invoked method
    // may have closed the connection.
    if (call.transaction != 0 && _session) _session->send(call.answer(result).toMessage());
}

}  // namespace melvix::platform
