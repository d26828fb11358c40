#include <random>

#include "ReplayTest.h"

namespace melvix::lesson {
namespace {

using testing::ElementsAre;

/// Everything that a seek rebuilds, in a random order.
class RandomLesson : public LessonScript {
public:
    RandomLesson(uint32_t seed, int records) : _random(seed) {
        while (records-- > 0) addAny();
        then({ACTION_END});
    }

private:
    int below(int limit) { return int(_random() % uint32_t(limit)); }
    uint32_t oneOf(std::initializer_list<uint32_t> codes) { return codes.begin()[below(int(codes.size()))]; }
    Rgb color() { return Rgb(below(0xC0C0C0)); }
    Path points(int count) {
        Path path;
        while (count-- > 0) path.insert(path.end(), {below(400) - 20, below(300) - 20});
        return path;
    }

    void addAny() {
        switch (below(12)) {
            case 0: add(oneOf({ACTION_BANCA, ACTION_BANCA, ACTION_GUN}), points(1 + below(20))); break;
            case 1: then({ACTION_CACHE}); break;
            case 2: then({oneOf({ACTION_NEXT, ACTION_PREV})}); break;
            case 3:
                then(
                    {oneOf({ACTION_OPEN_WHITEBOARD, ACTION_CLOSE_WHITEBOARD, ACTION_CLOSE_BLACK, ACTION_CLOSE_BLACK})});
                break;
            case 4:
                then({oneOf(
                    {ACTION_CLEAR_ALL, ACTION_BANCA_CLEAN, ACTION_OPEN_BLACK, ACTION_CACHE, ACTION_CLOSE_BLACK})});
                break;
            case 5:
                blackboard(oneOf({ACTION_OPEN_BLACK, ACTION_UP_BLACK}),
                           {below(300), below(200), 500, 200 + below(200)});
                break;
            case 6:
                figure(oneOf({ACTION_LINE, ACTION_RECT, ACTION_CIRCULAR}), points(3),
                       {3, color(), 1, LineStyle::Kind(below(6)), 8, 10, 30, 8, 4, 5});
                break;
            case 7:
                text("床前明月光，疑是地上霜", {below(400), below(300)}, {.color = color(), .maxWidth = 150},
                     TextBox(1 + below(3)));
                break;
            default: stroke(color(), points(1 + below(8)), 1 + below(12), below(2) ? 1 : 0.5);
        }
    }

    std::mt19937 _random;
};

struct Seek : ReplayTest {
    struct View {
        double milliseconds;
        QImage picture;
        std::tuple<uint32_t, int, int> pages;
    };

