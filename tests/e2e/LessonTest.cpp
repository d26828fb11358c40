#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include "DesktopTest.h"
#include "peers/Ffmpeg.h"
#include "peers/PulseAudio.h"
#include "peers/TestServer.h"
#include "support/LessonScript.h"

namespace melvix::test {
namespace {

constexpr Rgb ACCENT = 0x1E7BE6, INK = 0xE5563F, WHITE = 0xFFFFFF, VEILED_WHITE = 0x7F7F7F, BLACKBOARD = 0x24403A,
              GOLD = 0xD4A017;
constexpr double AUDIBLE = 0.01;

/// A point of the player's 891 by 667, as it is fitted on the stage.
QPointF inPlayer(double x, double y) {
    return {(58 + x * 602 / 667) * 750 / 920, y * 602 / 667 * 1250 / 600};
}

struct RecordedLesson : DesktopTest {
    explicit RecordedLesson(const QStringList& serverOptions = {}) : DesktopTest(serverOptions) {}

    /// By the system's own table of sockets.
    qsizetype mediaConnections() {
        const int port = QRegularExpression("rtmp=(\\d+)").match(server.output()).captured(1).toInt();
        QFile table("/proc/net/tcp");
        table.open(QIODevice::ReadOnly);
        return table.readAll().count(QString::asprintf("0100007F:%04X 01 ", port).toLatin1());
    }

    /// Signed in, on the Lessons tab with its first cover shown, and at rest.
    void showLessons() {
        start({"uid=1001"});
        ASSERT_TRUE(shows({30, 930}, ACCENT));
        openTab(2);
        ASSERT_TRUE(shows({30, 100}, ACCENT)) << "the first cover";
        waitForRest();
    }

    /// At the end of the track's played part.
    QPointF handle() {
        const QImage screen = display.screenshot();
        for (int x = 762; x > 62; --x) {
            if (colorsMatch(screen.pixel(toPixels(screen).map(inPlayer(x, 642)).toPoint()), ACCENT))
                return inPlayer(x, 642);
        }
        return inPlayer(62, 642);
    }

    static QTransform toPixels(const QImage& screen) {
        return QTransform::fromScale(screen.width() / 750.0, screen.height() / 1250.0);
    }

    bool hears(bool sound) {
        return waitUntil([&] { return (loudnessOf(speakers.lastHeard(sound ? 0.3 : 1.5)) > AUDIBLE) == sound; });
    }

    bool showsInk(const QRectF& area) {
        return waitUntil([&] {
            const QImage screen = display.screenshot();
            const QRectF onStage(inPlayer(area.left(), area.top()), inPlayer(area.right(), area.bottom()));
            return countPixels(screen, INK, toPixels(screen).mapRect(onStage).toRect()) > 500;
        });
    }

    /// Drags the handle to that point of the track, from 0 to 1, until the lesson is sought there.
    testing::AssertionResult seekTo(double along) {
        // On a busy machine the handle may have moved on before it is pressed.
        const bool sought = waitUntil([&] {
            const qsizetype before = program->output().size();
            display.drag(handle(), inPlayer(62 + 700 * along, 642));
            return waitUntil([&] { return program->output().indexOf("Seek.Notify", before) >= 0; }, 5000);
        });
        return sought && logs("Seek.Notify") ? testing::AssertionSuccess() : testing::AssertionFailure() << "no seek";
    }

    /// The whole second that the latest seek went to, as the log tells it.
    int soughtSecond() {
        static const QRegularExpression notice("Seek\\.Notify at (\\d+):(\\d+):(\\d+)");
        int second = -1;
        for (auto match = notice.globalMatch(program->output()); match.hasNext();) {
            const auto found = match.next();
            second = found.captured(1).toInt() * 3600 + found.captured(2).toInt() * 60 + found.captured(3).toInt();
        }
        return second;
    }

    PulseAudio speakers;
};

TEST_F(RecordedLesson, PlaysSeeksPausesAndIsLeft) {
    ASSERT_NO_FATAL_FAILURE(showLessons());
    ASSERT_TRUE(speakers.listenFor(0.5));
    display.click({180, 150});

    ASSERT_TRUE(logs("Buffer.Full"));
    EXPECT_TRUE(hears(true));
    EXPECT_EQ(mediaConnections(), 1);
    EXPECT_GT(display.windowSize().width(), display.windowSize().height());
    EXPECT_TRUE(showsInk({50, 100, 400, 30})) << "the line under the title";

    display.click(inPlayer(21, 648));
    ASSERT_TRUE(shows(inPlayer(870, 600), VEILED_WHITE));
    EXPECT_TRUE(hears(false));
    saveScreenshot("player-paused");
    display.click(inPlayer(400, 200));
    ASSERT_TRUE(shows(inPlayer(870, 600), WHITE));
    EXPECT_TRUE(hears(true));

    // On a busy machine the handle may have moved on before it is pressed.
    ASSERT_TRUE(waitUntil([&] {
        display.drag(handle(), inPlayer(62 + 700 * 0.7, 642));
        return waitUntil([&] { return program->output().contains("Seek.Notify"); }, 5000);
    }));
    EXPECT_TRUE(logs("Buffer.Full at 00:01:0"));
    EXPECT_TRUE(shows(inPlayer(700, 540), BLACKBOARD)) << "on the last page";
    EXPECT_TRUE(hears(true));
    saveScreenshot("player");

    display.key("Escape");
    EXPECT_TRUE(shows({30, 100}, ACCENT)) << "the same tab";
    EXPECT_LT(display.windowSize().width(), display.windowSize().height());
    EXPECT_TRUE(waitUntil([&] { return mediaConnections() == 0; }));
    EXPECT_TRUE(hears(false));
}

/// The demo content with the first lesson's board work in place of its own: a gold picture on the fifth page at 30.7 s,
/// and a magnifier over it from 31.7 s to 36.7 s, long enough for the handle, which lands on a whole second within a
/// second or two of where it is dropped. Every web reply comes 100 to 300 ms late, as from a server far away.
/// A copy of the demo content that is removed once the server that serves it has stopped: it holds the accounts'
/// passwords, which later tests in the same process look for among what was written.
struct ContentCopy {
    const QString folder;

