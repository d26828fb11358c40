#pragma once

#include "support/Pictures.h"
#include "support/Test.h"
#include "support/VirtualDisplay.h"

namespace melvix::test {

/// The real program in a real window against the real development server, driven from outside as a user would.
/// Points are on the 750 by 1250 stage.
class DesktopTest : public testing::Test {
public:
    /// The server takes `serverOptions` besides its ports.
    explicit DesktopTest(const QStringList& serverOptions = {});

    /// Starts the program, in place of one that is running.
    void start(const QStringList& parameters = {});
    void openTab(int index) { display.click({75.0 + 150 * index, 1186}); }

    /// Wait until the stage has that colour at a point, or until the program's debug log has a new line like `pattern`.
    [[nodiscard]] testing::AssertionResult shows(QPointF point, Rgb color);
    [[nodiscard]] testing::AssertionResult logs(const QString& pattern);
    /// Waits until the picture has stopped changing.
    void waitForRest();
    /// Writes build/test-output/NAME.png.
    void saveScreenshot(const QString& name) { display.screenshot().save(outputPath(name + ".png")); }

    VirtualDisplay display;
    ChildProcess server;
    std::optional<ChildProcess> program;

private:
    testing::AssertionResult failure(const QString& what);

    qsizetype _logRead = 0;
};

}  // namespace melvix::test
