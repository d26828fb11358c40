#include "support/ChildProcess.h"
#include "support/Pictures.h"
#include "support/Test.h"

namespace melvix::test {
namespace {

QImage render(const QString& file, QStringList options) {
    const QString out = scratchPath("board.png");
    ChildProcess program(binPath("melvix-render"), QStringList{"lesson", file, "--out", out} + options,
                         {{"DISPLAY", ""}});
    return program.waitForExit() == 0 ? QImage(out) : QImage();
}

TEST(RenderLesson, PlayingAndSeekingGiveTheSameBoard) {
    const QString file = dataPath("lessons/v1.9.tavo");
    const QImage played = render(file, {"--at", "2"});
    ASSERT_EQ(played.size(), QSize(1024, 768));
    EXPECT_EQ(countPixels(played, 0xFF0000, {300, 0, 1, 768}), 6);
    EXPECT_EQ(render(file, {"--at", "2", "--seek"}), played);
    EXPECT_TRUE(render(dataPath("movies/clip.swf"), {"--at", "2"}).isNull());
}

}  // namespace
}  // namespace melvix::test
