#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QImageReader>

#include "platform/core/ManualClock.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Stage.h"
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

/// 1,200 tiles of 16 × 16, each with its own 256 colours: 307,200 colours on a picture of 640 × 480.
const QByteArray& fullColourGif() {
    static const QByteArray bytes = GifBytes::tiles({640, 480}, 10);
    return bytes;
}

/// Every frame decoded and made a picture, as the worker of a GIF that shows does.
void decodeEveryFrame(benchmark::State& state) {
    for (auto _ : state) {
        platform::GifReader reader(fullColourGif());
        while (reader.readFrame()) benchmark::DoNotOptimize(reader.image());
    }
}

void decodeEveryFrameByQt(benchmark::State& state) {
    for (auto _ : state) {
        QBuffer buffer;
        buffer.setData(fullColourGif());
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, "gif");
        for (QImage frame = reader.read(); !frame.isNull(); frame = reader.read()) benchmark::DoNotOptimize(frame);
    }
}

BENCHMARK(decodeEveryFrame)->Name("GifDecode/EveryFrameOfAFullColourGif")->Unit(benchmark::kMillisecond);
BENCHMARK(decodeEveryFrameByQt)->Name("GifDecode/BaselineByQt")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(playPicture, , hugeGif())->Name("GifPlay/FiveSecondsOfAHugeGif")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(playPicture, , hugePng())->Name("GifPlay/BaselineHugeStill")->Unit(benchmark::kMillisecond);
BENCHMARK(repaintUnchanged)->Name("MoviePage/RepaintUnchanged");
BENCHMARK(repaintBitmap)->Name("MoviePage/BaselineBitmap");
BENCHMARK(repaintFromVectors)->Name("MoviePage/BaselineVectors");
BENCHMARK_CAPTURE(open, , 140, 1)->Name("MovieOpen/FirstOf140Frames");
BENCHMARK_CAPTURE(open, , 1, 1)->Name("MovieOpen/BaselineOneFrame");
BENCHMARK_CAPTURE(open, , 140, 140)->Name("MovieOpen/BaselineAll140Frames");

}  // namespace
}  // namespace melvix::test
