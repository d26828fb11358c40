/*
 * Runs the real-time connection against a server inside the test process, with stub devices and a
 * manual clock. Calls go out through the net object to the server, where a recorder keeps their
 * frames; frames pushed by the server come back through the shared decoder to two listening
 * screens. Sockets need real time while timers follow the manual clock, so a test settles both
 * before it looks at either end.
 */
#include "net/media/VxDecorder.h"
#include "net/media/VxServerNet.h"
#include "net/media/codec/CommandCodec.h"
#include "peers/Ffmpeg.h"
#include "peers/TestServer.h"
#include "platform/media/MicrophoneDevice.h"

namespace melvix::net {
namespace {

using namespace test;
using testing::ElementsAre;

struct Recorder : devserver::MediaService {
    std::optional<QVariant> called(devserver::Peer&, const QString& method, const QVariantList& arguments) override {
        // A call without arguments leaves an empty entry here, since value(0) then gives an
        // invalid variant.
        if (method == "call") frames << arguments.value(0).toByteArray();
        return QVariant();
    }

    QByteArrayList frames;
};

struct Screen : EventDispatcher {
    // Listeners are registered under their screen, and in the order of construction, so board
    // hears an event before controller does.
    Screen() { VxDecorder::me().listenEvent(&Screen::hear, this); }

    void hear(const VxnetEvent& event) {
        // Connection statuses are kept apart, so that codes lists commands alone and a reaction is
        // not set off by connecting.
        if (event.cmdcode() == cmd::STATUS) return statuses.append(event.data().at(1).toString());
        codes.push_back(event.cmdcode());
        if (react) react();
    }

    QStringList statuses;
    std::vector<uint32_t> codes;
    Action react;
};

struct StillCamera : CameraDevice {
    std::vector<CameraMode> modes() const override { return {{{640, 480}, 30}, {{800, 600}, 30}}; }
    void start(const CameraMode&, std::function<void(const QImage&)>) override { running = true; }
    void stop() override { running = false; }

    // Static because the device belongs to the code under test, which leaves the tests no instance
    // to ask.
    static inline bool running = false;
};

struct SilentMicrophone : MicrophoneDevice {
    void start(std::function<void(std::span<const int16_t>)>) override { running = true; }
    void stop() override { running = false; }

    static inline bool running = false;
};

struct ConnectionTest : testing::Test {
    // The body runs after net has been built, so the stub sources serve devices opened from then
    // on.
    ConnectionTest() {
        server.media().setService(service);
        Camera::setDeviceSource([](int) { return std::make_unique<StillCamera>(); });
        Microphone::setDeviceSource([](int) { return std::make_unique<SilentMicrophone>(); });
    }
    // The sources are shared by the whole process and would otherwise reach into later tests.
    ~ConnectionTest() override {
        Camera::setDeviceSource({});
        Microphone::setDeviceSource({});
    }

    void settle() { server.settle(clock); }
    void connect() {
        net->connect(server.rtmpUrl(), "1001", "0", "0", "李小明", "13");
        ASSERT_TRUE(waitUntil([&] {
            // Runs what is due without moving the time, so that waiting for a real socket does not
            // bring a timeout nearer.
            clock.advance(0);
            return net->connected();
        }));
        settle();
    }
    // Takes the first peer, so connect() must have succeeded before.
    void push(const QByteArray& frame) { server.media().peers().at(0)->call("call", {frame}); }
    void pushWipe() { push(*TO_CLIENT.writeFrame({cmd::WIPE, {status::OK, 2001}})); }
    bool published(const QString& name) { return server.media().channel(name)->publishing(); }
    bool played(const QString& name) { return server.media().channel(name)->listenerCount() > 0; }

