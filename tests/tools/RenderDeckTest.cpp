/*
 * Runs melvix-render on a deck and checks its exit code, its output and the page it writes.
 */
#include "support/ChildProcess.h"
#include "support/Pictures.h"
#include "support/Test.h"

namespace melvix::test {
namespace {

TEST(RenderDeck, WritesThePageAskedForOrOneLine) {
    const QString out = scratchPath("page.png"), deck = dataPath("decks/five-pages.slyd"),
                  cut = scratchPath("cut.slyd");
    putFile(cut, fileBytes(deck).left(500));
    // The good case comes last, so `out` then holds page 4. The code doubles as the expected
    // number of lines: one on failure, none on success.
    for (const auto& [file, page, code] : {std::tuple(cut, "1", 1), {deck, "6", 1}, {deck, "4", 0}}) {
        ChildProcess render(binPath("melvix-render"), {"deck", file, "--page", page, "--out", out});
        EXPECT_EQ(render.waitForExit(), code) << render.output().toStdString();
        EXPECT_EQ(render.output().count('\n'), code);
    }
    EXPECT_TRUE(picturesMatch(QImage(out), QImage(dataPath("movies/picture.png"))));
}

}  // namespace
}  // namespace melvix::test
