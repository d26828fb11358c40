/*
 * Builds small movies byte by byte, each with a bitmap in one of the tag formats, shows them on a
 * stage of 100 by 100 and checks single pixels. Later tests also watch the library's cache size
 * and the movie's decode count, to see at what size pictures are decoded and when they are let go.
 * The fill matrices map bitmap pixels to twips, of which 20 make a pixel.
 */
#include "MovieFixture.h"
#include "platform/core/Zlib.h"
#include "platform/movie/view/Library.h"

namespace melvix::test {
namespace {

constexpr int REPEATING = 0x42, CLIPPED = 0x43;

/// Fills the movie with bitmap `id`, each of whose pixels becomes 10 by 10.
MovieBytes& fillWithBitmap(MovieBytes& movie, int id = 1, int type = CLIPPED) {
    // A scale of 200 twips is 10 pixels for each bitmap pixel. The shape is numbered 1000 + id to
    // keep clear of the bitmap's own number.
    const Bits lists = Bits().u8(1).u8(type).u16(id).matrix(QTransform::fromScale(200, 200)).u8(0);
    return movie.shape(1000 + id, lists, Edges().styles(0, 1).box({0, 0, 100, 100})).place(1, {1000 + id});
}

QByteArray lossless(int format, QSize size, const QByteArray& data, int colors = 0, int id = 1) {
    Bits body = Bits().u16(id).u8(format).u16(size.width()).u16(size.height());
    // Only a format with a colour table carries the count, stored less one; 0 leaves the byte out.
    if (colors > 0) body.u8(colors - 1);
    return body.add(zlibCompress(data));
}

using MovieBitmaps = MovieFixture;

TEST_F(MovieBitmaps, EveryLosslessFormatWithItsRowPadding) {
    struct Case {
        int code, format, colors;
        const char* data;
        Rgb lower;
    };
    // The bitmaps are one pixel wide and two high, with eeee as padding up to four bytes a row
    // where the format needs it; a reader that took padding for pixels would miss the second row.
    // Code 36 has alpha multiplied in: 80000080 is blue at 128 of 255, which over white leaves 127
    // of red and green, hence 0x7F7FFF.
    const Case cases[] = {
        {20, 3, 2, "0000ff ff0000  01eeeeee 00eeeeee", BLUE},
        {20, 4, 0, "7c00eeee 001feeee", BLUE},
        {20, 5, 0, "00ff0000 000000ff", BLUE},
        {36, 3, 2, "00008080 ff0000ff  01eeeeee 00eeeeee", 0x7F7FFF},
        {36, 5, 0, "ffff0000 80000080", 0x7F7FFF},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.data);
        show(fillWithBitmap(
            MovieBytes().tag(test.code, lossless(test.format, {1, 2}, QByteArray::fromHex(test.data), test.colors))));
        EXPECT_TRUE(shows({{5, 5, RED}, {5, 15, test.lower}}));
    }
}

TEST_F(MovieBitmaps, AFillRepeatsOrExtendsItsEdgeAndABitmapCanBePlacedItself) {
    const MovieBytes defined = MovieBytes().tag(20, lossless(5, {2, 1}, QByteArray::fromHex("00ff0000 000000ff")));
    MovieBytes repeating = defined, clipped = defined, placed = defined;
    show(fillWithBitmap(repeating, 1, REPEATING));
    // The two pixels repeat every 20, so 25 falls at 5 in the red one and 35 at 15 in the blue
    // one.
    EXPECT_TRUE(shows({{25, 55, RED}, {35, 55, BLUE}}));
    show(fillWithBitmap(clipped));
    // The bitmap ends at 20, and beyond it the blue edge carries on. Down the stage its single row
    // does the same, as 55 is past its height of 10.
    EXPECT_TRUE(shows({{5, 55, RED}, {25, 55, BLUE}}));
    show(placed.place(1, {1, QTransform::fromScale(20, 20)}));
    // Placed without a shape, the bitmap has no fill to extend it: it covers 40 by 20 and the
    // stage shows beyond.
    EXPECT_TRUE(shows({{2, 10, RED}, {37, 10, BLUE}, {45, 10, WHITE}}));
}

TEST_F(MovieBitmaps, AReducedBitmapIsAveraged) {
    // One blue pixel is followed by three white ones. At 2.5 twips each, eight fall in a stage
    // pixel, two blue and six white, so red and green come to 255 x 6 / 8 = 191, or 0xBF. Picking
    // single pixels would give pure blue or white instead.
    const QByteArray stripes = QByteArray::fromHex("000000ff ffffffff ffffffff ffffffff").repeated(200);
    const Bits lists = Bits().u8(1).u8(CLIPPED).u16(1).matrix(QTransform::fromScale(2.5, 2.5)).u8(0);
    MovieBytes bytes = MovieBytes().tag(20, lossless(5, {800, 1}, stripes));
    show(bytes.shape(2, lists, Edges().styles(0, 1).box({0, 0, 90, 90})).place(1, {2}));
    EXPECT_TRUE(shows({{40, 40, 0xBFBFFF}, {41, 40, 0xBFBFFF}}));
}

TEST_F(MovieBitmaps, JpegInAllItsWrappings) {
    const QByteArray start = "\xFF\xD8", end = "\xFF\xD9";
    const QByteArray red = encoded({8, 8}, RED, "jpeg"), halfRed = encoded({8, 8}, 0x800000, "jpeg");
    // FF C0 opens the frame header. What comes before it serves as the shared tables, closed with
    // an end marker, and the rest becomes a picture that cannot be decoded without them.
    const qsizetype frameAt = red.indexOf("\xFF\xC0");
    const QByteArray tables = red.first(frameAt) + end, picture = start + red.sliced(frameAt);
    const QByteArray halfAlpha = zlibCompress(QByteArray(64, '\x80'));

    // Both alpha cases end at 0xFF7F7F. Half red at alpha 0x80 is already multiplied: 128 + 127 of
    // white gives 255. Full red exceeds its alpha and has to be held down to it, which gives the
    // same 128.
    const std::tuple<const char*, int, QByteArray, Rgb> cases[] = {
        {"shared tables", 6, picture, RED},
        {"whole", 21, red, RED},
        {"tables as a stream of their own", 21, tables + picture, RED},
        {"stray end marker", 21, end + start + red, RED},
        {"PNG", 21, encoded({8, 8}, GREEN, "png"), GREEN},
        {"premultiplied", 35, Bits().u32(halfRed.size()).add(halfRed).add(halfAlpha), 0xFF7F7F},
        {"not premultiplied", 35, Bits().u32(red.size()).add(red).add(halfAlpha), 0xFF7F7F},
        {"no alpha data", 35, Bits().u32(red.size()).add(red), RED},
        {"deblocking", 90, Bits().u32(halfRed.size()).u16(0).add(halfRed).add(halfAlpha), 0xFF7F7F},
    };
    for (const auto& [name, code, data, color] : cases) {
        // Each movie carries the shared tables, though only tag 6 needs them; the other pictures
        // must come out right with them present.
        show(fillWithBitmap(MovieBytes().tag(8, tables).tag(code, Bits().u16(1).add(data))));
        EXPECT_TRUE(shows({{40, 40, color}})) << name;
    }
}

TEST_F(MovieBitmaps, APictureIsDecodedAtTheSizeTheMovieShowsItAt) {
    constexpr int SIDE = 2000;
    const QByteArray jpeg = encoded({SIDE, SIDE}, RED, "jpeg");
    const QByteArray tables = jpeg.first(jpeg.indexOf("\xFF\xC0")) + "\xFF\xD9";
    const QByteArray picture = "\xFF\xD8" + jpeg.sliced(jpeg.indexOf("\xFF\xC0"));
    // This makes 1000 by 1000 pixels, half the side of the JPEG, so the lossless picture reaches
    // only to 50 on the stage. That is why the checks are at 25 and 45.
    const QByteArray pixels = QByteArray::fromHex("00ff0000").repeated(SIDE * SIDE / 4);
    const QByteArray noAlpha = zlibCompress(QByteArray(SIDE * SIDE, '\xff'));
    // Each of its pixels becomes a twentieth of a pixel: the stage's 100 by 100 shows it all.
    const Bits lists = Bits().u8(1).u8(CLIPPED).u16(1).matrix(QTransform::fromScale(1, 1)).u8(0);
    const std::tuple<const char*, int, QByteArray> cases[] = {
        {"whole", 21, jpeg},
        {"shared tables", 6, picture},
        {"with alpha", 35, Bits().u32(jpeg.size()).add(jpeg).add(noAlpha)},
        {"lossless", 20, lossless(5, {SIDE / 2, SIDE / 2}, pixels).sliced(2)},
    };
    for (const auto& [name, code, data] : cases) {
        SCOPED_TRACE(name);
        MovieBytes bytes = MovieBytes().tag(8, tables).tag(code, Bits().u16(1).add(data));
        show(bytes.shape(2, lists, Edges().styles(0, 1).box({0, 0, 100, 100})).place(1, {2}));
        EXPECT_TRUE(shows({{25, 25, RED}, {45, 45, RED}}));
        // Held whole, the JPEG would take 16,000,000 bytes and the lossless picture 4,000,000; the
        // bound is 1,000,000.
        EXPECT_LT(swf::Library::cachedBytes(), SIDE * SIDE / 4);
    }
}

TEST_F(MovieBitmaps, ALineFilledWithAPictureDecodesItAtTheSizeShown) {
    constexpr int SIDE = 2000;
    // A line 40 wide across the middle, its fill's pixels each a twentieth of a pixel, so the picture spans the stage.
    const Bits lists =
        Bits().u8(0).u8(1).twips(40).bits(2, 0).bits(2, 0).bits(4, 0b1000).u8(0).u8(CLIPPED).u16(1).matrix(
            QTransform::fromScale(1, 1));
    const Edges line = Edges().styles(0, 0, 1).moveTo({10, 50}).lineTo({90, 50});
    show(MovieBytes()
             .tag(21, Bits().u16(1).add(encoded({SIDE, SIDE}, RED, "jpeg")))
             .shape(2, lists, line, 4)
             .place(1, {2}));
    // The line reaches 20 to either side of y = 50, so 35 is within it and 10 is not.
    EXPECT_TRUE(shows({{50, 50, RED}, {50, 35, RED}, {50, 10, WHITE}}));
    EXPECT_LT(swf::Library::cachedBytes(), SIDE * SIDE / 4);
}

TEST_F(MovieBitmaps, ASizeNoLongerShownIsLetGoWhileEachSizeShownStays) {
    constexpr int SIDE = 2000;
    constexpr qsizetype WHOLE_BYTES = qsizetype(4) * SIDE * SIDE;
    const Bits lists = Bits().u8(1).u8(CLIPPED).u16(1).matrix(QTransform::fromScale(1, 1)).u8(0);
    const MovieBytes defined = MovieBytes()
                                   .tag(21, Bits().u16(1).add(encoded({SIDE, SIDE}, RED, "jpeg")))
                                   .shape(2, lists, Edges().styles(0, 1).box({0, 0, 100, 100}));
    MovieBytes once = defined, twice = defined;

    // The movie shows what lies within its frame, zoomed with it. Zoomed out from half its size, at which it is
    // decoded whole, to a fortieth.
    auto movie = show(once.place(1, {2, QTransform::fromScale(10, 10)}));
    EXPECT_TRUE(shows({{50, 50, RED}}));
    EXPECT_GT(swf::Library::cachedBytes(), WHOLE_BYTES);
    loader->setScale(0.05, 0.05);
    EXPECT_TRUE(shows({{2, 2, RED}, {50, 50, WHITE}}));
    // At a fortieth the whole decoding of 16,000,000 bytes must be gone, not merely joined by a
    // smaller one.
    EXPECT_LT(swf::Library::cachedBytes(), WHOLE_BYTES / 16);

    loader->setScale(1, 1);
    // Two placements, one whole and one at a twentieth: each keeps its size while the other is zoomed.
    movie = show(twice.place(1, {2, QTransform::fromScale(40, 40)}).place(2, {2, QTransform::fromTranslate(0, 50)}));
    EXPECT_TRUE(shows({{50, 20, RED}, {50, 70, RED}}));
    const int decoded = movie->decodeCount();
    EXPECT_GT(swf::Library::cachedBytes(), WHOLE_BYTES);
    loader->setScale(0.6, 0.6);  // the one at a twentieth is halved once more, the whole one stays whole
    // The frame is now 60 by 60 and the second placement starts at y = 30, so 80, 80 lies outside
    // the movie.
    EXPECT_TRUE(shows({{20, 20, RED}, {50, 40, RED}, {80, 80, WHITE}}));
    // One more decoding is the new small size; the whole picture, at 40 x 0.6 / 20 = 1.2 times its
    // size, is used again.
    EXPECT_EQ(movie->decodeCount(), decoded + 1);
    EXPECT_GT(swf::Library::cachedBytes(), WHOLE_BYTES);
    EXPECT_LT(swf::Library::cachedBytes(), WHOLE_BYTES + WHOLE_BYTES / 16);
}

TEST_F(MovieBitmaps, OneThatIsVastDamagedOrMissingIsLeftOut) {
    // In turn: 60,000 by 60,000 pixels backed by 64 bytes, five bytes for 64 pixels, a format that
    // does not exist, and no body at all. The red box placed after each shows that the rest of the
    // movie still plays.
    for (const QByteArray& body : {lossless(5, {60'000, 60'000}, QByteArray(64, 0)), lossless(5, {8, 8}, "short"),
                                   lossless(9, {1, 1}, "abcd"), QByteArray()}) {
        show(fillWithBitmap(MovieBytes().tag(20, body)).box(2, RED, {0, 0, 9, 9}).place(2, {2}));
        EXPECT_TRUE(shows({{5, 5, RED}, {50, 50, WHITE}}));
    }
}

TEST_F(MovieBitmaps, OnlyTheFrameShownIsDecodedAndTheCacheStaysBounded) {
    constexpr int FRAMES = 8, SIDE = 2000;
    // Eight pictures of 16,000,000 bytes make 128,000,000. Unless that exceeds the limit, the loop
    // below would never force one out.
    static_assert(FRAMES * SIDE * SIDE * 4 > limits::MOVIE_CACHE_BYTES);
    const QByteArray jpeg = encoded({SIDE, SIDE}, RED, "jpeg");
    MovieBytes bytes;
    for (int id = 1; id <= FRAMES; ++id) fillWithBitmap(bytes.tag(21, Bits().u16(id).add(jpeg)), id).showFrame();

    auto movie = open(bytes.file());
    snapshot();
    EXPECT_EQ(movie->decodeCount(), 2);
    movie->gotoAndStop(FRAMES);
    snapshot();
    // Each of the two frames shown adds two to the count. Decoding the six frames jumped over
    // would add more.
    EXPECT_EQ(movie->decodeCount(), 4);

    for (int frame = 1; frame <= FRAMES; ++frame) {
        movie->gotoAndStop(frame);
        EXPECT_TRUE(shows({{50, 50, RED}}));
        EXPECT_LE(swf::Library::cachedBytes(), limits::MOVIE_CACHE_BYTES);
    }
    // The cache empties only after both the test's reference and the loader's are gone.
    movie.reset();
    loader->unload();
    EXPECT_EQ(swf::Library::cachedBytes(), 0);
}

}  // namespace
}  // namespace melvix::test
