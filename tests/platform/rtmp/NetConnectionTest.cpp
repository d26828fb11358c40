/*
 * Runs a real NetConnection against servers in the same process and checks the statuses it reports
 * and the commands it exchanges. TestServer answers through a media service such as EchoService,
 * while ScriptedServer sends exactly the bytes a test gives it, which allows for silence, garbage
 * and cuts at any point. The fixture exposes "call" on the client and collects its arguments in
 * calls, and StatusLog collects the statuses. Tests usually wait for a status or for received
 * bytes before they go on, because the connection works asynchronously.
 */
#include <thread>

#include "peers/ScriptedServer.h"
#include "peers/StatusLog.h"
#include "peers/TestServer.h"
#include "platform/core/EventLoop.h"
#include "platform/rtmp/NetConnection.h"
#include "platform/rtmp/RtmpStream.h"

namespace melvix {
namespace {

using namespace test;
using Type = RtmpMessage::Type;

/// Answers "call" by calling it back.
struct EchoService : devserver::MediaService {
    void connected(devserver::Peer& peer) override { greeting = QVariantList{peer.application()} + peer.arguments(); }
    void disconnected(devserver::Peer&) override { ++left; }
    std::optional<QVariant> called(devserver::Peer& peer, const QString& method, const QVariantList& values) override {
        // An empty result means that the method is unknown, which the caller sees as
        // NetConnection.Call.Failed.
        if (method != "call") return {};
        // The call back goes out before the answer, and the first test relies on that order.
        peer.call("call", values);
        return "done";
    }

    QVariantList greeting;
    int left = 0;
};

struct NetConnectionTest : testing::Test {
    NetConnectionTest() {
        connection->setClient(make<RemoteClient>());
        connection->client()->expose("call", [this](const QVariantList& arguments) {
            calls += arguments;
            return "thanks";
        });
    }

