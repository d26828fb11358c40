#include <random>

#include "ReplayTest.h"
#include "lesson/hanzi/FontDrawer.h"
#include "net/sdk/SdkSettings.h"
#include "peers/Ffmpeg.h"
#include "peers/TestServer.h"
#include "platform/io/Fetch.h"
#include "support/MovieBytes.h"
#include "support/Pictures.h"

namespace melvix::lesson {
namespace {

using test::plainPng;
using testing::ElementsAre;

/// Everything that a seek rebuilds, in a random order, each record and point `stepMs` after the one before.
class RandomLesson : public LessonScript {
public:
    RandomLesson(uint32_t seed, int records, bool media = false, int stepMs = 20)
        : LessonScript(stepMs), _random(seed) {
        while (records-- > 0) below(4) == 0 && media ? addMedia() : addAny();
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

    /// Pictures and animations still, so that they look alike however late they came. The clip turns from red to lime
    /// at two seconds and to blue at four, so that its picture tells how far it has played.
    void addMedia() {
        switch (below(10)) {
            case 0:
                add(ACTION_IMG, {below(400), below(300), below(360), 300 + below(900), 300 + below(900)},
                    oneOf({0, 1, 2}) == 0 ? "data/classFile/a.png"
                    : below(2)            ? "classFile/b.gif"
                                          : "classFile/none.png");
                break;
            case 1: add(ACTION_CARTOON, {below(400), below(300)}, below(2) ? "a.swf" : "b.swf"); break;
            case 2: {
                MouseAction& record = add(ACTION_HANZI, {below(100), below(100)}, "永");
                record.writeShort(1);
                record.writeInt(0);
                record.writeByte(0);
                shorts(ACTION_HANZI_TYPE, {1, int(oneOf({1, 1, 2, 3}))});
                break;
            }
            case 3: then({oneOf({OPEN_CHINESEFONT, CLOSE_CHINESEFONT})}); break;
            case 4: {
                MouseAction& record = add(ACTION_REMARK, {}, "评语");
                record.writeByte(below(2));
                record.writeInt(color());
                record.writeInt(below(2) ? -1 : int(color()));
                record.writeInt(-1);
                record.writeInt(18);
                record.writeUTF("写得很好");
                add(oneOf({ACTION_NEXCOMMENTPAGE, ACTION_CLOSE_REMARK, ACTION_NONE}), {}, "谢谢");
                break;
            }
            case 5:
                // Left open until the lesson closes it, over whatever is drawn, flattened or loaded meanwhile.
                if (below(2))
                    add(ACTION_MAGNIFIER, {below(300), below(200), 100, 80, 2});
                else
                    then({CLOSE_ACTION_MAGNIFIER});
                break;
            case 6: shorts(ACTION_VIDEO, {7, 160, 120}, {below(400), below(300)}, "a.flv$vexorin$"); break;
            case 7: {
                const uint32_t command = oneOf(
                    {ACTION_CTRLVIDEO_MOVE, ACTION_CTRLVIDEO_SCALE, ACTION_CTRLVIDEO_PAUSE, ACTION_CTRLVIDEO_PLAY});
                MouseAction& record =
                    add(ACTION_CTRLVIDEO, {below(400), below(300), 100 + below(200), 80 + below(150)});
                record.writeShort(7);
                record.writeInt(command);
                record.writeFloat(0);
                break;
            }
            default:
                shorts(oneOf({ACTION_START_RVIDEO, ACTION_MOVE_RVIDEO, ACTION_STOP_RVIDEO}), {80 + below(80), 60},
                       {below(400), below(300)});
        }
    }

    std::mt19937 _random;
};

struct Seek : ReplayTest {
    struct View {
        double milliseconds;
        QImage picture;
        std::tuple<uint32_t, int, int> pages;
        QString camera;
    };

