/*
 * Starts the server and the program as separate processes and watches the program through
 * screenshots and its log. The constructor brings up the server, whose configuration file start()
 * then hands to the program. The checks poll until they hold or time runs out, and a failed one
 * leaves a screenshot and the log behind.
 */
#include "DesktopTest.h"

#include <QElapsedTimer>

namespace melvix::test {

DesktopTest::DesktopTest(const QStringList& serverOptions)
    : server(binPath("melvix-devserver"),
             QStringList{"--http", "0", "--rtmp", "0", "--write-config", scratchPath("config.vx")} + serverOptions) {
    // Throws because ASSERT macros can't be used in a constructor.
    if (!server.waitForOutput("ready").hasMatch()) throw std::runtime_error(server.output().toStdString());
}

void DesktopTest::start(const QStringList& parameters) {
    auto environment = display.environment();
    environment["MELVIX_DEBUG"] = "1";
    program.emplace(binPath("melvix"), QStringList{"--config", scratchPath("config.vx")} + parameters, environment);
    // The position counts within the output of the program just replaced, so it has to start over.
    _logRead = 0;
    if (!display.attach("Melvix")) throw std::runtime_error("no window: " + program->output().toStdString());
}

testing::AssertionResult DesktopTest::shows(QPointF point, Rgb color) {
    const bool shown = waitUntil([&] {
        const QImage screen = display.screenshot();
        // Scales from the stage to the window whatever its shape: x 375 is column 300 in a window
        // 600 wide. A point on the far edge falls outside the picture and doesn't match.
        const QPoint at(int(point.x() * screen.width() / 750), int(point.y() * screen.height() / 1250));
        return screen.rect().contains(at) && colorsMatch(screen.pixel(at), color, 4);
    });
    return shown ? testing::AssertionSuccess() : failure(QColor(color).name() + " never showed");
}

testing::AssertionResult DesktopTest::logs(const QString& pattern) {
    const QRegularExpression expression(pattern);
    QRegularExpressionMatch match;
    if (!waitUntil([&] { return (match = expression.match(program->output(), _logRead)).hasMatch(); })) {
        return failure(pattern + " was never logged");
    }
    // The next call looks behind this match. Lines skipped on the way are used up too, so patterns
    // must be asked for in the order they are logged.
    _logRead = match.capturedEnd();
    return testing::AssertionSuccess();
}

void DesktopTest::waitForRest() {
    constexpr int restMs = 400;
    QImage last;
    QElapsedTimer unchanged;
    (void)waitUntil([&] {
        // The first picture starts the timer and a changed one restarts it, so the wait ends after
        // 400 ms without a change. If that never comes, the wait just runs out and the test goes
        // on.
        if (const QImage now = display.screenshot(); now != std::exchange(last, now) || !unchanged.isValid())
            unchanged.start();
        return unchanged.hasExpired(restMs);
    });
}

testing::AssertionResult DesktopTest::failure(const QString& what) {
    const QString name = testing::UnitTest::GetInstance()->current_test_info()->name();
    // Named after the test, so a later failure in the same test replaces the picture.
    saveScreenshot(name);
    return testing::AssertionFailure() << qUtf8Printable(what + "; see " + name + ".png. The log:\n" +
                                                         program->output());
}

}  // namespace melvix::test
