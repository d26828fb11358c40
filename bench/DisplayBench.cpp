/*
 * Measures how the display tree paints on a stage, next to bare QPainter code that does comparable
 * work. A Scene joins a stage, a manual clock and a screen that shows nothing, so frames come only
 * when a benchmark advances the clock. The benchmarks build their children first and then change
 * one thing a round, such as a list's position or a stroke's next point. The baselines share the
 * sizes, texts and random steps with them, so changing one of these changes both sides.
 */
#include <benchmark/benchmark.h>

#include <QPainter>
#include <QStaticText>

#include "platform/core/Clock.h"
#include "platform/core/ManualClock.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/text/TextField.h"

namespace melvix {
namespace {

/// A stage on a screen that only counts.
struct Scene : Screen {
    // The stage is given a pointer to this very object, so a Scene must stay where it was made.
    // The clock is declared before the stage and so exists first and goes last.
    Scene(int width, int height) : stage(make<Stage>(width, height, 0xF1F1F1)) { stage->setScreen(this); }
    void present(const QImage&, const QRegion&) override { ++paints; }

    ManualClock clock;
    Ref<Stage> stage;
    int paints = 0;
};

// A list of 300 tiles, each a picture and two lines of text.
constexpr int TILES = 300;
// 300 tiles in two columns make 150 rows of 300 pixels, 45000 in all. An offset below 40000 plus
// the 1250 pixels of the stage stays within that, so the view is always full of tiles.
constexpr int SCROLL_STEP = 37;
constexpr int SCROLL_RANGE = 40'000;
const QString TITLE = "第十二课 分数的加法和减法";
const QString TEACHER = "王老师 · 1,284 人学过";

// Tile 5 is in the right column of the third row, at (385, 600).
QPoint tileAt(int index) {
    return {20 + index % 2 * 365, index / 2 * 300};
}

QImage cover(int index) {
    QImage image(345, 200, QImage::Format_RGB32);
    // 37 and 360 share no factor, so all 300 tiles get different hues.
    image.fill(QColor::fromHsv(index * 37 % 360, 120, 220));
    return image;
}

// The returned list is the parent of all tiles, so scroll() moves them with a single setY().
Ref<Sprite> addTiles(Stage& stage) {
    auto list = stage.emplaceChild<Sprite>();
    for (int index = 0; index < TILES; ++index) {
        const auto tile = list->emplaceChild<Sprite>();
        tile->setPosition(tileAt(index));
        tile->emplaceChild<Bitmap>(make<BitmapData>(cover(index)));
        for (const auto& [text, y] : {std::pair(TITLE, 210), std::pair(TEACHER, 250)}) {
            const auto field = tile->emplaceChild<TextField>();
            field->setDefaultTextFormat({.size = 24});
            field->setText(text);
            field->setY(y);
            field->setWidth(345);
            field->setHeight(36);
        }
    }
    return list;
}

void idleSecond(benchmark::State& state) {
    Scene scene(750, 1250);
    addTiles(*scene.stage);
    // The first painting of the tiles happens here and is then struck from the count, so the
    // counter tells how often an unchanged stage is presented.
    scene.clock.advanceFrames();
    scene.paints = 0;
    for (auto _ : state) scene.clock.advance(1000);
    state.counters["paints"] = scene.paints;
}

void scroll(benchmark::State& state) {
    Scene scene(750, 1250);
    const auto list = addTiles(*scene.stage);
    int offset = 0;
    for (auto _ : state) {
        // The minus applies before the remainder, which keeps the sign of its left side: an offset
        // of 40034 gives -34, so the list jumps back to its top.
        list->setY(-(offset += SCROLL_STEP) % SCROLL_RANGE);
        scene.clock.advanceFrames();
    }
}

void scrollBaseline(benchmark::State& state) {
    QImage screen(750, 1250, QImage::Format_RGB32);
    std::vector<QImage> covers;
    for (int index = 0; index < TILES; ++index) covers.push_back(cover(index));
    QFont font("Noto Sans CJK SC");
    font.setPixelSize(24);
    // QStaticText keeps its layout between drawings, so the baseline does not lay out the texts
    // anew for each tile.
    const QStaticText title(TITLE), teacher(TEACHER);
    int offset = 0;
    for (auto _ : state) {
        offset = (offset + SCROLL_STEP) % SCROLL_RANGE;
        QPainter painter(&screen);
        painter.fillRect(screen.rect(), QColor(0xF1F1F1));
        painter.setFont(font);
        for (int index = 0; index < TILES; ++index) {
            const QPoint at = tileAt(index) - QPoint(0, offset);
            // A tile's last text ends 286 pixels below its top, so one that starts above -300 is
            // out of sight. With an offset of 1000 the row at 600 is skipped and the row at 900 is
            // drawn.
            if (at.y() < -300 || at.y() > screen.height()) continue;
            painter.drawImage(at, covers[index]);
            painter.drawStaticText(at + QPoint(0, 210), title);
            painter.drawStaticText(at + QPoint(0, 250), teacher);
        }
    }
}

constexpr int STROKE_POINTS = 50;

QPointF nextPoint(QPointF from) {
    return from + QPointF(Clock::random() * 12 - 6, Clock::random() * 12 - 6);
}

QPointF anywhere() {
    return {Clock::random() * 920, Clock::random() * 600};
}

void addPoint(benchmark::State& state) {
    Scene scene(920, 600);
    const auto board = scene.stage->emplaceChild<Sprite>();
    board->setCacheSettledChildren(true);
    QPointF pen;
    const auto beginStroke = [&] {
        auto stroke = board->emplaceChild<Shape>();
        stroke->graphics().lineStyle(3, 0x222222).moveTo(pen = anywhere());
        return stroke;
    };
    for (int count = 0; count < state.range(); ++count) {
        // The reference stays good after the returned Ref is gone, because the board holds the
        // shape as its child.
        auto& ink = beginStroke()->graphics();
        for (int point = 0; point < STROKE_POINTS; ++point) ink.lineTo(pen = nextPoint(pen));
    }
    // A virtual second without changes gives the strokes time to settle before points are added
    // over them.
    scene.clock.advance(1000);

    Ref<Shape> stroke;
    int points = 0;
    for (auto _ : state) {
        // The first round begins a stroke and every 50th after it replaces the last one, so the
        // number of strokes on the board stays the same however long the benchmark runs.
        if (points++ % STROKE_POINTS == 0) {
            board->removeChild(stroke);
            stroke = beginStroke();
        }
        stroke->graphics().lineTo(pen = nextPoint(pen));
        scene.clock.advanceFrames();
    }
}

void addPointBaseline(benchmark::State& state) {
    QImage screen(920, 600, QImage::Format_RGB32);
    screen.fill(Qt::white);
    QPointF pen;
    int points = 0;
    for (auto _ : state) {
        if (points++ % STROKE_POINTS == 0) pen = anywhere();
        QPainter painter(&screen);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(0x222222), 3, Qt::SolidLine, Qt::RoundCap));
        // nextPoint() is worked out from the old pen before exchange() stores it, so the line runs
        // from the old point to the new one.
        const QPointF from = std::exchange(pen, nextPoint(pen));
        painter.drawLine(from, pen);
    }
}

