/*
 * Runs playback and publishing against real programs: an Nginx media server, FFmpeg as the other
 * end, and a PulseAudio server whose output is recorded and measured. Apart from one test with a
 * manual clock, time here is real, so the tests wait for a condition and compare within
 * tolerances. Sounds are recognised by pitch and loudness, pictures by colour. The last part
 * replaces the sound server with one that is silent, dead or late, and measures whether playback
 * and the event thread are held up.
 */
#include <QLocalServer>
#include <QTimer>

#include <chrono>

#include "StreamRig.h"
#include "peers/FakeDevices.h"
#include "peers/Nginx.h"
#include "peers/PulseAudio.h"
#include "peers/TestServer.h"
#include "platform/media/Sound.h"

namespace melvix {
namespace {

using namespace test;

bool reaches(const StreamRig& rig, double seconds) {
    return waitUntil([&] { return rig->time() >= seconds; });
}

// Waits on a condition that stays false, so events are still handled in the meantime; a plain
// sleep would stop the streams under test.
void letPass(double seconds) {
    (void)waitUntil([] { return false; }, int(seconds * 1000));
}

TEST(Nginx, ARecordingPlaysPausesAndSeeks) {
    const Nginx nginx;
    const QString codecs = "-c:a aac -c:v libx264 -g 10 -flvflags add_keyframe_index";
    nginx.putRecording("day/lesson", ffmpegOutput(toneInput(60) + coloursInput(60) + codecs, "flv"));
    StreamRig rig(nginx.recordingsUrl());
    rig->play("day/lesson");
    EXPECT_EQ(rig.statuses.takeThrough("Buffer.Full"), "Play.Start Buffer.Full");
    EXPECT_TRUE(waitUntil([&] { return rig.colour() != "none"; }));
    ASSERT_TRUE(reaches(rig, 0.5));

    rig->pause();
    const double pausedAt = rig->time();
    // The server goes on sending for a while after the pause. The stored length is therefore read
    // a second later and compared with that of another second on.
    ASSERT_TRUE(waitUntil([&] { return rig->bufferLength() >= 2; }));
    letPass(1);
    const double stored = rig->bufferLength();
    letPass(1);
    EXPECT_EQ(rig->time(), pausedAt);
    EXPECT_NEAR(rig->bufferLength(), stored, 0.5) << "the server should have stopped";

    rig->resume();
    // Half a second past what was stored at the pause, so this is reached only if the server has
    // started sending again.
    ASSERT_TRUE(reaches(rig, pausedAt + stored + 0.5));
    EXPECT_TRUE(rig.statuses.take().contains("Pause.Notify Unpause.Notify Buffer.Full"));

    rig->pause();
    rig->seek(2.5);
    EXPECT_EQ(rig.statuses.takeThrough("Buffer.Full"), "Pause.Notify Seek.Notify Buffer.Full");
    EXPECT_TRUE(waitUntil([&] { return rig.colour() == "green"; }));
    EXPECT_EQ(rig->time(), 2.5);
    rig->seek(59);
    rig->resume();
    EXPECT_EQ(rig.statuses.takeThrough("Play.Stop"), "Unpause.Notify Seek.Notify Buffer.Full Play.Stop");
    // Allows 60 to 60.3 s, as the encoded sound may run slightly past the nominal minute.
    EXPECT_NEAR(rig->time(), 60.15, 0.15);
    EXPECT_TRUE(waitUntil([&] { return rig.colour() == "blue"; }));
}

TEST(Nginx, FfmpegDecodesWhatWePublishInEachCodec) {
    const Nginx nginx;
    FakeDevices devices;
    const auto microphone = Microphone::get();
    StreamRig rig(nginx.liveUrl());
    rig->attachAudio(microphone);
    rig->attachCamera(Camera::get());
    for (const SoundCodec codec : {SoundCodec::Nellymoser, SoundCodec::Speex, SoundCodec::Pcma, SoundCodec::Pcmu}) {
        const QString name = "pupil" + QString::number(int(codec));
        SCOPED_TRACE(name.toStdString());
        microphone->setSettings({.codec = codec, .rate = 44, .encodeQuality = 8, .gain = 70});
        // The same stream is published again under another name for each codec, without being
        // closed in between.
        rig->publish(name);
        EXPECT_EQ(rig.statuses.takeThrough("Publish.Start"), "Publish.Start");

        // FFmpeg's own Speex decoder would take one frame of each packet.
        const QString decoder = codec == SoundCodec::Speex ? "-c:a libspeex " : "";
        const QString input = "-i " + nginx.liveUrl() + '/' + name;
        const auto decoded = decodedSound(decoder + "-analyzeduration 300000 " + input + " -t 2.5");
        // A decoder that joins a live stream midway warms up on it: Speex needs most of a second.
        ASSERT_GE(decoded.size(), size_t(2.4 * SAMPLE_RATE));
        const auto sound = std::span(decoded).subspan(SAMPLE_RATE);
        // A sine's loudness is its amplitude over the square root of 2, and a gain of 50 leaves it
        // unchanged. With an amplitude of 0.2, a gain of 70 gives 0.28 and a loudness of about
        // 0.198.
        const double loudness = devices.amplitude * 70 / 50 / std::sqrt(2);
        EXPECT_NEAR(pitchOf(sound), 440, 3);
        EXPECT_NEAR(loudnessOf(sound), loudness, 0.05);
        // What was lost on the way would leave a quiet gap.
        constexpr size_t BLOCK = SAMPLE_RATE / 50;
        double quietest = 1;
        for (size_t at = 0; at + BLOCK <= sound.size(); at += BLOCK) {
            quietest = std::min(quietest, loudnessOf(sound.subspan(at, BLOCK)));
        }
        EXPECT_GT(quietest, loudness / 2) << "no 20 ms without sound";
        // The camera's picture does not depend on the sound codec, so it is checked once, in the
        // last round.
        if (codec != SoundCodec::Pcmu) continue;
        EXPECT_EQ(colourOf(QImage::fromData(ffmpegOutput(input + " -frames:v 1", "png"))), "red");
    }
}

TEST(Nginx, ALiveStreamEndsWithoutAStallAndGoesOnWithItsNextPublisher) {
    const Nginx nginx;
    // Data arrives in real time, but the stream plays by this clock. That lets a whole one-second
    // broadcast arrive before any of it is played.
    ManualClock clock;
    StreamRig rig(nginx.liveUrl());
    rig->play("teacher");
    rig.statuses.takeThrough("Play.Start");
    for (const QString colour : {"red", "blue"}) {
        const QString input = QString("-f lavfi -i color=%1:s=160x120:r=10:d=1 -c:v flv -f flv ").arg(colour);
        // Waits for the publisher to exit, so the name is free before the next one takes it.
        ASSERT_EQ(startFfmpeg(input + nginx.liveUrl() + "/teacher")->waitForExit(), 0);
        rig.statuses.takeThrough("Buffer.Full");
        letPass(1);
        // Three seconds run well past the one that was sent. The empty status list below then
        // shows that the end was not reported as Buffer.Empty.
        clock.advance(3000);
        EXPECT_EQ(rig.colour(), colour);
        EXPECT_EQ(rig.statuses.take(), "");
    }
}

/// Waits until the last 0.4 s of what the speakers played is a steady sound of that loudness.
bool becomes(PulseAudio& pulse, double loudness) {
    constexpr double SECONDS = 0.4;
    return waitUntil([&] {
        // Not on the first few milliseconds that were heard, which a sound that starts at once would fill.
        const auto heard = pulse.lastHeard(SECONDS);
        if (heard.size() < size_t(SECONDS * SAMPLE_RATE)) return false;
        // A tenth of the loudness plus a little: 0.345 may be off by 0.0355. For silence the 0.001
        // is the whole tolerance.
        const auto fits = [&](auto part) { return std::abs(loudnessOf(part) - loudness) <= loudness / 10 + 0.001; };
        // Both halves have to fit, because a change midway could average out to the right loudness
        // over the full stretch.
        return fits(heard.first(heard.size() / 2)) && fits(heard.last(heard.size() / 2));
    });
}

TEST(PulseAudio, StreamsAndSoundsAreHeardAtTheirPitchAndVolume) {
    constexpr double tone = 0.345;
    PulseAudio pulse;
    TestServer server;
    server.putRecording("tone", ffmpegOutput(toneInput(100) + "-ar 22050 -c:a nellymoser", "flv"));
    StreamRig rig(server.rtmpUrl());
    rig->play("tone");
    ASSERT_TRUE(becomes(pulse, tone));
    EXPECT_NEAR(pitchOf(pulse.lastHeard(0.4)), 440, 3);

    rig->setVolume(0.5);
    EXPECT_TRUE(becomes(pulse, tone / 2));
    const auto sound = make<Sound>(server.putWebFile("high.mp3", ffmpegOutput(toneInput(100, 1000), "mp3")));
    const auto channel = sound->play(0, 1, 0.5);
    // Tones of different pitch add by power: two at 0.1725 give 0.1725 x 1.414, about 0.244, and
    // not 0.345.
    EXPECT_TRUE(becomes(pulse, tone / 2 * std::sqrt(2)));

    rig->pause();
    ASSERT_TRUE(becomes(pulse, tone / 2));
    // With the stream paused, the 1000 Hz sound is left alone, which proves that the two are
    // stopped independently.
    EXPECT_NEAR(pitchOf(pulse.lastHeard(0.4)), 1000, 8);
    channel->stop();
    EXPECT_TRUE(becomes(pulse, 0));
}

TEST(PulseAudio, TimeGoesOnWhenTheSoundServerDiesAndSoundAndMicrophoneComeBackWithTheNext) {
    constexpr double tone = 0.345;
    // Optional, so that the server can be ended and a new one started while the streams live on.
    std::optional<PulseAudio> pulse(std::in_place);
    TestServer server;
    server.putRecording("tone", ffmpegOutput(toneInput(100) + "-ar 22050 -c:a nellymoser", "flv"));
    StreamRig rig(server.rtmpUrl());
    rig->play("tone");
    ASSERT_TRUE(becomes(*pulse, tone));
    const auto microphone = Microphone::get();
    ASSERT_TRUE(microphone);
    StreamRig publisher(server.rtmpUrl());
    publisher->attachAudio(microphone);
    publisher->publish("pupil");
    publisher.statuses.takeThrough("Publish.Start");

    pulse.reset();
    // Without a sound server the stream's time must still advance.
    EXPECT_TRUE(reaches(rig, rig->time() + 1));
    letPass(4);  // longer than the desktop's sound layer looks for its server again
    pulse.emplace();
    // The speakers play 440 Hz, so 660 Hz in the published sound can only have come in through the
    // microphone.
    pulse->soundInRoom(660);
    EXPECT_TRUE(becomes(*pulse, tone));
    const auto sound = decodedSound("-analyzeduration 300000 -i " + server.rtmpUrl() + "/pupil -t 3");
    EXPECT_NEAR(pitchOf(sound), 660, 5);
}

/// A sound server for this process that takes every connection and never answers.
class SilentSoundServer {
public:
    SilentSoundServer() {
        QObject::connect(&_server, &QLocalServer::newConnection, [this] {
            while (_server.nextPendingConnection()) ++connections;
        });
        // Listening comes first, because the full server name used below is known only after it.
        if (!_server.listen(scratchPath("silent-sound-server"))) throw std::runtime_error("cannot listen");
        // Has to be set before anything in the process connects to a sound server, since clients
        // take the address from here.
        qputenv("PULSE_SERVER", "unix:" + _server.fullServerName().toUtf8());
    }

