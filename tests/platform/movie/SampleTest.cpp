/*
 * Compares whole snapshots of movies kept as files with pictures of how they should look, on a
 * stage of 920 x 600.
 */
#include "MovieFixture.h"

namespace melvix::test {
namespace {

struct SampleMovies : MovieFixture {
    SampleMovies() : MovieFixture(920, 600) {}

    static QImage picture(const QString& name) { return QImage(dataPath("movies/" + name + ".png")); }
};

TEST_F(SampleMovies, MatchTheirPictures) {
    for (const QString name : {"shapes", "gradients", "text", "picture", "clip"}) {
        ASSERT_TRUE(open(fileBytes(dataPath("movies/" + name + ".swf"))));
        EXPECT_TRUE(picturesMatch(snapshot(), picture(name))) << name.toStdString();
    }
}

TEST_F(SampleMovies, FramesOfADeckShowInAnyOrderAndTheirScriptsDoNotRun) {
    const QStringList pages{"shapes", "gradients", "text", "clip"};
    const auto deck = open(fileBytes(dataPath("decks/four-frames.slyd")));
    ASSERT_TRUE(deck);
    EXPECT_EQ(deck->totalFrames(), 4);
    // The order mixes steps and jumps in both directions, so a frame can't rely on the one before
    // it having been played.
    for (const int frame : {3, 1, 4, 2, 4, 3, 2, 1, 2, 3, 4, 1}) {
        deck->gotoAndStop(frame);
        // A second is time enough for a script or a running playhead to change the frame, were
        // either still active.
        clock.advance(1000);
        EXPECT_EQ(deck->currentFrame(), frame);
        EXPECT_TRUE(picturesMatch(snapshot(), picture(pages[frame - 1]))) << frame;
    }
}

TEST_F(SampleMovies, CutAndDamagedCopiesFailOrShowAPart) {
    const QByteArray packed = fileBytes(dataPath("decks/four-frames.slyd"));
    const auto half = open(packed.left(packed.size() / 2));
    ASSERT_TRUE(half);
    EXPECT_LT(half->totalFrames(), 4);
    EXPECT_TRUE(picturesMatch(snapshot(), picture("shapes")));

    EXPECT_FALSE(open(packed.left(200)));
    // Here the first 8 bytes stay whole and junk follows them, unlike the plain cut above.
    EXPECT_FALSE(open(packed.left(8) + QByteArray(200, 'x')));
}

}  // namespace
}  // namespace melvix::test
