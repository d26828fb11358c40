/*
 * Drives a video clip against a local RTMP server that offers a ten-second recording, then checks
 * the controller's time text and limits by itself. The fixture opens a clip, lets server and stage
 * clock advance together, and gathers the clip's change events in order, so a test can compare
 * both where playback stands and what was reported.
 */
#include "lesson/video/MyVideo.h"
#include "lesson/video/VideoController.h"
#include "peers/Ffmpeg.h"
#include "peers/TestServer.h"
#include "support/StageTest.h"

namespace melvix::lesson {
namespace {

using testing::ElementsAre;

struct Clip : test::StageTest {
    Clip() : StageTest(920, 600) { server.putRecording("a", test::sampleRecording(10)); }

    void open(bool controls) {
        // A test may open several clips in turn, so the one before must go first.
        if (clip) clip->dispose();
        clip = stage->emplaceChild<MyVideo>(320, 240, controls);
        clip->setPos(100, 100);
        clip->on(Event::CHANGE, &owner, [this] { actions << clip->Evts; });
        clip->connect(server.rtmpUrl());
        clip->play("a");
    }
    void run(double milliseconds) { server.advance(clock, milliseconds); }

    test::TestServer server;
    Ref<MyVideo> clip;
    QStringList actions;
};

TEST_F(Clip, HoldsRequestsUntilPlaybackStarts) {
    // The requests are made before any time passes, so they reach a stream that has not started.
    // After two seconds "2 5 resume" stands at 7: the later seek wins, then two seconds play.
    // Without a resume the clip holds its position, as "5" does.
    const std::pair<QString, double> cases[] = {
        {"", 0}, {"toggle", 0}, {"resume", 2}, {"pause resume", 2}, {"resume pause", 0}, {"2 5 resume", 7}, {"5", 5}};
    for (const auto& [requests, expectedTime] : cases) {
        open(false);
        for (const QString& request : requests.split(' ', Qt::SkipEmptyParts)) {
            if (request == "toggle") clip->togglePause();
            if (request == "pause") clip->pause();
            if (request == "resume") clip->resume();
            // Words convert to 0, so only the numbers seek.
            if (request.toInt() > 0) clip->seek(request.toInt());
        }
        run(2000);
        EXPECT_TRUE(clip->played());
        EXPECT_NEAR(clip->time(), expectedTime, 0.4) << requests.toStdString();
    }
}

TEST_F(Clip, StandsStillOffTheStageAndHoldsAgainAfterAClose) {
    open(false);
    clip->resume();
    run(1000);
    clip->removeFromParent();
    const double time = clip->time();
    run(1000);
    EXPECT_EQ(clip->time(), time);
    clip->close();
    run(100);
    EXPECT_FALSE(clip->played());
}

TEST_F(Clip, TheBarSlidesInAndDrivesTheStream) {
    open(true);
    run(200);
    moveTo({200, 150});
    run(200);
    click({135, 320});
    run(1100);
    EXPECT_TRUE(clip->playing());
    // This lands near the middle of the ten seconds; with 300 ms of play after it, about 5.2 is
    // expected.
    click({169 + 110, 325});
    run(300);
    EXPECT_NEAR(clip->time(), 5.2, 0.4);
    saveSnapshot("lesson-video");
    click({135, 320});
    EXPECT_FALSE(clip->playing());
    EXPECT_THAT(actions, ElementsAre("play", "seek", "pause"));

    moveTo({800, 500});
    // The bar is still on the stage at 120 ms after the pointer leaves and gone by 140 ms.
    clock.advance(120);
    EXPECT_TRUE(clip->control()->stage());
    clock.advance(20);
    EXPECT_FALSE(clip->control()->stage());
}

TEST_F(Clip, TheFrameMovesAndResizesItUntilAClickOutside) {
    open(true);
    run(200);
    moveTo({200, 150});
    click({200, 150});
    EXPECT_TRUE(clip->playing());
    drag({200, 150}, {250, 170});
    EXPECT_EQ(clip->getPos(), QPointF(150, 120));
    // The grip lies just outside the top left corner at (150, 120). Pulling it by (10, 5) shifts
    // that corner and takes as much off the size, so the bottom right corner stays at (470, 360).
    drag({144, 114}, {154, 119});
    EXPECT_EQ(clip->getPos(), QPointF(160, 125));
    EXPECT_EQ(clip->getScaleSize(), QSizeF(310, 235));
    EXPECT_THAT(actions, ElementsAre("pause", "move", "scale"));

    // Once deselected, the clip ignores a drag that starts on it.
    click({800, 500});
    moveTo({250, 170});
    drag({250, 170}, {300, 200});
    EXPECT_EQ(clip->getPos(), QPointF(160, 125));
}

TEST(VideoController, ShowsTheTimeWithinItsTotal) {
    const std::pair<double, QString> texts[] = {
        {NAN, "00:00"}, {59.5, "01:00"}, {3725, "01:02:05"}, {442'800, "123:00:00"}};
    for (const auto& [seconds, text] : texts) EXPECT_EQ(VideoController::format(seconds), text);

    const auto bar = make<VideoController>(30, 20);
    EXPECT_EQ(bar->size(), QSizeF(50, 40));
    bar->setTime(45);
    EXPECT_TRUE(std::isnan(bar->time()));
    // The limit is the total's whole seconds, so 100 becomes 90, not 90.9.
    bar->setTimeTotal(90.9);
    bar->setTime(100);
    EXPECT_EQ(bar->time(), 90);
}

}  // namespace
}  // namespace melvix::lesson
