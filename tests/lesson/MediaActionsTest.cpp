/*
 * Replays lessons that load pictures, animations, character strokes, sounds and clips from local
 * test servers, and checks that waiting, pausing and seeking lead to the same board as plain
 * playing. A picture's load holds the lesson clock until it ends, whereas a seek goes on without
 * waiting. Several tests therefore play once for reference, then pause, wait or seek, and compare
 * pictures at the same lesson time. `wait` moves the virtual clock alone, `playWithLoads` also
 * lets the loads finish after each step, and `settle` just finishes them.
 */
#include "ReplayTest.h"
#include "lesson/hanzi/FontDrawer.h"
#include "net/sdk/SdkSettings.h"
#include "peers/Ffmpeg.h"
#include "peers/TestServer.h"
#include "platform/io/Urls.h"
#include "support/GifBytes.h"
#include "support/HttpServer.h"
#include "support/MovieBytes.h"
#include "support/Pictures.h"
#include "support/WaveBytes.h"

namespace melvix::lesson {
namespace {

using test::plainPng;
using testing::ElementsAre;

struct MediaActions : ReplayTest {
    MediaActions() {
        // Both roots are static and outlast the test, so each test starts by pointing them at its
        // own server.
        MouseActionPlayer::httpServer = web.url();
        net::SdkSettings::setWebRoot(web.url());
    }

    void playWithLoads(int milliseconds) {
        for (; milliseconds > 0; milliseconds -= 10) {
            // Steps of 10 ms keep the lesson from running ahead of its loads; zero or a negative
            // span does nothing. A failed ASSERT leaves this helper only, not the test.
            wait(10);
            ASSERT_TRUE(clock.settle());
        }
    }
    void addCharacter(const QString& soundPath) {
        MouseAction& record = script.add(ACTION_HANZI, {0, 0}, "永");
        // The order of the payload matters: a short, an integer, a byte, then the sound path and
        // the file ending.
        record.writeShort(1);
        record.writeInt(0);
        record.writeByte(1);
        record.writeUTF(soundPath);
        record.writeUTF(".mp3");
    }
    /// The script, as a lesson of an older file version.
    void startAsVersion(double version) {
        // The version is changed after parsing and before the start: the bytes are read in the
        // format they were written in, and just the replay treats the lesson as old.
        prepare();
        file = MouseActionPlayer::loadByteArray(script.bytes());
        file->version = version;
        replayer->start(file);
    }
    void controlVideo(uint32_t command, LessonScript::Path path = {}, double seconds = 0) {
        MouseAction& record = script.add(ACTION_CTRLVIDEO, std::move(path));
        // The 7 names the same clip as the first value of the ACTION_VIDEO record in the tests
        // that use this helper.
        record.writeShort(7);
        record.writeInt(command);
        record.writeFloat(seconds);
    }

