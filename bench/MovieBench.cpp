#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QBuffer>
#include <QImageReader>

#include <atomic>
#include <thread>

#include "RealTime.h"
#include "platform/core/ManualClock.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Stage.h"
#include "platform/display/window/Screen.h"
#include "platform/movie/GifPlayer.h"
#include "platform/movie/GifReader.h"
#include "platform/movie/Movie.h"
#include "platform/movie/swf/MovieFile.h"
#include "support/GifBytes.h"
#include "support/MovieBytes.h"
#include "support/Paths.h"

namespace melvix::test {
namespace {

constexpr QSize PAGE(920, 600);

Ref<Movie> openMovie(const QByteArray& bytes) {
    const auto movie = make<Movie>(*swf::MovieFile::open(bytes));
    movie->gotoAndStop(1);
    return movie;
}

Ref<Stage> stageWith(const Ref<DisplayObject>& object) {
    const auto stage = make<Stage>(PAGE.width(), PAGE.height());
    stage->addChild(object);
    return stage;
}

Ref<Movie> samplePage() {
    return openMovie(fileBytes(dataPath("movies/shapes.swf")));
}

/// A new colour beneath the page has the whole stage repainted.
void repaint(benchmark::State& state, const Ref<DisplayObject>& page) {
    const auto stage = stageWith(page);
    stage->render();
    for (auto _ : state) {
        stage->setColor(stage->color() ^ 1);
        benchmark::DoNotOptimize(stage->render());
    }
}

void repaintUnchanged(benchmark::State& state) {
    repaint(state, samplePage());
}

void repaintBitmap(benchmark::State& state) {
    repaint(state, make<Bitmap>(make<BitmapData>(stageWith(samplePage())->render().copy())));
}

void repaintFromVectors(benchmark::State& state) {
    const auto page = samplePage();
    page->setCacheAsBitmap(false);
    repaint(state, page);
}

/// Each page is a shape of its own, of 600 small rings.
QByteArray deckOf(int pages) {
    MovieBytes deck;
    for (int page = 1; page <= pages; ++page) {
        Edges edges = Edges().styles(0, 1);
        for (int ring = 0; ring < 600; ++ring) {
            const QRectF outer(ring % 30 * 30 + page / 20.0, ring / 30 * 30, 20, 20);
            edges.box(outer).box(outer.adjusted(4, 4, -4, -4));
        }
        deck.shape(page, Bits().u8(1).u8(0).rgba(page).u8(0), edges).place(1, {page}).showFrame();
    }
    return deck.file(PAGE, true);
}

void open(benchmark::State& state, int pages, int pagesShown) {
    const QByteArray bytes = deckOf(pages);
    for (auto _ : state) {
        const auto movie = openMovie(bytes);
        const auto stage = stageWith(movie);
        for (int page = 1; page <= pagesShown; ++page) {
            movie->gotoAndStop(page);
            benchmark::DoNotOptimize(stage->render());
        }
        state.counters["decoded"] = movie->decodeCount();
    }
}

constexpr QSize HUGE_PICTURE(4096, 4096);
constexpr int CENTISECONDS_A_FRAME = 3;
constexpr double PLAYED_MS = 5000, STEP_MS = 10;

/// Every frame of it is a new picture of 4096 × 4096 that shows 30 ms, for ten seconds.
QByteArray hugeGif() {
    QByteArray frames;
    for (int frame = 0; frame < 300; ++frame) {
        frames += GifBytes::frame(frame % 4, GifBytes::Ink(1 + frame % 3), CENTISECONDS_A_FRAME, GifBytes::KEEP);
    }
    return GifBytes::file(frames, 0, HUGE_PICTURE);
}

QByteArray hugePng() {
    QImage image(HUGE_PICTURE, QImage::Format_RGB32);
    image.fill(Qt::red);
    QBuffer png;
    image.save(&png, "png");
    return png.data();
}

/// As a lesson render does: loaded, played five seconds in virtual time, waited for and painted at a fifth.
void playPicture(benchmark::State& state, const QByteArray& bytes) {
    for (auto _ : state) {
        ManualClock clock;
        const auto stage = make<Stage>(PAGE.width(), PAGE.height());
        const auto player = stage->emplaceChild<GifPlayer>();
        player->setScale(0.2, 0.2);
        player->loadBytes(bytes);
        clock.settle();
        for (double played = 0; played < PLAYED_MS; played += STEP_MS) clock.advance(STEP_MS);
        clock.settle();
        benchmark::DoNotOptimize(stage->render());
    }
}

/// 2,000 frames that each say they cover the whole screen of 4096 × 4096 and end after their first pixel (47 KB).
QByteArray onePixelFrames() {
    std::vector<GifBytes::Frame> frames;
    for (int frame = 0; frame < 2000; ++frame) {
        frames.push_back({.area = {QPoint(), HUGE_PICTURE},
                          .pixels = {uint8_t(1 + frame % 3)},
                          .centiseconds = CENTISECONDS_A_FRAME});
    }
    return GifBytes::picture(HUGE_PICTURE, {0x000000, 0xFF0000, 0x00FF00, 0x0000FF}, frames, 0);
}

/// Stands in for the window: what changed is painted at the end of each frame, as on a screen of 1280 × 800.
struct Screened : Screen {
    explicit Screened(const QByteArray& gif) {
        stage->setResolution({1280, 800});
        stage->setScreen(this);
        const auto player = stage->emplaceChild<GifPlayer>();
        player->setScale(0.2, 0.2);
        player->loadBytes(gif);
        while (!player->animation()) letPass(0.1);
    }
    ~Screened() override { stage->setScreen(nullptr); }
    void present(const QImage&, const QRegion&) override {}

