#include <numbers>

#include "platform/core/Clock.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Shape.h"
#include "platform/display/paint/Renderer.h"
#include "platform/display/text/TextField.h"
#include "support/StageTest.h"

namespace melvix::test {
namespace {

constexpr Rgb WHITE = 0xFFFFFF, RED = 0xFF0000, GREEN = 0x00FF00, BLUE = 0x0000FF;
constexpr uint32_t OPAQUE = 0xFF000000;

struct Paint : StageTest {
    Paint() : StageTest(200, 200) {}

    Ref<Sprite> box(Rgb color, const QRectF& area) {
        auto sprite = stage->emplaceChild<Sprite>();
        sprite->graphics().beginFill(color).drawRect(area.x(), area.y(), area.width(), area.height());
        return sprite;
    }

    /// Red on the left, blue on the right, 20 by 10.
    static Ref<BitmapData> twoColors() {
        auto bitmap = make<BitmapData>(20, 10, OPAQUE | RED);
        bitmap->fillRect({10, 0, 10, 10}, OPAQUE | BLUE);
        return bitmap;
    }
};

TEST_F(Paint, FillsAreEvenOddAndATranslucentLineHasNoBlotches) {
    auto& graphics = stage->emplaceChild<Shape>()->graphics();
    graphics.beginFill(RED).drawRect(0, 0, 60, 60).drawCircle(30, 30, 10).endFill();
    graphics.lineStyle(12, BLUE, 0.5).moveTo(20, 100).lineTo(60, 100).lineTo(60, 140).lineTo(40, 80);
    graphics.lineStyle(10, GREEN).moveTo(150, 150).lineTo(150, 150);
    graphics.lineStyle(0, 0).moveTo(100, 20).lineTo(180, 20);

    EXPECT_EQ(pixel(5, 5), RED);
    EXPECT_EQ(pixel(30, 30), WHITE);
    for (const QPoint point : {QPoint(16, 100), QPoint(60, 100), QPoint(47, 100)}) {
        EXPECT_TRUE(colorsMatch(pixel(point.x(), point.y()), 0x8080FF, 2)) << point.x();
    }
    EXPECT_EQ(pixel(150, 152), GREEN);
    EXPECT_EQ(countPixels(snapshot(), 0, {140, 10, 1, 20}, 0), 1);
}

TEST_F(Paint, BitmapFillsRepeatOrClampAndFollowTheirPixels) {
    const auto bitmap = twoColors();
    auto& graphics = stage->emplaceChild<Shape>()->graphics();
    graphics.beginBitmapFill(bitmap).drawRect(0, 0, 100, 40);
    graphics.beginBitmapFill(bitmap, QTransform(2, 0, 0, 2, 30, 110), false).drawEllipse(0, 70, 100, 100);
    EXPECT_EQ(pixel(45, 25), RED);
    EXPECT_EQ(pixel(55, 25), BLUE);
    EXPECT_EQ(pixel(15, 100), RED);
    EXPECT_EQ(pixel(85, 140), BLUE);
    EXPECT_EQ(pixel(3, 73), WHITE);

    bitmap->fillRect({0, 0, 10, 10}, 0);
    EXPECT_EQ(pixel(45, 25), WHITE);
    EXPECT_EQ(pixel(15, 100), WHITE);
    bitmap->clear();
    EXPECT_EQ(countPixels(snapshot(), WHITE), 200 * 200);
}

TEST_F(Paint, ASurfaceCanBeFlattenedIntoTheBitmapThatItShows) {
    const auto cache = make<BitmapData>(100, 100);
    const auto surface = box(RED, {0, 0, 40, 40});
    surface->setPosition(50, 50);
    surface->emplaceChild<Bitmap>(cache)->setX(50);
    cache->draw(*surface);
    cache->draw(*surface);
    surface->graphics().clear();
    cache->fillRect({10, 10, 10, 10}, 0);

    EXPECT_EQ(cache->getPixel32(60, 5), OPAQUE | RED);
    EXPECT_EQ(pixel(55, 55), WHITE);
    EXPECT_EQ(pixel(105, 55), RED);
    EXPECT_EQ(pixel(115, 65), WHITE);
}

TEST_F(Paint, CopyingPixelsClipsReplacesOrMerges) {
    const auto bitmap = twoColors();
    const auto part = bitmap->copy({15, 0, 10, 10});
    EXPECT_EQ(part->getPixel32(4, 0), OPAQUE | BLUE);
    EXPECT_EQ(part->getPixel32(5, 0), 0u);

    bitmap->copyPixels(*part, part->rect(), {0, -5}, true);
    bitmap->copyPixels(*part, part->rect(), {0, 5});
    EXPECT_EQ(bitmap->getPixel(2, 2), BLUE);
    EXPECT_EQ(bitmap->getPixel(7, 2), RED);
    EXPECT_EQ(bitmap->getPixel32(7, 7), 0u);
    EXPECT_TRUE(BitmapData(60'000, 60'000, OPAQUE).isNull());
}

TEST_F(Paint, MasksOfAnyShapeClipWhateverTheirAlpha) {
    const auto content = box(RED, {0, 0, 200, 200});
    const auto mask = content->emplaceChild<Shape>();
    mask->graphics().beginFill(BLUE, 0).drawCircle(50, 50, 40);
    content->setMask(mask);
    EXPECT_EQ(pixel(50, 50), RED);
    EXPECT_EQ(pixel(15, 15), WHITE);

    mask->graphics().clear().beginFill(BLUE).drawRect(0, 0, 30, 20);
    mask->setX(100);
    EXPECT_EQ(countPixels(snapshot(), RED), 30 * 20);
    EXPECT_EQ(pixel(110, 10), RED);

    content->setMask(nullptr);
    EXPECT_EQ(pixel(110, 10), BLUE);
}

TEST_F(Paint, GlowsShadowsAndColourTransforms) {
    const auto square = box(RED, {50, 50, 40, 40});
    square->setFilters({Filter::glow(BLUE, 1, 2, 2, 1000)});
    EXPECT_EQ(countPixels(snapshot(), BLUE, {}, 0), 42 * 42 - 40 * 40);

    square->setFilters({Filter::glow(BLUE, 1, 8, 8, 2, 1, true)});
    EXPECT_EQ(pixel(49, 70), WHITE);
    EXPECT_TRUE(colorsMatch(pixel(50, 70), BLUE, 40));
    EXPECT_EQ(pixel(70, 70), RED);

    square->setFilters({Filter::dropShadow(10, 90, 0, 0.5)});
    EXPECT_TRUE(colorsMatch(pixel(70, 95), 0x808080));
    EXPECT_EQ(pixel(70, 47), WHITE);

    square->setColorTransform({{0, 1, 1, 1}, {0, 255, 0, 0}});
    EXPECT_EQ(pixel(70, 70), GREEN);
}

TEST_F(Paint, TheStageIsStretchedAndNeighbouringBitmapsLeaveNoSeam) {
    stage->setResolution({147, 333});
    for (int column = 0; column < 10; ++column) {
        stage->emplaceChild<Bitmap>(make<BitmapData>(20, 100, OPAQUE | GREEN))->setX(column * 20);
    }
    EXPECT_EQ(countPixels(snapshot(), GREEN, {}, 2), 147 * 167);
}

TEST_F(Paint, OnlyWhatChangedIsPresentedAndOnlyOnceAFrame) {
    struct : Screen {
        void present(const QImage&, const QRegion& changed) override { presented << changed.boundingRect(); }
        QList<QRect> presented;
    } screen;
    auto& ink = stage->emplaceChild<Shape>()->graphics().lineStyle(4).lineTo(100, 100);
    stage->setScreen(&screen);
    clock.advance(1000);
    ink.lineTo(105, 100).lineTo(110, 100);
    box(RED, {500, 500, 10, 10});
    clock.advance(1000);
    stage->setScreen(nullptr);
    EXPECT_THAT(screen.presented, testing::ElementsAre(QRect(0, 0, 200, 200), QRect(96, 96, 18, 8)));
}

/// Changes a board at random, in all the ways that dirty regions and caches must follow.
class Scribbler {
public:
    explicit Scribbler(Container& board) : _board(board) {}

