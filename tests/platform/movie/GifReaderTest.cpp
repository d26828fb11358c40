/*
 * Checks the GIF reader against several independent answers: a plain compositor written here from
 * the rules, Qt's own reader where it follows them, and colours worked out pixel by pixel. Frames
 * are described as data, turned into file bytes by GifBytes and read back through readFrame() and
 * image(). Many tests run several readers over the same bytes, one showing every frame and another
 * passing over some or asking for a smaller size, because the result must not depend on which
 * pictures were asked for. The rest cover cut and damaged files and the canvas's change from
 * numbered colours to colours held directly.
 */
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
    // Pixels run row by row from the top left. The 100 keeps the sum positive for a seed of -1,
    // which would otherwise start at -5 and give a negative remainder.
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x)
            pixels.push_back(uint8_t((x * 7 + y * 3 + seed * 5 + x * y + 100) % colors));
    }
    return pixels;
}

// The seed is also the delay in centiseconds, so changing it to vary a pattern changes the timing
// too. A seed of -1 writes the frame without a graphic control block.
Frame frame(QRect area, int colors, int seed, int disposal = KEEP, int transparent = -1) {
    return {.area = area,
            .pixels = pattern(area.size(), colors, seed),
            .transparent = transparent,
            .disposal = disposal,
            .centiseconds = seed};
}

std::vector<Rgb> ramp(int colors) {
    std::vector<Rgb> palette;
    // Red equals the index, so no two entries are alike.
    for (int index = 0; index < colors; ++index) palette.push_back(qRgb(index, 255 - index, index * 7 % 256));
    return palette;
}

/// A GIF made of frames, and whether Qt's reader composes it by the rules. Qt fills its canvas with the background
/// colour or black where no frame has drawn, and clears a frame away to white, unless the first frame has a
/// transparent colour.
struct Case {
    const char* name;
    QSize screen;
    std::vector<Rgb> palette;
    std::vector<Frame> frames;
    std::optional<int> repeats;
    int background = 0;
    bool qtFollowsTheRules = true;

    QByteArray bytes() const { return GifBytes::picture(screen, palette, frames, repeats, background); }
};