    const Ref<Stage> stage = make<Stage>(PAGE.width(), PAGE.height());
};

/// The share of a core that the whole process takes while the GIF plays in real time, shown small.
void playOnScreen(benchmark::State& state, const QByteArray& bytes) {
    const Screened screened(bytes);
    reportProcessorShare(state, QCoreApplication::applicationPid());
}

/// 1,200 tiles of 16 × 16, each with its own 256 colours: 307,200 colours on a picture of 640 × 480.
const QByteArray& fullColourGif() {
    static const QByteArray bytes = GifBytes::tiles({640, 480}, 10);
    return bytes;
}

enum class Covered { No, First };

/// The first `count` tiles of 16 × 16 along the top of a screen of 4096 × 4096, each with its own 256 colours: past
/// 256 tiles, more colours than two bytes a pixel can number. Covered first, a frame of one colour over the whole
/// screen comes before them, so that the canvas holds every pixel (24 MB more).
QByteArray tilesOfAHugeScreen(int count, Covered covered = Covered::No) {
    std::vector<GifBytes::Frame> frames;
    if (covered == Covered::First) {
        const auto pixels = size_t(HUGE_PICTURE.width()) * size_t(HUGE_PICTURE.height());
        frames.push_back({.area = {QPoint(), HUGE_PICTURE},
                          .pixels = std::vector<uint8_t>(pixels, 1),
                          .palette = {0x000000, 0x2040C0},
                          .centiseconds = 10});
    }
    for (int tile = 0; tile < count; ++tile) {
        GifBytes::Frame frame{.area = {tile % 256 * 16, tile / 256 * 16, 16, 16}, .centiseconds = 10};
        for (int index = 0; index < 256; ++index) {
            frame.pixels.push_back(uint8_t(index));
            frame.palette.push_back(GifBytes::tileColor(tile, index));
        }
        frames.push_back(std::move(frame));
    }
    return GifBytes::picture(HUGE_PICTURE, {}, frames);
}

double residentMegabytes() {
    return double(fileBytes("/proc/self/statm").split(' ').value(1).toLongLong() * sysconf(_SC_PAGESIZE)) / 1e6;
}

/// The most resident memory while `work` runs, sampled every millisecond, and what was resident before, in megabytes.
template <typename Work>
void countPeakMemory(benchmark::State& state, Work work) {
    const double start = residentMegabytes();
    std::atomic<bool> done = false;
    std::atomic<double> most = start;
    std::thread sampler([&] {
        while (!done) {
            most = std::max(most.load(), residentMegabytes());
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    work();
    done = true;
    sampler.join();
    state.counters["start_MB"] = start;
    state.counters["peak_MB"] = std::max(most.load(), residentMegabytes());
}

enum class Previous { Held, LetGo };

/// Every frame decoded and made a picture, as the worker of a GIF that shows does. Held, each picture is kept until
/// the next one has been made, as the frame shown is while the next is decoded; let go, it is dropped at once.
void decodeEveryFrame(benchmark::State& state, const QByteArray& bytes, Previous previous) {
    for (auto _ : state) {
        countPeakMemory(state, [&] {
            platform::GifReader reader(bytes);
            QImage shown;
            while (reader.readFrame()) {
                if (previous == Previous::LetGo) shown = QImage();
                shown = reader.image();
            }
            benchmark::DoNotOptimize(shown);
        });
    }
}

/// The same by Qt's reader. Its picture of each frame is the one it draws the next on, which it copies first while the
/// picture is held.
void decodeEveryFrameByQt(benchmark::State& state, const QByteArray& bytes, Previous previous) {
    for (auto _ : state) {
        countPeakMemory(state, [&] {
            QBuffer buffer;
            buffer.setData(bytes);
            buffer.open(QIODevice::ReadOnly);
            QImageReader reader(&buffer, "gif");
            QImage shown;
            for (;;) {
                if (previous == Previous::LetGo) shown = QImage();
                QImage next = reader.read();
                if (next.isNull()) break;
                shown = std::move(next);
            }
            benchmark::DoNotOptimize(shown);
        });
    }
}

/// The canvas's own memory as it turns to four bytes a pixel: every frame's picture is made as small as one that shows
/// on a screen (512 × 512), and the first frame has made every pixel of the canvas resident.
void decodeIntoACoveredCanvas(benchmark::State& state) {
    constexpr QSize SHOWN(512, 512);
    static const QByteArray bytes = tilesOfAHugeScreen(300, Covered::First);
    for (auto _ : state) {
        countPeakMemory(state, [&] {
            platform::GifReader reader(bytes);
            while (reader.readFrame()) benchmark::DoNotOptimize(reader.image(SHOWN));
        });
    }
}

BENCHMARK_CAPTURE(decodeEveryFrame, , fullColourGif(), Previous::Held)
    ->Name("GifDecode/EveryFrameOfAFullColourGif")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(decodeEveryFrameByQt, , fullColourGif(), Previous::Held)
    ->Name("GifDecode/BaselineByQt")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(decodeEveryFrame, , onePixelFrames(), Previous::Held)
    ->Name("GifDecode/OnePixelFramesOfAHugeScreen")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(decodeEveryFrame, , onePixelFrames(), Previous::LetGo)
    ->Name("GifDecode/OnePixelFramesLetGo")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(decodeEveryFrameByQt, , onePixelFrames(), Previous::LetGo)
    ->Name("GifDecode/BaselineOnePixelFramesLetGoByQt")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(decodeEveryFrame, , tilesOfAHugeScreen(200), Previous::LetGo)
    ->Name("GifDecode/NumberedColoursOfAHugeScreen")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(decodeEveryFrame, , tilesOfAHugeScreen(300), Previous::LetGo)
    ->Name("GifDecode/PastTheNumberedColoursOfAHugeScreen")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(decodeEveryFrameByQt, , tilesOfAHugeScreen(300), Previous::LetGo)
    ->Name("GifDecode/BaselinePastTheNumberedColoursByQt")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(decodeIntoACoveredCanvas)
    ->Name("GifDecode/PastTheNumberedColoursOfACoveredCanvas")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(playPicture, , hugeGif())->Name("GifPlay/FiveSecondsOfAHugeGif")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(playPicture, , onePixelFrames())
    ->Name("GifPlay/FiveSecondsOfOnePixelFramesOfAHugeScreen")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(playOnScreen, , onePixelFrames())
    ->Name("GifCpu/OnePixelFramesOfAHugeScreen")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(playOnScreen, , hugeGif())
    ->Name("GifCpu/OnePixelFramesOfTheirOwnSize")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(playPicture, , hugePng())->Name("GifPlay/BaselineHugeStill")->Unit(benchmark::kMillisecond);
BENCHMARK(repaintUnchanged)->Name("MoviePage/RepaintUnchanged");
BENCHMARK(repaintBitmap)->Name("MoviePage/BaselineBitmap");
BENCHMARK(repaintFromVectors)->Name("MoviePage/BaselineVectors");
BENCHMARK_CAPTURE(open, , 140, 1)->Name("MovieOpen/FirstOf140Frames");
BENCHMARK_CAPTURE(open, , 1, 1)->Name("MovieOpen/BaselineOneFrame");
BENCHMARK_CAPTURE(open, , 140, 140)->Name("MovieOpen/BaselineAll140Frames");

}  // namespace
}  // namespace melvix::test
