/*
 * Opens the catalogue's lessons in the real player and checks them by pixels, log and notices. One
 * test looks briefly at each lesson, the other plays two of them to their end on the test's clock.
 */
#include "PlayerTest.h"
#include "lesson/MouseActionPlayer.h"
#include "lesson/hanzi/FontDrawer.h"
#include "support/Pictures.h"

namespace melvix::test {
namespace {

struct Demo : PlayerTest {
    Demo() { stage->setResolution({1250, 750}); }
};

TEST_F(Demo, EveryLessonOfTheCataloguePlays) {
    constexpr Rgb ACCENT = 0x1E7BE6;
    constexpr QRect MARK_OF_THE_HEADING(81, 70, 10, 80);
    for (int id = 101; id <= 140; ++id) {
        SCOPED_TRACE(id);
        open(id);
        advance(100);
        ASSERT_NE(player->ns(), nullptr);
        EXPECT_GT(time(), 0);
        EXPECT_GT(lesson::MouseActionPlayer::af->actions->size(), 3u);
        // The area measures 10 x 80 = 800 pixels, so more than 700 means that the mark is drawn
        // almost whole.
        EXPECT_GT(countPixels(snapshot(), ACCENT, MARK_OF_THE_HEADING), 700);
    }
}

TEST_F(Demo, TheLongLessonsFindAllTheyAskFor) {
    for (const int id : {101, 102}) {
        const LogCapture log;
        open(id);
        bool animated = false;
        // Ends at the first notice, whatever it says, or after 199 seconds. The character drawing
        // is looked for once a second, and lesson 102 alone must show one.
        for (int second = 1; second < 200 && notice().isEmpty(); ++second) {
            clock.advance(1000);
            server.settle(clock);
            animated |= find<lesson::FontDrawer>() != nullptr;
            if (qEnvironmentVariableIsSet("MELVIX_DEBUG")) saveSnapshot(QString::asprintf("demo-%d-%03d", id, second));
        }
        EXPECT_EQ(notice(), "播放完毕");
        EXPECT_GT(time(), 60);
        EXPECT_EQ(player->ppt()->currentFrame(), 4);
        EXPECT_EQ(animated, id == 102);
        EXPECT_FALSE(log.contains("Cannot find") || log.contains("status 404")) << qPrintable(log.lines.join('\n'));
    }
}

}  // namespace
}  // namespace melvix::test
