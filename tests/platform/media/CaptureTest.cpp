/*
 * Publishes from fake camera and microphone devices through a test server and watches the result
 * in a second stream on the same connection. The fixture moves the server and the manual clock
 * together, so packet counts and stream times can be compared with fixed numbers. The last test
 * feeds the echo canceller synthetic sound directly, without devices or a server.
 */
#include <random>

#include "StreamRig.h"
#include "peers/FakeDevices.h"
#include "peers/TestServer.h"
#include "platform/media/capture/EchoCanceller.h"

namespace melvix {
namespace {

using namespace test;

struct CaptureTest : testing::Test {
    void run(double seconds) { server.advance(clock, seconds * 1000); }

    ManualClock clock;
    FakeDevices devices;
    TestServer server;
    // Declared after the server, whose address it needs, and before the receiver, which borrows
    // its connection.
    StreamRig sender{server.rtmpUrl()};
    StreamRig receiver{sender.connection};
};

TEST_F(CaptureTest, DevicesComeAndGoWhilePublishing) {
    const auto camera = Camera::get();
    sender->attachAudio(Microphone::get());
    // Attaching a microphone does not open it; devices run while something is published.
    EXPECT_EQ(devices.runningMicrophones, 0);
    sender->publish("pupil");
    receiver->play("pupil");
    run(1);
    EXPECT_EQ(sender.statuses.take(), "Publish.Start");
    EXPECT_EQ(receiver.statuses.take(), "Play.Reset Play.Start Buffer.Full");
    EXPECT_EQ(receiver.colour(), "none");

    const double before = receiver->time();
    sender->attachCamera(camera);
    run(1);
    EXPECT_EQ(receiver.colour(), "red");
    // A camera that joins midway must not shift the receiver's time: one second run is one second
    // played.
    EXPECT_NEAR(receiver->time() - before, 1, 0.001);

    sender->attachAudio(nullptr);
    devices.colour = Qt::blue;
    run(2);
    EXPECT_EQ(receiver.colour(), "blue");
    EXPECT_EQ(devices.runningMicrophones, 0);

    StreamRig rival(server.rtmpUrl());
    rival->publish("pupil");
    EXPECT_EQ(rival.statuses.takeThrough("Publish.BadName"), "Publish.BadName");

    sender->close();
    EXPECT_EQ(devices.runningCameras, 0);
    // The camera is still attached after close(), so publishing again starts it without another
    // attachCamera().
    sender->publish("again");
    run(0.5);
    EXPECT_EQ(devices.runningCameras, 1);
    server.media().dropConnections();
    // The loss arrives over a real socket, which the manual clock does not drive, hence the wait.
    ASSERT_TRUE(waitUntil([&] { return !sender.connection->connected(); }));
    run(0.5);
    EXPECT_EQ(devices.runningCameras, 0);
}

TEST_F(CaptureTest, SilenceIsCutOnlyWhenAsked) {
    const auto microphone = Microphone::get();
    int packets = 0;
    microphone->on(CaptureEvent::CAPTURED, microphone.get(), [&] { ++packets; });
    microphone->addPublisher();
    // Two seconds give 50 packets, so one covers 40 ms. With silence at level 10, sending goes on
    // for the 500 ms timeout, 500 / 40 = 12 packets, and then stops; level 0 sends even complete
    // silence.
    for (const auto& [level, amplitude, sent] : {std::tuple(0, 0.0, 50), {10, 0.05, 12}, {10, 0.2, 50}}) {
        microphone->setSettings({.codec = SoundCodec::Pcma, .silenceLevel = double(level), .silenceTimeoutMs = 500});
        devices.amplitude = amplitude;
        clock.advance(2000);
        EXPECT_NEAR(std::exchange(packets, 0), sent, 1);
    }
}

TEST_F(CaptureTest, ThePreviewHasTheNearestModeThatTheCameraHas) {
    const auto camera = Camera::get();
    camera->setMode(800, 600, 90);
    EXPECT_EQ(std::tuple(camera->width(), camera->height(), camera->fps()), std::tuple(640, 480, 25.0));

    const auto preview = make<Video>(400, 300);
    for (const bool loopback : {false, true}) {
        camera->setLoopback(loopback);
        preview->attachCamera(camera);
        run(0.2);
        EXPECT_EQ(preview->videoWidth(), 640);
        EXPECT_EQ(colourOf(camera->picture()), "red");
        // With loopback the picture still counts as red, but its pixel is no longer the exact red
        // of the camera.
        EXPECT_EQ(camera->picture().pixelColor(9, 9) == Qt::red, !loopback);
        preview->attachCamera(nullptr);
        EXPECT_EQ(devices.runningCameras, 0);
    }
}

TEST(Capture, ADeviceThatIsMissingIsNull) {
    EXPECT_FALSE(Camera::get(1000));
    EXPECT_FALSE(Microphone::get(1000));
}

TEST(Capture, TheEchoOfTheSpeakersIsTakenOut) {
    constexpr int block = EchoCanceller::BLOCK_SAMPLES;
    constexpr int delay = MIX_RATE / 10;
    std::minstd_rand random;
    std::vector<int16_t> played(5 * MIX_RATE), recorded(played.size());
    std::ranges::generate(played, [&] { return int16_t(int(random() % 16000) - 8000); });
    // The echo is the played noise at half strength, a tenth of a second late.
    for (size_t index = delay; index < played.size(); ++index) recorded[index] = int16_t(played[index - delay] / 2);
    const double echo = loudnessOf(std::span(recorded).last(MIX_RATE));

    EchoCanceller canceller(true, 0);
    // The block size has to divide the sample count, because first<block>() needs a full block at
    // the end too.
    for (size_t at = 0; at < played.size(); at += block) {
        canceller.clean(std::span(recorded).subspan(at).first<block>(), std::span(played).subspan(at).first<block>());
    }
    // clean() works in place. Judging the last of five seconds leaves the canceller four to adapt.
    EXPECT_LT(loudnessOf(std::span(recorded).last(MIX_RATE)), echo / 10);
}

}  // namespace
}  // namespace melvix