    Seek() {
        test::MovieBytes red, blue;
        red.box(1, RED, {0, 0, 60, 40}).place(1, {1}).showFrame();
        blue.box(1, BLUE, {0, 0, 40, 60}).place(1, {1}).showFrame();
        media.putWebFile("data/classFile//a.png", plainPng(GREEN, {120, 60}));
        // Purple, then orange, over again each second: a seek must show the frame of each GIF's moment.
        media.putWebFile("data/classFile/b.gif",
                         test::ffmpegOutput("-f lavfi -i color=0x8000FF:s=40x30:r=10:d=1,drawbox=c=0xFF8000:t=fill:"
                                            "enable='gte(t,0.5)'",
                                            "gif"));
        media.putWebFile("a.swf", red.file({60, 40}));
        media.putWebFile("b.swf", blue.file({40, 60}));
        media.putWebFile("a.flv", test::sampleRecording(6));
        MouseActionPlayer::httpServer = media.httpUrl();
        MouseActionPlayer::SOUND_URL = media.httpUrl("sounds/");
        net::SdkSettings::setWebRoot(media.httpUrl());
        // At the real pace, so that characters are often half written where the board is compared.
        FontDrawer::WRITE_SPEED = 200;
        eachStep = [this] { media.settle(clock); };
    }

    /// The board as it is, once its texts are typed out and its loads have arrived.
    View look() {
        replayer->pause();
        wait(lookMs);
        replayer->pause();
        return {lessonClock->milliseconds,
                snapshot().copy(),
                {replayer->nowpage(), deck->currentFrame(), replayer->whiteBoardPage()},
                camera()};
    }
    /// What the host was last told of the recorded camera.
    QString camera() const {
        const auto last = std::ranges::find_if(heard.crbegin(), heard.crend(),
                                               [](const QString& call) { return call.startsWith("camera o"); });
        if (last == heard.crend() || last->startsWith("camera off")) return "off";
        const auto place = std::ranges::find_if(heard.crbegin(), heard.crend(), [](const QString& call) {
            return call.startsWith("camera ") && !call.startsWith("camera o");
        });
        return place == heard.crend() ? "on" : *place;
    }
    void expectToSee(const View& expected) {
        const View seen = look();
        EXPECT_NEAR(seen.milliseconds, expected.milliseconds, 1e-6);
        EXPECT_EQ(seen.pages, expected.pages);
        EXPECT_EQ(seen.camera, expected.camera);
        if (seen.picture == expected.picture) return;
        // The edges of glyphs are a shade different when they come from a cache; no pixel may be more than that.
        EXPECT_TRUE(test::picturesMatch(seen.picture, expected.picture, 1e-6));
    }

    /// Plays each lesson, looking every half second, then seeks to those times at random and compares.
    void seeksAsPlayed(const std::vector<uint32_t>& seeds, int stepMs) {
        int lessons = 0;
        QStringList failed;
        for (const uint32_t seed : seeds) {
            ++lessons;
            const RandomLesson script(seed, 150, seed > 2, stepMs);
            deck->gotoAndStop(1);
            heard.clear();
            start(script);
            // These times lie between the stamps, often in the middle of a stroke.
            std::vector<View> played;
            for (int time = 10; time < script.now() + 500; time += 500) {
                playUntil(time);
                played.push_back(look());
            }

            std::mt19937 random(seed);
            const int failuresBefore = failures();
            for (int round = 0; round < 10 && failures() == failuresBefore; ++round) {
                const size_t target = random() % (played.size() - 1);
                SCOPED_TRACE(testing::Message() << "lesson " << seed << " at " << played[target].milliseconds);
                replayer->seekPlay(played[target].milliseconds / 1000);
                expectToSee(played[target]);
                playUntil(played[target + 1].milliseconds);
                SCOPED_TRACE("played on");
                expectToSee(played[target + 1]);
            }
            if (failures() != failuresBefore) failed << QString::number(seed);
        }
        RecordProperty("lessons", lessons);
        EXPECT_TRUE(failed.isEmpty()) << "lessons that differ: " << failed.join(' ').toStdString();
    }

    /// How long a look waits for what is on its way: more where fetches go out late, and a clip may take several.
    int lookMs = 400;

