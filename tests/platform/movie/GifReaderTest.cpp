#include <QBuffer>
#include <QImageReader>

#include <numeric>

#include "platform/movie/GifReader.h"
#include "platform/movie/PictureReader.h"
#include "support/GifBytes.h"
#include "support/Paths.h"
#include "support/Test.h"

namespace melvix::test {
namespace {

using Frame = GifBytes::Frame;
constexpr auto KEEP = GifBytes::KEEP, CLEAR = GifBytes::CLEAR, RESTORE = GifBytes::RESTORE;
const std::vector<Rgb> FOUR{0x000000, 0xFF0000, 0x00FF00, 0x0000FF};

/// Pixels of `colors` indices in a pattern that differs with `seed`.
std::vector<uint8_t> pattern(QSize size, int colors, int seed) {
    std::vector<uint8_t> pixels;
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x)
            pixels.push_back(uint8_t((x * 7 + y * 3 + seed * 5 + x * y + 100) % colors));
    }
    return pixels;
}

Frame frame(QRect area, int colors, int seed, int disposal = KEEP, int transparent = -1) {
    return {.area = area,
            .pixels = pattern(area.size(), colors, seed),
            .transparent = transparent,
            .disposal = disposal,
            .centiseconds = seed};
}

std::vector<Rgb> ramp(int colors) {
    std::vector<Rgb> palette;
    for (int index = 0; index < colors; ++index) palette.push_back(qRgb(index, 255 - index, index * 7 % 256));
    return palette;
}

struct Case {
    const char* name;
    QByteArray bytes;
};

