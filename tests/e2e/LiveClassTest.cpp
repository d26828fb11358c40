/*
 * Takes the real program through a live class: joining from the list, losing the server, coming
 * back and speaking with the floor. Helpers open the list, wait for the class and leave it, and
 * tests chain them in that order. What happens is read from the log, the colours on the stage and
 * the sound that was played. The last test runs a second program on its own display to see what a
 * classmate sees.
 */
#include "DesktopTest.h"
#include "peers/Ffmpeg.h"
#include "peers/PulseAudio.h"

namespace melvix::test {
namespace {

constexpr Rgb LIVE_RED = 0xE5563F, ACCENT = 0x1E7BE6, PEN_BLUE = 0x0000FF;
constexpr int TONE = 700;

// Maps the 920 by 600 board to the 750 by 1250 stage on which shows() and clicks work: the middle
// (460, 300) becomes (375, 625). The stretch is undone when the point is scaled to the wide
// window.
QPointF onBoard(double x, double y) {
    return {x * 750 / 920, y * 1250 / 600};
}

const QPointF HAND = onBoard(905, 150), HAND_EDGE = onBoard(912, 203);  // clear of the pointer

struct LiveClass : DesktopTest {
    // A failed ASSERT leaves just this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to
    // stop as well. The same goes for awaitClass() and leave().
    void openList() {
        start({"uid=1001", "uname=李小明"});
        ASSERT_TRUE(shows({30, 930}, ACCENT));
        openTab(3);
        ASSERT_TRUE(shows({20, 95}, LIVE_RED));
        waitForRest();
    }

    void awaitClass() {
        ASSERT_TRUE(logs("NetStream.Play.Start"));
        ASSERT_TRUE(shows(HAND_EDGE, ACCENT));
    }

    // Escape brings up a question, and the OK button confirms it. This returns right after the
    // click, so the caller checks where the program ends up.
    void leave() {
        display.key("Escape");
        ASSERT_TRUE(logs("message: 您确定要离开课堂吗"));
        ASSERT_GT(display.windowSize().width(), display.windowSize().height());
        const QPointF ok(400, 720);
        ASSERT_TRUE(shows(ok, ACCENT));
        display.click(ok);
    }

    static bool showsInk(VirtualDisplay& screen, int timeoutMs = 5000) {
        return waitUntil(
            [&] {
                const QImage picture = screen.screenshot();
                // The stroke of drawsAndShows() runs at 570 of 600, which is 95 percent of the
                // height and so inside this bottom tenth.
                const QRect bottom(0, picture.height() * 9 / 10, picture.width(), picture.height() / 10);
                return countPixels(picture, PEN_BLUE, bottom) > 50;
            },
            timeoutMs);
    }