    /// Until the lesson's clock has come to that time, which it does not while a load holds it.
    void playUntil(double milliseconds) {
        for (int steps = 0; lessonClock->milliseconds < milliseconds && steps < 10'000; ++steps) wait(10);
    }

    static int failures() {
        return testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
    }

    test::TestServer media{test::TestServer::demoContent()};
};

/// The lessons' seeds: `MELVIX_SEEK_SEEDS=FIRST-LAST` (or one seed) in place of the suite's own.
std::vector<uint32_t> seedsToRun(std::vector<uint32_t> own) {
    const QString chosen = qEnvironmentVariable("MELVIX_SEEK_SEEDS");
    if (chosen.isEmpty()) return own;
    bool firstOk = false, lastOk = false;
    const uint32_t first = chosen.section('-', 0, 0).toUInt(&firstOk);
    const uint32_t last = chosen.contains('-') ? chosen.section('-', 1, 1).toUInt(&lastOk) : first;
    if (!firstOk || (chosen.contains('-') && !lastOk) || last < first) {
        ADD_FAILURE() << "MELVIX_SEEK_SEEDS takes FIRST-LAST, not " << chosen.toStdString();
        return {};
    }
    std::vector<uint32_t> seeds;
    for (uint64_t seed = first; seed <= last; ++seed) seeds.push_back(uint32_t(seed));
    return seeds;
}

/// A box with 永 in it, numbered 1, in which no stroke is written yet.
void addCharacterBox(LessonScript& script) {
    MouseAction& character = script.add(LessonScript::ACTION_HANZI, {46, 28}, "永");
    character.writeShort(1);
    character.writeInt(0);
    character.writeByte(0);
}

TEST_F(Seek, AfterAnyRunOfSeeksTheBoardIsAsIfPlayedToThatTime) {
    // Lesson 14 lets go of a clip before its picture came, and makes another where the first lay in memory; lesson 53
    // has a magnifier over an animation, which finds its place in its parent only once it has arrived; lesson 23 opens
    // one while a text types itself out on the blackboard. Lesson 29 flattens a character as it was written by then,
    // lesson 47 has a clip whose page was left and pages that a known character's arrival makes during the walk, and
    // lesson 67 flattens a magnifier that waits and then closes it. Lesson 69 pauses a playing clip for each look, and
    // lesson 146 repaints part of a character's closed outline. Lesson 225 once showed a GIF's rectangle in another
    // colour after the seek, and lesson 209 sets a clip playing just before its end. Lessons 57 and 200 flatten a GIF
    // that a magnifier took while it loaded.
    seeksAsPlayed(seedsToRun({1, 2, 3, 4, 5, 6, 7, 8, 9, 14, 23, 29, 47, 53, 57, 67, 69, 146, 200, 209, 225}), 20);
}

TEST_F(Seek, AfterAnyRunOfSeeksWithEveryFileFarAwayTheBoardIsAsIfPlayedToThatTime) {
    // Every file but the clip goes out 100 to 300 ms late, so what a seek shows arrives while the lesson goes on, after
    // the magnifiers that wait for it have been taken and the flattens that take it have been noted. A clip holds
    // nothing up in play, so whether a flatten or a magnifier there takes its picture or its empty frame is the
    // network's doing, which no seek can know. Lessons 48, 70 and 149 come to magnifiers and flattens while the seek's
    // files are still on their way.
    platform::Fetch::setLatency(100, 300, [](const QString& url) { return !url.endsWith(".flv"); });
    lookMs = 1500;
    seeksAsPlayed(
        seedsToRun({1, 2, 3, 4, 5, 6, 7, 8, 9, 14, 23, 29, 47, 48, 53, 57, 67, 69, 70, 146, 149, 200, 209, 225}), 20);
    platform::Fetch::setLatency(0, 0);
}

TEST_F(Seek, AfterAnyRunOfSeeksALessonStampedFasterThanTheTickIsAsIfPlayedToThatTime) {
    // Every record and point 4 ms after the one before: playing falls ever further behind the stamps. Lessons 8 and 66
    // once showed a character's stroke a little further written after the seek.
    seeksAsPlayed(seedsToRun({1, 2, 3, 4, 5, 8, 66}), 4);
}

TEST_F(Seek, ShowsInkStampedFasterThanTheTickAsFarAsPlayingHadWorkedItOff) {
    // Playing works off one point or record a tick, so these, stamped a millisecond apart, fall ever further behind
    // their stamps: it takes two seconds to draw what was stamped in a fifth of one.
    LessonScript script(1);
    for (const int y : {100, 200}) {
        LessonScript::Path path;
        for (int x = 20; x < 420; x += 4) path.insert(path.end(), {x, y});
        script.stroke(y == 100 ? RED : BLUE, path);
        script.then({ACTION_NONE, ACTION_NONE});
    }
    script.then({ACTION_END});
    start(script);
    std::vector<View> played;
    for (int time = 255; time < 3000; time += 500) {
        playTo(time);
        played.push_back(look());
    }
    ASSERT_GT(count(BLUE), 0);
    for (const size_t target : {2, 0, 3, 1, 4}) {
        SCOPED_TRACE(testing::Message() << "at " << played[target].milliseconds);
        replayer->seekPlay(played[target].milliseconds / 1000);
        expectToSee(played[target]);
        wait(500);
        expectToSee(played[target + 1]);
    }
}

TEST_F(Seek, KeepsAPauseAndPlaysAgainAfterTheEnd) {
    start(LessonScript(1000).then({ACTION_PAUSE}).stroke(RED, {0, 50, 100, 50, 200, 50}).then({ACTION_END}));
    wait(10);
    replayer->seekPlay(2.5);
    wait(5000);
    EXPECT_TRUE(lessonClock->paused && lessonClock->time() == 2.5 && !replayer->playing());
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
    // A magnifier makes the page as it stood then, with the text typed only so far.
    for (const bool magnified : {false, true}) {
        SCOPED_TRACE(magnified ? "magnified" : "plain");
        LessonScript script;
        script.at(900).text("一二三四五六七八九十", {100, 100}, {.size = 40, .color = RED});
        if (magnified) script.at(920).add(ACTION_MAGNIFIER, {10, 10, 20, 20, 1});
        start(script);
        // Begun by the tick at 910 ms, it has typed three characters by 1 s.
        replayer->seekPlay(1);
        EXPECT_GT(count(RED, {182, 100, 40, 60}), 50);
        EXPECT_EQ(count(RED, {225, 100, 400, 60}), 0);
        replayer->seekPlay(2);
        EXPECT_GT(count(RED, {462, 100, 40, 60}), 50);
    }
}

TEST_F(Seek, ShowsWhatTheTickHadDoneByThenAndNoMore) {
    // The tick comes every 10 ms from the lesson's start and performs what is stamped before it: a text stamped between
    // two ticks begins at the later one, and a point stamped on a tick is drawn by the next.
    LessonScript script(10);
    script.at(905).text("一二三四五六七八九十", {100, 100}, {.size = 40, .color = RED});
    LessonScript::Path path;
    for (int x = 20; x < 420; x += 20) path.insert(path.end(), {x, 300});
    script.at(1000).stroke(BLUE, path);
    script.at(3000).then({ACTION_END});
    start(script);
    std::vector<std::pair<int, QImage>> played;
    for (int time = 900; time <= 1200; time += 10) {
        playTo(time);
        played.emplace_back(time, snapshot().copy());
    }
    ASSERT_GT(test::countPixels(played.back().second, BLUE), 0);
    QStringList differ;
    for (const auto& [time, picture] : played) {
        replayer->seekPlay(time / 1000.0);
        if (!test::picturesMatch(snapshot(), picture, 1e-6)) differ << QString::number(time);
    }
    EXPECT_TRUE(differ.isEmpty()) << "sought unlike played at " << differ.join(' ').toStdString() << " ms";
}

TEST_F(Seek, AMagnifierShowsATextAsFarAsItHadTyped) {
    // Opened 20 ms after the text began, when none of it was typed yet: a text on the page, one on the blackboard and
    // the body of a remark.
    for (const uint32_t kind : {ACTION_TEXT, ACTION_OPEN_BLACK, ACTION_REMARK}) {
        SCOPED_TRACE(kind);
        LessonScript script;
        if (kind == ACTION_OPEN_BLACK) script.blackboard(kind, {0, 0, 600, 220});
        if (kind == ACTION_REMARK) {
            MouseAction& remark = script.at(900).add(ACTION_REMARK, {}, "老师的点评");
            remark.writeByte(1);
            for (const int value : {int(RED), -1, -1, 24}) remark.writeInt(value);
            remark.writeUTF("书写工整，笔顺正确。");
            script.at(920).add(ACTION_MAGNIFIER, {190, 190, 300, 40, 1});
        } else {
            script.at(900).text("一二三四五六七八九十", {100, 100}, {.size = 40, .color = RED});
            script.at(920).add(ACTION_MAGNIFIER, {80, 80, 200, 80, 1});
        }
        start(script);
        playTo(2000);
        const QImage played = snapshot().copy();
        ASSERT_GT(test::countPixels(played, RED), 500);
        replayer->seekPlay(2);
        EXPECT_TRUE(test::picturesMatch(snapshot(), played, 1e-6));
    }
}

TEST_F(Seek, AMagnifierFlattenedWhileItWaitsStaysInTheInkOnceClosed) {
    // Playing flattens the still with the page; a seek takes it while the animation under it is still loading.
    LessonScript script;
    script.add(ACTION_CARTOON, {100, 100}, "a.swf");
    script.at(100).add(ACTION_MAGNIFIER, {90, 90, 100, 80, 2});
    script.at(200).then({ACTION_CACHE}).at(300).then({CLOSE_ACTION_MAGNIFIER}).at(5000).then({ACTION_END});
    start(script);
    playTo(1000);
    const View played = look();
    ASSERT_GT(test::countPixels(played.picture, RED, {360, 220, 200, 160}), 1000);
    start(script);
    replayer->seekPlay(1);
    expectToSee(played);
}

TEST_F(Seek, AGifThatAMagnifierTookWhileItLoadedShowsThereTheFrameOfTheStillAndInTheInkThatOfTheFlatten) {
    // Red, lime and blue, 0.4 s each, over again. Playing magnifies it red at 0.2 s of its own and flattens it lime at
    // 0.5 s; the seek, past the magnifier's close, takes both while it loads, and it arrives blue, at 2 s of its own.
    media.putWebFile(
        "data/classFile//c.gif",
        test::ffmpegOutput("-f lavfi -i color=red:s=80x60:r=10:d=1.2,drawbox=c=lime:t=fill:enable='between(t,"
                           "0.4,0.75)',drawbox=c=blue:t=fill:enable='gte(t,0.8)'",
                           "gif"));
    LessonScript script;
    script.at(500).add(ACTION_IMG, {100, 100}, "classFile/c.gif");
    script.at(700).add(ACTION_MAGNIFIER, {90, 90, 100, 80, 2});
    script.at(1000).then({ACTION_CACHE}).at(1500).then({CLOSE_ACTION_MAGNIFIER}).at(5000).then({ACTION_END});
    start(script);
    playTo(2500);
    const View played = look();
    ASSERT_GT(test::countPixels(played.picture, RED, {}, 8), 10'000) << "the still";
    ASSERT_GT(test::countPixels(played.picture, GREEN, {}, 8), 1000) << "the ink";
    start(script);
    replayer->seekPlay(2.5);
    expectToSee(played);
}

TEST_F(Seek, ATextTypedOutKeepsItsShadeWhenTheInkAroundItHasSettled) {
    // In play the board keeps its quiet children as one picture, into which Qt would blend the text's edges up to 49
    // levels darker than onto the board, as a seek draws it; a stroke over the text has it painted anew.
    LessonScript script;
    for (int row = 0; row < 8; ++row) script.stroke(GREEN, {20, 200 + row * 20, 300, 200 + row * 20}, 4);
    script.text("床前明月光，疑是地上霜", {40, 60}, {.color = 0x0069CF, .maxWidth = 150});
    script.at(1500).stroke(RED, {30, 40, 200, 100}, 2).at(3000).then({ACTION_END});
    start(script);
    playTo(2010);
    const View played = look();
    replayer->seekPlay(2.01);
    EXPECT_TRUE(test::picturesMatch(look().picture, played.picture, 1e-6, 8));
}

TEST_F(Seek, ACharacterOverInkDrawnAfterItLooksAsSought) {
    // The stroke under it has the character's outline repainted in pieces, and only the outline's segments that cross a
    // piece are stroked; the outline of each stroke of the character ends where it began.
    LessonScript script;
    script.at(1000).then({ACTION_OPEN_WHITEBOARD, OPEN_CHINESEFONT});
    addCharacterBox(script);
    script.at(1100).stroke(0x366D69, {92, 69, 260, 211, 252, 25, 105, 17, 366, 156, 280, 39, 162, 26, 356, 158}, 12,
                           0.5);
    script.at(4000).then({ACTION_END});
    start(script);
    for (int time = 100; time < 2510; time += 100) {
        playTo(time);
        snapshot();
    }
    playTo(2510);
    const View played = look();
    replayer->seekPlay(2.51);
    EXPECT_TRUE(test::picturesMatch(look().picture, played.picture, 1e-6, 8));
}

TEST_F(Seek, AMagnifierShowsAClipWhereItStoodThoughItMovesBeforeItArrives) {
    // The still is taken while the clip's picture is on its way, and the clip is moved or sized in the walk after it.
    for (const uint32_t command : {ACTION_CTRLVIDEO_MOVE, ACTION_CTRLVIDEO_SCALE}) {
        SCOPED_TRACE(command);
        LessonScript script;
        script.at(100).shorts(ACTION_VIDEO, {7, 160, 120}, {152, 48}, "a.flv$vexorin$");
        script.at(500).add(ACTION_MAGNIFIER, {140, 100, 100, 80, 2});
        MouseAction& control = script.at(900).add(ACTION_CTRLVIDEO, {55, 222, 247, 150});
        control.writeShort(7);
        control.writeInt(command);
        control.writeFloat(0);
        script.at(3000).then({ACTION_END});
        start(script);
        playTo(1510);
        const View played = look();
        ASSERT_GT(test::countPixels(played.picture, RED, {360, 220, 200, 160}), 5000);
        replayer->seekPlay(1.51);
        expectToSee(played);
    }
}

TEST_F(Seek, AClipMadeForAMagnifierInTheWalkGoesOnAsPlayingHadIt) {
    // The walk makes the clip at the magnifier's moment, for its still; what the walk comes to after that still moves
    // the clip on: the time that passes, its controls and leaving its page.
    const struct {
        const char* name;
        std::vector<std::pair<int, uint32_t>> records;
    } cases[] = {
        {"played through the still", {{200, ACTION_CTRLVIDEO_PLAY}, {1000, ACTION_MAGNIFIER}}},
        {"played after the still", {{1000, ACTION_MAGNIFIER}, {1200, ACTION_CTRLVIDEO_PLAY}}},
        {"paused after the still",
         {{200, ACTION_CTRLVIDEO_PLAY}, {1000, ACTION_MAGNIFIER}, {3000, ACTION_CTRLVIDEO_PAUSE}}},
        {"its page left after the still",
         {{200, ACTION_CTRLVIDEO_PLAY}, {1000, ACTION_MAGNIFIER}, {2500, ACTION_NEXT}, {2600, ACTION_PREV}}},
    };
    const QRect clipArea{62, 43, 160, 120};
    for (const auto& [name, records] : cases) {
        SCOPED_TRACE(name);
        LessonScript script;
        script.shorts(ACTION_VIDEO, {7, int(clipArea.width()), int(clipArea.height())}, {clipArea.x(), clipArea.y()},
                      "a.flv$vexorin$");
        for (const auto& [stamp, code] : records) {
            script.at(stamp);
            if (code == ACTION_MAGNIFIER) {
                script.add(ACTION_MAGNIFIER, {clipArea.x(), clipArea.y(), 100, 80, 2});
            } else if (code == ACTION_NEXT || code == ACTION_PREV) {
                script.then({code});
            } else {
                MouseAction& control = script.add(ACTION_CTRLVIDEO);
                control.writeShort(7);
                control.writeInt(int32_t(code));
                control.writeFloat(0);
            }
        }
        script.at(6000).then({ACTION_END});
        start(script);
        playTo(4510);
        const View played = look();
        // The clip had played past its first two seconds, which the still shows.
        ASSERT_EQ(test::countPixels(played.picture, RED, clipArea), 0);
        ASSERT_GT(test::countPixels(played.picture, RED), 0);
        replayer->seekPlay(4.51);
        expectToSee(played);
    }
}

TEST_F(Seek, AMagnifierOverAPlayingClipShowsItsStillAndTheClipGoesOn) {
    // The clip plays from the start, and the magnifier is taken over it a second later, while it is red. The lesson
    // then closes the magnifier, or flattens the page under it, with a picture, a text, ink and the clip, once the clip
    // has turned lime, and draws on; or it flattens the page without a magnifier. What the seek shows has come once its
    // loads have, however little time passes.
    const struct {
        const char* name;
        bool magnified;
        bool flattened;
    } cases[] = {{"closed again", true, false}, {"flattened while open", true, true}, {"flattened alone", false, true}};
    for (const auto& [name, magnified, flattened] : cases) {
        SCOPED_TRACE(name);
        const QRect clipArea{62, 43, 160, 120};
        LessonScript script;
        script.shorts(ACTION_VIDEO, {7, int(clipArea.width()), int(clipArea.height())}, {clipArea.x(), clipArea.y()},
                      "a.flv$vexorin$");
        MouseAction& play = script.add(ACTION_CTRLVIDEO);
        play.writeShort(7);
        play.writeInt(int32_t(ACTION_CTRLVIDEO_PLAY));
        play.writeFloat(0);
        script.stroke(BLUE, {300, 300, 500, 320}, 8);
        script.add(ACTION_IMG, {600, 50, 0, 1000, 1000}, "data/classFile/a.png");
        script.text("床前明月光", {300, 400}, {.color = BLACK});
        if (magnified) script.at(1000).add(ACTION_MAGNIFIER, {clipArea.x(), clipArea.y(), 100, 80, 2});
        if (flattened) script.at(2700).then({ACTION_CACHE}).stroke(BLUE, {300, 500, 500, 520}, 8);
        if (magnified) script.at(flattened ? 3800 : 2000).then({CLOSE_ACTION_MAGNIFIER});
        script.at(6000).then({ACTION_END});
        start(script);
        std::vector<View> played;
        for (const int time : {1510, 2510, 3510, 4510}) {
            playTo(time);
            played.push_back(look());
        }
        const QRect magnifiedArea{360, 220, 200, 160};
        ASSERT_EQ(test::countPixels(played[0].picture, RED, magnifiedArea) > 20000, magnified);
        ASSERT_GT(test::countPixels(played[2].picture, GREEN, clipArea), 15000);
        for (const size_t target : {0, 1, 2, 3}) {
            SCOPED_TRACE(testing::Message() << "at " << played[target].milliseconds);
            replayer->seekPlay(played[target].milliseconds / 1000);
            media.settle(clock);
            EXPECT_TRUE(test::picturesMatch(snapshot(), played[target].picture, 1e-6));
            if (target == 3) continue;
            wait(1000);
            expectToSee(played[target + 1]);
        }
    }
}

TEST_F(Seek, ACharacterBoxFlattenedBeforeItsStrokesArriveKeepsItsGridAndOutline) {
    // Playing waits for the strokes, and so flattens the box with its grid, its outline and the first stroke; the seek
    // flattens it while the strokes are still on their way, and the lesson closes the box before they come.
    LessonScript script;
    script.then({OPEN_CHINESEFONT});
    addCharacterBox(script);
    script.shorts(ACTION_HANZI_TYPE, {1, 1});
    script.at(1500).then({ACTION_CACHE}).at(1600).then({CLOSE_CHINESEFONT});
    script.stroke(BLUE, {300, 500, 500, 520}, 8).at(4000).then({ACTION_END});
    start(script);
    playTo(2510);
    const View played = look();
    ASSERT_GT(test::countPixels(played.picture, Rgb(0xE5563F)), 500);
    // A new replayer, which has not yet heard of the character.
    start(script);
    replayer->seekPlay(2.51);
    expectToSee(played);
}

TEST_F(Seek, ACharacterBoxUnderAMagnifierKeepsItsGridOutlineAndStrokesInTheStillWhenItCloses) {
    // Playing waits for the strokes, so the still holds the box with its grid, its outline and the first stroke; the
    // seek takes the still while the strokes are still on their way, and the box goes before they come. The still
    // lies off the box, so that only the still shows it once it has gone.
    const std::pair<const char*, std::function<void(LessonScript&)>> goings[] = {
        {"closed", [](LessonScript& script) { script.then({CLOSE_CHINESEFONT}); }},
        {"removed",
         [](LessonScript& script) {
             script.shorts(ACTION_HANZI_TYPE, {1, 3});
         }},
        {"closed and flattened",
         [](LessonScript& script) { script.then({CLOSE_CHINESEFONT}).at(2000).then({ACTION_CACHE}); }},
    };
    for (const auto& [name, going] : goings) {
        SCOPED_TRACE(name);
        LessonScript script;
        script.then({OPEN_CHINESEFONT});
        addCharacterBox(script);
        script.shorts(ACTION_HANZI_TYPE, {1, 1});
        script.at(1000).add(ACTION_MAGNIFIER, {300, 130, 300, 200, 1});
        script.at(1500);
        going(script);
        script.at(2500).then({CLOSE_ACTION_MAGNIFIER}).at(4000).then({ACTION_END});
        start(script);
        playTo(2010);
        const View played = look();
        ASSERT_GT(test::countPixels(played.picture, Rgb(0xE5563F)), 500);
        // A new replayer, which has not yet heard of the character.
        start(script);
        replayer->seekPlay(2.01);
        expectToSee(played);
    }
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
