/*
 * Plays recordings, live broadcasts and damaged or partial files, and checks stream time, status
 * codes and the picture's colour. Most tests put a file on the test server, start a stream and
 * move the manual clock; the sample shows red, green and blue for two seconds each, so a colour
 * tells which part is on screen. Taking the statuses empties the list, so each check covers what
 * came since the one before. Where exact bytes or timing matter, a scripted server replaces the
 * test server and the test writes the replies itself.
 */
#include <malloc.h>

#include "StreamRig.h"
#include "devserver/rtmp/Broadcast.h"
#include "peers/ScriptedServer.h"
#include "peers/TestServer.h"
#include "platform/core/ByteBuffer.h"
#include "support/StageTest.h"

namespace melvix {
namespace {

using namespace test;
using testing::EndsWith;

// In seconds. The manual clock makes such a narrow tolerance possible: stream time follows it and
// not the speed of the machine.
constexpr double EXACT = 1e-4;

struct PlaybackTest : StageTest {
    PlaybackTest() : StageTest(400, 300) {}

    void run(double seconds) { server.advance(clock, seconds * 1000); }
    /// The statuses that come without time passing.
    QString heardOf(StreamRig& rig) {
        server.settle(clock);
        return rig.statuses.take();
    }
    // Over HTTP the stream has no server address and plays a URL; otherwise it asks the server for
    // the name. Play.Reset comes in the second case alone. On return the buffer is full and no
    // stream time has passed.
    std::unique_ptr<StreamRig> play(const QByteArray& file, bool overHttp = false) {
        server.putRecording("sample", file);
        auto rig = std::make_unique<StreamRig>(overHttp ? QString() : server.rtmpUrl());
        (*rig)->play(overHttp ? server.putWebFile("sample", file) : "sample");
        EXPECT_EQ(heardOf(*rig), overHttp ? "Play.Start Buffer.Full" : "Play.Reset Play.Start Buffer.Full");
        return rig;
    }
    // The broadcast lasts as long as the returned object: destroying it is what makes listeners
    // hear Play.UnpublishNotify.
    std::unique_ptr<devserver::Broadcast> broadcast(const QString& name) {
        server.putRecording("source", ffmpegOutput(toneInput(6) + coloursInput(6) + "-c:v libx264 -g 100", "flv"));
        return std::make_unique<devserver::Broadcast>(server.media().channel(name),
                                                      *server.media().recording("source"));
    }

