/*
 * Plays recorded and scripted lessons against a clock that the tests move by hand, then checks
 * pixels, page numbers and the messages collected in heard. Each replay test calls start with a
 * file or script, advances time with playTo or wait, and asserts just before and just after a due
 * moment. State such as heard, replayer and lessonClock outlives a start, so loops empty or reset
 * what the next round relies on.
 */
#include "ReplayTest.h"
#include "lesson/PlayTimerCounter.h"

namespace melvix::lesson {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Timing = ReplayTest;

TEST_F(Timing, PlaysTheSamplesOfEveryVersion) {
    for (const QString version : {"1.1", "1.3", "1.6", "1.9"}) {
        SCOPED_TRACE(version.toStdString());
        // Before payloads, ink has the tools' own style, which is black and 2 wide.
        const bool styled = version != "1.1";
        // The previous round leaves the deck on frame 2, so each version has to begin from frame 1
        // again.
        deck->gotoAndStop(1);
        start(test::fileBytes(test::dataPath("lessons/v" + version + ".tavo")));
        playTo(490);
        EXPECT_EQ(count(WHITE), 920 * 600);
        playTo(2400);
        // The area is one pixel wide and 20 high, so the count across the stroke is its thickness:
        // 6 with a style.
        EXPECT_EQ(count(RED, {300, 90, 1, 20}), styled ? 6 : 0);
        EXPECT_EQ(count(BLUE, {295, 250, 10, 1}) > 0, styled);
        EXPECT_EQ(count(BLACK, {300, 90, 1, 20}) >= 2, !styled);
        playTo(4900);
        EXPECT_EQ(count(WHITE, {0, 0, 920, 380}), 920 * 380);
        EXPECT_NE(pixel(300, 400), WHITE);
        EXPECT_EQ(deck->currentFrame(), 2);
        EXPECT_FALSE(replayer->playEnded());
        playTo(5010);
        EXPECT_TRUE(replayer->playEnded());
    }
}

TEST_F(Timing, DoesOneStepATickOnceItsStampHasPassed) {
    // SUPER runs ten times as fast, so the stamp 1500 falls due at 150.
    for (const auto& [mode, due] : {std::pair(MouseActionPlayer::NORMAL, 1500), {MouseActionPlayer::SUPER, 150}}) {
        start(LessonScript(0).at(1500).then({ACTION_NEXT, ACTION_NEXT, ACTION_NEXT}), mode);
        playTo(due);
        EXPECT_EQ(replayer->nowpage(), 0U);
        wait(20);
        // Two of the three queued steps fit into 20 ms; a replayer that caught up at once would be
        // on page 3.
        EXPECT_EQ(replayer->nowpage(), 2U);
    }
}

TEST_F(Timing, TellsTheEndOnceEightSecondsLater) {
    for (const auto& script :
         {LessonScript().then({ACTION_END}), LessonScript().then({ACTION_END, ACTION_NEXT}), LessonScript()}) {
        start(script);
        wait(7990);
        // Starting again during the delay must neither restart the eight seconds nor add a second
        // "end".
        replayer->start(file);
        EXPECT_THAT(heard, IsEmpty());
        wait(20);
        EXPECT_THAT(heard, ElementsAre("end"));
        replayer->seekPlay(100);
        wait(20'000);
        EXPECT_THAT(std::exchange(heard, {}), ElementsAre("end"));
        // Page 0 shows that the ACTION_NEXT behind ACTION_END is not carried out.
        EXPECT_EQ(replayer->nowpage(), 0U);
    }
}

TEST_F(Timing, APauseActionHoldsClockAndReplayAlsoAcrossANewClock) {
    start(LessonScript().then({ACTION_PAUSE, ACTION_NEXT, ACTION_END}));
    wait(500);
    EXPECT_THAT(heard, ElementsAre("播放暂停!"));
    EXPECT_TRUE(lessonClock->paused && !replayer->playing());

    const auto first = std::exchange(lessonClock, make<test::HandClock>());
    replayer->setClock(lessonClock);
    EXPECT_TRUE(lessonClock->paused);
    // pause() toggles, so here it resumes, and the waiting ACTION_NEXT moves to page 1.
    replayer->pause();
    wait(30);
    EXPECT_EQ(replayer->nowpage(), 1U);
    EXPECT_TRUE(first->paused && !first->disposed);
}

TEST_F(Timing, AllAtOnceLeavesTheClockAloneAndKeepsEachPage) {
    start(LessonScript()
              .at(9000)
              .stroke(RED, {0, 50, 99, 50})
              .then({ACTION_NEXT, ACTION_PAUSE})
              .stroke(BLUE, {0, 50, 99, 50}),
          MouseActionPlayer::ALMOST);
    EXPECT_EQ(pixel(50, 50), WHITE);
    EXPECT_FALSE(lessonClock->paused);
    replayer->pause();
    EXPECT_THAT(heard, ElementsAre("播放暂停!", "end"));

    std::vector<uint32_t> followed;
    replayer->setChangePageFun([&] { followed.push_back(replayer->nowpage()); });
    for (const auto& [page, color] : {std::pair(1, RED), {0, RED}, {3, WHITE}, {2, BLUE}, {2, BLUE}}) {
        replayer->gotoAndStop(page);
        EXPECT_EQ(pixel(50, 50), color) << page;
    }
    // Requests count from 1 and nowpage() from 0, so 3 reports 2. Requests 1 and 0 together report
    // once, while repeating 2 reports again.
    EXPECT_THAT(followed, ElementsAre(0, 2, 1, 1));
}

TEST_F(Timing, ASecondStartOnlyScales) {
    start(LessonScript().blackboard(ACTION_OPEN_BLACK, {0, 0, 800, 500}).at(5000).then({ACTION_END}));
    wait(100);
    const QImage before = snapshot().copy();
    replayer->start(file);
    EXPECT_EQ(snapshot(), before);
    replayer->start(file, 460, 150);
    // The full stage is 920 by 600, so the factors are 0.5 and 0.25, and 800 by 500 becomes 400 by
    // 125.
    EXPECT_EQ(board->boundsInParent(), QRectF(0, 0, 400, 125));
}

TEST_F(Timing, TheHostMayDisposeAndDropTheReplayerFromWithinAnAction) {
    // The member is already null when dispose() runs, and the exchanged pointer is dropped right
    // after, while the action is still being handled.
    onHeard = [this] { std::exchange(replayer, nullptr)->dispose(); };
    for (const uint32_t mode : {MouseActionPlayer::NORMAL, MouseActionPlayer::ALMOST}) {
        for (const uint32_t code : {ACTION_START_RVIDEO, ACTION_PAUSE, ACTION_END}) {
            start(LessonScript().stroke(RED, {0, 0, 99, 99}).then({code, ACTION_END}), mode);
            // Longer than the eight-second end delay, so ACTION_END is heard too in NORMAL mode.
            wait(20'000);
            EXPECT_EQ(std::exchange(heard, {}).size(), 1);
            EXPECT_TRUE(lessonClock->disposed && file->actions->empty());
            EXPECT_EQ(count(RED), 0);
        }
    }
}

TEST_F(Timing, TheFreeClockFreezesButLosesNoTime) {
    PlayTimerCounter counter;
    clock.advance(5000);
    counter.pause();
    clock.advance(3000);
    counter.setTimer(30);
    EXPECT_EQ(counter.time(), 5);
    counter.pause();
    // The reading stayed at 5 while frozen; resuming adds the 3 seconds that passed meanwhile.
    EXPECT_EQ(counter.time(), 8);
}

}  // namespace
}  // namespace melvix::lesson