    void act() {
        const auto child = _board.getChildAt(pick(_board.numChildren()));
        const auto sprite = as<Sprite>(child);
        switch (child ? pick(18) : 0) {
            case 1: return child->setPosition(pick(40), pick(40));
            case 2: return child->setVisible(pick(2));
            case 3: return child->setAlpha(Clock::random());
            case 4: return _board.setChildIndex(child, _board.getChildIndex(child) + pick(3) - 1);
            case 5: return _board.setChildIndex(child, pick(100));
            case 6: return child->removeFromParent();
            case 7: return child->setFilters({Filter::glow(color(), 1, 6, 6)});
            case 8: return _pixels->fillRect({pick(40), pick(40), 9, 9}, pick(2) ? OPAQUE | color() : 0);
            case 9: return child->setRotation(pick(90));
            case 10: return sprite ? sprite->setMask(sprite->addChild(blob())) : void();
            case 11:
            case 12: return sprite ? void(sprite->graphics().lineTo(pick(200), pick(200))) : void();
            case 13: return void(_board.addChildAt(make<Bitmap>(_pixels), pick(100)));
            case 14: return void(_board.addChild(label()));
            default: return void(_board.addChild(stroke()));
        }
    }

private:
    static int pick(int count) { return int(Clock::random() * count); }
    static Rgb color() { return pick(WHITE); }