std::vector<Case> handMade() {
    const QSize screen(6, 4);
    const Frame interlaced9{.area = {0, 0, 5, 9}, .pixels = pattern({5, 9}, 4, 1), .interlaced = true};
    Frame interlaced2 = interlaced9;
    interlaced2.area = {1, 0, 3, 2};
    interlaced2.pixels = pattern({3, 2}, 4, 2);
    Frame interlaced17 = interlaced9;
    interlaced17.area = {0, 0, 4, 17};
    interlaced17.pixels = pattern({4, 17}, 4, 3);
    Frame ownColors = frame({0, 0, 6, 4}, 2, 4);
    ownColors.palette = {0xFFFF00, 0x00FFFF};
    Frame manyColors = frame({0, 0, 80, 70}, 256, 6);
    manyColors.palette = ramp(256);
    Frame sixteen = frame({10, 5, 30, 20}, 16, 7, KEEP, 3);
    sixteen.palette = ramp(16);
    std::vector<Frame> manyPalettes;  // more colours over all than the canvas numbers at once
    for (int number = 0; number < 300; ++number) {
        Frame next = frame(number % 3 == 0 ? QRect(0, 0, 16, 16) : QRect(number % 5, number % 7, 5, 4), 256, number);
        for (int index = 0; index < 256; ++index) next.palette.push_back(Rgb(number << 8 | index));
        manyPalettes.push_back(next);
    }
    return {
        {"more colours than a canvas can number", GifBytes::picture({16, 16}, {}, manyPalettes)},
        {"background disposal with and without transparency",
         GifBytes::picture(screen, FOUR,
                           {frame({0, 0, 6, 4}, 4, 1, CLEAR), frame({1, 1, 3, 2}, 4, 2, CLEAR, 0),
                            frame({2, 0, 2, 3}, 4, 3, CLEAR), frame({0, 2, 4, 2}, 4, 4, KEEP, 1)},
                           {}, 2)},
        {"previous disposal", GifBytes::picture(screen, FOUR,
                                                {frame({0, 0, 6, 4}, 4, 1, KEEP), frame({1, 1, 3, 2}, 4, 2, RESTORE),
                                                 frame({2, 0, 3, 3}, 4, 3, RESTORE, 2), frame({0, 0, 2, 2}, 4, 4, KEEP),
                                                 frame({1, 1, 4, 3}, 4, 5, RESTORE, 0), frame({0, 3, 6, 1}, 4, 6)})},
        {"a first frame smaller than the screen, transparent",
         GifBytes::picture(screen, FOUR, {frame({2, 1, 2, 2}, 4, 1, KEEP, 0), frame({0, 0, 3, 3}, 4, 2, CLEAR, 3)})},
        {"a first frame smaller than the screen, opaque",
         GifBytes::picture(screen, FOUR, {frame({2, 1, 2, 2}, 4, 1, CLEAR), frame({0, 0, 3, 3}, 4, 2)}, {}, 3)},
        {"unsaid disposal",
         GifBytes::picture(screen, FOUR, {frame({0, 0, 6, 4}, 4, 1, 0), frame({1, 1, 2, 2}, 4, 2, 0)})},
        {"interlaced", GifBytes::picture({5, 17}, FOUR, {interlaced9, interlaced2, interlaced17}, 0)},
        {"own palettes and a full code table",
         GifBytes::picture({80, 70}, {}, {ownColors, manyColors, sixteen, frame({5, 5, 9, 9}, 2, 8, CLEAR)}, 2)},
        {"delays", GifBytes::picture(screen, FOUR,
                                     {frame({0, 0, 6, 4}, 4, 0), frame({0, 0, 1, 1}, 4, 1), frame({1, 0, 1, 1}, 4, 2),
                                      frame({2, 0, 1, 1}, 4, 10), frame({3, 0, 1, 1}, 4, 255)},
                                     7)},
        {"a first frame larger than the screen",
         GifBytes::picture(screen, FOUR, {frame({2, 1, 6, 5}, 4, 1, CLEAR), frame({0, 0, 3, 3}, 4, 2)})},
        {"frames without a graphic control block",
         GifBytes::picture(screen, FOUR,
                           {frame({0, 0, 6, 4}, 4, -1), frame({1, 1, 2, 2}, 4, 5, CLEAR, 0), frame({0, 0, 3, 2}, 4, 2),
                            frame({2, 1, 3, 3}, 4, -1), frame({0, 0, 1, 1}, 4, 3, RESTORE, 1),
                            frame({1, 0, 3, 2}, 4, 6), frame({0, 0, 6, 4}, 4, -1)})},
        {"a screen of no size",
         GifBytes::picture({0, 0}, FOUR, {frame({0, 0, 6, 4}, 4, 1), frame({1, 1, 2, 2}, 4, 2)})},
        {"a frame partly off the screen",
         GifBytes::picture(screen, FOUR, {frame({0, 0, 6, 4}, 4, 1), frame({4, 2, 5, 5}, 4, 2, CLEAR)})},
    };
}

std::vector<Case> madeByFfmpeg() {
    std::vector<Case> cases;
    for (const char* name : {"offsets.gif", "whole-once.gif", "local-palettes.gif", "dithered.gif"})
        cases.push_back({name, fileBytes(dataPath(QString("gif/") + name))});
    return cases;
}

/// Empty when they are the same, otherwise how many pixels differ and the first of them.
QString differences(const QImage& made, const QImage& expected) {
    if (made.size() != expected.size()) return "sizes differ";
    if (made.hasAlphaChannel() != expected.hasAlphaChannel()) return "one has an alpha channel";
    int differing = 0;
    QString first;
    for (int y = 0; y < made.height(); ++y) {
        for (int x = 0; x < made.width(); ++x) {
            if (made.pixel(x, y) == expected.pixel(x, y)) continue;
            if (differing++ == 0)
                first = QString("%1 is not %2 at %3, %4")
                            .arg(made.pixel(x, y), 8, 16)
                            .arg(expected.pixel(x, y), 8, 16)
                            .arg(x)
                            .arg(y);
        }
    }
    return differing == 0 ? QString() : QString("%1 pixels differ; %2").arg(differing).arg(first);
}

