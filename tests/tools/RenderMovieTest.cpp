/*
 * Runs melvix-render on movies with no display to connect to. One test compares a written frame
 * with a stored picture; the other passes bad arguments and bad files, and expects exit code 1,
 * one line of output and no picture.
 */
#include <QFile>

#include "support/ChildProcess.h"
#include "support/MovieBytes.h"
#include "support/Pictures.h"
#include "support/Test.h"

namespace melvix::test {
namespace {

// Both are emptied, so a renderer that needed an X or Wayland server would fail here even on a
// desktop.
const ChildProcess::Environment NO_DISPLAY{{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}};

TEST(RenderMovie, WritesTheFrameAskedFor) {
    const QString out = scratchPath("frame.png");
    ChildProcess render(binPath("melvix-render"),
                        {"movie", dataPath("decks/four-frames.slyd"), "--frame", "3", "--out", out}, NO_DISPLAY);
    ASSERT_EQ(render.waitForExit(), 0) << render.output().toStdString();
    EXPECT_TRUE(picturesMatch(QImage(out), QImage(dataPath("movies/text.png"))));
}

TEST(RenderMovie, AnswersBadInputWithOneLine) {
    const QString movie = dataPath("movies/clip.swf"), out = scratchPath("never.png");
    const QString cut = scratchPath("cut.swf"), cutPicture = scratchPath("cut.png"), vast = scratchPath("vast.swf");
    putFile(cut, fileBytes(movie).left(100));
    putFile(cutPicture, fileBytes(dataPath("movies/clip.png")).left(100));
    // Not cut like the other two: it has a frame to show, but at a size of 60,000 by 60,000 that
    // has to be refused.
    putFile(vast, MovieBytes().showFrame().file({60'000, 60'000}));

    // The first seven are wrong in their arguments, among them a frame past the end. The next asks
    // for a file below `cut`, which is itself a file, so the path cannot be created. The last four
    // have input that is missing, cut or too large.
    const QStringList cases[] = {
        {},
        {"film", movie},
        {"movie", movie, "--frame", "1"},
        {"movie", movie, "--out", out, "--frame"},
        {"movie", movie, "--frame", "one", "--out", out},
        {"movie", movie, "--frame", "2", "--out", out},
        {"movie", movie, "--frame", "1", "--page", "1", "--out", out},
        {"movie", movie, "--frame", "1", "--out", cut + "/frame.png"},
        {"movie", scratchPath("missing.swf"), "--frame", "1", "--out", out},
        {"movie", cut, "--frame", "1", "--out", out},
        {"movie", cutPicture, "--frame", "1", "--out", out},
        {"movie", vast, "--frame", "1", "--out", out},
    };
    for (const QStringList& arguments : cases) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        ChildProcess render(binPath("melvix-render"), arguments, NO_DISPLAY);
        EXPECT_EQ(render.waitForExit(), 1);
        EXPECT_EQ(render.output().count('\n'), 1);
        // Checked for each case, because they share `out`.
        EXPECT_FALSE(QFile::exists(out));
    }
}

}  // namespace
}  // namespace melvix::test
