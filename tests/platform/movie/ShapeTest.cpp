/*
 * Builds shapes piece by piece in the SWF format, opens them as movies and checks pixels for
 * fills, lines, gradients and morphs. The helpers alone() and filledWith() wrap style lists and
 * edges into a movie that places one shape. The lists give the count of fills, the fills, the
 * count of lines and the lines, in that order. Edges then name a style by its place in its list,
 * from 1, with 0 for none.
 */
#include "MovieFixture.h"

namespace melvix::test {
namespace {

using MovieShapes = MovieFixture;

const QRectF WHOLE(0, 0, 100, 100);
/// Lays the gradient's square over the whole movie.
const QTransform ACROSS(100 / 1638.4, 0, 0, 100 / 1638.4, 50, 50);

MovieBytes alone(const QByteArray& lists, const Edges& edges, int version = 3, int flags = 0) {
    return MovieBytes().shape(1, lists, edges, version, flags).place(1, {1});
}

MovieBytes filledWith(const QByteArray& fill, int version = 4) {
    return alone(Bits().u8(1).add(fill).u8(0), Edges().styles(0, 1).box(WHOLE), version);
}

TEST_F(MovieShapes, EveryVersionFillsEitherSideAndLeavesHoles) {
    for (const int version : {1, 2, 3, 4}) {
        SCOPED_TRACE(version);
        // Colours have an alpha byte from version 3 on, and version 4 puts two bytes of flags
        // between a line's width and its colour.
        Bits lists = Bits().u8(1).u8(0).rgb(RED);
        if (version >= 3) lists.u8(255);
        lists.u8(1).twips(4);
        if (version == 4) lists.u16(0);
        lists.rgb(BLUE);
        if (version >= 3) lists.u8(255);

        show(alone(lists, Edges().styles(0, 1, 1).box({10, 10, 80, 80}).styles(1, 0).box({40, 40, 20, 20}), version));
        EXPECT_TRUE(shows({{5, 5, WHITE}, {10, 50, BLUE}, {25, 50, RED}, {40, 50, WHITE}, {50, 50, WHITE}}));
    }
}

TEST_F(MovieShapes, TwoFillsShareAnEdgeWithoutASeamWhateverTheOrderOfEdges) {
    Edges edges;
    // Red and blue meet along this edge, which is given once with a fill on each side. The
    // outlines are then closed by pieces in mixed order.
    edges.styles(2, 1).moveTo({40.5, 0}).lineTo({60.5, 100});
    edges.styles(2, 0).lineTo({100, 100}).lineTo({100, 0});
    edges.styles(1, 0).moveTo({0, 0}).lineTo({0, 100}).lineTo({60.5, 100});
    edges.styles(0, 2).moveTo({40.5, 0}).lineTo({100, 0});
    edges.styles(0, 1).moveTo({0, 0}).lineTo({40.5, 0});
    show(alone(Bits().u8(2).u8(0).rgba(RED).u8(0).rgba(BLUE).u8(0), edges));

    EXPECT_TRUE(shows({{2, 2, RED}, {55, 95, RED}, {45, 5, BLUE}, {97, 97, BLUE}}));
    for (int y = 2; y < 98; ++y) {
        // Neither red nor blue has any green in it, so green here can come only from the white
        // behind.
        for (int x = 38; x < 63; ++x) ASSERT_LT(qGreen(pixel(x, y)), 24) << "white shows through at " << x << ", " << y;
    }
}

TEST_F(MovieShapes, NewStylesPaintOverTheLinesBeforeThem) {
    Edges edges;
    edges.styles(0, 0, 1).moveTo({0, 50}).curveTo({50, 50}, {100, 50});
    // A first count of 0xFF means that the real count follows in two bytes. The new styles are
    // numbered from 1 again, so fill 1 is the green.
    edges.newStyles(Bits().u8(0xFF).u16(1).u8(0).rgb(GREEN).u8(0)).styles(0, 1).box({40, 40, 20, 20});
    show(alone(Bits().u8(0).u8(1).twips(10).rgb(RED), edges, 2));
    EXPECT_TRUE(shows({{20, 50, RED}, {50, 50, GREEN}, {50, 20, WHITE}}));
}

TEST_F(MovieShapes, OverlapsCancelUnlessTheWindingRuleIsSet) {
    // Both boxes cover the square from 40 to 60. Covered twice, it is empty by default and filled
    // with flag 4.
    for (const auto& [flags, overlap] : {std::pair{0, WHITE}, {4, RED}}) {
        const Edges edges = Edges().styles(0, 1).box({0, 0, 60, 60}).box({40, 40, 60, 60});
        show(alone(Bits().u8(1).u8(0).rgba(RED).u8(0), edges, 4, flags));
        EXPECT_TRUE(shows({{20, 20, RED}, {50, 50, overlap}}));
    }
}

TEST_F(MovieShapes, LinesHaveTheirCapsAndJoins) {
    struct Case {
        int cap, join;
        Rgb beyondEnd, endCorner, joinCorner;
    };
    for (const Case& test : {Case{0, 0, RED, WHITE, WHITE}, {1, 1, WHITE, WHITE, WHITE}, {2, 2, RED, RED, RED}}) {
        SCOPED_TRACE(test.cap);
        // The bit set in 0b1000 says that a fill style follows in place of a plain colour, and the
        // byte after it gives the cap of the far end.
        Bits lists = Bits().u8(0).u8(1).twips(20).bits(2, test.cap).bits(2, test.join).bits(4, 0b1000).u8(test.cap);
        // Only a mitre join carries a limit, in 1/256ths: 3.0 here, above the 1.41 that a right
        // angle needs.
        if (test.join == 2) lists.u16(3 * 256);
        show(alone(lists.u8(0).rgba(RED), Edges().styles(0, 0, 1).moveTo({20, 30}).lineTo({70, 30}).lineTo({70, 80}),
                   4));
        EXPECT_TRUE(
            shows({{40, 30, RED}, {14, 30, test.beyondEnd}, {11, 21, test.endCorner}, {78, 21, test.joinCorner}}));
    }
}

TEST_F(MovieShapes, AHairlineStaysOnePixelWideAndAnEdgeStaysSharpWhenEnlarged) {
    const Edges edges = Edges().styles(0, 1).box({0, 0, 5, 10}).styles(0, 0, 1).moveTo({7.55, 0}).lineTo({7.55, 10});
    show(alone(Bits().u8(1).u8(0).rgba(RED).u8(1).twips(0).rgba(BLUE), edges));
    // Painted once at its own size first, so that anything kept from that would show as blur when
    // enlarged.
    snapshot();
    loader->setScale(10, 10);
    EXPECT_TRUE(shows({{49, 50, RED}, {50, 50, WHITE}, {74, 50, WHITE}, {75, 50, BLUE}, {76, 50, WHITE}}));
}

TEST_F(MovieShapes, Gradients) {
    const auto redToBlue = [](int type, const QTransform& matrix, int spread = 0, int interpolation = 0) {
        Bits fill = Bits().u8(type).matrix(matrix).bits(2, spread).bits(2, interpolation).bits(4, 2);
        return fill.u8(0).rgba(RED).u8(255).rgba(BLUE);
    };
    const QTransform leftHalf = ACROSS * QTransform::fromScale(0.5, 1);

    show(filledWith(redToBlue(0x10, ACROSS)));
    EXPECT_TRUE(shows({{0, 9, RED}, {50, 9, 0x800080}, {99, 9, BLUE}}));
    show(filledWith(redToBlue(0x10, ACROSS, 0, 1)));
    // Blended in linear light, the middle comes out as 0xBC rather than 0x80.
    EXPECT_TRUE(shows({{50, 9, 0xBC00BC}}));
    show(filledWith(redToBlue(0x10, leftHalf, 1)));
    EXPECT_TRUE(shows({{50, 9, BLUE}, {99, 9, RED}}));
    show(filledWith(redToBlue(0x10, leftHalf, 2)));
    EXPECT_TRUE(shows({{50, 9, RED}, {99, 9, BLUE}}));
    show(filledWith(redToBlue(0x12, ACROSS)));
    EXPECT_TRUE(shows({{50, 50, RED}, {50, 75, 0x800080}, {2, 2, BLUE}}));
    // 128 in 1/256ths is 0.5, so the focus lies halfway from the centre to the right side, at x =
    // 75.
    show(filledWith(redToBlue(0x13, ACROSS).u16(128)));
    EXPECT_TRUE(shows({{74, 50, RED}, {0, 50, BLUE}}));

    // Both stops lie at 128 of 255, so red turns to blue at once near x = 50.
    show(filledWith(Bits().u8(0x10).matrix(ACROSS).u8(2).u8(128).rgb(RED).u8(128).rgb(BLUE), 1));
    EXPECT_TRUE(shows({{48, 9, RED}, {52, 9, BLUE}}));
}

TEST_F(MovieShapes, WhatWouldTakeTooLongToPaintIsLeftOut) {
    Edges scribble = Edges().styles(0, 1);
    for (int point = 0; point < 200'000; ++point) scribble.lineTo(QPointF(point % 97, point % 2 * 100));
    show(MovieBytes()
             .box(1, GREEN, WHOLE)
             .place(1, {1})
             .shape(2, Bits().u8(1).u8(0).rgba(RED).u8(0), scribble)
             .place(2, {2}));
    EXPECT_EQ(countPixels(snapshot(), GREEN, {}, 0), 100 * 100);
}

TEST_F(MovieShapes, AMorphBlendsEdgesAndColours) {
    for (const int code : {46, 84}) {
        SCOPED_TRACE(code);
        const QByteArray start = Edges().styles(0, 1, 1).box({10, 10, 20, 20}), end = Edges().box({50, 50, 40, 40});
        Bits lists = Bits().u8(1).u8(0).rgba(RED).rgba(BLUE).u8(1).twips(2).twips(6);
        Bits body = Bits().u16(1).rect(WHOLE).rect(WHOLE);
        if (code == 84) body.rect(WHOLE).rect(WHOLE).u8(0), lists.u16(0);
        const QByteArray first = lists.rgba(GREEN).rgba(GREEN).add(start);

        // The size written before the styles and start edges lets a reader step over them to the
        // end edges.
        MovieBytes bytes = MovieBytes().tag(code, body.u32(first.size()).add(first).add(end)).place(1, {1}).showFrame();
        // 0x8000 is about halfway: the box spans 30 to 60 and its line is 4 wide, so x = 28 is
        // green. The third frame is left open here because show() ends it.
        bytes.place(1, {.ratio = 0x8000, .moves = true}).showFrame().place(1, {.ratio = 0xFFFF, .moves = true});
        const auto movie = show(bytes);
        EXPECT_TRUE(shows({{20, 20, RED}, {45, 45, WHITE}}));
        movie->gotoAndStop(2);
        EXPECT_TRUE(shows({{20, 20, WHITE}, {28, 45, GREEN}, {45, 45, 0x800080}, {70, 70, WHITE}}));
        movie->gotoAndStop(3);
        EXPECT_TRUE(shows({{45, 45, WHITE}, {47, 70, GREEN}, {70, 70, BLUE}}));
    }
}

}  // namespace
}  // namespace melvix::test
