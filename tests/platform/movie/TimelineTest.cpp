/*
 * Plays small movies made of three coloured shapes and checks which shape shows at given points.
 * Frames are reached either by jumping with gotoAndStop or by moving the fixture's clock on by
 * whole frames, so no test waits for real time. The tests cover the display list, looping, nested
 * sprites, colour transforms, masks, buttons, filters and the limits on runaway nesting.
 */
#include "MovieFixture.h"

namespace melvix::test {
namespace {

constexpr int RED_BOX = 1, GREEN_BOX = 2, BLUE_SHEET = 3, SPRITE = 10;
constexpr double FRAME_MS = 100;

MovieBytes boxes() {
    return MovieBytes()
        .box(RED_BOX, RED, {0, 0, 20, 20})
        .box(GREEN_BOX, GREEN, {0, 0, 20, 20})
        .box(BLUE_SHEET, BLUE, {0, 0, 100, 100});
}

/// A red box that moves 20 to the right in each of three frames.
MovieBytes walker(MovieBytes start = {}) {
    start.place(1, {RED_BOX}).showFrame();
    // These steps name no character and only move what is at depth 1, so the box stands at x 0, 20
    // and 40 in the three frames.
    for (const int x : {20, 40}) start.place(1, {.matrix = shift(x, 0), .moves = true}).showFrame();
    return start;
}

using MovieTimelines = MovieFixture;

TEST_F(MovieTimelines, PlaceMoveReplaceAndRemoveInBothDirections) {
    MovieBytes bytes = boxes().place(5, {RED_BOX}).showFrame();
    bytes.place(5, {.matrix = shift(40, 0), .moves = true}).tag(777, "unknown").showFrame();
    // No matrix is given, so the green box must take over the shift of 40 from the red one. The
    // blue sheet goes to depth 2, behind it, and therefore shows at (10, 10) only.
    bytes.place(5, {.character = GREEN_BOX, .moves = true})
        .tag(4, Bits().u16(BLUE_SHEET).u16(2).matrix({}))
        .showFrame();
    const auto movie = show(bytes.remove(5).tag(5, Bits().u16(BLUE_SHEET).u16(2)));

    const std::pair<Rgb, Rgb> expected[] = {{RED, WHITE}, {WHITE, RED}, {BLUE, GREEN}, {WHITE, WHITE}};
    // Jumps back matter as much as steps forward: going from 4 to 3 has to bring back both shapes
    // that frame 4 removed.
    for (const int frame : {1, 2, 3, 4, 3, 2, 1, 3, 1, 4, 2}) {
        movie->gotoAndStop(frame);
        EXPECT_TRUE(shows({{10, 10, expected[frame - 1].first}, {50, 10, expected[frame - 1].second}})) << frame;
    }
    // Frame numbers start at 1, and a number out of range goes to the nearest end.
    movie->gotoAndStop(20);
    EXPECT_EQ(movie->currentFrame(), 4);
    movie->gotoAndStop(-3);
    EXPECT_EQ(movie->currentFrame(), 1);
}

TEST_F(MovieTimelines, RunsAtItsOwnRateRoundAndRoundWhileOnTheStage) {
    const auto movie = open(walker(boxes()).file());
    clock.advance(2 * FRAME_MS);
    EXPECT_TRUE(shows({{10, 10, WHITE}, {50, 10, RED}}));
    clock.advance(FRAME_MS);
    EXPECT_EQ(movie->currentFrame(), 1);

    // Off the stage the movie must stand still, and once back it goes on from the frame where it
    // was.
    loader->removeFromParent();
    clock.advance(FRAME_MS);
    EXPECT_EQ(movie->currentFrame(), 1);
    stage->addChild(loader);
    clock.advance(FRAME_MS);
    movie->stop();
    clock.advance(FRAME_MS);
    EXPECT_EQ(movie->currentFrame(), 2);
    movie->play();
    clock.advance(FRAME_MS);
    EXPECT_EQ(movie->currentFrame(), 3);
}

TEST_F(MovieTimelines, NestedSpritesRunOnWhenTheMovieLoopsOrStops) {
    MovieBytes bytes = boxes().sprite(SPRITE, walker());
    bytes.sprite(SPRITE + 1, MovieBytes().place(1, {SPRITE, shift(0, 30)}).showFrame());
    const auto movie = show(bytes.place(1, {SPRITE + 1, shift(10, 30)}).showFrame());
    EXPECT_TRUE(shows({{20, 70, RED}}));

    // The outer movie has two frames, so it is back at 1, while the walker inside has reached its
    // third and stands at 10 + 40 = 50. Neither the loop nor the later jump may restart it: two
    // more steps take it through its first frame to its second, at 10 + 20 = 30.
    clock.advance(2 * FRAME_MS);
    EXPECT_EQ(movie->currentFrame(), 1);
    EXPECT_TRUE(shows({{20, 70, WHITE}, {60, 70, RED}}));
    movie->gotoAndStop(2);
    clock.advance(2 * FRAME_MS);
    EXPECT_TRUE(shows({{40, 70, RED}, {60, 70, WHITE}}));
}

TEST_F(MovieTimelines, ColourTransformsFadeTintAndNest) {
    // Factors are out of 256, so 128 halves the alpha and red over white becomes 0xFF7F7F. What is
    // added comes after the multiplying.
    const QByteArray fade = Bits().colors({256, 256, 256, 128}, {});
    MovieBytes bytes = boxes().sprite(SPRITE, MovieBytes().place(1, {RED_BOX, {}, fade}).showFrame());
    bytes.place(1, {RED_BOX, {}, fade});
    bytes.place(2, {RED_BOX, shift(20, 0), Bits().colors({128, 256, 256, 256}, {0, 0, 255, 0})});
    // The outer transform turns red into green and the fade inside the sprite still applies, which
    // gives 0x7FFF7F.
    bytes.place(3, {SPRITE, shift(40, 0), Bits().colors({}, {-255, 255, 0, 0})});
    show(bytes.tag(4, Bits().u16(RED_BOX).u16(4).matrix(shift(60, 0)).colors({0, 0, 0}, {0, 128, 0})));
    EXPECT_TRUE(shows({{10, 10, 0xFF7F7F}, {30, 10, 0x8000FF}, {50, 10, 0x7FFF7F}, {70, 10, 0x008000}}));
}

TEST_F(MovieTimelines, ClipLayersMaskTheirDepthsNestAndGoAgain) {
    // A layer with a clip depth draws nothing itself and masks the depths above it up to that
    // number. Depth 1 lets through a square of 60 for depths 2 to 4, and depth 2 a band from y 40
    // to 60 for depth 3, so the blue sheet is left only where both overlap. Depth 5 is masked by
    // neither.
    MovieBytes bytes = boxes().place(1, {.character = RED_BOX, .matrix = QTransform::fromScale(3, 3), .clipDepth = 4});
    bytes.place(2, {.character = RED_BOX, .matrix = QTransform(5, 0, 0, 1, 0, 40), .clipDepth = 3});
    bytes.place(3, {BLUE_SHEET}).place(4, {GREEN_BOX, shift(50, 0)}).place(5, {RED_BOX, shift(80, 80)}).showFrame();
    const auto movie = show(bytes.remove(1));

    // The second round checks that going back to frame 1 restores the mask that frame 2 removed.
    for (int round = 0; round < 2; ++round) {
        movie->gotoAndStop(1);
        EXPECT_TRUE(
            shows({{30, 50, BLUE}, {80, 50, WHITE}, {30, 30, WHITE}, {55, 10, GREEN}, {65, 10, WHITE}, {90, 90, RED}}));
        movie->gotoAndStop(2);
        EXPECT_TRUE(shows({{80, 50, BLUE}, {30, 30, WHITE}, {65, 10, GREEN}, {90, 90, RED}}));
    }
}

TEST_F(MovieTimelines, ButtonsShowTheirRestingState) {
    constexpr int UP = 1, OVER_DOWN_HIT = 14;
    for (const bool extended : {false, true}) {
        Bits body = Bits().u16(SPRITE);
        if (extended) body.u8(0).u16(0);
        // The blue sheet belongs to the other states and would cover (50, 50) if it were drawn.
        // Both resting shapes name depth 1, and still both must show.
        for (const auto& [states, id, x] :
             {std::tuple{OVER_DOWN_HIT, BLUE_SHEET, 0}, {UP, RED_BOX, 0}, {UP, GREEN_BOX, 30}}) {
            body.u8(states).u16(id).u16(1).matrix(shift(x, 0));
            if (extended) body.colors({}, {});
        }
        show(boxes().tag(extended ? 34 : 7, body.u8(0).u8(0)).place(1, {SPRITE}));
        EXPECT_TRUE(shows({{10, 10, RED}, {40, 10, GREEN}, {50, 50, WHITE}})) << extended;
    }
}

TEST_F(MovieTimelines, TheThirdPlacingTagCastsShadowsAndHides) {
    constexpr int FIXED_ONE = 0x10000;
    const auto placed = [](int depth, int y, bool visible) {
        Bits body = Bits().u8(0x26).u8(0x27).u16(depth).u16(RED_BOX).matrix(shift(0, y)).string("name");
        // The reader has to step over exactly nine bytes of blur settings to find the shadow
        // behind them; all of them are zero, so the box keeps its sharp edges.
        body.u8(2).u8(1).add(QByteArray(9, 0));  // a blur, and then a hard shadow 40 to the right
        body.u8(0).rgba(BLUE).u32(0).u32(0).u32(0).u32(40 * FIXED_ONE).u16(256).u8(0x21);
        return body.u8(1).u8(0).u8(visible);
    };
    // The second box is hidden, and its shadow has to vanish with it.
    show(boxes().tag(70, placed(1, 0, true)).tag(70, placed(2, 50, false)));
    EXPECT_TRUE(shows({{10, 10, RED}, {50, 10, BLUE}, {10, 60, WHITE}, {50, 60, WHITE}}));
}

TEST_F(MovieTimelines, AMovieFillsItsDeclaredRectangleAndNoMore) {
    const auto movie =
        open(boxes().tag(9, Bits().rgb(GREEN)).place(1, {BLUE_SHEET, shift(30, 0)}).showFrame().file({60, 40}));
    EXPECT_TRUE(shows({{10, 10, GREEN}, {50, 10, BLUE}, {70, 10, WHITE}, {50, 50, WHITE}}));
    EXPECT_EQ(QSizeF(loader->width(), loader->height()), QSizeF(60, 40));
}

TEST_F(MovieTimelines, SpritesThatContainThemselvesOrMultiplyEnd) {
    // Each sprite places the other. The inner copy of the first would put a red box at x 30 to 50,
    // and it must not appear even once.
    MovieBytes circle = boxes().sprite(SPRITE, MovieBytes().place(1, {RED_BOX}).place(2, {SPRITE + 1}).showFrame());
    show(circle.sprite(SPRITE + 1, MovieBytes().place(1, {SPRITE, shift(30, 0)}).showFrame()).place(1, {SPRITE}));
    EXPECT_TRUE(shows({{10, 10, RED}, {40, 10, WHITE}}));

    // Ten copies on each of 20 levels would make 10^20 sprites, and 5000 levels of one copy test
    // sheer depth. The green box has to show all the same. The innermost sprites place an id that
    // nothing defines.
    for (const auto& [levels, copies] : {std::pair{20, 10}, {5000, 1}}) {
        MovieBytes bytes = boxes().place(1, {GREEN_BOX});
        for (int id = SPRITE; id < SPRITE + levels; ++id) {
            MovieBytes content;
            for (int depth = 1; depth <= copies; ++depth) content.place(depth, {id + 1});
            bytes.sprite(id, content.showFrame());
        }
        open(bytes.place(2, {SPRITE}).showFrame().file());
        EXPECT_TRUE(shows({{10, 10, GREEN}}));
    }
}

}  // namespace
}  // namespace melvix::test