/// Every frame, delay and the repeat count as Qt's own reader gives them, against ours.
void compareWithQt(const Case& sample) {
    SCOPED_TRACE(sample.name);
    QBuffer buffer;
    buffer.setData(sample.bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader qt(&buffer, "gif");
    platform::GifReader ours(sample.bytes);
    platform::GifReader sparse(sample.bytes);  // shows every third frame only, and may pass over the others
    ASSERT_EQ(ours.refusal(), "");
    EXPECT_EQ(ours.size(), qt.size());
    EXPECT_EQ(ours.repeatCount(), qt.loopCount());
    int frames = 0;
    for (QImage expected = qt.read(); !expected.isNull(); expected = qt.read(), ++frames) {
        SCOPED_TRACE(frames);
        platform::PictureReader::makePaintable(expected);
        ASSERT_TRUE(ours.readFrame());
        EXPECT_EQ(ours.delay(), qt.nextImageDelay());
        EXPECT_EQ(ours.hasMore(), qt.canRead());
        const bool shownSparsely = frames % 3 == 2 || !qt.canRead();
        ASSERT_TRUE(sparse.readFrame(shownSparsely));
        EXPECT_EQ(differences(ours.image(), expected), QString());
        if (shownSparsely) {
            EXPECT_EQ(differences(sparse.image(), expected), QString()) << "shown sparsely";
        }
    }
    EXPECT_GE(frames, 2);
    EXPECT_FALSE(ours.readFrame());
}

TEST(GifReader, DrawsEveryFrameAsQtReadsIt) {
    for (const Case& sample : handMade()) compareWithQt(sample);
    for (const Case& sample : madeByFfmpeg()) compareWithQt(sample);
}

TEST(GifReader, AFileCutAnywhereEndsItsFramesCleanly) {
    const QByteArray whole = fileBytes(dataPath("gif/local-palettes.gif"));
    int framesOfWhole = 0;
    for (platform::GifReader reader(whole); reader.readFrame();) ++framesOfWhole;
    for (qsizetype length = 0; length < whole.size(); ++length) {
        platform::GifReader reader(whole.first(length));
        int frames = 0;
        while (reader.readFrame()) {
            ASSERT_EQ(reader.image().size(), QSize(48, 36));
            ASSERT_LE(++frames, framesOfWhole);
        }
        EXPECT_FALSE(reader.hasMore());
        EXPECT_EQ(reader.refusal().isEmpty(), frames > 0) << length;
    }
}

/// The frame's indices in the palette's colours, on a screen of its size.
QImage painted(const Frame& frame, const std::vector<Rgb>& palette) {
    QImage image(frame.area.size(), QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, palette[frame.pixels[size_t(y * image.width() + x)]] | 0xFF000000);
    }
    return image;
}

QImage lastFrame(const QByteArray& bytes) {
    platform::GifReader reader(bytes);
    while (reader.readFrame()) {
    }
    return reader.image();
}

TEST(GifReader, HoldsEveryColourOfAFullColourGifAtEveryFrame) {
    const QSize screen(640, 480);
    platform::GifReader reader(GifBytes::tiles(screen, 10));
    ASSERT_EQ(reader.refusal(), "");
    QImage expected(screen, QImage::Format_RGB32);
    expected.fill(0U);  // an opaque canvas without a background colour
    const int across = screen.width() / 16;
    int tile = 0;
    for (; reader.readFrame(); ++tile) {
        for (int index = 0; index < 256; ++index)
            expected.setPixel(tile % across * 16 + index % 16, tile / across * 16 + index / 16,
                              GifBytes::tileColor(tile, index) | 0xFF000000);
        const QImage made = reader.image();
        if (made != expected) {
            ADD_FAILURE() << "at frame " << tile << ": " << differences(made, expected).toStdString();
            break;
        }
    }
    EXPECT_EQ(tile, 1200);
}