    explicit ContentCopy(QString made) : folder(std::move(made)) {}
    ContentCopy(const ContentCopy&) = delete;
    ContentCopy& operator=(const ContentCopy&) = delete;
    ~ContentCopy() { QDir(folder).removeRecursively(); }
};

struct SoughtLesson : ContentCopy, RecordedLesson {
    static constexpr double LENGTH_SECONDS = 89.918;  // of the first lesson's voice

    SoughtLesson() : ContentCopy(content()), RecordedLesson({"--content", folder, "--delay", "100-300"}) {}

    static QString content() {
        const QString folder = TestServer::demoContent();
        const QString lesson = folder + "/web/20260901/101/data/";
        LessonScript script(10);
        for (int page = 1; page < 5; ++page) script.at(page * 1000).then({LessonScript::ACTION_NEXT});
        script.at(30'000).stroke(INK, {100, 500, 800, 500});
        script.at(30'700).add(LessonScript::ACTION_IMG, {460, 300, 0, 1000, 1000}, "classFile/gold.png");
        // Ink over the picture, drawn after it, under the magnifier.
        script.at(31'000).stroke(INK, {480, 320, 520, 330});
        script.at(31'700).add(LessonScript::ACTION_MAGNIFIER, {400, 260, 140, 90, 3});
        script.at(36'700).then({LessonScript::CLOSE_ACTION_MAGNIFIER});
        script.at(80'000).then({LessonScript::ACTION_END});
        putFile(lesson + "tavo/101.tavo", script.bytes());
        putFile(lesson + "classFile/gold.png", plainPng(GOLD, {300, 200}));
        return folder;
    }

    /// The most gold that the window shows within `milliseconds`, looked at again and again.
    int mostGold(int milliseconds) {
        int most = 0;
        QElapsedTimer looking;
        looking.start();
        while (!looking.hasExpired(milliseconds)) most = std::max(most, countPixels(display.screenshot(), GOLD, {}, 8));
        return most;
    }
};

TEST_F(SoughtLesson, AMagnifierOverAPictureShowsItAfterASeekAsPlayingShowsIt) {
    ASSERT_NO_FATAL_FAILURE(showLessons());
    display.click({180, 150});
    ASSERT_TRUE(logs("Buffer.Full"));
    display.resize({1250, 750});

    // Sought past the magnifier before the picture was ever fetched, then again once it was: the seek takes the still.
    const double magnified = 33.0 / LENGTH_SECONDS;
    const auto magnifiedBySeek = [&] { return soughtSecond() >= 32 && soughtSecond() <= 35; };
    ASSERT_TRUE(seekTo(magnified));
    ASSERT_TRUE(magnifiedBySeek()) << "sought to " << soughtSecond() << " s";
    const int first = mostGold(1200);
    saveScreenshot("sought-magnifier");
    ASSERT_TRUE(seekTo(magnified));
    ASSERT_TRUE(magnifiedBySeek()) << "sought to " << soughtSecond() << " s";
    const int again = mostGold(1200);
    // Played from before the picture until the magnifier is open.
    ASSERT_TRUE(seekTo(28.5 / LENGTH_SECONDS));
    const auto gold = [&] { return countPixels(display.screenshot(), GOLD, {}, 8); };
    ASSERT_TRUE(waitUntil([&] { return gold() == 0; })) << "before the picture";
    // The picture alone shows about 84,000.
    ASSERT_TRUE(waitUntil([&] { return gold() > 120'000; }, 10'000)) << "the magnifier";
    const int played = mostGold(1000);
    saveScreenshot("played-magnifier");

    RecordProperty("sought", first);
    RecordProperty("again", again);
    RecordProperty("played", played);
    EXPECT_GT(first, 60'000);
    EXPECT_GT(again, 60'000);
    EXPECT_NEAR(first, played, played / 20);
    EXPECT_NEAR(again, played, played / 20);
}

}  // namespace
}  // namespace melvix::test