std::vector<Case> handMade() {
    const QSize screen(6, 4);
    // Interlaced rows come in four passes: every eighth from 0, every eighth from 4, every fourth
    // from 2, then the odd ones. Nine rows are 0, 8, then 4, then 2, 6, then 1, 3, 5, 7, so each
    // pass has some. The two-row frame below leaves the second and third passes empty, and with
    // seventeen rows the first pass takes three.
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
        // Every third frame covers the screen; those between are 5 by 4 patches at shifting
        // places, which leave older colours showing around them.
        Frame next = frame(number % 3 == 0 ? QRect(0, 0, 16, 16) : QRect(number % 5, number % 7, 5, 4), 256, number);
        // Each frame has its own block of 256 colours, so the 300 palettes define 76,800 different
        // ones, more than the 65,536 that 16 bits can number.
        for (int index = 0; index < 256; ++index) next.palette.push_back(Rgb(number << 8 | index));
        manyPalettes.push_back(next);
    }
    Frame cutShort = frame({0, 0, 6, 4}, 4, 3, RESTORE);
    cutShort.pixels.resize(8);  // a row and a third of it
    // Names the value of Case's last field in the list below.
    const bool notByQt = false;
    // Values follow the order of the fields in Case. An ending of {}, 2, notByQt means no repeat
    // count, background index 2 and no comparison with Qt; where the ending is missing, Case's
    // defaults hold.
    return {
        {"more colours than a canvas can number", {16, 16}, {}, manyPalettes},
        {"background disposal with and without transparency",
         screen,
         FOUR,
         {frame({0, 0, 6, 4}, 4, 1, CLEAR), frame({1, 1, 3, 2}, 4, 2, CLEAR, 0), frame({2, 0, 2, 3}, 4, 3, CLEAR),
          frame({0, 2, 4, 2}, 4, 4, KEEP, 1)},
         {},
         2,
         notByQt},
        {"an opaque first frame, then transparent ones cleared away",
         screen,
         FOUR,
         {frame({0, 0, 6, 4}, 4, 1, CLEAR), frame({0, 0, 6, 4}, 4, 2, CLEAR, 0), frame({0, 0, 6, 4}, 4, 3, CLEAR, 1),
          frame({1, 1, 4, 2}, 4, 4, CLEAR, 2)},
         0,
         1,
         notByQt},
        {"previous disposal",
         screen,
         FOUR,
         {frame({0, 0, 6, 4}, 4, 1, KEEP), frame({1, 1, 3, 2}, 4, 2, RESTORE), frame({2, 0, 3, 3}, 4, 3, RESTORE, 2),
          frame({0, 0, 2, 2}, 4, 4, KEEP), frame({1, 1, 4, 3}, 4, 5, RESTORE, 0), frame({0, 3, 6, 1}, 4, 6)}},
        {"previous disposal over an undrawn screen",
         screen,
         FOUR,
         {frame({1, 1, 2, 2}, 4, 1, KEEP), frame({0, 0, 6, 4}, 4, 2, RESTORE), frame({2, 0, 3, 3}, 4, 3, KEEP)},
         {},
         0,
         notByQt},
        {"a first frame smaller than the screen, transparent",
         screen,
         FOUR,
         {frame({2, 1, 2, 2}, 4, 1, KEEP, 0), frame({0, 0, 3, 3}, 4, 2, CLEAR, 3)}},
        {"a first frame smaller than the screen, opaque",
         screen,
         FOUR,
         {frame({2, 1, 2, 2}, 4, 1, CLEAR), frame({0, 0, 3, 3}, 4, 2)},
         {},
         3,
         notByQt},
        {"a background colour past the table",
         screen,
         FOUR,
         {frame({2, 1, 2, 2}, 4, 1), frame({0, 0, 3, 3}, 4, 2)},
         {},
         9,
         notByQt},
        {"unsaid disposal", screen, FOUR, {frame({0, 0, 6, 4}, 4, 1, 0), frame({1, 1, 2, 2}, 4, 2, 0)}},
        {"interlaced", {5, 17}, FOUR, {interlaced9, interlaced2, interlaced17}, 0, 0, notByQt},
        {"interlaced over the whole screen", {4, 17}, FOUR, {interlaced17, interlaced2}, 0},
        {"own palettes and a full code table",
         {80, 70},
         {},
         {ownColors, manyColors, sixteen, frame({5, 5, 9, 9}, 2, 8, CLEAR)},
         2,
         0,
         notByQt},
        {"delays",
         screen,
         FOUR,
         {frame({0, 0, 6, 4}, 4, 0), frame({0, 0, 1, 1}, 4, 1), frame({1, 0, 1, 1}, 4, 2), frame({2, 0, 1, 1}, 4, 10),
          frame({3, 0, 1, 1}, 4, 255)},
         7},
        {"a first frame larger than the screen",
         screen,
         FOUR,
         {frame({2, 1, 6, 5}, 4, 1, CLEAR), frame({0, 0, 3, 3}, 4, 2)},
         {},
         0,
         notByQt},
        {"frames without a graphic control block",
         screen,
         FOUR,
         {frame({0, 0, 6, 4}, 4, -1), frame({1, 1, 2, 2}, 4, 5, CLEAR, 0), frame({0, 0, 3, 2}, 4, 2),
          frame({2, 1, 3, 3}, 4, -1), frame({0, 0, 1, 1}, 4, 3, RESTORE, 1), frame({1, 0, 3, 2}, 4, 6),
          frame({0, 0, 6, 4}, 4, -1)},
         {},
         0,
         notByQt},
        {"a screen of no size", {0, 0}, FOUR, {frame({0, 0, 6, 4}, 4, 1), frame({1, 1, 2, 2}, 4, 2)}},
        {"a frame partly off the screen", screen, FOUR, {frame({0, 0, 6, 4}, 4, 1), frame({4, 2, 5, 5}, 4, 2, CLEAR)}},
        {"pixels that end early and are put back",
         screen,
         FOUR,
         {frame({0, 0, 6, 4}, 4, 1), cutShort, frame({0, 0, 2, 2}, 4, 4, KEEP, 1)}},
    };
}