    int connections = 0;

private:
    QLocalServer _server;  ///< holds the connections
};

/// The longest time that the event thread has gone without handling a timer.
class EventLoopGaps {
public:
    EventLoopGaps() {
        constexpr int TICK_MS = 2;
        _timer.setTimerType(Qt::PreciseTimer);
        _timer.callOnTimeout([this] { tick(); });
        _timer.start(TICK_MS);
    }

    double longestMs() {
        // Counts the stretch since the last tick too, which may be the longest and has not been
        // handled by the timer yet.
        tick();
        return _longestMs;
    }

private:
    using SteadyClock = std::chrono::steady_clock;

    void tick() {
        const auto now = SteadyClock::now();
        const std::chrono::duration<double, std::milli> gap = now - std::exchange(_last, now);
        _longestMs = std::max(_longestMs, gap.count());
    }

    QTimer _timer;
    SteadyClock::time_point _last = SteadyClock::now();
    double _longestMs = 0;
};

/// The longest that a time stood still once it had begun to move.
class StallMeter {
public:
    explicit StallMeter(double time) : _time(time) {}

    // Returns its argument, so that it can stand inside a wait condition. It sees a stall only as
    // finely as it is called.
    double note(double time) {
        const auto now = SteadyClock::now();
        if (time != _time) {
            _movedAt = now;
            // Looks at the old time, so it must come before the assignment. Going from 0 to 0.1 is
            // the start and does not count as moving yet; from 0.1 to 0.2 does, and standing still
            // is measured from then on. The wait before the first sound is thus left out.
            _moving = _time > 0;
            _time = time;
        }
        if (_moving)
            _longestMs = std::max(_longestMs, std::chrono::duration<double, std::milli>(now - _movedAt).count());
        return time;
    }

