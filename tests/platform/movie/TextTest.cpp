/*
 * Builds small movies byte by byte and checks single points of the picture to see where text
 * lands. withFont writes a font in one of three tag formats, field lays an editable text field
 * over it, and the tests look for ink where the glyph shapes put it. At size 20 a ring is 20 wide
 * with its hole from 5 to 15, so a point 2 in is ink and a point 10 in is blank.
 */
#include "MovieFixture.h"

namespace melvix::test {
namespace {

constexpr int FONT = 1, TEXT = 2;
constexpr int WRAPS = 0x4000, MULTILINE = 0x2000, BORDER = 0x0008, HTML = 0x0002, EMBEDDED = 0x0001;

/// Two glyphs, as high as the text's size: "o" is a square with a hole and "i" a bar of half that width.
MovieBytes withFont(int version) {
    const double em = version == 3 ? 1024 : 51.2;
    // The inner box and the bar carry the same styles, yet the tests expect a gap inside the one
    // and ink inside the other.
    const QByteArray ring =
        Edges().styles(0, 1).box({0, -em, em, em}).styles(1, 0).box({em / 4, -em * 0.75, em / 2, em / 2});
    const QByteArray bar = Edges().styles(1, 0).box({0, -em, em / 2, em});
    MovieBytes movie;
    if (version == 1) {
        movie.tag(10, Bits().u16(FONT).u16(4).u16(4 + int(ring.size())).add(ring).add(bar));
        return movie.tag(13, Bits().u16(FONT).u8(5).add("Boxes").u8(0).add("oi"));
    }
    const bool wide = version == 3;
    Bits body = Bits().u16(FONT).u8(wide ? 0x8C : 0x84).u8(0).u8(5).add("Boxes").u16(2);
    // Offsets count from the start of this table, and the third one leads to the character codes
    // behind the glyphs. Three entries take 12 bytes when wide and 6 when not.
    for (const qsizetype offset : {qsizetype(0), ring.size(), ring.size() + bar.size()}) {
        wide ? body.u32(12 + offset) : body.u16(6 + int(offset));
    }
    body.add(ring).add(bar).u16('o').u16('i').twips(em).twips(em / 4).twips(0).twips(em).twips(em);
    return movie.tag(wide ? 75 : 48, body.rect({}).rect({}).u16(0));
}

/// Red text of size 20, which begins at (10, 10) and has a width of 80 to itself.
MovieBytes field(const QByteArray& text, int flags, int align = 0, int fontVersion = 3) {
    Bits body = Bits().u16(TEXT).rect({8, 8, 84, 70}).bits(16, 0x8520 | flags).u16(FONT).twips(20).rgba(RED);
    // The 5 is extra space between lines: with an ascent of 20 and a descent of 5, lines of size
    // 20 lie 30 apart.
    body.u8(align).twips(0).twips(0).twips(0).twips(5).string("variable").string(text);
    return withFont(fontVersion).tag(37, body).place(1, {TEXT});
}

using MovieTexts = MovieFixture;

TEST_F(MovieTexts, StaticTextInEveryFontVersion) {
    for (const int version : {1, 2, 3}) {
        SCOPED_TRACE(version);
        const bool hasAlpha = version > 1;
        Bits body = Bits().u16(TEXT).rect({0, 0, 100, 100}).matrix(shift(5, 0)).u8(3).u8(11);
        body.u8(0x8F).u16(FONT).rgb(RED).add(hasAlpha ? "\xFF" : "").twips(5).twips(30).twips(20);
        // The matrix and the record put the first glyph at 5 + 5 = 10; advances of 30 and 20 take
        // the pen to 40 and then 60, where the blue ring must start.
        body.u8(2).bits(3, 0).bits(11, 30 * 20).bits(3, 1).bits(11, 20 * 20);
        // Font, size and x go on from the record before; glyph 7 does not exist.
        body.u8(0x86).rgb(BLUE).add(hasAlpha ? "\xFF" : "").twips(70);
        body.u8(2).bits(3, 7).bits(11, 0).bits(3, 0).bits(11, 0).u8(0);

        show(withFont(version).tag(hasAlpha ? 33 : 11, body).place(1, {TEXT}));
        EXPECT_TRUE(
            shows({{12, 20, RED}, {20, 20, WHITE}, {45, 20, RED}, {55, 20, WHITE}, {62, 60, BLUE}, {70, 60, WHITE}}));
    }
}

TEST_F(MovieTexts, AFieldSetsItsTextInTheEmbeddedFont) {
    for (const int version : {2, 3}) {
        show(field("oi", EMBEDDED, 0, version));
        EXPECT_TRUE(shows({{12, 20, RED}, {20, 20, WHITE}, {35, 20, RED}, {45, 20, WHITE}})) << version;
    }
    // This font is written without advances or an ascent, so the blank after the bar is not
    // checked.
    show(field("oi", EMBEDDED, 0, 1));
    EXPECT_TRUE(shows({{12, 20, RED}, {20, 20, WHITE}, {35, 20, RED}}));

    show(field("o", EMBEDDED, 1));
    EXPECT_TRUE(shows({{12, 20, WHITE}, {72, 20, RED}, {88, 20, RED}}));
    show(field("o", EMBEDDED, 2));
    EXPECT_TRUE(shows({{42, 20, RED}, {58, 20, RED}, {72, 20, WHITE}}));
}

TEST_F(MovieTexts, AFieldWrapsAtSpacesOrIsCutAtItsEdge) {
    show(field("oo ooo", EMBEDDED | WRAPS | MULTILINE));
    EXPECT_TRUE(shows({{32, 20, RED}, {58, 12, WHITE}, {12, 50, RED}, {68, 50, RED}}));
    // Four rings fill the width of 80. A fifth would have its solid top side at (97, 12), and a
    // wrapped one would show at (12, 50).
    show(field("oooooo", EMBEDDED));
    EXPECT_TRUE(shows({{88, 20, RED}, {97, 12, WHITE}, {12, 50, WHITE}}));
}

TEST_F(MovieTexts, AFieldFollowsItsMarkup) {
    show(field("<p>o</p><p><font color=\"#0000FF\" size=\"10\">o</font></p>", EMBEDDED | HTML | MULTILINE));
    EXPECT_TRUE(shows({{12, 20, RED}, {11, 45, BLUE}, {25, 45, WHITE}}));
}

TEST_F(MovieTexts, AFontOfTheDeviceServesWhenAskedForOrWhenGlyphsAreMissing) {
    for (const int flags : {BORDER, BORDER | EMBEDDED}) {
        show(field("田田", flags).tag(9, Bits().rgb(GREEN)));
        // The shapes of a device font are not known here, so reddish pixels are counted instead of
        // testing exact points.
        EXPECT_GT(countPixels(snapshot(), RED, {10, 10, 42, 28}, 100), 100);
        EXPECT_TRUE(shows({{2, 2, GREEN}, {80, 60, WHITE}}));
    }
}

}  // namespace
}  // namespace melvix::test