    // The connection has to be declared before the log, which is built from it.
    Ref<NetConnection> connection = make<NetConnection>();
    StatusLog statuses{*connection};
    QVariantList calls;
};

TEST_F(NetConnectionTest, CallsGoBothWaysBetweenConnectAndClose) {
    TestServer server;
    const auto service = make<EchoService>();
    server.media().setService(service);
    connection->connect(server.rtmpUrl(), {"7", "小明"});
    // connect only starts the attempt; the outcome comes later as a status.
    EXPECT_FALSE(connection->connected());
    EXPECT_EQ(statuses.takeThrough("Connect.Success"), "Connect.Success");
    EXPECT_EQ(service->greeting, (QVariantList{"MelvixOnline", "7", "小明"}));

    QStringList outcomes;
    const Responder responder{[&](const QVariant& value) { outcomes << value.toString(); },
                              [&](const QVariantMap& info) { outcomes << info["code"].toString(); }};
    // The payload is far larger than a chunk, so it has to be cut up and joined again in both
    // directions.
    const QByteArray bytes(100'000, '\xFE');
    connection->call("call", responder, {bytes});
    connection->call("unknown", responder);
    ASSERT_TRUE(waitUntil([&] { return outcomes.size() == 2; }));
    EXPECT_EQ(outcomes, (QStringList{"done", "NetConnection.Call.Failed"}));
    // There is no wait for calls itself: the echo was sent ahead of "done", so it is here once
    // both outcomes are.
    EXPECT_EQ(calls, QVariantList{bytes});

    // Connecting while connected closes the old connection first. Dropping the object then ends
    // the second one, which makes two departures for the service to count.
    connection->connect(server.rtmpUrl());
    EXPECT_EQ(statuses.takeThrough("Connect.Success"), "Connect.Closed Connect.Success");
    connection.reset();
    EXPECT_TRUE(waitUntil([&] { return service->left == 2; }));
}

TEST_F(NetConnectionTest, ReportsEachWayOfFailing) {
    ManualClock clock;
    QStringList addresses{"10.0.0.2"};
    // The source refers to a local variable, so it has to be cleared before the test returns.
    NetworkWatcher::setAddressSource([&] { return addresses; });
    TestServer server;
    // Nothing is expected to listen on port 1, the second address answers in HTTP, and the third
    // has a scheme that cannot be connected to. Each gives a single failure.
    for (const QString& url : {QString("rtmp://127.0.0.1:1/app"), server.httpUrl(), QString("file:///etc/passwd")}) {
        connection->connect(url);
        EXPECT_EQ(statuses.takeThrough("Connect.Failed"), "Connect.Failed");
    }

    ScriptedServer mute;
    connection->connect(mute.url());
    mute.accept({});
    // The clock is moved by hand, so the timeout must have reported by the time advance returns;
    // take does not wait.
    clock.advance(RtmpClient::CONNECT_TIMEOUT_MS);
    EXPECT_EQ(statuses.take(), "Connect.Failed");

    server.media().setRefusing(true);
    connection->connect(server.rtmpUrl());
    EXPECT_EQ(statuses.takeThrough("Connect.Closed"), "Connect.Rejected Connect.Closed");

    server.media().setRefusing(false);
    connection->connect(server.rtmpUrl());
    server.advance(clock, 30'000);
    // The changed address must be noticed within ten seconds and reported once. It does not end
    // the connection, which closes only when the server drops it.
    addresses = QStringList{"192.168.1.5"};
    server.advance(clock, 10'000);
    server.media().dropConnections();
    EXPECT_EQ(statuses.takeThrough("Connect.Closed"), "Connect.Success Connect.NetworkChange Connect.Closed");
    EXPECT_FALSE(connection->connected());
    NetworkWatcher::setAddressSource({});
}

TEST_F(NetConnectionTest, AnswersPingsWindowsAndAmf3Commands) {
    ScriptedServer server;
    connection->connect(server.url());
    server.accept(ScriptedServer::welcome());

    // The answer has to carry the same four bytes as the ping.
    server.send({.type = Type::UserControl, .payload = QByteArray::fromHex("0006 cafebabe")});
    EXPECT_TRUE(server.waitToReceive(QByteArray::fromHex("0007 cafebabe")));

    // After a leading zero byte the command is in AMF0: the name "call", the number 5, a null, and
    // a byte array that switches to AMF3. The result must name the same 5.
    server.send({.type = Type::Amf3Command,
                 .payload = QByteArray::fromHex("00 02000463616c6c 004014000000000000 05 110c056869")});
    EXPECT_TRUE(server.waitToReceive(RtmpCommand{RtmpCommand::RESULT, {"thanks"}, 5}.toMessage().payload));
    EXPECT_EQ(calls, QVariantList{QByteArray("hi")});

    // Only the header of the acknowledgement is compared, because the byte count behind it depends
    // on all that was sent before.
    const QByteArray acknowledgement = QByteArray::fromHex("02 000000 000004 03 00000000");
    EXPECT_FALSE(server.received().contains(acknowledgement));
    // The window is 0x1000 = 4096 bytes, and the audio payload alone fills it.
    server.send({.type = Type::WindowSize, .payload = QByteArray::fromHex("00001000")});
    server.send({Type::Audio, 9, 0, QByteArray(4096, 0)});
    EXPECT_TRUE(server.waitToReceive(acknowledgement));
}

TEST_F(NetConnectionTest, GarbageEndsInAStatus) {
    const QByteArray nested = QByteArray::fromHex("0a00000001").repeated(50'000);
    ScriptedServer server;
    // The garbage is sent right behind a valid welcome, so success comes first and then the close.
    // It is plain noise, a message that claims 16 MB, or a command whose arrays are nested 50,000
    // deep.
    for (const QByteArray& garbage : {
             QByteArray(5000, '\xFF'),
             QByteArray::fromHex("03 000000 ffffff 14 00000000"),
             ScriptedServer::chunks({.type = Type::Command, .payload = nested}),
         }) {
        connection->connect(server.url());
        server.accept(ScriptedServer::welcome() + garbage);
        EXPECT_EQ(statuses.takeThrough("Connect.Closed"), "Connect.Success Connect.Closed");
    }
}

TEST_F(NetConnectionTest, ACutAtAnyByteEndsInAStatus) {
    const QByteArray welcome = ScriptedServer::welcome();
    const QByteArray all = welcome + ScriptedServer::chunks(RtmpCommand{"call", {QByteArray(200, 'x')}}.toMessage());
    ScriptedServer server;
    // The cut never reaches the full length, so the command at the end is never complete and must
    // not be carried out. A cut of exactly the welcome's length already counts as connected.
    for (qsizetype cut = 0; cut < all.size(); ++cut) {
        connection->connect(server.url());
        QTcpSocket& socket = server.accept(all.left(cut));
        // Closing with bytes unread would reset the connection, and lose what was sent.
        const bool connects = cut >= welcome.size();
        ASSERT_TRUE(!connects || server.waitToReceive("connect"));
        socket.disconnectFromHost();
        ASSERT_EQ(statuses.takeThrough(connects ? "Connect.Closed" : "Connect.Failed"),
                  connects ? "Connect.Success Connect.Closed" : "Connect.Failed");
    }
    EXPECT_TRUE(calls.isEmpty());
}

TEST_F(NetConnectionTest, AHandlerMayDropTheConnection) {
    ScriptedServer server;
    // The handler drops the connection while the connection is still running it. The answer to
    // this command has nowhere to go, and the "call" that arrived behind it must not run.
    connection->client()->expose("leave", [this](const QVariantList&) { connection.reset(); });
    connection->connect(server.url());
    QTcpSocket& socket =
        server.accept(ScriptedServer::welcome() + ScriptedServer::chunks(RtmpCommand{"leave", {}, 9}.toMessage()) +
                      ScriptedServer::chunks(RtmpCommand{"call", {1}}.toMessage()));
    // The server's end of the socket shows that the connection was really closed.
    EXPECT_TRUE(waitUntil([&] { return socket.state() == QAbstractSocket::UnconnectedState; }));
    EXPECT_TRUE(calls.isEmpty());
}

TEST_F(NetConnectionTest, ACommandOvertakesQueuedMedia) {
    ScriptedServer server;
    connection->connect(server.url());
    server.accept(ScriptedServer::welcome());
    statuses.takeThrough("Connect.Success");

    bool opened = false;
    const auto stream = make<RtmpStream>(connection->link(), RtmpStream::Handlers{[&] { opened = true; }});
    // The 2 is the number of the request that opens the stream, as connect took 1; the result
    // carries the id of the new stream.
    server.send(RtmpCommand{RtmpCommand::RESULT, {1}, 2}.toMessage());
    ASSERT_TRUE(waitUntil([&] { return opened; }));
    // This queues 5 MB before the command is issued.
    for (int frame = 0; frame < 500; ++frame) stream->sendMedia({Type::Video, 0, 0, QByteArray(10'000, 0)});
    connection->call("urgent");
    ASSERT_TRUE(server.waitToReceive("urgent"));
    // At most about ten of the 500 frames may go out ahead of it. The wait above has made sure
    // that the word was found, so indexOf cannot return -1 here.
    EXPECT_LT(server.received().indexOf("urgent"), 100'000);
}

TEST_F(NetConnectionTest, AFloodOfCostlyCommandsLeavesTheEventThreadItsTurns) {
    // Commands that arrive together and take long to carry out, as a flood of ink does, must not keep the pupil's
    // input and the screen waiting until the last of them is done.
    constexpr int COMMANDS = 100;
    int handled = 0;
    std::optional<int> handledByTheNextTurn;
    connection->client()->expose("slow", [&](const QVariantList&) {
        // The first command posts an event, which notes how many commands were done when the event
        // loop got its next turn.
        if (handled++ == 0) EventLoop::post([&] { handledByTheNextTurn = handled; });
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return QVariant();
    });
    ScriptedServer server;
    connection->connect(server.url());
    QByteArray script = ScriptedServer::welcome();
    for (int command = 0; command < COMMANDS; ++command) {
        // All commands arrive together with the welcome and need at least 100 * 5 = 500 ms in
        // total.
        script += ScriptedServer::chunks(RtmpCommand{"slow", {command}}.toMessage());
    }
    // A server that goes at once still has every command carried out before the connection ends.
    server.accept(script).disconnectFromHost();
    EXPECT_EQ(statuses.takeThrough("Connect.Closed"), "Connect.Success Connect.Closed");
    EXPECT_EQ(handled, COMMANDS);
    // The posted event writes to a local variable, so the test waits until it has run.
    ASSERT_TRUE(waitUntil([&] { return bool(handledByTheNextTurn); }));
    // Fewer than 25 commands may run before that turn, which is about 120 ms of sleeping.
    EXPECT_LT(*handledByTheNextTurn, COMMANDS / 4);
}

}  // namespace
}  // namespace melvix