/// The frames as browsers compose them by the GIF89a rules, and their delays: the canvas is transparent at first, a
/// frame cleared away leaves it transparent, and a frame draws only the pixels that it brings.
std::vector<std::pair<QImage, int>> composedByTheRules(const Case& sample) {
    // A screen without a size takes that of the first frame.
    const QSize screen = sample.screen.isEmpty() ? sample.frames.front().area.size() : sample.screen;
    QImage canvas(screen, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(0U);
    QImage saved;
    std::vector<std::pair<QImage, int>> composed;
    const Frame* before = nullptr;
    for (const Frame& frame : sample.frames) {
        // A frame's disposal is carried out only when the next one comes, so the picture recorded
        // for the frame itself still has it in full. The bounds check is for frames that reach
        // past the screen.
        if (before && before->disposal == CLEAR) {
            for (int y = before->area.top(); y <= before->area.bottom(); ++y) {
                for (int x = before->area.left(); x <= before->area.right(); ++x)
                    if (canvas.rect().contains(x, y)) canvas.setPixel(x, y, 0);
            }
        }
        if (before && before->disposal == RESTORE) canvas = saved;
        // Saved after the previous frame's disposal and before this one draws. Taken earlier, it
        // would bring back what was just cleared; taken later, it would contain the frame it is
        // meant to undo.
        if (frame.disposal == RESTORE) saved = canvas.copy();
        const std::vector<Rgb>& colors = frame.palette.empty() ? sample.palette : frame.palette;
        // Without a control block nothing is transparent, whatever the frame's field says. No
        // index equals -1, so every pixel is then drawn.
        const int transparent = frame.centiseconds >= 0 ? frame.transparent : -1;
        // Runs over the pixels present, not the area, so a frame that ends early leaves the canvas
        // as it was beyond them. In an area 6 wide at the origin, pixel 7 lands at 1, 1.
        for (size_t at = 0; at < frame.pixels.size(); ++at) {
            const int x = frame.area.x() + int(at) % frame.area.width(),
                      y = frame.area.y() + int(at) / frame.area.width();
            const uint8_t index = frame.pixels[at];
            if (index == transparent || !canvas.rect().contains(x, y)) continue;
            // An index past the palette draws opaque black.
            canvas.setPixel(x, y, (index < colors.size() ? colors[index] : 0) | 0xFF000000);
        }
        // Delays of 0 and 1 centiseconds, and a missing one at -1, become 100 ms; 2 is the
        // shortest kept as written, at 20 ms.
        const int delay = frame.centiseconds < 2 ? 100 : frame.centiseconds * 10;
        composed.emplace_back(canvas.copy(), delay);
        before = &frame;
    }
    return composed;
}

/// Empty when they show alike, otherwise how many pixels differ and the first of them. Either may lack an alpha
/// channel where it has no transparent pixel.
QString differences(const QImage& made, const QImage& expected) {
    if (made.size() != expected.size()) return "sizes differ";
    // With alpha multiplied in, a fully transparent pixel is 0 whatever colour it had, so
    // invisible differences do not count.
    const QImage ours = made.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage theirs = expected.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    int differing = 0;
    bool transparent = false;
    QString first;
    for (int y = 0; y < made.height(); ++y) {
        for (int x = 0; x < made.width(); ++x) {
            transparent = transparent || qAlpha(theirs.pixel(x, y)) < 255;
            if (ours.pixel(x, y) == theirs.pixel(x, y)) continue;
            // Only the first differing pixel is described; the others are just counted.
            if (differing++ == 0)
                first = QString("%1 is not %2 at %3, %4")
                            .arg(ours.pixel(x, y), 8, 16)
                            .arg(theirs.pixel(x, y), 8, 16)
                            .arg(x)
                            .arg(y);
        }
    }
    if (differing > 0) return QString("%1 pixels differ; %2").arg(differing).arg(first);
    if (transparent && !made.hasAlphaChannel()) return "transparent pixels show opaque";
    return {};
}

TEST(GifReader, ComposesEveryFrameByTheRules) {
    for (const Case& sample : handMade()) {
        SCOPED_TRACE(sample.name);
        const auto expected = composedByTheRules(sample);
        const QByteArray bytes = sample.bytes();
        // Every picture held, as frames waiting to show are, and each let go at once; each must stay as it was made.
        platform::GifReader holding(bytes), lettingGo(bytes);
        std::vector<QImage> held;
        for (size_t number = 0; number < expected.size(); ++number) {
            SCOPED_TRACE(number);
            const auto& [picture, delay] = expected[number];
            ASSERT_TRUE(holding.readFrame() && lettingGo.readFrame());
            EXPECT_EQ(holding.delay(), delay);
            // Checked again after the last frame. A picture that shared its pixels with the
            // reader's canvas would by then show later frames.
            held.push_back(holding.image());
            EXPECT_EQ(differences(held.back(), picture), QString());
            EXPECT_EQ(differences(lettingGo.image(), picture), QString()) << "let go";
            // Made smaller, picture by picture, as one made at once
            if (expected.size() > 20 && number % 25 != 24) continue;
            // Adding one rounds an odd side up: 5 by 17 is asked for at 3 by 9.
            const QSize half = (picture.size() + QSize(1, 1)) / 2;
            platform::GifReader atOnce(bytes);
            // This reader passes over the earlier frames and makes one small picture, while the
            // other has made small ones along the way. Parts that the step-by-step way failed to
            // renew would differ.
            for (size_t read = 0; read <= number; ++read) atOnce.readFrame(read == number);
            EXPECT_EQ(differences(lettingGo.image(half), atOnce.image(half)), QString()) << "made smaller";
        }
        EXPECT_FALSE(holding.readFrame());
        for (size_t number = 0; number < held.size(); ++number)
            EXPECT_EQ(differences(held[number], expected[number].first), QString()) << "held " << number;
    }
}

struct Sample {
    std::string name;
    QByteArray bytes;
};

std::vector<Sample> followedByQt() {
    std::vector<Sample> samples;
    for (const Case& sample : handMade()) {
        // Cases that Qt composes differently are left to the comparison with the rules above.
        if (sample.qtFollowsTheRules) samples.push_back({sample.name, sample.bytes()});
    }
    for (const char* name : {"offsets.gif", "whole-once.gif", "local-palettes.gif", "dithered.gif"})
        samples.push_back({name, fileBytes(dataPath(QString("gif/") + name))});
    return samples;
}

/// Every frame, delay and the repeat count as Qt's own reader gives them, against ours.
void compareWithQt(const Sample& sample) {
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
    // Qt's reader sets the pace: each read there is matched by one read here before delays and
    // remaining frames are compared.
    for (QImage expected = qt.read(); !expected.isNull(); expected = qt.read(), ++frames) {
        SCOPED_TRACE(frames);
        platform::PictureReader::makePaintable(expected);
        ASSERT_TRUE(ours.readFrame());
        EXPECT_EQ(ours.delay(), qt.nextImageDelay());
        EXPECT_EQ(ours.hasMore(), qt.canRead());
        // Shows frames 2, 5, 8 and so on, and also the last one, so that a file always ends on a
        // comparison.
        const bool shownSparsely = frames % 3 == 2 || !qt.canRead();
        ASSERT_TRUE(sparse.readFrame(shownSparsely));
        EXPECT_EQ(differences(ours.image(), expected), QString());
        if (shownSparsely) {
            EXPECT_EQ(differences(sparse.image(), expected), QString()) << "shown sparsely";
        }
    }
    // Had Qt failed to read the file, the loop would have run no checks at all.
    EXPECT_GE(frames, 2);
    EXPECT_FALSE(ours.readFrame());
}

TEST(GifReader, DrawsEveryFrameAsQtReadsItWhereQtFollowsTheRules) {
    for (const Sample& sample : followedByQt()) compareWithQt(sample);
}

TEST(GifReader, ShowsAnOpaqueFirstFrameClearedAwayAsTransparent) {
    // Written as some writers make an animation of pictures with transparency: see the script beside it.
    platform::GifReader reader(fileBytes(dataPath("gif/opaque-then-clear.gif")));
    int frames = 0;
    for (; reader.readFrame(); ++frames) {
        SCOPED_TRACE(frames);
        const QImage shown = reader.image();
        // Every pixel must fall into one of these exact colours; a blended edge would belong to
        // none and break the sum below.
        int transparent = 0, white = 0, red = 0;
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                const QRgb pixel = shown.pixel(x, y);
                transparent += qAlpha(pixel) == 0;
                white += pixel == 0xFFFFFFFF;
                red += pixel == 0xFFDC1E1E;
            }
        }
        // The first frame is opaque and has no alpha channel. From the second on, what it cleared
        // away must show as transparent.
        EXPECT_EQ(shown.hasAlphaChannel(), frames > 0);
        EXPECT_GT(red, 600) << "the disc";
        // The disc and its surroundings together fill 80 by 60, or 4800 pixels. The surroundings
        // are white in the first frame and transparent in the others.
        EXPECT_EQ(frames > 0 ? transparent : white, 80 * 60 - red);
    }
    EXPECT_EQ(frames, 20);
}

