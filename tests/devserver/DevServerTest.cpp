/*
 * Runs the development server and talks to it as its clients would: with web fetches, a raw
 * socket, ffmpeg and a listener on a live channel. The first test starts the real program and
 * reads its ports from its output. The others build a TestServer inside the test and put files,
 * routes or faults in place before they ask for anything. Answers arrive asynchronously, so the
 * tests wait for conditions and not for fixed times.
 */
#include "peers/Ffmpeg.h"
#include "peers/TestServer.h"
#include "platform/core/Xml.h"
#include "platform/io/Fetch.h"

namespace melvix::devserver {
namespace {

using namespace test;

// Turns the callback of Fetch::start into a return value by waiting until `outcome` is filled. A
// wait that runs out gives a Failure as well, so callers see a timeout as a failed fetch.
Result<QByteArray> fetch(const QString& url, FetchOptions options = {}) {
    const Object owner;
    std::optional<Result<QByteArray>> outcome;
    Fetch::start(
        &owner, url, [&](Result<QByteArray> body) { outcome = body; }, options);
    return waitUntil([&] { return outcome.has_value(); }) ? *outcome : Failure{"no answer"};
}

TEST(DevServer, TheProgramWritesAConfigurationThatLeadsToIt) {
    const QString file = scratchPath("config.vx");
    // Port 0 lets the system pick free ports, so the real ones are known only from the ready line.
    ChildProcess server(binPath("melvix-devserver"), {"--http", "0", "--rtmp", "0", "--write-config", file});
    const auto ready = server.waitForOutput(R"(ready http=(\d+) rtmp=(\d+)\n)");
    ASSERT_TRUE(ready.hasMatch()) << server.output().toStdString();

    const Xml config = *Xml::parse(fileBytes(file));
    EXPECT_EQ(config.child("onlineMedia").text(), "rtmp://127.0.0.1:" + ready.captured(2) + "/MelvixOnline");
    EXPECT_TRUE(fetch(config.child("versionAddress").text()).valueOr({}).contains("<version>"));

    // The first server still holds this HTTP port, so the second can't listen there and has to
    // exit with 1. Its RTMP port is left open to choice, which keeps HTTP the one clash.
    ChildProcess second(binPath("melvix-devserver"), {"--http", ready.captured(1), "--rtmp", "0"});
    EXPECT_EQ(second.waitForExit(), 1);
}

TEST(DevServer, ServesRangesOfItsWebFolderAndNothingOutside) {
    TestServer server;
    const QString url = server.putWebFile("课/digits.bin", "0123456789");
    // This lies in the content folder, outside the web folder, where the path /../secret would
    // lead.
    putFile(server.contentPath("secret"), "secret");
    EXPECT_EQ(fetch(url).valueOr({}), "0123456789");
    EXPECT_FALSE(fetch(server.httpUrl("missing")));

    // Sends the request exactly as written, where a web client might tidy the path first. The
    // reply is read once the server has closed the connection, so it is complete.
    const auto answerTo = [&](const QByteArray& request) {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, server.web().port());
        socket.write(request + "\r\n\r\n");
        EXPECT_TRUE(waitUntil([&] { return socket.state() == QAbstractSocket::UnconnectedState; }));
        return socket.readAll().toStdString();
    };
    // The escaped bytes are 课 in UTF-8, the folder made above. Both ends of a range count, so 3-5
    // of 0123456789 is 345, right after the blank line that ends the headers.
    EXPECT_THAT(answerTo("GET /%E8%AF%BE/digits.bin HTTP/1.1\r\nRange: bytes=3-5"),
                testing::AllOf(testing::HasSubstr(" 206 "), testing::EndsWith("\r\n\r\n345")));
    EXPECT_THAT(answerTo("GET /../secret HTTP/1.1"), testing::HasSubstr(" 404 "));