    double longestMs() const { return _longestMs; }

private:
    using SteadyClock = std::chrono::steady_clock;

    double _time;
    bool _moving = false;
    SteadyClock::time_point _movedAt = SteadyClock::now();
    double _longestMs = 0;
};

TEST(PulseAudio, ASoundServerThatNeverAnswersHoldsNothingUpAndARealOneIsHeardWhenItComes) {
    constexpr double tone = 0.345;
    constexpr double FRAME_MS = 50;
    constexpr double STALL_MS = 500;
    SilentSoundServer silent;
    TestServer server;
    server.putRecording("tone", ffmpegOutput(toneInput(100) + "-ar 22050 -c:a nellymoser", "flv"));
    StreamRig rig(server.rtmpUrl());
    StreamRig publisher(server.rtmpUrl());

    // Created before playback and the microphone start, so that a connection attempt that blocks
    // the thread is measured too.
    EventLoopGaps gaps;
    rig->play("tone");
    const auto microphone = Microphone::get();
    EXPECT_TRUE(microphone) << "the default microphone should be there, to hear a server that comes";
    publisher->attachAudio(microphone);
    publisher->publish("pupil");
    // Past the time that a stream waits for its server, and past the next looks for one.
    StallMeter stalls(rig->time());
    EXPECT_TRUE(waitUntil([&] { return stalls.note(rig->time()) >= 4; }));
    EXPECT_LT(stalls.longestMs(), STALL_MS) << "the time should go on while speakers wait for a server";
    EXPECT_LT(gaps.longestMs(), FRAME_MS);
    // One try each by speakers and microphone makes two, so a third connection means that
    // something tried again.
    EXPECT_GE(silent.connections, 3) << "both the speakers and the microphone should have tried, and tried again";

    // The streams were started without a usable server and are not restarted here; they have to
    // find this one themselves.
    PulseAudio pulse;
    pulse.soundInRoom(660);
    EXPECT_TRUE(becomes(pulse, tone));
    const auto sound = decodedSound("-analyzeduration 300000 -i " + server.rtmpUrl() + "/pupil -t 3");
    EXPECT_NEAR(pitchOf(sound), 660, 5);
}

TEST(PulseAudio, WhatTheMicrophoneHearsIsPublished) {
    PulseAudio pulse;
    pulse.soundInRoom(660);
    TestServer server;
    const auto microphone = Microphone::get();
    ASSERT_TRUE(microphone);
    // Nothing comes from the speakers here, so echo suppression must leave the sound of the room
    // audible.
    microphone->setSettings({.rate = 44, .echoSuppression = true});
    StreamRig rig(server.rtmpUrl());
    rig->attachAudio(microphone);
    rig->publish("pupil");
    rig.statuses.takeThrough("Publish.Start");

    const auto sound = decodedSound("-analyzeduration 300000 -i " + server.rtmpUrl() + "/pupil -t 3");
    EXPECT_NEAR(pitchOf(sound), 660, 5);
    EXPECT_GT(loudnessOf(sound), 0.1);
}

}  // namespace
}  // namespace melvix