    static Ref<Sprite> stroke() {
        auto sprite = make<Sprite>();
        QPointF pen(pick(200), pick(200));
        sprite->graphics().lineStyle(2 + pick(8), color(), 0.7).moveTo(pen);
        for (int point = pick(24); point >= 0; --point)
            sprite->graphics().lineTo(pen += QPointF(pick(11) - 4, pick(11) - 5));
        return sprite;
    }
    static Ref<Shape> blob() {
        auto shape = make<Shape>();
        shape->graphics().beginFill(color()).drawRoundRect(pick(100), pick(100), 90, 90, pick(2) * 60);
        return shape;
    }
    static Ref<TextField> label() {
        auto field = make<TextField>();
        field->setText("美丽 Melvix");
        field->setPosition(pick(150), pick(150));
        return field;
    }

    Container& _board;
    Ref<BitmapData> _pixels = make<BitmapData>(50, 50);
};

TEST_F(Paint, RepaintingInPiecesAndFromCachesEqualsPaintingAfresh) {
    stage->setResolution({400, 200});
    const auto board = stage->emplaceChild<Sprite>();
    board->setCacheSettledChildren(true);
    Scribbler scribbler(*board);
    for (int round = 1; round <= 450; ++round) {
        scribbler.act();
        clock.advance(150);
        const QImage shown = snapshot();
        if (round % 15 != 0) continue;

        BitmapData fresh(400, 200, OPAQUE | WHITE);
        fresh.draw(*stage, QTransform::fromScale(2, 1));
        // Qt blends the edges of glyphs a little lighter on opaque pixels than on transparent ones.
        ASSERT_TRUE(picturesMatch(shown, fresh.image(), 0.0005, 80)) << "round " << round;
    }
    EXPECT_GT(board->numChildren(), 70);
}

TEST_F(Paint, AClosedOutlineRepaintedInPiecesEqualsItPaintedWhole) {
    // A long outline is drawn only where it crosses the piece; where a cut one closes, it must not get two ends.
    constexpr int CORNERS = 24;
    const QRect whole(0, 0, 200, 200);
    for (const double thickness : {1.0, 3.0}) {
        SCOPED_TRACE(thickness);
        stage->removeChildren();
        Graphics& outline = stage->emplaceChild<Shape>()->graphics();
        const auto corner = [](int index) {
            const double angle = index * 2 * M_PI / CORNERS;
            return QPointF(100 + 70 * std::cos(angle) + index % 2 * 3.3, 100 + 60 * std::sin(angle));
        };
        outline.lineStyle(thickness, 0).moveTo(corner(0));
        for (int index = 1; index <= CORNERS; ++index) outline.lineTo(corner(index % CORNERS));

        QImage painted(whole.size(), QImage::Format_RGB32), inPieces = painted;
        platform::Renderer::repaint(*stage, {}, WHITE, painted, std::span(&whole, 1));
        for (const int side : {7, 64}) {
            std::vector<QRect> pieces;
            for (int y = 0; y < whole.height(); y += side)
                for (int x = 0; x < whole.width(); x += side) pieces.emplace_back(x, y, side, side);
            platform::Renderer::repaint(*stage, {}, WHITE, inPieces, pieces);
            EXPECT_TRUE(picturesMatch(inPieces, painted, 0, 0)) << "pieces of " << side;
        }
    }
}

TEST_F(Paint, ALongLineRepaintedInPiecesLooksAsPaintedWhole) {
    // A line of many points is stroked only where it crosses what is repainted. These are outlines that end where they
    // began, in a sharp turn, which Qt joins as one; the last is traced twice.
    for (const double thickness : {1.0, 3.0}) {
        SCOPED_TRACE(thickness);
        stage->removeChildren();
        auto& graphics = stage->emplaceChild<Shape>()->graphics();
        graphics.lineStyle(thickness, 0);
        for (int loop = 0; loop < 3; ++loop) {
            const QPointF tip(40.3 + loop * 50, 30.6 + loop * 40);
            graphics.moveTo(tip);
            for (int step = 0; step <= 40 * (1 + loop / 2); ++step) {
                const double angle = step * std::numbers::pi / 20;
                graphics.lineTo(tip + QPointF(30 * std::sin(angle / 2), 3 * std::sin(angle)));
            }
        }
        const QImage whole = snapshot().copy();
        for (int y = 0; y < 200; y += 9) {
            for (int x = 0; x < 200; x += 11) {
                box(WHITE, {double(x), double(y), 11, 9})->removeFromParent();
                snapshot();
            }
        }
        EXPECT_TRUE(picturesMatch(snapshot(), whole, 1e-9, 0));
    }
}

TEST_F(Paint, ATextKeepsItsShadeWhenTheChildrenAroundItSettle) {
    // Qt blends a glyph's edges into the transparent picture of settled children otherwise than onto the screen: up to
    // 49 levels lighter on the screen for this blue.
    const auto board = stage->emplaceChild<Sprite>();
    board->setCacheSettledChildren(true);
    const auto text = [](Container& parent, QPointF place) {
        const auto field = parent.emplaceChild<TextField>();
        field->setTextColor(0x0069CF);
        field->setText("床前明月光 Melvix");
        field->setPosition(place);
    };
    for (int column = 0; column < 10; ++column) {
        board->emplaceChild<Shape>()->graphics().beginFill(RED).drawRect(column * 20, 100, 10, 10);
        if (column == 3) text(*board->emplaceChild<Sprite>(), {0, 20});
        if (column == 6) text(*board, {0, 60});
    }
    const QImage fresh = snapshot();
    // Shown and hidden again, it has the board painted anew.
    const auto cover = box(WHITE, {0, 0, 200, 200});
    for (int frame = 0; frame < 3; ++frame) {
        clock.advance(600);
        cover->setVisible(true);
        cover->setVisible(false);
        ASSERT_TRUE(picturesMatch(snapshot(), fresh, 1e-9, 0)) << "frame " << frame;
    }
}

}  // namespace
}  // namespace melvix::test