    putFile(server.contentPath("outside.flv"), "FLV");
    server.putRecording("inside", "FLV");
    // Finding the recording inside shows that the lookup works, so the refusal of the other name
    // is due to its path.
    EXPECT_TRUE(server.media().recording("inside"));
    EXPECT_FALSE(server.media().recording("../outside"));
}

TEST(DevServer, MisbehavesOnlyWhenAskedTo) {
    TestServer server;
    const QByteArray digits = QByteArray("0123456789").repeated(100);
    const QString url = server.putWebFile("digits.bin", digits);
    server.web().route("route", [&](const auto&) { return WebReply{digits}; });
    // A file and a route go through the same faults. The faults are cleared at the end of a round,
    // because the next one begins by expecting an undamaged reply.
    for (const QString& each : {url, server.httpUrl("route")}) {
        EXPECT_EQ(fetch(each).valueOr({}), digits);
        server.web().setFaults({.seed = 1, .cut = 1});
        EXPECT_FALSE(fetch(each)) << "cut off";
        server.web().setFaults({.seed = 1, .garbled = 1});
        const auto garbled = fetch(each);
        // A garbled reply still counts as a success and keeps its 1000 bytes; what differs is
        // their content. A cut one is reported as a failure.
        EXPECT_TRUE(garbled && garbled->size() == digits.size() && *garbled != digits);
        server.web().setFaults({});
    }
}

TEST(DevServer, RoutesGetTheQueryAndTheForm) {
    TestServer server;
    // A route answers for the paths that begin with its name, as api/echo shows. api/upload fits
    // both routes, and the longer name has to win.
    server.web().route("api/", [](const WebRequest& request) { return WebReply{request.parameter("p").toUtf8()}; });
    server.web().route("api/upload",
                       [](const WebRequest& request) { return WebReply{request.form["Filedata"].bytes}; });
    putFile(scratchPath("photo"), "pixels");

    // The query is split before it is unescaped: %26 becomes an & inside the value and doesn't end
    // it. The plus sign stays a plus, and the = signs after the first belong to the value.
    EXPECT_EQ(fetch(server.httpUrl("api/echo?p=a+b%26==&q=1")).valueOr({}), "a+b&==");
    EXPECT_EQ(fetch(server.httpUrl("api/upload"), {.upload = Upload{scratchPath("photo")}}).valueOr({}), "pixels");
}

TEST(DevServer, FfmpegPlaysARecording) {
    TestServer server;
    server.putRecording("day/7/voice", sampleRecording(6));
    const auto sound = decodedSound("-rtmp_app MelvixOnline -rtmp_playpath day/7/voice -i " + server.rtmpUrl());
    EXPECT_NEAR(double(sound.size()) / SAMPLE_RATE, 6, 0.1);
    EXPECT_NEAR(pitchOf(sound), 440, 3);
}

TEST(DevServer, RelaysOneFfmpegToAnotherThatJoinsLate) {
    // Keeps the timestamp of the latest relayed message. It is declared before the server, so it
    // outlives the channel that is given its address.
    struct Progress : LiveChannel::Listener {
        void relay(const RtmpMessage& message) override { milliseconds = message.timestamp; }
        void publishingChanged(bool) override {}
        uint32_t milliseconds = 0;
    } progress;
    TestServer server;
    const auto channel = server.media().channel("teacher");
    channel->join(&progress);

    // The only key frame, and the headers, have gone by when the second one joins.
    const QString url = server.rtmpUrl() + "/teacher";
    // With -re the input is sent at the speed it plays. At 10 frames a second, -g 1000 puts the
    // next key frame 100 s away, beyond the 60 s of tone, so a late viewer can't just wait for
    // one.
    const auto publisher = startFfmpeg("-re" + toneInput(60) + "-re -f lavfi -i color=blue:s=160x120:r=10" +
                                       " -c:a aac -c:v libx264 -tune zerolatency -g 1000 -f flv " + url);
    ASSERT_TRUE(waitUntil([&] { return progress.milliseconds > 500; })) << publisher->output().toStdString();

    // The value is in microseconds: ffmpeg studies half a second of the stream before it decodes.
    const QString input = "-analyzeduration 500000 -i " + url;
    const QImage picture = QImage::fromData(ffmpegOutput(input + " -frames:v 1", "png"));
    EXPECT_EQ(picture.size(), QSize(160, 120));
    // Lossy video doesn't give back the exact blue, so a wide gap between the channels is enough.
    EXPECT_GT(picture.pixelColor(80, 60).blue() - picture.pixelColor(80, 60).red(), 200);
    EXPECT_NEAR(pitchOf(decodedSound(input + " -frames:a 40")), 440, 3);
}

}  // namespace
}  // namespace melvix::devserver