TEST(GifReader, AFileCutAnywhereEndsItsFramesCleanly) {
    const QByteArray whole = fileBytes(dataPath("gif/local-palettes.gif"));
    int framesOfWhole = 0;
    for (platform::GifReader reader(whole); reader.readFrame();) ++framesOfWhole;
    // Tries every length from nothing to one byte short of the whole, so the cut falls in each
    // header, palette and pixel block in turn.
    for (qsizetype length = 0; length < whole.size(); ++length) {
        platform::GifReader reader(whole.first(length));
        int frames = 0;
        while (reader.readFrame()) {
            ASSERT_EQ(reader.image().size(), QSize(48, 36));
            // A cut file may give fewer frames than the whole one but never more.
            ASSERT_LE(++frames, framesOfWhole);
        }
        EXPECT_FALSE(reader.hasMore());
        // A refusal is given exactly when not even one frame could be read; a file that breaks off
        // later counts as a shorter animation.
        EXPECT_EQ(reader.refusal().isEmpty(), frames > 0) << length;
    }
}

/// The frame's indices in the palette's colours, on a screen of its size.
QImage painted(const Frame& frame, const std::vector<Rgb>& palette) {
    // Ignores the frame's position and its transparent index and reads a pixel for every place in
    // its area. It therefore suits only frames that bring all their pixels and fill their screen.
    QImage image(frame.area.size(), QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, palette[frame.pixels[size_t(y * image.width() + x)]] | 0xFF000000);
    }
    return image;
}