void fillAndEmpty(benchmark::State& state) {
    Scene scene(750, 1250);
    const auto container = scene.stage->emplaceChild<Sprite>();
    for (auto _ : state) {
        // No frame is advanced, so only the tree is measured. Taking children from the front would
        // show a child list that shifts the rest at each removal, as items per second would drop
        // with the larger counts.
        for (int count = 0; count < state.range(); ++count)
            container->emplaceChild<Shape>()->graphics().beginFill(0).drawRect(0, 0, 9, 9);
        while (container->numChildren() > 0) container->removeChildAt(0);
    }
    state.SetItemsProcessed(state.iterations() * state.range());
}

BENCHMARK(idleSecond)->Name("Stage/IdleSecond");
BENCHMARK(scroll)->Name("Stage/Scroll")->Unit(benchmark::kMicrosecond);
BENCHMARK(scrollBaseline)->Name("Stage/BaselineScroll")->Unit(benchmark::kMicrosecond);
// The two arguments differ only in the strokes already there, so the gap between them is the price
// of an hour's strokes at one a second.
BENCHMARK(addPoint)->Name("Stage/AddPointOverStrokes")->Arg(0)->Arg(3600)->Unit(benchmark::kMicrosecond);
BENCHMARK(addPointBaseline)->Name("Stage/BaselineAddPoint")->Unit(benchmark::kMicrosecond);
BENCHMARK(fillAndEmpty)
    ->Name("Stage/FillAndEmpty")
    ->Arg(1000)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace melvix