    ManualClock clock;
    LogCapture log;
    // Declared before net, so that the server outlives the client connected to it.
    TestServer server;
    Ref<Recorder> service = make<Recorder>();
    Screen board, controller;
    Ref<VxServerNet> net = make<VxServerNet>(VxDecorder::me());
};

TEST_F(ConnectionTest, SendsFramedCommandsOnlyWhileConnectedAndLogsNoPassword) {
    net->call(cmd::VOTE, 1001, 1);
    EXPECT_TRUE(log.contains("连接断开"));
    connect();
    EXPECT_TRUE(VxDecorder::me().connection());
    EXPECT_THAT(board.statuses, ElementsAre("NetConnection.Connect.Success"));
    EXPECT_THAT(server.media().peers().at(0)->arguments(), ElementsAre("1001", "0", "0", "李小明", "13"));

    net->call(13, 1001, 0xFF0000, 3, 1.0, 20, 10.5, 20.0, 0);
    // Neither this nor the vote with a text for its number reaches the server, which leaves two
    // frames out of four calls.
    net->call(cmd::PAGE_TURN, 1001, 2, 1);
    net->call(cmd::VOTE, 1001, "yes");
    net->call(cmd::JOIN, 1001, 7, "open sesame");
    settle();
    ASSERT_EQ(service->frames.size(), 2);
    EXPECT_EQ(service->frames[0].left(4).toHex(' '), "00 00 00 0d");
    EXPECT_THAT(TO_SERVER.readFrame(service->frames[1])->values, ElementsAre(1001, 7, "open sesame"));
    // The password is masked in the log only; the frame read above carries it in full.
    EXPECT_TRUE(log.contains("没有实现的接口方法：__300") && log.contains("发送=> 101 1001 7 ***"));
    EXPECT_FALSE(log.contains("sesame"));

    server.media().dropConnections();
    EXPECT_TRUE(waitUntil([&] {
        clock.advance(0);
        return !VxDecorder::me().connection();
    }));
}

TEST_F(ConnectionTest, DropsBadFramesAndDeliversTheNextToEveryListener) {
    connect();
    // Registers the same handler for board a second time, and yet one wipe must be heard once.
    VxDecorder::me().listenEvent(&Screen::hear, &board);
    push(QByteArray::fromHex("0000"));
    // The code 0xffff is unknown, though the payload behind it is a well-formed list holding the
    // integer 1. The frame before is shorter than a code, and the call after has no frame at all.
    push(QByteArray::fromHex("0000ffff 09030104 01"));
    server.media().peers().at(0)->call("call", {});
    pushWipe();
    settle();
    EXPECT_THAT(board.codes, ElementsAre(529));
    EXPECT_THAT(controller.codes, ElementsAre(529));

    // Removes board's handler alone, so controller counts the second wipe and board does not.
    board.off(VxnetEvent::COMPLETE, &board, &Screen::hear);
    pushWipe();
    settle();
    EXPECT_THAT(board.codes, ElementsAre(529));
    EXPECT_THAT(controller.codes, ElementsAre(529, 529));
}

TEST_F(ConnectionTest, PublishingStopsUnderEachNameWhileAPlayedStreamGoesOn) {
    connect();
    const auto teacher = net->play("teacher");
    for (const char* name : {"first", "second"}) {
        SCOPED_TRACE(name);
        net->publish(name);
        settle();
        EXPECT_TRUE(published(name) && SilentMicrophone::running);
        net->close(name);
        settle();
        EXPECT_FALSE(published(name) || SilentMicrophone::running);
        EXPECT_TRUE(played("teacher"));
    }

    net->publish("third");
    settle();
    // Without a name this ends what is published and leaves the played stream open, so the next
    // play() gives the same stream again.
    net->close();
    settle();
    EXPECT_TRUE(!published("third") && played("teacher"));
    EXPECT_EQ(net->play("teacher"), teacher);
    net->close("");
    settle();
    EXPECT_FALSE(played("teacher"));
}

TEST_F(ConnectionTest, TheMicrophoneFollowsTheChosenCodec) {
    EXPECT_EQ(net->microhone()->settings().codec, SoundCodec::Nellymoser);
    // The codec is a static setting, so the list ends with the initial one and leaves it as later
    // tests expect it.
    for (const auto& [name, codec] : {std::pair{"Speex", SoundCodec::Speex},
                                      {"pcma", SoundCodec::Pcma},
                                      {"PCMU", SoundCodec::Pcmu},
                                      {"other", SoundCodec::Pcmu},
                                      {"Nellymoser", SoundCodec::Nellymoser}}) {
        VxServerNet::codec(name);
        EXPECT_EQ(net->microhone()->settings().codec, codec) << name;
    }
}

TEST_F(ConnectionTest, SurfacesShowStreamsAndTheCameraUntilTheyAreClosed) {
    connect();
    // A picture needs its stream, so there is none before play() has opened one under that name.
    EXPECT_FALSE(net->playCamera("teacher"));
    const auto stream = net->play("teacher");
    const auto picture = net->playCamera("teacher");
    EXPECT_EQ(picture->source(), stream);
    // Asking again resizes the existing surface instead of making another.
    EXPECT_EQ(net->playCamera("teacher", 200, 150), picture);
    EXPECT_EQ(picture->width(), 200);

    net->publish("me");
    const auto own = net->publishCamera("me");
    settle();
    // Of the two modes that the stub offers, the larger one is taken.
    EXPECT_TRUE(net->camera()->width() == 800 && net->camera()->quality() == 90 && StillCamera::running);
    // Closing the picture switches the camera off but goes on publishing the stream.
    EXPECT_EQ(net->closeCamera("me"), own);
    settle();
    EXPECT_TRUE(!StillCamera::running && published("me") && played("teacher"));

    // Unlike closing one picture, this ends the streams too, both played and published.
    net->closeCameras();
    settle();
    EXPECT_FALSE(played("teacher") || published("me") || net->getVideo("teacher"));
}

TEST_F(ConnectionTest, AStreamIsTheClockOfAReplay) {
    server.putRecording("lesson", sampleRecording(6));
    connect();
    // The returned handle is gone after this line, so the reference holds only while net keeps the
    // stream open.
    IGetTimer& replay = *net->play("lesson");
    const auto run = [&](double seconds) { server.advance(clock, seconds * 1000); };
    run(1.5);
    EXPECT_NEAR(replay.time(), 1.5, 1e-4);
    // pause() is a switch: the first call holds the time at 1.5 for a second, and the next lets it
    // run on to 2.5.
    replay.pause();
    run(1);
    EXPECT_NEAR(replay.time(), 1.5, 1e-4);
    replay.pause();
    run(1);
    EXPECT_NEAR(replay.time(), 2.5, 1e-4);
    // The new time shows at once, before the clock moves, and playing goes on from there to 5.
    replay.setTimer(4);
    EXPECT_EQ(replay.time(), 4);
    run(1);
    EXPECT_NEAR(replay.time(), 5, 1e-4);
    EXPECT_THROW(make<MyNetStream>(make<NetConnection>(), "peer"), Error);
}

TEST_F(ConnectionTest, AHandlerMayDisposeAndDropTheConnection) {
    connect();
    net->play("teacher");
    const auto preview = net->playLocalcamera("me");
    settle();
    // Runs in the middle of the decoder's delivery and drops the test's hold on net there. Calls
    // after dispose() must send nothing and give null rather than fail.
    board.react = [this] {
        net->unconnect();
        net->dispose();
        net->call(cmd::VOTE, 1001, 1);
        EXPECT_FALSE(net->play("teacher") || net->publishCamera("me") || net->camera());
        net.reset();
    };
    pushWipe();
    // The second wipe follows a connection that the first one ends, so controller hears one. It
    // does hear that one, although board took the connection down before its turn.
    pushWipe();
    ASSERT_TRUE(waitUntil([&] {
        clock.advance(0);
        return server.media().peers().empty();
    }));
    EXPECT_THAT(controller.codes, ElementsAre(529));
    EXPECT_TRUE(service->frames.empty());
    EXPECT_FALSE(VxDecorder::me().connection() || StillCamera::running);
}

}  // namespace
}  // namespace melvix::net