    /// The tool bar may have slid away, and the teacher may turn the page.
    bool drawsAndShows(VirtualDisplay& screen) {
        // Draws in this pupil's window, whichever screen is then looked at. Each try gives the ink
        // 5 s to appear and draws anew if it doesn't, for up to a minute.
        return waitUntil(
            [&] {
                display.click(onBoard(23, 95));
                display.drag(onBoard(200, 570), onBoard(700, 570));
                return showsInk(screen);
            },
            60'000);
    }

    PulseAudio sound;
};

TEST_F(LiveClass, IsJoinedFromTheListWithAndWithoutAPasswordAndLeft) {
    ASSERT_NO_FATAL_FAILURE(openList());
    ASSERT_TRUE(sound.listenFor(0.2));
    display.click({180, 150});
    ASSERT_NO_FATAL_FAILURE(awaitClass());
    EXPECT_TRUE(waitUntil([&] { return loudnessOf(sound.lastHeard(0.3)) > 0.01; })) << "the teacher's voice";
    ASSERT_NO_FATAL_FAILURE(leave());

    ASSERT_TRUE(shows({20, 95}, LIVE_RED));
    waitForRest();
    display.click({560, 150});
    waitForRest();
    display.type("8888");
    display.key("Return");
    ASSERT_TRUE(logs("message: 开始授课"));
    // The message box has to be closed first, because leave() presses Escape itself and expects
    // the question about leaving.
    display.key("Escape");  // the box
    ASSERT_NO_FATAL_FAILURE(leave());
    EXPECT_TRUE(shows({20, 95}, LIVE_RED)) << "the list again";
}

TEST_F(LiveClass, WhoseServerIsGoneSaysSoAndLeadsBackToTheList) {
    ASSERT_NO_FATAL_FAILURE(openList());
    display.click({180, 150});
    ASSERT_NO_FATAL_FAILURE(awaitClass());
    // Kills the process outright, so the class ends without a farewell from the server.
    server.process().kill();
    ASSERT_TRUE(logs("message: 与服务器的连接已断开，请重新进入课堂"));
    waitForRest();
    saveScreenshot("class-connection-lost");
    const QPointF ok(400, 720);
    ASSERT_TRUE(shows(ok, ACCENT));
    display.click(ok);
    EXPECT_TRUE(shows({20, 95}, LIVE_RED)) << "the list";
    waitForRest();
    saveScreenshot("class-connection-lost-list");
}

TEST_F(LiveClass, AJoinWhileItsServerIsGoneIsAnsweredAtOnceAndOneAfterItIsBackJoins) {
    ASSERT_NO_FATAL_FAILURE(openList());
    // Read while the server lives: its successor must take the same ports, since the program's
    // configuration names them.
    const auto ports = server.waitForOutput(R"(ready http=(\d+) rtmp=(\d+))");
    ASSERT_TRUE(ports.hasMatch());
    server.process().kill();
    // The tap must come after the program has noticed the loss, or it would test another case.
    ASSERT_TRUE(logs("NetConnection.Connect.Closed"));
    display.click({180, 150});
    ASSERT_TRUE(logs("toast: 与服务器的连接已断开，正在重新连接"));
    // Looks through the whole output since the start, so it has to stand before the join that
    // succeeds.
    EXPECT_FALSE(program->output().contains("正在进入教室")) << "no mask that waits for nothing";
    saveScreenshot("live-connection-down");

    ChildProcess again(binPath("melvix-devserver"), {"--http", ports.captured(1), "--rtmp", ports.captured(2)});
    ASSERT_TRUE(again.waitForOutput("ready").hasMatch());
    display.click({180, 150});
    // The success of the first connection was logged before the closing already matched, so this
    // needs a new one.
    ASSERT_TRUE(logs("NetConnection.Connect.Success"));
    ASSERT_NO_FATAL_FAILURE(awaitClass()) << "the tap that connects goes on to join";
    saveScreenshot("live-joined-again");
}

TEST_F(LiveClass, AClassmateSeesAndHearsThePupilWithTheFloor) {
    const QStringList inClass{"class_id=1", "teacher_id=2001"};
    // A display of its own lets the classmate's window be photographed apart from this pupil's.
    VirtualDisplay otherDisplay;
    ChildProcess other(binPath("melvix"), QStringList{"--config", scratchPath("config.vx"), "uid=7"} + inClass,
                       otherDisplay.environment());
    ASSERT_TRUE(otherDisplay.attach("Melvix"));
    // The tone is in the room before the program starts, so the microphone has it once the floor
    // is granted.
    sound.soundInRoom(TONE);
    start(QStringList{"uid=1001", "uname=李小明"} + inClass);
    ASSERT_NO_FATAL_FAILURE(awaitClass());
    ASSERT_TRUE(drawsAndShows(display)) << "without the floor, here";
    // Must be checked before the hand is raised, because after that the ink is allowed through.
    EXPECT_FALSE(showsInk(otherDisplay, 4000)) << "a batch would have come in 1.5 s";
    display.click(HAND);
    ASSERT_TRUE(shows(HAND_EDGE, LIVE_RED)) << "the teacher grants the floor";

    // Nobody plays his own voice, so it is the classmate who plays the tone, in a pause of the teacher's.
    EXPECT_TRUE(waitUntil([&] { return std::abs(pitchOf(sound.lastHeard(0.3)) - TONE) < 10; }));

    EXPECT_TRUE(drawsAndShows(otherDisplay));

    ASSERT_NO_FATAL_FAILURE(leave());
    // This program was started straight into the class, so leaving leads to the Home tab and not
    // to the list.
    EXPECT_TRUE(shows({30, 930}, ACCENT)) << "the Home tab";
}

}  // namespace

}  // namespace melvix::test