    /// The board as it is, once its texts are typed out.
    View look() {
        replayer->pause();
        wait(400);
        replayer->pause();
        return {lessonClock->milliseconds,
                snapshot().copy(),
                {replayer->nowpage(), deck->currentFrame(), replayer->whiteBoardPage()}};
    }
    void expectToSee(const View& expected) {
        const View seen = look();
        EXPECT_NEAR(seen.milliseconds, expected.milliseconds, 1e-6);
        EXPECT_EQ(seen.pages, expected.pages);
        if (seen.picture == expected.picture) return;
        // The edges of glyphs are a shade different when they come from a cache; no pixel may be more than that.
        EXPECT_TRUE(test::picturesMatch(seen.picture, expected.picture, 1e-6));
    }
};

TEST_F(Seek, AfterAnyRunOfSeeksTheBoardIsAsIfPlayedToThatTime) {
    for (uint32_t seed = 1; seed <= 3; ++seed) {
        const RandomLesson script(seed, 150);
        deck->gotoAndStop(1);
        start(script);
        // Stamps are multiples of 20, so these times lie between them, often in the middle of a stroke.
        std::vector<View> played;
        for (int time = 10; time < script.now() + 500; time += 500) {
            playTo(time);
            played.push_back(look());
        }

        std::mt19937 random(seed);
        for (int round = 0; round < 10 && !HasFailure(); ++round) {
            const size_t target = random() % (played.size() - 1);
            SCOPED_TRACE(testing::Message() << "lesson " << seed << " at " << played[target].milliseconds);
            replayer->seekPlay(played[target].milliseconds / 1000);
            expectToSee(played[target]);
            wait(500);
            expectToSee(played[target + 1]);
        }
    }
}

TEST_F(Seek, KeepsAPauseAndPlaysAgainAfterTheEnd) {
    start(LessonScript(1000).then({ACTION_PAUSE}).stroke(RED, {0, 50, 100, 50, 200, 50}).then({ACTION_END}));
    wait(10);
    replayer->seekPlay(2);
    wait(5000);
    EXPECT_TRUE(lessonClock->paused && lessonClock->time() == 2 && !replayer->playing());
    EXPECT_TRUE(pixel(50, 50) == RED && pixel(150, 50) == WHITE);

    replayer->pause();
    wait(9000);
    ASSERT_TRUE(replayer->playEnded());
    replayer->seekPlay(1);
    EXPECT_EQ(count(RED), 0);
    wait(9000);
    EXPECT_EQ(pixel(150, 50), RED);
    EXPECT_THAT(heard, ElementsAre("播放暂停!"));
    wait(3000);
    EXPECT_THAT(heard, ElementsAre("播放暂停!", "end"));
}

TEST_F(Seek, ShowsAsMuchOfATextAsWasTypedByThen) {
    start(LessonScript().at(900).text("一二三四五六七八九十", {100, 100}, {.size = 40, .color = RED}));
    replayer->seekPlay(1);
    EXPECT_TRUE(count(RED, {222, 100, 40, 60}) > 50 && count(RED, {265, 100, 400, 60}) == 0);
    replayer->seekPlay(2);
    EXPECT_GT(count(RED, {462, 100, 40, 60}), 50);
}

TEST_F(Seek, TheJumpSkipsAndTheCatchUpPerforms) {
    LessonScript script(1000);
    script.then({ACTION_NEXT, ACTION_PAUSE, ACTION_NEXT})
        .stroke(RED, {0, 50, 99, 50})
        .stroke(BLUE, {0, 90, 99, 90})
        .at(9000)
        .then({ACTION_END});
    start(script);
    replayer->seek(5, [this](uint32_t seconds) { lessonClock->setTimer(seconds); });
    playTo(5500);
    EXPECT_EQ(deck->currentFrame(), 2);
    EXPECT_EQ(count(RED), 0);

    replayer->seekOld(0);
    EXPECT_TRUE(deck->currentFrame() == 3 && pixel(50, 50) == RED && pixel(50, 90) == WHITE);
    playTo(6100);
    EXPECT_EQ(pixel(50, 90), BLUE);
    EXPECT_FALSE(replayer->playEnded());
}

}  // namespace
}  // namespace melvix::lesson
namespace melvix::lesson {
TEST_F(ReplayTest, TmpFlatten) {
    LessonScript script(0);
    script.stroke(RED, {0, 50, 99, 50}).then({ACTION_CACHE}).stroke(BLUE, {0, 90, 99, 90}).at(2000).then({ACTION_END});
    start(script);
    playTo(1000);
    int played = count(RED);
    replayer->seekPlay(1);
    EXPECT_EQ(count(RED), played);
    playTo(1500);
    EXPECT_EQ(count(RED), played);
}
}  // namespace melvix::lesson
namespace melvix::lesson {
TEST_F(Seek, TmpDump) {
    for (uint32_t seed = 18; seed < 19; ++seed) {
        const RandomLesson script(seed, 150);
        deck->gotoAndStop(1);
        start(script);
        std::vector<View> played;
        for (int time = 10; time < 5100; time += 100) {
            playTo(time);
            played.push_back(look());
        }
        for (auto& v : played) {
            replayer->seekPlay(v.milliseconds / 1000);
            View seen = look();
            if (!test::picturesMatch(seen.picture, v.picture, 1e-6) || seen.pages != v.pages) {
                printf("seed %u first differ at %g pages %d %s\n", seed, v.milliseconds, int(seen.pages == v.pages),
                       test::picturesMatch(seen.picture, v.picture, 1e-6).message());
                seen.picture.save("/tmp/a.png");
                v.picture.save("/tmp/e.png");
                break;
            }
        }
    }
}
}  // namespace melvix::lesson