    TestServer server;
};

TEST_F(PlaybackTest, TimeRunsPausesSeeksAndReachesTheLength) {
    const QByteArray mp4 = ffmpegOutput(toneInput(6) + coloursInput(6) + "-g 10", "mp4");
    const QByteArray flv = sampleRecording(6);
    for (const auto& [file, overHttp] : {std::pair(flv, false), {flv, true}, {mp4, true}}) {
        SCOPED_TRACE(file.left(8).toStdString() + (overHttp ? " over HTTP" : ""));
        const auto owned = play(file, overHttp);
        StreamRig& rig = *owned;
        run(1.5);
        EXPECT_NEAR(rig->time(), 1.5, EXACT);
        EXPECT_EQ(rig.colour(), "red");

        rig->togglePause();
        run(3);
        EXPECT_NEAR(rig->time(), 1.5, EXACT);
        rig->togglePause();
        run(1);
        EXPECT_EQ(heardOf(rig), "Pause.Notify Unpause.Notify Buffer.Full");
        // 1.5 s before the pause and 1 s after it; the three paused seconds do not count.
        EXPECT_NEAR(rig->time(), 2.5, EXACT);
        EXPECT_EQ(rig.colour(), "green");

        rig->pause();
        rig->seek(0.5);
        // Two seeks in a row while paused: the later one wins, and time() gives its target at
        // once, before the picture for it has been loaded.
        rig->seek(4.75);
        EXPECT_EQ(rig->time(), 4.75);
        run(1);
        EXPECT_THAT(heardOf(rig).toStdString(), testing::MatchesRegex("Pause.Notify Seek.Notify .* Buffer.Full"));
        EXPECT_EQ(rig->time(), 4.75);
        // A paused stream still has to show the picture of the place it was moved to, though its
        // time stands at 4.75.
        EXPECT_EQ(rig.colour(), "blue");

        rig->resume();
        run(3);
        EXPECT_EQ(heardOf(rig), "Unpause.Notify Buffer.Full Play.Stop");
        // The file's length may exceed the nominal six seconds a little, so the end is bounded
        // from both sides and not matched exactly.
        EXPECT_GE(rig->time(), overHttp ? 6 : server.media().recording("sample")->length());
        EXPECT_LT(rig->time(), 6.3);

        // A stream that has played to its stop is still usable: seeking back starts it again
        // without a new play().
        rig->seek(0);
        run(1);
        EXPECT_NEAR(rig->time(), 1, EXACT);
        EXPECT_EQ(rig.colour(), "red");
        // Drops what the seek to 0 reported, so that the next check sees the seek past the end.
        rig.statuses.take();
        rig->seek(100);
        EXPECT_THAT(heardOf(rig).toStdString(), EndsWith("Buffer.Full Play.Stop"));
        rig->close();
        EXPECT_EQ(heardOf(rig), "Connect.Closed");
    }
}

TEST_F(PlaybackTest, TheClientHearsOfTheLengthAndTheEnd) {
    server.putRecording("day/7/voice", sampleRecording(2));
    StreamRig rig(server.rtmpUrl());
    QVariantMap heard;
    rig->setClient(make<RemoteClient>());
    for (const char* method : {"onMetaData", "onPlayStatus"}) {
        // Both methods pour their fields into one map. As "code" is missing until the end, its
        // presence tells that the play status has come.
        rig->client()->expose(method, [&](const QVariantList& values) { heard.insert(values.value(0).toMap()); });
    }
    double length = 0;
    rig->play("day/7/voice");
    rig->seek(1);
    rig.connection->call("vxGetLength", {[&](const QVariant& value) { length = value.toDouble(); }}, {"day/7/voice"});
    run(0.5);
    // The seek to 1 s was asked for before any data came and still holds: 1 + 0.5 = 1.5.
    EXPECT_NEAR(rig->time(), 1.5, EXACT);
    EXPECT_NEAR(length, 2, 0.1);
    EXPECT_EQ(heard["duration"], length);
    EXPECT_FALSE(heard.contains("code"));
    run(1);
    EXPECT_EQ(heard["code"], "NetStream.Play.Complete");
}

TEST_F(PlaybackTest, AStallHoldsTheTimeUntilMoreArrives) {
    // The server holds back what lies past two seconds, so a run of four empties the buffer
    // halfway.
    server.media().stall(2);
    const auto rig = play(sampleRecording(6));
    run(4);
    EXPECT_EQ(heardOf(*rig), "Buffer.Empty");
    const double stalledAt = (*rig)->time();
    EXPECT_NEAR(stalledAt, 2, 0.05);

    server.media().endStall();
    run(1);
    EXPECT_EQ(heardOf(*rig), "Buffer.Full");
    // Time continues from where it stood and does not jump over the two seconds spent waiting.
    EXPECT_NEAR((*rig)->time(), stalledAt + 1, EXACT);
}

TEST_F(PlaybackTest, ALongPauseStopsTheServerAndLosesNothing) {
    // The client starts with three seconds. It pauses at 0, and the server must then hold the
    // stream itself.
    server.media().stall(3);
    const auto rig = play(sampleRecording(6));
    (*rig)->pause();
    run(1);
    EXPECT_TRUE(server.media().peers().at(0)->hasPausedStream());
    server.media().endStall();
    run(1);
    // Though the stall has ended, the buffer has not grown past the first three seconds, since a
    // paused server sends nothing more.
    EXPECT_LT((*rig)->bufferLength(), 3.1);

    (*rig)->resume();
    run(5);
    // No Buffer.Empty in between: the rest arrived before the three stored seconds had been
    // played, and the picture at 5 s is the right one.
    EXPECT_EQ(heardOf(*rig), "Pause.Notify Unpause.Notify Buffer.Full");
    EXPECT_NEAR((*rig)->time(), 5, EXACT);
    EXPECT_EQ(rig->colour(), "blue");
}

TEST_F(PlaybackTest, TimeRunsOnWhereThereIsNoSound) {
    // The first file has no sound track; in the second the sound ends after one of six seconds.
    // Neither may stop the time, so it cannot depend on sound alone.
    for (const QString& inputs : {coloursInput(6) + "-c:v libx264", toneInput(1) + coloursInput(6)}) {
        const auto rig = play(ffmpegOutput(inputs, "flv"));
        run(5);
        EXPECT_NEAR((*rig)->time(), 5, EXACT);
        EXPECT_EQ(rig->colour(), "blue");
        run(2);
        EXPECT_EQ(heardOf(*rig), "Play.Stop");
    }
}

TEST_F(PlaybackTest, AVideoShowsItsStreamOverItsRectangle) {
    const auto rig = play(sampleRecording(6));
    rig->video->setPosition(20, 20);
    rig->video->setWidth(200);
    stage->addChild(rig->video);
    // The stream's own size, which the width set above leaves unchanged.
    EXPECT_EQ(QSize(rig->video->videoWidth(), rig->video->videoHeight()), QSize(160, 120));
    // The right edge is at 20 + 200 = 220: columns 215 to 218 show the video, and 225 is already
    // the white stage.
    EXPECT_EQ(colourOf(snapshot().copy(215, 255, 4, 4)), "red");
    EXPECT_EQ(pixel(225, 255), 0xFFFFFFu);

    run(3);
    EXPECT_EQ(colourOf(snapshot()), "green");
    rig->video->attachNetStream(nullptr);
    run(2);
    // A detached video keeps its last picture, from 3 s, while the stream plays on unseen to 5 s.
    // Attached again, it shows the current blue and does not resume at green.
    EXPECT_EQ(colourOf(snapshot()), "green");
    rig->video->attachNetStream(rig->stream);
    run(0.1);
    EXPECT_EQ(colourOf(snapshot()), "blue");
    rig->video->attachNetStream(nullptr);
    // Detaching leaves the picture standing, so clear() is needed to uncover the stage.
    rig->video->clear();
    EXPECT_EQ(pixel(100, 100), 0xFFFFFFu);
}

TEST_F(PlaybackTest, OneConnectionCarriesLiveStreamsThatComeAndGo) {
    StreamRig early(server.rtmpUrl()), late(early.connection);
    early->play("teacher");
    run(1);
    // Nobody publishes the name yet. That is no error for a live stream: it starts and waits,
    // without Buffer.Full.
    EXPECT_EQ(heardOf(early), "Play.Reset Play.Start");

    auto teacher = broadcast("teacher");
    run(3);
    EXPECT_EQ(heardOf(early), "Play.PublishNotify Buffer.Full");
    late->play("teacher");
    run(0.2);
    EXPECT_EQ(early.colour(), "green");
    // A listener that joins 3 s into the broadcast has a picture within 0.2 s, and its short
    // buffer shows that it was not sent the whole past.
    EXPECT_EQ(late.colour(), "green");
    EXPECT_LT(late->bufferLength(), 0.6);

    late->seek(0);
    late->pause();
    // While paused the broadcast goes on. After resume() the stream shows what is live now, blue,
    // and not the green of the pause; the short buffer shows that the missed part was not queued.
    // The seek is refused with Seek.Failed.
    run(7.5);
    late->resume();
    run(0.2);
    EXPECT_EQ(late.colour(), "blue");
    EXPECT_LT(late->bufferLength(), 0.6);
    EXPECT_TRUE(heardOf(late).contains("Seek.Failed"));

    // Resetting first matters: assigning alone would build the second broadcast while the first
    // still occupied the channel.
    teacher.reset();
    run(2);
    EXPECT_EQ(heardOf(early), "Play.UnpublishNotify");
    teacher = broadcast("teacher");
    run(1.5);
    EXPECT_EQ(heardOf(early), "Play.PublishNotify Buffer.Full");
    EXPECT_EQ(early.colour(), "red");
}

TEST_F(PlaybackTest, WhatCannotBePlayedIsReported) {
    // The file exists and is playable, so the failures below come from how it is addressed: as a
    // bare path, and as a file URL inside a playlist served over HTTP.
    putFile(scratchPath("local.flv"), sampleRecording(1));
    const QByteArray playlist = "#EXTM3U\n#EXT-X-TARGETDURATION:1\n#EXTINF:1,\nfile://" +
                                scratchPath("local.flv").toUtf8() + "\n#EXT-X-ENDLIST\n";
    StreamRig files(QString{});
    for (const auto& [url, code] : std::vector<std::pair<QString, QString>>{
             {server.httpUrl("missing.flv"), "Play.StreamNotFound"},
             {scratchPath("local.flv"), "Play.StreamNotFound"},
             {server.putWebFile("noise.flv", QByteArray(5000, 'x')), "Play.Failed"},
             {server.putWebFile("list.m3u8", playlist), "Play.Failed"},
         }) {
        files->play(url);
        EXPECT_EQ(heardOf(files), code) << url.toStdString();
    }

    StreamRig served(server.rtmpUrl());
    // With a start of 0 an unknown name is reported, whereas play() without a start waits for a
    // publisher.
    served->play("missing", 0);
    EXPECT_EQ(heardOf(served), "Play.StreamNotFound");
    served.connection->close();
    served->play("sample");
    EXPECT_EQ(heardOf(served), "Play.Failed");
}

TEST_F(PlaybackTest, DamagedMediaPlaysToAnEnd) {
    const QByteArray sound = ffmpegOutput(toneInput(1) + coloursInput(1) + "-c:a aac -c:v libx264", "flv");
    StreamRig files(QString{}), served(server.rtmpUrl());
    // Each round moves the place of damage on by 397 bytes. The served copy has one byte in 101
    // overwritten from there on; the web copy is cut off there. The first 300 bytes stay whole in
    // both.
    for (qsizetype at = 300; at < sound.size(); at += 397) {
        QByteArray damaged = sound;
        for (qsizetype index = at; index < damaged.size(); index += 101) damaged[index] = char(index);
        server.putRecording("damaged", damaged);
        served->play("damaged");
        files->play(server.putWebFile("cut", sound.left(at)));
        server.settle(clock);
        clock.advance(3000);
        // The overwritten file must still begin to play; the cut one may stop or fail, but has to
        // reach one of these ends.
        EXPECT_TRUE(heardOf(served).contains("Buffer.Full")) << at;
        EXPECT_THAT(heardOf(files).toStdString(), testing::AnyOf(EndsWith("Play.Stop"), EndsWith("Play.Failed")));
    }
}

TEST_F(PlaybackTest, AHandlerMayDropTheStream) {
    server.putRecording("sample", sampleRecording(1));
    const auto connection = connectionTo(server.rtmpUrl());
    for (const QString code : {NetStatusEvent::PLAY_START, NetStatusEvent::BUFFER_FULL, NetStatusEvent::PLAY_STOP}) {
        auto stream = make<NetStream>(connection);
        stream->on(NetStatusEvent::NET_STATUS, &owner, [&](const NetStatusEvent& event) {
            ASSERT_TRUE(stream);
            // The variable is cleared before close(), so the assertion above also catches an event
            // that arrives during or after it. The test's reference goes while the stream is still
            // delivering this very event.
            if (event.code == code) std::exchange(stream, nullptr)->close();
        });
        stream->play("sample");
        run(1.5);
        EXPECT_FALSE(stream);
        // The handler refers to this round's stream and code, so it has to be gone before they
        // are.
        owner.cancelCallbacks();
    }
}

/// Plays a file over the web, of which the server sends the first `sent` bytes; the rest may follow on the socket.
QTcpSocket& startDownload(ScriptedServer& web, StreamRig& rig, const QByteArray& file, qsizetype sent) {
    rig->play(web.url("http"));
    QTcpSocket& socket = web.accept({});
    EXPECT_TRUE(web.waitToReceive("\r\n\r\n"));
    // The length of the whole file is announced while part of it is sent, so the player knows that
    // more will follow and does not take the gap for the end.
    socket.write("HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(file.size()) + "\r\n\r\n");
    socket.write(file.left(sent));
    EXPECT_EQ(rig.statuses.takeThrough("Buffer.Full"), "Play.Start Buffer.Full");
    return socket;
}

TEST_F(PlaybackTest, AFilePlaysWhileItDownloads) {
    const QByteArray file = sampleRecording(6);
    ScriptedServer web;
    StreamRig rig(QString{});
    // Half the bytes last for roughly three of the six seconds, so five seconds of clock run the
    // buffer dry.
    QTcpSocket& socket = startDownload(web, rig, file, file.size() / 2);
    clock.advance(5000);
    EXPECT_EQ(rig.statuses.take(), "Buffer.Empty");

    rig->seek(5);
    clock.advance(1000);
    // The target has not arrived yet: the seek is accepted, but Buffer.Full waits for the rest of
    // the file.
    EXPECT_EQ(rig.statuses.take(), "Seek.Notify");
    socket.write(file.mid(file.size() / 2));
    server.settle(clock);
    clock.advance(2000);
    EXPECT_EQ(rig.statuses.take(), "Buffer.Full Play.Stop");
    EXPECT_EQ(rig.colour(), "blue");
}

TEST_F(PlaybackTest, APausedSeekInAFileThatIsStillArrivingShowsThePictureThere) {
    const QByteArray file = sampleRecording(6);
    ScriptedServer web;
    StreamRig rig(QString{});
    // Five sixths of six seconds is about 5 s, so all three targets lie in what has arrived. They
    // go backwards, and each needs a new picture without the time moving on.
    startDownload(web, rig, file, file.size() * 5 / 6);
    rig->pause();
    for (const auto& [seconds, colour] : {std::pair(4.2, "blue"), {2.5, "green"}, {0.5, "red"}}) {
        rig->seek(seconds);
        clock.advance(500);
        EXPECT_EQ(rig.colour(), colour) << seconds;
        EXPECT_NEAR(rig->time(), seconds, EXACT);
    }
}

/// A server that the test scripts, with a recording started on it.
struct ScriptedPlaybackTest : testing::Test {
    ScriptedPlaybackTest() {
        rig.connection->connect(server.url());
        socket = &server.accept(ScriptedServer::welcome());
        EXPECT_TRUE(waitUntil([&] { return rig.connection->connected(); }));
        rig->play("recording", 0);
        // Answers the stream's request with number 1; the status below and the media that the
        // tests send go out on that stream.
        server.send(RtmpCommand{RtmpCommand::RESULT, {1}, 2}.toMessage());
        server.send(
            RtmpCommand{RtmpCommand::STATUS, {NetStatusEvent::status(NetStatusEvent::PLAY_START)}}.toMessage(1));
    }

    ManualClock clock;
    ScriptedServer server;
    StreamRig rig{make<NetConnection>()};
    QTcpSocket* socket;
};

TEST_F(ScriptedPlaybackTest, AnHourSentAtOnceTakesLittleMemory) {
    // Large blocks are mapped separately from the heap, so both counters are needed to see them.
    const auto allocated = [] { return qint64(mallinfo2().uordblks + mallinfo2().hblkhd); };
    const qint64 before = allocated();
    const QByteArray secondOfSound = '\x72' + QByteArray(8000, '\xD5');
    for (uint32_t second = 0; second < 3600; ++second) {
        server.send({RtmpMessage::Type::Audio, 1, second * 1000, secondOfSound});
        // Keeps the test's own send queue under a megabyte; otherwise unsent data would be counted
        // as the player's memory.
        ASSERT_TRUE(waitUntil([&] { return socket->bytesToWrite() < 1'000'000; }));
    }
    ASSERT_TRUE(waitUntil([&] { return rig->bufferLength() >= 3599; }));
    // About 3600 x 8001 bytes, or 28.8 MB, were sent, so the limit of 8 MB fails if the whole hour
    // is kept in memory.
    EXPECT_LT(allocated() - before, 8'000'000);

    // Past what fits into memory.
    clock.advance(300'000);
    EXPECT_NEAR(rig->time(), 300, EXACT);
    EXPECT_EQ(rig.statuses.take(), "Play.Start Buffer.Full");
}

TEST_F(ScriptedPlaybackTest, ADeclaredDurationFarPastWhatCameIsNotBelievedAtTheEnd) {
    server.send(RtmpCommand{"onMetaData", {QVariantMap{{"duration", 1e308}}}}.toDataMessage(1));
    const QByteArray halfSecondOfSound = '\x72' + QByteArray(4000, '\xD5');
    // Six packets, at 0 to 2500 ms, of half a second each: the sound ends at 3 s, whatever the
    // metadata claims.
    for (uint32_t milliseconds = 0; milliseconds < 3000; milliseconds += 500) {
        server.send({RtmpMessage::Type::Audio, 1, milliseconds, halfSecondOfSound});
    }
    server.send(RtmpCommand{RtmpCommand::STATUS, {NetStatusEvent::status(NetStatusEvent::PLAY_STOP)}}.toMessage(1));
    // Moves the clock by 100 ms at each look, so the time read afterwards is close to the moment
    // of the stop.
    ASSERT_TRUE(waitUntil([&] { return clock.advance(100), rig.statuses.take().contains("Play.Stop"); }));
    EXPECT_GE(rig->time(), 3);
    EXPECT_LE(rig->time(), 3.5) << "a second at most past the last packet";
}

TEST_F(ScriptedPlaybackTest, AVp6PictureInAnAggregateIsDecodedAndCropped) {
    // No program here can encode VP6: this is a key frame's header for 4 x 3 blocks of 16 pixels, and blank data.
    const QByteArray picture = QByteArray::fromHex("14 48  10 46 03 04 03 04") + QByteArray(400, 0);
    ByteBuffer tags;
    for (const int time : {7000, 8000}) {
        tags.writeInt8(9).writeInt24(picture.size()).writeInt24(time).writeInt32(0).writeBytes(picture).writeInt32(0);
    }
    server.send({RtmpMessage::Type::Aggregate, 1, 0, tags.bytes()});
    rig.statuses.takeThrough("Buffer.Full");
    // The tags start at 7000 ms inside an aggregate stamped 0. The buffer counts the distance
    // between them, 8000 - 7000 = 1 s, and not the 8 s from zero.
    EXPECT_NEAR(rig->bufferLength(), 1, EXACT);
    // The blocks make 64 x 48 pixels, of which cropping takes 4 columns and 8 rows.
    EXPECT_EQ(rig->picture().size(), QSize(60, 40));
}

}  // namespace
}  // namespace melvix