TEST(GifCanvas, NumbersExactly65536ColoursAndHoldsTheNextOneItself) {
    platform::GifCanvas canvas;
    canvas.reset({256, 256}, false, GifBytes::tileColor(0, 0) | 0xFF000000);
    std::array<uint8_t, 256> indices{};
    std::iota(indices.begin(), indices.end(), 0);
    const auto colorAt = [](int x, int y) { return GifBytes::tileColor(y, x) | 0xFF000000; };
    for (int y = 0; y < 256; ++y) {
        platform::GifCanvas::Palette palette{};
        for (int x = 0; x < 256; ++x) palette[size_t(x)] = colorAt(x, y);
        canvas.usePalette(palette);
        canvas.paintRow(0, y, indices.data(), 256, -1);
    }
    const auto wrong = [&](QRgb corner) {
        int count = 0;
        for (int y = 0; y < 256; ++y) {
            for (int x = 0; x < 256; ++x) count += canvas.pixel(x, y) != (x + y == 0 ? corner : colorAt(x, y));
        }
        return count;
    };
    canvas.touch(canvas.rect());
    EXPECT_FALSE(canvas.holdsColors()) << "the colour painted first was the canvas's own";
    EXPECT_EQ(wrong(colorAt(0, 0)), 0);
    const QRgb another = GifBytes::tileColor(256, 0) | 0xFF000000;
    canvas.fill({0, 0, 1, 1}, another);
    EXPECT_TRUE(canvas.holdsColors());
    EXPECT_EQ(wrong(another), 0);
    EXPECT_EQ(canvas.image().pixel(0, 0), another);
    EXPECT_EQ(canvas.image().pixel(255, 255), colorAt(255, 255));
}

TEST(GifReader, AGraphicControlBlockBelongsToTheOneImageAfterIt) {
    const Frame first = frame({0, 0, 6, 4}, 4, 1, KEEP, 0), second = frame({0, 0, 6, 4}, 4, 2, KEEP, -1);
    Frame withoutBlock = second;
    withoutBlock.centiseconds = -1;
    ASSERT_NE(std::count(second.pixels.begin(), second.pixels.end(), 0), 0);
    const QImage made = lastFrame(GifBytes::picture({6, 4}, FOUR, {first, withoutBlock}));
    EXPECT_EQ(differences(made.convertToFormat(QImage::Format_RGB32), painted(second, FOUR)), QString());
}

TEST(GifReader, AScreenOfNoSizeShowsAtItsFirstFramesSize) {
    const Frame first = frame({0, 0, 6, 4}, 4, 1), second = frame({0, 0, 6, 4}, 4, 2);
    const platform::GifReader reader(GifBytes::picture({0, 0}, FOUR, {first, second}));
    EXPECT_EQ(reader.refusal(), "");
    EXPECT_EQ(reader.size(), QSize(6, 4));
    EXPECT_EQ(differences(lastFrame(GifBytes::picture({0, 0}, FOUR, {first, second})), painted(second, FOUR)),
              QString());
}

TEST(GifReader, AFramePassedOverShowsWhereTheNextIsCutShortOrDamaged) {
    const QSize screen(6, 4);
    const Frame under = frame({0, 0, 6, 4}, 4, 1), over = frame({0, 0, 6, 4}, 4, 2);
    Frame halfOver = over;
    halfOver.pixels.resize(12);  // its pixels end with half of them
    const QByteArray both = GifBytes::picture(screen, FOUR, {under, over});
    const qsizetype overAt = GifBytes::picture(screen, FOUR, {under}).size() - 1;
    QByteArray badCode = both;
    badCode[both.size() - 5] = char(0xFF);  // codes past the table's end
    const QByteArray badCodeSize = QByteArray(both).replace(overAt + 18, 1, "\x0F");
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"pixels that end early", GifBytes::picture(screen, FOUR, {under, halfOver})},
        {"a file cut in the next frame's pixels", both.first(overAt + 22)},
        {"codes that make no sense", badCode},
        {"a code size past 8", badCodeSize},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        platform::GifReader everyFrame(bytes), lastOnly(bytes);
        ASSERT_TRUE(everyFrame.readFrame() && everyFrame.readFrame());
        ASSERT_TRUE(lastOnly.readFrame(false) && lastOnly.readFrame());
        const QImage expected = everyFrame.image();
        EXPECT_NE(differences(expected, painted(over, FOUR)), QString()) << "the frame under it shows";
        EXPECT_EQ(differences(lastOnly.image(), expected), QString());
    }
}

}  // namespace
}  // namespace melvix::test
