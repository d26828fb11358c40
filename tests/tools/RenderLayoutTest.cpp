/*
 * Runs melvix-render on layout files as a separate process. Good layouts are checked by counting
 * pixels of known colours in parts of the picture, bad input by its exit code and its single line
 * of output.
 */
#include <QDir>

#include "support/ChildProcess.h"
#include "support/Pictures.h"
#include "support/Test.h"

namespace melvix::test {
namespace {

constexpr Rgb ACCENT = 0x1E7BE6;

TEST(RenderLayout, DrawsTheGalleryOfEachKit) {
    // The layouts are named relative to the gallery folder.
    QDir::setCurrent(binPath("../tests/gallery"));
    for (const QString kit : {"old", "new"}) {
        SCOPED_TRACE(kit.toStdString());
        const QString out = outputPath("gallery-" + kit + ".png");
        ChildProcess render(binPath("melvix-render"),
                            {"layout", kit + ".vxui", "--kit", kit, "--size", "920x650", "--out", out});
        // Fatal, since the checks below need the picture; a failure with the old kit also skips
        // the new one.
        ASSERT_EQ(render.waitForExit(), 0) << render.output().toStdString();

        const QImage picture(out);
        // The last pixel of 920 by 650, masked to drop its alpha.
        EXPECT_TRUE(colorsMatch(picture.pixel(919, 649) & 0xFFFFFF, 0xF1F1F1));
        // The area holds 240 * 44 = 10,560 pixels, so nearly all must have the accent colour; the
        // rest leaves room for text and edges.
        EXPECT_GT(countPixels(picture, ACCENT, {200, 20, 240, 44}), 10'000) << "the window's title bar";
        EXPECT_GT(countPixels(picture, ACCENT, {223, 218, 197, 36}), 5'000) << "the group's two buttons";
        EXPECT_GT(countPixels(picture, ACCENT, {36, 564, 280, 12}), 3'000) << "the included bar";
        EXPECT_GT(countPixels(picture, 0xE5563F, {486, 212, 398, 40}), 500) << "the outlined text";
    }
}

TEST(RenderLayout, AnswersBadInputWithOneLine) {
    const QString cut = scratchPath("cut.vxui"), skinless = scratchPath("skinless.vxui");
    putFile(cut, "<layout><VxText");
    putFile(skinless, "<layout><VxButton/></layout>");
    // A missing file, a cut one, a button the old kit refuses, an unknown kit, a size without a
    // height and one too large.
    const std::array<QString, 3> cases[] = {
        {scratchPath("missing.vxui"), "new", "9x9"},
        {cut, "new", "9x9"},
        {skinless, "old", "9x9"},
        {skinless, "newest", "9x9"},
        {skinless, "new", "9"},
        {skinless, "new", "99999x99999"},
    };
    for (const auto& [file, kit, size] : cases) {
        ChildProcess render(binPath("melvix-render"),
                            {"layout", file, "--kit", kit, "--size", size, "--out", scratchPath("never.png")});
        EXPECT_EQ(render.waitForExit(), 1) << (file + ' ' + kit + ' ' + size).toStdString();
        EXPECT_EQ(render.output().count('\n'), 1);
    }
}

}  // namespace
}  // namespace melvix::test
