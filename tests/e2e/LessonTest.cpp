#include <QFile>

#include "DesktopTest.h"
#include "peers/Ffmpeg.h"
#include "peers/PulseAudio.h"

namespace melvix::test {
namespace {

constexpr Rgb ACCENT = 0x1E7BE6, INK = 0xE5563F, WHITE = 0xFFFFFF, VEILED_WHITE = 0x7F7F7F, BLACKBOARD = 0x24403A;
constexpr double AUDIBLE = 0.01;

/// A point of the player's 891 by 667, as it is fitted on the stage.
QPointF inPlayer(double x, double y) {
    return {(58 + x * 602 / 667) * 750 / 920, y * 602 / 667 * 1250 / 600};
}

struct RecordedLesson : DesktopTest {
    /// By the system's own table of sockets.
    qsizetype mediaConnections() {
        const int port = QRegularExpression("rtmp=(\\d+)").match(server.output()).captured(1).toInt();
        QFile table("/proc/net/tcp");
        table.open(QIODevice::ReadOnly);
        return table.readAll().count(QString::asprintf("0100007F:%04X 01 ", port).toLatin1());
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

    PulseAudio speakers;
};

TEST_F(RecordedLesson, PlaysSeeksPausesAndIsLeft) {
    start({"uid=1001"});
    ASSERT_TRUE(shows({30, 930}, ACCENT));
    openTab(2);
    ASSERT_TRUE(shows({30, 100}, ACCENT)) << "the first cover";
    waitForRest();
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

}  // namespace
}  // namespace melvix::test