QImage lastFrame(const QByteArray& bytes) {
    platform::GifReader reader(bytes);
    // The read that finds no further frame must leave the last picture in place, as that is what
    // is returned.
    while (reader.readFrame()) {
    }
    return reader.image();
}

TEST(GifReader, HoldsEveryColourOfAFullColourGifAtEveryFrame) {
    const QSize screen(640, 480);
    platform::GifReader reader(GifBytes::tiles(screen, 10));
    ASSERT_EQ(reader.refusal(), "");
    QImage expected(screen, QImage::Format_ARGB32_Premultiplied);
    expected.fill(0U);  // a transparent canvas
    // 640 / 16 gives 40 tiles across, and 480 / 16 gives 30 rows of them, hence the 1200 frames
    // counted at the end. With 256 colours each they set all 307,200 pixels.
    const int across = screen.width() / 16;
    int tile = 0;
    for (; reader.readFrame(); ++tile) {
        // The expected picture grows by one tile a frame and keeps the earlier ones. Tile 41 goes
        // to x = 41 % 40 x 16 = 16 and y = 41 / 40 x 16 = 16.
        for (int index = 0; index < 256; ++index)
            expected.setPixel(tile % across * 16 + index % 16, tile / across * 16 + index / 16,
                              GifBytes::tileColor(tile, index) | 0xFF000000);
        const QImage made = reader.image();
        // Compares whole pictures first; the pixel-by-pixel report is made only for the first
        // frame that fails, and the loop ends there.
        if (made.convertToFormat(QImage::Format_ARGB32_Premultiplied) != expected) {
            ADD_FAILURE() << "at frame " << tile << ": " << differences(made, expected).toStdString();
            break;
        }
    }
    EXPECT_EQ(tile, 1200);
}

TEST(GifCanvas, NumbersExactly65536ColoursAndHoldsTheNextOneItself) {
    platform::GifCanvas canvas;
    // The canvas starts out in the colour that pixel 0, 0 will be painted with. The 256 by 256
    // pixels thus need 65,536 colours in all, not one more for the canvas itself.
    canvas.reset({256, 256}, GifBytes::tileColor(0, 0) | 0xFF000000);
    std::array<uint8_t, 256> indices{};
    // Index x stands at column x, so each row shows its whole palette in order.
    std::iota(indices.begin(), indices.end(), 0);
    // The row serves as the tile number and the column as the index, which gives each row a
    // palette of its own.
    const auto colorAt = [](int x, int y) { return GifBytes::tileColor(y, x) | 0xFF000000; };
    for (int y = 0; y < 256; ++y) {
        platform::GifCanvas::Palette palette{};
        for (int x = 0; x < 256; ++x) palette[size_t(x)] = colorAt(x, y);
        canvas.usePalette(palette);
        canvas.paintRow(0, y, indices.data(), 256, -1);
    }
    // Counts pixels of the wrong colour. Only the corner, where x + y is 0, has its expected
    // colour passed in, since it alone is repainted later.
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
    // Tile 256 was not used by any row, so this is one colour more than 16 bits can number. From
    // here the canvas must hold colours directly, with the other 65,535 pixels unchanged.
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
    // Leaves out the second frame's control block, so index 0, transparent in the first frame,
    // must now be drawn as black.
    withoutBlock.centiseconds = -1;
    // Without pixels of index 0 in the second frame, a transparency wrongly carried over would go
    // unnoticed.
    ASSERT_NE(std::count(second.pixels.begin(), second.pixels.end(), 0), 0);
    const QImage made = lastFrame(GifBytes::picture({6, 4}, FOUR, {first, withoutBlock}));
    EXPECT_EQ(differences(made.convertToFormat(QImage::Format_RGB32), painted(second, FOUR)), QString());
}