    /// A blue picture, which is not answered while the flag is set, for ten seconds at most.
    std::shared_ptr<std::atomic<bool>> holdBack(const QString& path) {
        // The handler holds the flag by shared pointer, so it stays valid for a request that
        // outlives the test's own copy. The deadline is in real time and ends the wait even if the
        // flag is never cleared.
        const auto held = std::make_shared<std::atomic<bool>>(false);
        web.handle(path, [held](const test::HttpRequest&) {
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (*held && std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            return test::HttpReply{.body = plainPng(BLUE, {20, 20})};
        });
        return held;
    }

    test::HttpServer web;
    LessonScript script;
};

TEST_F(MediaActions, APictureTurnsAboutItsCentreAndAGifAboutItsCorner) {
    web.serve("data/classFile//a.png", plainPng(RED, {200, 100}));
    web.serve(
        "data/classFile//b.gif",
        test::ffmpegOutput("-f lavfi -i color=blue:40x20:d=0.1,split[a][b];[a]palettegen[p];[b][p]paletteuse", "gif"));
    // Scales count in thousandths and 0 means unscaled. The 200 by 100 picture shrinks to 100 by
    // 50, and turned about its centre (100, 80) it covers x 75 to 125 and y 30 to 130. The GIF, 40
    // by 20, turned about its corner (300, 300), covers x 280 to 300 and y 300 to 340.
    script.add(ACTION_IMG, {100, 80, 90, 500, 500}, "data/classFile/a.png");
    script.add(ACTION_IMG, {300, 300, 90, 0, 0}, "x/classFile/b.gif");
    start(script, MouseActionPlayer::ALMOST);
    EXPECT_FALSE(replayer->playEnded());
    settle();
    EXPECT_THAT(heard, ElementsAre("end"));
    EXPECT_EQ(count(RED, {75, 30, 50, 100}), 5000);
    EXPECT_EQ(count(BLUE, {280, 300, 20, 40}), 800);
    EXPECT_EQ(count(WHITE), 920 * 600 - 5800);
}

TEST_F(MediaActions, AnAnimationRunsInItsFrameAndIsNotLoadedTwiceInARow) {
    test::MovieBytes movie;
    movie.box(1, RED, {0, 0, 50, 500})
        .box(2, BLUE, {0, 0, 50, 500})
        .place(1, {1})
        .showFrame()
        .remove(1)
        .place(1, {2})
        .showFrame();
    web.serve("a.swf", movie.file());
    script.add(ACTION_CARTOON, {200, 100}, "a.swf");
    script.add(ACTION_CARTOON, {400, 100}, "a.swf");
    start(script);
    playWithLoads(50);
    EXPECT_TRUE(replayer->playEnded());
    EXPECT_EQ(web.count("a.swf"), 1);
    // The boxes are 500 high but show 100: the frame cuts them off. Red counted over the whole
    // board amounts to one box, so the second record, with the same address, has drawn nothing.
    EXPECT_TRUE(count(RED) == 5000 && pixel(275, 150) == BLACK);
    wait(100);
    EXPECT_EQ(count(BLUE, {200, 100, 50, 100}), 5000);
}

TEST_F(MediaActions, NoFailedLoadStopsTheLessonAndNoneReadsALocalFile) {
    // The file really exists, in red, where the scratch root and the two local addresses lead; any
    // red on the board would mean that it was read from disk.
    const QString local = test::scratchPath("data/classFile/a.png");
    test::putFile(local, plainPng(RED, {50, 50}));
    web.serve("vorn/HanziVector.aspx/", R"({"xml":"<cut"})");
    for (const char* content : {"classFile/a.png", "a.png", ""}) script.add(ACTION_IMG, {100, 100}, content);
    for (const QString& content : {local, fileUrlOf(local)}) script.add(ACTION_CARTOON, {100, 100}, content);
    addCharacter({});
    script.stroke(BLUE, {0, 300, 99, 300});
    for (const QString& root : {web.url(), test::HttpServer::refusedUrl(), test::scratchPath() + "/", QString()}) {
        SCOPED_TRACE(root.toStdString());
        MouseActionPlayer::httpServer = root;
        start(script);
        playWithLoads(300);
        EXPECT_TRUE(replayer->playEnded() && !lessonClock->paused);
        EXPECT_TRUE(pixel(50, 300) == BLUE && count(RED) == 0);
        // The first round gets the cut-off stroke data, the later ones a refused connection.
        net::SdkSettings::setWebRoot(test::HttpServer::refusedUrl());
    }
}

TEST_F(MediaActions, ThePupilsPauseAndALoadDoNotUndoEachOther) {
    web.serve("data/classFile/a", plainPng(RED, {50, 50}));
    script.add(ACTION_IMG, {100, 100}, "classFilea");
    script.at(1000).then({ACTION_END});
    // The load holds the clock whatever the pupil presses. When it ends, the lesson goes on after
    // no press or two, which cancel out, and stays paused after one.
    for (const int presses : {0, 1, 2}) {
        start(script);
        wait(10);
        for (int press = 0; press < presses; ++press) replayer->pause();
        EXPECT_TRUE(lessonClock->paused && !replayer->playing());
        settle();
        EXPECT_EQ(pixel(100, 100), RED);
        EXPECT_EQ(lessonClock->paused, presses == 1);
        EXPECT_EQ(replayer->playing(), presses != 1);
    }
}

TEST_F(MediaActions, ALoadThatEndsAfterASeekOrDisposalIsIgnored) {
    web.serve("data/classFile/a", plainPng(RED, {50, 50}));
    for (const uint32_t code : {ACTION_IMG, ACTION_HANZI}) {
        script = LessonScript();
        script.at(1000).add(code, {100, 100}, "classFilea");
        for (const bool disposes : {false, true}) {
            start(script);
            // The record is stamped 1000, so at 1010 its load has begun but not ended.
            playTo(1010);
            disposes ? replayer->dispose() : replayer->seekPlay(0);
            settle();
            EXPECT_EQ(count(RED), 0);
            EXPECT_FALSE(replayer->playEnded());
            EXPECT_EQ(replayer->playing(), !disposes);
            EXPECT_TRUE(disposes || !lessonClock->paused);
        }
    }
}

TEST_F(MediaActions, ACharacterIsWrittenInItsBoxWithSoundsFromTheWebAlone) {
    test::TestServer services(test::TestServer::demoContent());
    net::SdkSettings::setWebRoot(services.httpUrl());
    MouseActionPlayer::SOUND_URL = web.url("usual/");
    script.then({OPEN_CHINESEFONT});
    // The first character's sounds come from its own web address; the second's path is a local
    // directory, and its sounds are fetched from SOUND_URL instead.
    addCharacter(web.url("own/"));
    script.shorts(ACTION_HANZI_TYPE, {1, 1}).at(3000);
    addCharacter(test::scratchPath() + "/");
    script.shorts(ACTION_HANZI_TYPE, {9, 2}).at(30'000).then({CLOSE_CHINESEFONT});
    start(script);
    playWithLoads(2900);
    const QRect grid(310, 145, 300, 300);
    // By now the first character has one stroke, as {1, 1} asked; {9, 2} later writes the whole of
    // the second.
    const int oneStroke = count(BLACK, grid);
    playWithLoads(20'000);
    saveSnapshot("lesson-character");
    EXPECT_GT(count(BLACK, grid), oneStroke + 5000);
    EXPECT_EQ(web.count("own/4.mp3"), 1);
    EXPECT_EQ(web.count("usual/4.mp3"), 1);
    playTo(30'010);
    EXPECT_EQ(count(WHITE), 920 * 600);
}

TEST_F(MediaActions, AVideoWaitsForItsPlayCodeUnlessTheFileIsOld) {
    test::TestServer media;
    media.putWebFile("a.flv", test::sampleRecording(6));
    MouseActionPlayer::httpServer = media.httpUrl();
    script.shorts(ACTION_VIDEO, {7, 160, 120}, {100, 100}, "a.flv$vexorin$").at(3000);
    controlVideo(ACTION_CTRLVIDEO_SCALE, {400, 200, 320, 240});
    controlVideo(ACTION_CTRLVIDEO_SEEK, {}, 4.2);
    const auto run = [&](int milliseconds) {
        for (; milliseconds > 0; milliseconds -= 50) {
            wait(50);
            media.settle(clock);
        }
    };
    // The clip is red for two seconds, green for two, then blue. At 2900 the old file's clip has
    // played into the green, while the newer one still stands at its first picture. After the
    // scaling and the seek to 4.2 both are blue, and the place they had before is white.
    for (const double version : {1.9, 1.8}) {
        prepare();
        file = MouseActionPlayer::loadByteArray(script.bytes());
        file->version = version;
        replayer->start(file);
        run(2900);
        EXPECT_TRUE(test::colorsMatch(pixel(180, 160), version < 1.9 ? GREEN : RED, 30)) << version;
        run(900);
        EXPECT_TRUE(test::colorsMatch(pixel(710, 430), BLUE, 30)) << version;
        EXPECT_EQ(pixel(180, 160), WHITE);
    }
}

TEST_F(MediaActions, ASecureVideoAddressIsAbsolute) {
    // Joined to the lesson's root, this address would make a request to `web`; just b.flv, which
    // is relative, does.
    script.shorts(ACTION_VIDEO, {1, 160, 120}, {}, test::HttpServer::refusedUrl().replace("http:", "https:") + "a.flv");
    script.shorts(ACTION_VIDEO, {2, 160, 120}, {}, "b.flv");
    start(script, MouseActionPlayer::ALMOST);
    ASSERT_TRUE(test::waitUntil([&] {
        settle();
        return web.count("b.flv") > 0;
    }));
    EXPECT_EQ(web.requests().size(), 1U);
}

TEST_F(MediaActions, TheRecordedCameraIsLeftToTheHost) {
    script.shorts(ACTION_START_RVIDEO, {160, 120}, {5, 6})
        .shorts(ACTION_MOVE_RVIDEO, {80, 60}, {7, 8})
        .then({ACTION_STOP_RVIDEO});
    start(script, MouseActionPlayer::ALMOST);
    EXPECT_THAT(heard, ElementsAre("camera on 1", "camera 5,6 160x120 of 920x600", "camera 7,8 80x60 of 920x600",
                                   "camera off 1", "end"));
}

TEST_F(MediaActions, ASeekWritesACharacterAsFarAsPlayingHadAndGoesOnInItsTime) {
    // At the pace of playing, which begins 10 ms after a command's stamp, so that each time lies between two ticks of
    // both. The second time a lesson is sought its strokes are known; the first time they arrive after the seek.
    FontDrawer::WRITE_SPEED = 200;
    test::TestServer services(test::TestServer::demoContent());
    net::SdkSettings::setWebRoot(services.httpUrl());
    MouseActionPlayer::SOUND_URL = web.url("usual/");
    constexpr int NEXT_STROKE = 1, WHOLE = 2;
    constexpr uint32_t WRITE = ACTION_HANZI_TYPE;
    struct Timed {
        int stamp;
        uint32_t code;
        int command = 0;  ///< to the character
    };
    struct Case {
        const char* what;
        std::vector<Timed> records;
        int at;
    };
    // Writing asked for at 1000 begins at 1010 and ticks every 200 ms: 2010 and 2210 enclose 2100,
    // 1610 and 1810 enclose 1700. The stroke asked for at 2500 ticks at 3310 and 3510, around
    // 3350.
    for (const auto& [what, records, at] : std::vector<Case>{
             {"half written", {{1000, WRITE, WHOLE}}, 2100},
             {"written out", {{1000, WRITE, WHOLE}}, 12'100},
             {"a stroke asked for while one is written is lost",
              {{1000, WRITE, NEXT_STROKE}, {1100, WRITE, NEXT_STROKE}},
              1700},
             {"a stroke after another", {{1000, WRITE, NEXT_STROKE}, {2500, WRITE, NEXT_STROKE}}, 3350},
             {"a stroke asked for after the time sought",
              {{1000, WRITE, NEXT_STROKE}, {2500, WRITE, NEXT_STROKE}},
              2350},
             {"its page left and come back to", {{1000, WRITE, WHOLE}, {1500, ACTION_NEXT}, {2500, ACTION_PREV}}, 3100},
             {"under a magnifier", {{1000, WRITE, WHOLE}, {2100, ACTION_MAGNIFIER}}, 2900},
         }) {
        SCOPED_TRACE(what);
        script = LessonScript();
        script.then({OPEN_CHINESEFONT});
        addCharacter({});
        for (const auto& [stamp, code, command] : records) {
            script.at(stamp);
            if (code == WRITE) {
                script.shorts(code, {1, command});
            } else if (code == ACTION_MAGNIFIER) {
                script.add(code, {300, 140, 200, 150, 1});
            } else {
                script.then({code});
            }
        }
        script.at(60'000).then({ACTION_END});

        start(script);
        playWithLoads(at);
        const QImage played = snapshot().copy();
        // The strokes come from `services`, so the requests to `web` are the sounds alone.
        const size_t soundedBefore = web.requests().size();
        playWithLoads(1550);
        const QImage playedOn = snapshot().copy();
        const size_t sounded = web.requests().size() - soundedBefore;
        for (const bool known : {true, false}) {
            SCOPED_TRACE(known ? "known" : "arriving");
            // The first round seeks within the lesson just played; a fresh start makes the strokes
            // load again.
            if (!known) start(script);
            const size_t soundedAfterSeek = web.requests().size();
            replayer->seekPlay(at / 1000.0);
            ASSERT_TRUE(clock.settle());
            EXPECT_TRUE(test::picturesMatch(snapshot(), played, 1e-6));
            playWithLoads(1550);
            EXPECT_TRUE(test::picturesMatch(snapshot(), playedOn, 1e-6));
            // Only the strokes begun after the time sought make a sound.
            EXPECT_EQ(web.requests().size() - soundedAfterSeek, sounded);
        }
    }
}

TEST_F(MediaActions, ASeekShowsAGifAtTheFrameThatPlayingHadReached) {
    // Red, green from its first second, blue from its second, over and over; thirty times its size. It plays only
    // while its page shows, and the magnifier and a flatten take it as it was at their own time.
    using Gif = test::GifBytes;
    // Scales count in thousandths, so the picture of one pixel covers x and y 100 to 130, and
    // (115, 115) is its middle.
    constexpr int CENTISECONDS = 100, THIRTYFOLD = 30'000;
    constexpr QRgb RGB_MASK = 0xFFFFFF;
    web.serve("data/classFile/a.gif", Gif::file(Gif::frame(0, Gif::RED_INK, CENTISECONDS, Gif::KEEP) +
                                                    Gif::frame(0, Gif::GREEN_INK, CENTISECONDS, Gif::KEEP) +
                                                    Gif::frame(0, Gif::BLUE_INK, CENTISECONDS, Gif::KEEP),
                                                0, {1, 1}));
    struct Timed {
        int stamp;
        uint32_t code;
    };
    struct Case {
        const char* what;
        std::vector<Timed> records;
        int seekTo;
        int lookAt;
        Rgb shows;
    };
    const Timed away[] = {{1500, ACTION_NEXT}, {3000, ACTION_PREV}};
    // The GIF starts at 1000 and repeats after 3 s: at 3500 it is 2.5 s in, blue; at 5600 it is
    // 4.6 s in, which is 1.6 s of its second run, green. With the page away from 1500 to 3000 it
    // has run 0.5 + 0.7 = 1.2 s at 3700, green. The records at 2300 catch it at 1.3 s, green.
    for (const auto& [what, records, seekTo, lookAt, shows] : std::vector<Case>{
             {"on its page", {}, 3500, 3500, BLUE},
             {"past a whole run", {}, 5600, 5600, GREEN},
             {"its page left and come back to", {std::begin(away), std::end(away)}, 3700, 3700, GREEN},
             {"its page left when sought, and come back to after",
              {std::begin(away), std::end(away)},
              2000,
              3700,
              GREEN},
             {"under a magnifier, which took it green", {{2300, ACTION_MAGNIFIER}}, 3600, 3600, BLUE},
             {"flattened while green", {{2300, ACTION_CACHE}}, 3600, 3600, GREEN},
         }) {
        SCOPED_TRACE(what);
        script = LessonScript();
        script.at(1000).add(ACTION_IMG, {100, 100, 0, THIRTYFOLD, THIRTYFOLD}, "classFilea.gif");
        for (const auto& [stamp, code] : records) {
            script.at(stamp);
            code == ACTION_MAGNIFIER ? void(script.add(code, {100, 100, 30, 30, 4})) : void(script.then({code}));
        }
        script.at(60'000).then({ACTION_END});

        start(script);
        playWithLoads(lookAt);
        const QImage played = snapshot().copy();
        EXPECT_EQ(played.pixel(115, 115) & RGB_MASK, shows);
        if (!records.empty() && records.front().code == ACTION_MAGNIFIER) {
            // The magnified copy, 120 by 120 in the middle of the board, keeps the frame of 2300
            // while the GIF itself has turned blue.
            EXPECT_EQ(played.pixel(920 / 2, 600 / 2) & RGB_MASK, GREEN);
        }
        start(script);
        replayer->seekPlay(seekTo / 1000.0);
        ASSERT_TRUE(clock.settle());
        // Zero in all rows but the one that seeks to 2000, while the page is away.
        playWithLoads(lookAt - seekTo);
        EXPECT_TRUE(test::picturesMatch(snapshot(), played, 1e-6));
    }
}

TEST_F(MediaActions, ASeekHoldsForNoLoadAndALaterSeekEndsTheLoadsOfAnEarlierOne) {
    // Until the seeks are over, the red picture would take seconds to come: the earlier seek's load of it must end.
    const QByteArray red = plainPng(RED, {50, 50});
    const auto slow = std::make_shared<std::atomic<bool>>(true);
    // The picture trickles in only while the flag is set; loads of it later on get it at once.
    web.handle("data/classFile/a", [red, slow](const test::HttpRequest&) {
        return *slow ? test::HttpReply{.body = red, .fault = test::HttpReply::Fault::Trickle, .trickleMs = 100}
                     : test::HttpReply{.body = red};
    });
    web.serve("data/classFile/b", plainPng(BLUE, {50, 50}));
    script.add(ACTION_IMG, {100, 100}, "classFilea");
    script.at(1000).then({ACTION_NEXT}).add(ACTION_IMG, {300, 300}, "classFileb");
    script.at(2000).then({ACTION_PREV}).at(9000).then({ACTION_END});
    start(script);
    replayer->seekPlay(0.5);
    replayer->seekPlay(1.5);
    EXPECT_TRUE(replayer->playing() && !lessonClock->paused);
    // Settling within the limit shows that no load is left: the slow one would still be running.
    ASSERT_TRUE(clock.settle(3000)) << "the earlier seek's load goes on";
    *slow = false;
    settle();
    EXPECT_EQ(count(RED), 0);
    EXPECT_EQ(count(BLUE), 2500);
    // The page that the seek left comes back, with its picture.
    playWithLoads(600);
    // 1500 + 600 = 2100 is past the ACTION_PREV at 2000, so the first page is back.
    EXPECT_TRUE(count(RED) == 2500 && count(BLUE) == 0);
}

TEST_F(MediaActions, AnAnimationShowsAgainOnceItHasLeftThePage) {
    test::MovieBytes movie;
    movie.box(1, RED, {0, 0, 50, 100}).place(1, {1}).showFrame();
    web.serve("a.swf", movie.file());
    // Either record takes the first animation off the board, so the same address shows again at
    // the second place, unlike two such records in direct succession.
    for (const uint32_t between : {ACTION_CLEAR_ALL, ACTION_NEXT}) {
        script = LessonScript();
        script.add(ACTION_CARTOON, {200, 100}, "a.swf");
        script.then({between}).add(ACTION_CARTOON, {400, 100}, "a.swf");
        start(script);
        playWithLoads(100);
        EXPECT_EQ(count(RED, {400, 100, 50, 100}), 5000) << between;
    }
}

TEST_F(MediaActions, ASeekPastTheEndOfAClipDoesNotFetchItAgain) {
    web.serve("a.flv", test::sampleRecording(2));
    script.shorts(ACTION_VIDEO, {7, 160, 120}, {100, 100}, "a.flv$vexorin$").at(9000).then({ACTION_END});
    startAsVersion(1.8);
    playWithLoads(4000);
    const int fetched = web.count("a.flv");
    ASSERT_GT(fetched, 0);
    // The clip is 2 s long. At 5 it is over, so just its last picture is needed, and that costs no
    // request; at 1 it is still running, which costs one. The counts add up from `fetched`, so the
    // order of the pairs matters.
    for (const auto& [seconds, again] : {std::pair(5.0, 0), {1.0, 1}}) {
        replayer->seekPlay(seconds);
        playWithLoads(200);
        EXPECT_EQ(web.count("a.flv"), fetched + again) << seconds;
        // Its last picture, as playing left it.
        EXPECT_TRUE(test::colorsMatch(pixel(180, 160), RED, 30)) << seconds;
    }
}

TEST_F(MediaActions, AClipThatASeekSetsPlayingJustBeforeItsEndShowsItsPicture) {
    // Blue from its fifth second of six; the file's seek would land past the key frame that so late a start needs.
    web.serve("a.flv", test::sampleRecording(6));
    script.shorts(ACTION_VIDEO, {7, 160, 120}, {100, 100}, "a.flv$vexorin$");
    controlVideo(ACTION_CTRLVIDEO_PLAY);
    script.at(9000).then({ACTION_END});
    startAsVersion(1.8);
    replayer->seekPlay(5.8);
    playWithLoads(100);
    EXPECT_TRUE(test::colorsMatch(pixel(180, 160), BLUE, 30));
}

TEST_F(MediaActions, AfterASeekAClipWhosePageWasLeftStaysWhereLeavingPausedIt) {
    // Red, green from its third second, blue from its fifth: leaving the page at one second paused it in the red, and
    // coming back does not play it again.
    web.serve("a.flv", test::sampleRecording(10));
    script.shorts(ACTION_VIDEO, {7, 160, 120}, {100, 100}, "a.flv$vexorin$");
    script.at(1000).then({ACTION_NEXT}).at(3000).then({ACTION_PREV}).at(9000).then({ACTION_END});
    startAsVersion(1.8);
    // The lesson ends up at 6.5 s. A clip that had run throughout would be blue, and so would one
    // resumed at 3000: 1 + 3.5 = 4.5 s.
    replayer->seekPlay(5);
    playWithLoads(1500);
    EXPECT_TRUE(test::colorsMatch(pixel(180, 160), RED, 30));
}

TEST_F(MediaActions, AClipStandsWhileTheLessonStandsAndGoesOnWhenItPlays) {
    // Red, green from its third second, blue from its fifth. Three seconds stand still at one second of the lesson:
    // a clip that played on through them would be blue at one and a half.
    test::HttpServer clips;
    // The clip has a server and an absolute address of its own, apart from `web`, where the
    // picture is held back.
    const QString clip = clips.serve("a.flv", test::sampleRecording(10));
    const auto held = holdBack("data/classFile//slow.png");
    enum class Stand { PausedByThePupil, SoughtWhilePaused, WaitingForAPicture };
    for (const Stand stand : {Stand::PausedByThePupil, Stand::SoughtWhilePaused, Stand::WaitingForAPicture}) {
        SCOPED_TRACE(int(stand));
        *held = true;
        script = LessonScript();
        script.shorts(ACTION_VIDEO, {7, 160, 120}, {100, 100}, clip + "$vexorin$");
        if (stand == Stand::WaitingForAPicture) script.at(1000).add(ACTION_IMG, {400, 400}, "classFile/slow.png");
        script.at(9000).then({ACTION_END});
        prepare();
        file = MouseActionPlayer::loadByteArray(script.bytes());
        file->version = 1.8;
        replayer->start(file);
        playWithLoads(990);
        if (stand != Stand::WaitingForAPicture) replayer->pause();
        if (stand == Stand::SoughtWhilePaused) {
            replayer->seekPlay(1);
            ASSERT_TRUE(clock.settle());
        }
        // Only the clock moves here. With these 3020 ms added to the 990 played, a clip that ran
        // on would be past 4 s, in the blue.
        wait(3020);
        ASSERT_FALSE(replayer->playing());
        *held = false;
        if (stand != Stand::WaitingForAPicture) replayer->pause();
        // The rest is reckoned from the lesson clock, since the lesson stands at about 990 after a
        // pause, but at 1000 after the seek or while it waits for the picture.
        playWithLoads(1500 - int(lessonClock->milliseconds));
        EXPECT_TRUE(test::colorsMatch(pixel(180, 160), RED, 30));
        // Three seconds into the lesson the clip must be green; had it stayed paused, it would
        // still be red.
        playWithLoads(1500);
        EXPECT_TRUE(test::colorsMatch(pixel(180, 160), GREEN, 30));
    }
}

TEST_F(MediaActions, AGifAndACharacterStandWhileTheLessonStandsAndGoOnWhenItPlays) {
    // Both begin at a tenth of a second; two seconds stand still at one second of the lesson. Afterwards the board and
    // the stroke sounds are what a lesson played without a stand has at the same times of the lesson. The GIF is red,
    // green from its first second, blue from its second, over and over; the character is written at its real pace.
    using Gif = test::GifBytes;
    constexpr int CENTISECONDS = 100, THIRTYFOLD = 30'000, STAND = 2020, SOUNDS_LAST = 3000;
    FontDrawer::WRITE_SPEED = 200;
    test::TestServer services(test::TestServer::demoContent());
    net::SdkSettings::setWebRoot(services.httpUrl());
    MouseActionPlayer::SOUND_URL = web.url("usual/");
    // Each sound lasts 3000 ms, longer than the stand of 2020, so a sound that was not stopped
    // would still be playing when the channels are counted.
    web.serve("usual/*", test::silentWave(SOUNDS_LAST));
    web.serve("data/classFile/a.gif", Gif::file(Gif::frame(0, Gif::RED_INK, CENTISECONDS, Gif::KEEP) +
                                                    Gif::frame(0, Gif::GREEN_INK, CENTISECONDS, Gif::KEEP) +
                                                    Gif::frame(0, Gif::BLUE_INK, CENTISECONDS, Gif::KEEP),
                                                0, {1, 1}));
    const auto held = holdBack("data/classFile//slow.png");
    const auto sounds = [&] {
        // Requests add up over all rounds, so the counts are compared as differences. Those for
        // the GIF and the picture are left out.
        return std::ranges::count_if(web.requests(),
                                     [](const auto& request) { return request.path.contains("usual/"); });
    };
    // Writing asked for at 100 begins at 110: ticks at 1310 and 1510 enclose the first look, 3310
    // and 3510 the second.
    constexpr int LOOKS[] = {1370, 3370};  // between two ticks of the writing
    enum class Stand { None, PausedByThePupil, SoughtWhilePaused, WaitingForAPicture };
    for (const bool gif : {true, false}) {
        SCOPED_TRACE(gif ? "a GIF" : "a character");
        script = LessonScript();
        script.at(100);
        if (gif) {
            script.add(ACTION_IMG, {100, 100, 0, THIRTYFOLD, THIRTYFOLD}, "classFilea.gif");
        } else {
            script.then({OPEN_CHINESEFONT});
            addCharacter({});
            script.shorts(ACTION_HANZI_TYPE, {1, 2});
        }
        // The picture is part of each round, also of those that do not wait for it, so that all
        // rounds play the same script.
        script.at(1000).add(ACTION_IMG, {800, 500}, "classFile/slow.png");
        script.at(60'000).then({ACTION_END});

        std::vector<QImage> played;
        std::vector<qsizetype> soundedBy;
        // `None` must come first: it fills `played` and `soundedBy`, which the others are compared
        // with.
        for (const Stand stand :
             {Stand::None, Stand::PausedByThePupil, Stand::SoughtWhilePaused, Stand::WaitingForAPicture}) {
            SCOPED_TRACE(int(stand));
            const qsizetype soundedBefore = sounds();
            start(script);
            playWithLoads(990);
            if (stand != Stand::None) {
                *held = stand == Stand::WaitingForAPicture;
                if (stand != Stand::WaitingForAPicture) replayer->pause();
                if (stand == Stand::SoughtWhilePaused) {
                    replayer->seekPlay(1);
                    ASSERT_TRUE(clock.settle());
                }
                // Nothing is due between 990 and 1000: the GIF changes next at 1100, and the
                // writing ticks at 910 and 1110. So this picture also holds for the round that
                // runs on until the load at 1000 stops it.
                const QImage before = snapshot().copy();
                const qsizetype soundedBeforeTheStand = sounds();
                wait(STAND);
                // Settling would wait for the held picture.
                if (stand != Stand::WaitingForAPicture) {
                    ASSERT_TRUE(clock.settle());
                }
                ASSERT_FALSE(replayer->playing());
                EXPECT_TRUE(test::picturesMatch(snapshot(), before, 1e-6));
                EXPECT_EQ(sounds(), soundedBeforeTheStand);
                EXPECT_EQ(SoundChannel::playingCount(), 0u);
                *held = false;
                if (stand != Stand::WaitingForAPicture) replayer->pause();
            }
            for (size_t look = 0; look < std::size(LOOKS); ++look) {
                playWithLoads(LOOKS[look] - int(lessonClock->milliseconds));
                if (stand == Stand::None) {
                    played.push_back(snapshot().copy());
                    soundedBy.push_back(sounds() - soundedBefore);
                    continue;
                }
                EXPECT_TRUE(test::picturesMatch(snapshot(), played[look], 1e-6)) << LOOKS[look];
                EXPECT_EQ(sounds() - soundedBefore, soundedBy[look]) << LOOKS[look];
            }
            // A seek after the stand reckons both from the lesson's stamps, and so finds them where playing has them.
            if (stand != Stand::None) {
                replayer->seekPlay(LOOKS[1] / 1000.0);
                ASSERT_TRUE(clock.settle());
                EXPECT_TRUE(test::picturesMatch(snapshot(), played[1], 1e-6)) << "sought";
            }
            replayer->pause();
            wait(SOUNDS_LAST);  // for the sounds that went on, if the pause did not silence them
        }
        // It moves between the looks.
        if (gif) {
            // At 1370 the GIF is 1.27 s in, green; at 3370 it is 3.27 s in, 0.27 s into its second
            // run, red.
            EXPECT_EQ(played[0].pixel(115, 115) & 0xFFFFFF, GREEN);
            EXPECT_EQ(played[1].pixel(115, 115) & 0xFFFFFF, RED);
        } else {
            EXPECT_GT(soundedBy[1], soundedBy[0]);
        }
    }
}

TEST_F(MediaActions, AfterASeekAPausedClipShowsThePictureOfItsOwnTime) {
    web.serve("a.flv", test::sampleRecording(10));  // red, green from its third second, blue from its fifth
    for (const auto& [clipTime, colour] : {std::pair(5.2, BLUE), {2.5, GREEN}}) {
        script = LessonScript();
        script.shorts(ACTION_VIDEO, {7, 160, 120}, {100, 100}, "a.flv$vexorin$").at(1000);
        // The commands are stamped 1000: the clip is set to its time and paused there, before the
        // lesson time sought.
        controlVideo(ACTION_CTRLVIDEO_SEEK, {}, float(clipTime));
        controlVideo(ACTION_CTRLVIDEO_PAUSE);
        script.at(9000).then({ACTION_END});
        start(script);
        replayer->seekPlay(3);
        playWithLoads(1500);
        // The lesson is at 4.5 s here. A clip that followed it would be blue, so the green at 2.5
        // shows that the clip keeps its own time.
        EXPECT_TRUE(test::colorsMatch(pixel(180, 160), colour, 30)) << clipTime;
    }
}

}  // namespace
}  // namespace melvix::lesson
