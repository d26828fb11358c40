/*
 * Checks pixel by pixel how skins and pictures are laid over widgets of other sizes. Two helper
 * functions work out, for one axis, which source line should show at a given place; tests use one
 * per axis to predict whole widgets. Skins given by URL load later, so `settle` has to come before
 * pixels are read, while sizes set earlier must still take effect. Where the two kits differ, the
 * expectation depends on the kit type.
 */
#include "BothKits.h"
#include "platform/core/UncaughtErrors.h"

namespace melvix::test {
namespace {

/// The source line that shows at `at` of `size`, for a skin of `source` lines with a border at each end.
int nineSliced(int at, int size, int source, int border) {
    if (at < border) return at;
    // With the same numbers, place 295 shows 295 - 300 + 100 = 95, and place 95 shows 10 + 85 % 80
    // = 15, as the middle is tiled and not stretched. The source must be longer than both borders
    // together, or the remainder has no valid divisor.
    return at >= size - border ? at - size + source : border + (at - border) % (source - 2 * border);
}

/// The same for a skin that holds only one end.
int mirrored(int at, int size, int source, int cut) {
    if (at < cut) return at;
    // The far end is the near one reflected: with size 50 and cut 8, place 45 shows 50 - 1 - 45 =
    // 4. The middle repeats what follows the cut, so for source 20 place 25 shows 8 + 17 % 12 =
    // 13. The source must be longer than the cut.
    return at >= size - cut ? size - 1 - at : cut + (at - cut) % (source - cut);
}

TEST_BOTH_KITS(Window, TilesItsSkinBeneathChildrenThatCameFirst) {
    const auto window = add<typename Kit::Window>();
    window->origWidth = 100;
    window->origHeight = 60;
    // The four numbers are the edges of the middle part, which leaves borders of 100 - 90 = 10 and
    // 60 - 50 = 10.
    window->initBg(skin("window.png", 100, 60), 10, 10, 90, 50);
    window->setSize(300, 100);
    const auto child = window->addChild(make<Sprite>());
    settle();

    EXPECT_TRUE(shows({300, 100},
                      [](int x, int y) { return QPoint(nineSliced(x, 300, 100, 10), nineSliced(y, 100, 60, 10)); }));
    // The child came before the skin had loaded, yet the skin must be put beneath it, at index 0.
    EXPECT_EQ(window->getChildIndex(child), 1);
    window->setSize(20, 20);
    EXPECT_TRUE(
        shows({20, 20}, [](int x, int y) { return QPoint(nineSliced(x, 20, 100, 10), nineSliced(y, 20, 60, 10)); }));

    // Two borders of 10 need 20, so a width of 19 is too small. The older kit refuses the whole
    // size and stays at 50 by 50; the newer one raises just the width.
    window->setSize(50, 50);
    window->setSize(19, 40);
    EXPECT_EQ(sizeOf(window), (std::is_same_v<Kit, OlderKit> ? QSizeF(50, 50) : QSizeF(20, 40)));
    // A middle of 21 from x = 10 ends at 31, one more than the picture's width of 30.
    EXPECT_THROW(window->setBG(picture(30, 30), QRect(10, 10, 21, 10)), Error);
    EXPECT_EQ(window->numChildren(), 1);
}

struct ScaleBitmap : KitTest {};

TEST_F(ScaleBitmap, ScalesWithoutAGridAndDropsOneThatNoLongerFits) {
    const auto bitmap = add<panelkit_core::ScaleBitmap>(picture(30, 30));
    bitmap->setSize(60, 45);
    EXPECT_EQ(bitmap->scaleX(), 2);
    // The grid spans the full width, so there are no side borders and whole rows repeat, hence `x
    // % 30`. Down the height, 10 lines at each end keep their size.
    bitmap->setScale9Grid(QRect(0, 10, 30, 10));
    EXPECT_TRUE(shows({60, 45}, [](int x, int y) { return QPoint(x % 30, nineSliced(y, 45, 30, 10)); }));
    // An excessive width is ignored and the earlier size stays.
    bitmap->setWidth(1e9);
    EXPECT_EQ(sizeOf(bitmap), QSizeF(60, 45));

    // The grid reaches to 30 by 20, beyond the new picture, so it is dropped and the size goes
    // back to the picture's own.
    bitmap->setBitmapData(picture(12, 12));
    EXPECT_FALSE(bitmap->scale9Grid());
    EXPECT_EQ(sizeOf(bitmap), QSizeF(12, 12));
}

TEST_BOTH_KITS(MirrorBox, MirrorsItsCornerAndTilesItsEdges) {
    const auto box = add<typename Kit::MirrorBox>();
    box->setSize(50, 40);
    box->init(skin("box.png", 20, 16), 8, 6);
    settle();
    EXPECT_TRUE(shows({50, 40}, [](int x, int y) { return QPoint(mirrored(x, 50, 20, 8), mirrored(y, 40, 16, 6)); }));
    EXPECT_EQ(as<panelkit_core::Widget>(box->clone())->trueWidth(), 50);

    // Too small for two corners, so the box grows to twice the cut: 16 by 12.
    box->setSize(10, 10);
    EXPECT_TRUE(shows({16, 12}, [](int x, int y) { return QPoint(mirrored(x, 16, 20, 8), mirrored(y, 12, 16, 6)); }));
    // A cut must be above 0 and below the picture's side. The cases are a cut of 0, one as wide as
    // the picture, and the largest 32-bit number, which must not wrap round in a sum.
    for (const auto& [x, y] : {std::pair(0u, 6u), {20, 6}, {8, 4294967295u}}) {
        EXPECT_TRUE(Kit::MirrorBox::makeResource(*picture(20, 16), x, y).empty());
    }
}

TEST_BOTH_KITS(MirrorLoop, KeepsItsThicknessAlongEitherAxis) {
    using Loop = typename Kit::MirrorLoop;
    const auto bar = add<Loop>();
    // The thickness of 0 gives way to the picture's 12; the length along the axis is kept.
    bar->setSize(100, 0);
    bar->init(skin("bar.png", 30, 12), 10, Loop::XLOOP);
    settle();
    EXPECT_TRUE(shows({100, 12}, [](int x, int y) { return QPoint(mirrored(x, 100, 30, 10), y); }));
    bar->setSize(15, 12);
    // Two caps of 10 need 20, so a length of 15 is raised to it.
    EXPECT_EQ(bar->trueWidth(), 20);
    EXPECT_EQ(bar->numChildren(), 3) << "a redraw paints the cap, the middle and the end again";

    bar->removeFromParent();
    add<Loop>(Loop::makeResource(*picture(12, 30), 10, Loop::YLOOP), 10, Loop::YLOOP)->setSize(12, 95);
    EXPECT_TRUE(shows({12, 95}, [](int x, int y) { return QPoint(x, mirrored(y, 95, 30, 10)); }));
    // 2 is neither of the two axes.
    EXPECT_THROW(Loop::makeResource(*picture(30, 12), 10, 2), Error);
}

struct MirroredSkin : KitTest {};

TEST_F(MirroredSkin, KeepsThinLinesOnAScaledStage) {
    const auto skin = make<BitmapData>(24, 28, 0xFFFFFFFF);
    skin->fillRect({0, 13, 24, 1}, 0xFF000000);
    stage->setResolution({670, 473});
    const auto bar = add<panelkit::VxMirrorLoop>(panelkit::VxMirrorLoop::makeResource(*skin, 8));
    bar->setSize(300, 28);
    // Moves the bar by one unit at a time, so that its single dark row falls on different places
    // of the scaled stage.
    for (int y = 0; y < 8; ++y) {
        bar->setY(y);
        EXPECT_LT(countPixels(snapshot(), 0xFFFFFF, {100, 0, 1, 40}), 40) << y;
    }
}

TEST_BOTH_KITS(ImageBox, FitsItsPictureAndHearsClicksOnceDrawn) {
    const auto box = add<typename Kit::ImageBox>([this](MouseEvent&) { events << "click"; });
    const auto frame = box->addChild(make<typename Kit::MirrorBox>(Kit::MirrorBox::makeResource(*picture(8, 8), 4, 4)));
    // No picture is there yet, so the click must go unheard.
    click({30, 30});
    EXPECT_EQ(takeEvents(), "");

    box->setLogo(skin("small.png", 40, 20));
    settle();
    // The picture of 40 by 20 is stretched to a square, with the same offset of 10 on both axes.
    EXPECT_EQ(box->logoImg()->boundsInParent(), QRectF(10, 10, 40, 40));
    // The last pixel inside those bounds must show the last pixel of the source.
    EXPECT_TRUE(colorsMatch(pixel(49, 49), picture(40, 20)->getPixel(39, 19), 1));
    click({30, 30});
    EXPECT_EQ(takeEvents(), "click");
    box->setSelected(true);
    EXPECT_EQ(frame->filters().size(), 1u);

    // A width of 180 around a picture of 100 leaves 40 at each side. The same 40 above and below
    // would need 80 of the 67 in height.
    const auto low = make<typename Kit::ImageBox>(nullptr, 180, 67);
    low->setLogo(skin("narrow.png", 100, 50));
    settle();
    EXPECT_FALSE(low->logoData()) << "the margin leaves no room";
}

TEST_BOTH_KITS(ImageBox, ShowsTheLatestOfOverlappingLoads) {
    const QString first = skin("first.png", 20, 20);
    const QString second = skin("second.png", 60, 60);
    const auto box = add<typename Kit::ImageBox>();
    box->setLogo(first);
    // Replaces a request that is still under way. Whichever load ends last, the later call must
    // win.
    box->setLogo(second);
    settle();
    EXPECT_EQ(box->logoImg()->boundsInParent(), QRectF(0, 0, 60, 60));

    box->setLogo(path("missing.png"));
    settle();
    // After a failed load the older kit still paints at this point, while the newer one shows
    // nothing.
    EXPECT_EQ(pixel(30, 31), (std::is_same_v<Kit, OlderKit> ? 0x1E1F40u : 0u));
}

TEST_BOTH_KITS(Table, PlacesCellsWithItsDriftAndGrowsItsRows) {
    const auto table = add<typename Kit::Table>(4);
    for (const int width : {100, 80, 60}) table->addTr("title", width);
    table->init(skin("header.png", 20, 32), skin("row.png", 20, 25), 8, 12);
    const auto tall = block(20, 40);
    const auto low = block(200, 10);
    table->addTd({"<a href='event:open'>link</a>", QString(), tall}, "0", 0, 12, -1, 0);
    table->addTd({QString()});
    table->addTd({QString(), low}, "0", Kit::Table::BOTTOM);
    table->setTextListener([this](TextEvent& link) { events << link.text; });
    settle();
    table->formatTable();

    // The width is the sum of the columns, 100 + 80 + 60. The height counts the header's 32 and
    // two rows of 44, although three rows were added and the third still paints further down, as
    // the checks below show.
    EXPECT_EQ(sizeOf(table), QSizeF(240, 32 + 2 * 44));
    EXPECT_EQ(tall->position(), QPointF(178 + 20, 32));
    EXPECT_EQ(low->position(), QPointF(99, 32 + 2 * 44 - 10));
    EXPECT_EQ(sourceAt(239, 32 + 3 * 44), QPoint(0, 0)) << "an empty row's mirrored cap";
    EXPECT_EQ(sourceAt(100, 32 + 4 * 44), NOTHING);
    click({10, 42});
    EXPECT_EQ(takeEvents(), "open");

    // Takes the rows out of the table's data; their contents stay attached until the next
    // `formatTable`, after which the header's 32 remains.
    table->clearTd();
    EXPECT_TRUE(tall->parent());
    table->formatTable();
    EXPECT_FALSE(tall->parent());
    EXPECT_EQ(table->height(), 32);
}

}  // namespace
}  // namespace melvix::test