TEST(GifReader, AScreenOfNoSizeShowsAtItsFirstFramesSize) {
    const Frame first = frame({0, 0, 6, 4}, 4, 1), second = frame({0, 0, 6, 4}, 4, 2);
    // The size is asked for before any frame is read, so it must already be known once the reader
    // is made.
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
    // A file with the first frame alone ends in a one-byte trailer, so the second frame starts one
    // byte before that file's end.
    const qsizetype overAt = GifBytes::picture(screen, FOUR, {under}).size() - 1;
    QByteArray badCode = both;
    badCode[both.size() - 5] = char(0xFF);  // codes past the table's end
    // The second frame opens with 8 bytes of graphic control block and 10 of image descriptor, so
    // its code size is at offset 18. 0x0F makes it 15.
    const QByteArray badCodeSize = QByteArray(both).replace(overAt + 18, 1, "\x0F");
    // The cut at offset 22 in the second case leaves the code size, the length of the first data
    // block and two bytes of its codes.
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
        // A damaged second frame still counts as read: it shows whatever of it could be decoded.
        ASSERT_TRUE(everyFrame.readFrame() && everyFrame.readFrame());
        // The first frame is passed over with false, yet it must be drawn after all once the
        // second turns out not to cover it.
        ASSERT_TRUE(lastOnly.readFrame(false) && lastOnly.readFrame());
        const QImage expected = everyFrame.image();
        // Makes sure that the damage really left part of the second frame undrawn; otherwise the
        // comparison below would prove little.
        EXPECT_NE(differences(expected, painted(over, FOUR)), QString()) << "the frame under it shows";
        EXPECT_EQ(differences(lastOnly.image(), expected), QString());
    }
}

TEST(GifReader, AFrameThatSaysItCoversTheScreenChangesOnlyWhatItsPixelsReach) {
    // Each frame says it is the whole screen and ends after a few pixels (its first picture is new throughout). Its
    // picture changes there alone, at full size and made smaller, where a pixel of the picture covers four of the
    // screen.
    const QSize screen(64, 32);
    // Each pair is the number of pixels brought and the area that should change. 66 pixels are a
    // row of 64 and two more, so the area is two full rows.
    const std::vector<std::pair<int, QRect>> brought{
        {1, {{}, screen}}, {3, {0, 0, 3, 1}}, {0, {}}, {66, {0, 0, 64, 2}}, {1, {0, 0, 1, 1}}};
    std::vector<Frame> frames;
    // The colour runs through indices 1, 2, 3, 1, 2, so the pixels that a frame brings differ from
    // those already there.
    for (size_t number = 0; number < brought.size(); ++number)
        frames.push_back({.area = {{}, screen},
                          .pixels = std::vector<uint8_t>(size_t(brought[number].first), uint8_t(1 + number % 3)),
                          .centiseconds = 10});
    const QByteArray bytes = GifBytes::picture(screen, FOUR, frames);
    platform::GifReader whole(bytes), half(bytes);
    for (const auto& [count, reached] : brought) {
        SCOPED_TRACE(count);
        ASSERT_TRUE(whole.readFrame() && half.readFrame());
        (void)whole.image();
        EXPECT_EQ(whole.imageChanged(), reached);
        (void)half.image(screen / 2);
        // The edges are halved as inclusive pixel numbers: 3 by 1 has its right edge at 2, which
        // becomes 1, so two small pixels change. An empty area is handled apart, because its right
        // edge of -1 would halve to 0 and make one pixel of it.
        const QRect halved = reached.isEmpty() ? QRect()
                                               : QRect(QPoint(reached.left() / 2, reached.top() / 2),
                                                       QPoint(reached.right() / 2, reached.bottom() / 2));
        EXPECT_EQ(half.imageChanged(), halved);
    }
    // After the first two rows nothing was ever drawn, so the canvas must still be transparent
    // there although each frame claimed the whole screen.
    EXPECT_TRUE(whole.image().hasAlphaChannel()) << "the pixels that no frame brought";
}

}  // namespace
}  // namespace melvix::test
