#include "support/Pictures.h"
#include "support/Test.h"
#include "support/VirtualDisplay.h"

namespace melvix::test {
namespace {

TEST(Window, TakesAClickAndTypedTextTurnsAndEndsOnBack) {
    VirtualDisplay display({1280, 1000});
    ChildProcess probe(binPath("../tests/bin/window-probe"), {}, display.environment());
    ASSERT_TRUE(display.attach("Probe"));
    EXPECT_EQ(display.windowSize(), QSize(540, 900));

    display.click({375, 150});
    display.type("Melvix 1");
    EXPECT_TRUE(probe.waitForOutput("text Melvix 1\n").hasMatch()) << probe.output().toStdString();
    EXPECT_TRUE(waitUntil([&] { return countPixels(display.screenshot(), 0x222222, {70, 70, 200, 70}) > 200; }));
    display.screenshot().save(outputPath("window.png"));

    display.click({375, 1000});
    EXPECT_TRUE(waitUntil([&] { return display.windowSize() == QSize(900, 540); }));
    EXPECT_TRUE(waitUntil([&] { return countPixels(display.screenshot(), 0x1E7BE6) > 900 * 100; }));

    display.key("Escape");
    EXPECT_EQ(probe.waitForExit(), 0) << probe.output().toStdString();
}

}  // namespace
}  // namespace melvix::test
