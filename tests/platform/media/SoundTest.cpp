/*
 * Decodes and plays one-second 440 Hz tones made by ffmpeg. The first test passes recorded stream
 * tags straight through the unpacker and decoder. The others go through Sound and its channels,
 * with the clock moved by hand so that each end falls between two checks.
 */
#include "peers/Ffmpeg.h"
#include "peers/TestServer.h"
#include "platform/core/Limits.h"
#include "platform/media/Sound.h"
#include "platform/media/codec/FlvUnpacker.h"
#include "platform/media/codec/SoundDecoder.h"

namespace melvix {
namespace {

using namespace test;

struct SoundTest : testing::Test {
    void run(double milliseconds) {
        clock.settle();
        clock.advance(milliseconds);
    }

    ManualClock clock;
    TestServer server;
    Object owner;
};

TEST_F(SoundTest, EachCodecOfAStreamGivesItsTone) {
    for (const char* codec : {"libmp3lame -ar 22050", "aac -ar 48000 -ac 2", "nellymoser -ar 44100",
                              "nellymoser -ar 16000", "nellymoser -ar 8000", "libspeex -ar 16000 -frames_per_packet 2",
                              "pcm_alaw -ar 8000", "pcm_mulaw -ar 8000"}) {
        SCOPED_TRACE(codec);
        server.putRecording("tone", ffmpegOutput(toneInput(1) + "-c:a " + codec, "flv"));
        const auto recording = server.media().recording("tone");
        FlvUnpacker unpacker;
        SoundDecoder decoder;
        std::vector<int16_t> samples;
        for (const RtmpMessage& tag : recording->tags()) {
            const auto packet = tag.isMedia() ? unpacker.unpack(tag) : std::nullopt;
            // One channel of each stereo frame is kept, so the number of samples gives the length.
            // A mono codec must fill the right side too, or no pitch is found there.
            if (packet) std::ranges::transform(decoder.decode(*packet), back_inserter(samples), &StereoFrame::right);
        }
        EXPECT_NEAR(secondsOf(std::ssize(samples)), 1, 0.1);
        EXPECT_NEAR(pitchOf(samples), 440, 3);
    }
}

TEST_F(SoundTest, ChannelsLoopAndEndByThemselves) {
    putFile(scratchPath("tone.wav"), ffmpegOutput(toneInput(1), "wav"));
    for (const QString& url : {server.putWebFile("tone", ffmpegOutput(toneInput(1), "mp3")), scratchPath("tone.wav")}) {
        QString ended;
        auto sound = make<Sound>(url);
        const auto stopped = sound->play();
        stopped->on(SoundChannel::SOUND_COMPLETE, &owner, [&] { ended += "stopped "; });
        sound->play()->on(SoundChannel::SOUND_COMPLETE, &owner, [&] { ended += "once "; });
        // Each of the three rounds starts at 250 ms, so this lasts 3 x 750 = 2250 ms: still
        // playing at 2200, over by 2600.
        sound->play(250, 3)->on(SoundChannel::SOUND_COMPLETE, &owner, [&] { ended += "thrice "; });
        // The channels must play on after the test lets go of the sound.
        sound.reset();

        run(500);
        stopped->stop();
        run(450);
        // 950 ms have passed, but the position stays where stop() caught it, and stopping raises
        // no SOUND_COMPLETE.
        EXPECT_NEAR(stopped->position(), 500, 0.1);
        EXPECT_EQ(ended, "");
        run(1250);
        EXPECT_EQ(ended, "once ");
        run(400);
        EXPECT_EQ(ended, "once thrice ");
        EXPECT_EQ(SoundChannel::playingCount(), 0u);
    }
}

TEST_F(SoundTest, ASoundThatCannotBeHadFailsOnceAndFreesItsChannels) {
    for (const QString& url : {server.httpUrl("missing.mp3"), server.putWebFile("page.mp3", "<html>No</html>")}) {
        int failures = 0;
        const auto sound = make<Sound>(url);
        sound->on(ErrorEvent::IO_ERROR, &owner, [&] { ++failures; });
        for (size_t count = 0; count < limits::MAX_SOUND_CHANNELS; ++count) {
            sound->play()->on(SoundChannel::SOUND_COMPLETE, &owner, [] { ADD_FAILURE(); });
        }
        // With every channel taken, play() gives none.
        EXPECT_FALSE(sound->play());
        run(100);
        // The failure is reported once for the sound, not once for each waiting channel.
        EXPECT_EQ(failures, 1);
        EXPECT_EQ(SoundChannel::playingCount(), 0u);
    }
}

}  // namespace
}  // namespace melvix
