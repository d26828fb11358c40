/*
 * Runs the converter against real child processes: ffmpeg for true conversions, and shell scripts
 * where the timing of the output matters. The fixture's handlers store schedule() at each CHANGE
 * and set `ended` at COMPLETE, and the tests wait on these two.
 */
#include <QDir>

#include <csignal>

#include "player/transcoder/Convert2FLV.h"
#include "support/ChildProcess.h"
#include "support/Test.h"

namespace melvix::test {
namespace {

struct Transcoder : testing::Test {
    Transcoder() {
        QDir::setCurrent(scratchPath());
        converter.setExecutable("ffmpeg");
        converter.on(Event::CHANGE, &converter, [this] { progress.push_back(converter.schedule()); });
        converter.on(Event::COMPLETE, &converter, [this] { ended = true; });
    }

    // Stops at the first step that fails. `ended` is not reset here, so a second call in one test
    // would not wait for its own COMPLETE.
    bool convert(const QString& source, const QString& target) {
        converter.setSource(source);
        converter.setAutoparams();
        converter.setTarget(target);
        return converter.start() && waitUntil([&] { return ended; }, 120'000) && converter.succeeded();
    }

    player::Convert2FLV converter;
    std::vector<double> progress;
    bool ended = false;
};

TEST_F(Transcoder, MakesAnFlvWithRisingProgressWhateverTheFilesAreCalled) {
    ASSERT_EQ(ChildProcess("ffmpeg", {"-f", "lavfi", "-i", "testsrc=s=64x48:r=5:d=2", "-f", "lavfi", "-i", "sine=d=2",
                                      "./pipe:0.avi"})
                  .waitForExit(),
              0);
    // With -re ffmpeg reads the source at its own speed, so two seconds of film leave time for
    // progress reports.
    converter.setParams({"-re"});
    ASSERT_TRUE(convert("pipe:0.avi", "-out.flv"));
    EXPECT_EQ(converter.arguments().join(' '),
              "-re -i ./pipe:0.avi -s 640x480 -r 15 -f flv -b 128k -ac 1 -ar 22050 -ab 32k -y ./-out.flv");
    EXPECT_TRUE(std::ranges::is_sorted(progress));
    EXPECT_GT(progress.back(), 0);
    EXPECT_EQ(converter.schedule(), 0);

    ChildProcess probe("ffprobe", {"./-out.flv"});
    EXPECT_EQ(probe.waitForExit(), 0);
    EXPECT_TRUE(probe.output().contains("flv1") && probe.output().contains("640x480"));
}

TEST_F(Transcoder, PlainSecondsAndLinesThatComeInPiecesAreReadToo) {
    converter.setExecutable("sh");
    converter.setParams({"-c",
                         "printf 'Duration: 00:01' >&2; until [ -e heard ]; do sleep 0.01; done;"
                         "echo ':40.00, start: 0 time=25.4 bitrate=1 time=50 bitrate' >&2"});
    // The first piece has no line end, yet it must raise CHANGE: that creates `heard`, which lets
    // the script send the rest. Joined, the pieces state 100 seconds, and 25 of them make 0.25.
    converter.on(Event::CHANGE, &converter, [] { putFile(scratchPath("heard"), {}); });
    ASSERT_TRUE(converter.start() && waitUntil([&] { return ended; }));
    EXPECT_EQ(progress.back(), 0.25);
}

TEST_F(Transcoder, ABadSourceAndAMissingProgramAreReported) {
    putFile(scratchPath("bad.mp4"), "no video");
    EXPECT_FALSE(convert("bad.mp4", "out.flv"));
    EXPECT_TRUE(ended);
    converter.setExecutable(scratchPath("missing"));
    EXPECT_FALSE(converter.start());
}

TEST_F(Transcoder, DisposingEndsAConversionThatIsRunning) {
    converter.setExecutable("sh");
    // The pid is written before the output that the test waits for, and exec keeps that pid for
    // sleep. Signal 0 then merely asks whether the process still exists.
    converter.setParams({"-c", "echo $$ > pid; echo started >&2; exec sleep 60"});
    ASSERT_TRUE(converter.start() && waitUntil([&] { return !progress.empty(); }));
    converter.dispose();
    EXPECT_TRUE(converter.arguments().isEmpty());
    EXPECT_NE(::kill(fileBytes(scratchPath("pid")).trimmed().toInt(), 0), 0) << "the program has been ended";
    EXPECT_FALSE(ended);
}

}  // namespace
}  // namespace melvix::test
