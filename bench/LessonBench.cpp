/*
 * Measures how a recorded lesson is read, sought and played, next to bare QPainter strokes. The
 * lessonOf() functions write lessons as bytes from generators with fixed seeds, and a Replay loads
 * them into a player on a stage with two hand-moved clocks. A benchmark then seeks, turns to a
 * page or ticks, and calls render() so that the painting is included. The bare paintings start
 * from the same seed as the lessons and call the same scribble(), which makes their strokes the
 * same ones. Changing how random numbers are drawn in one place breaks that match.
 */
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QBuffer>
#include <QElapsedTimer>
#include <QPainter>

#include <random>

#include "lesson/MouseActionPlayer.h"
#include "platform/core/ManualClock.h"
#include "platform/display/Stage.h"
#include "platform/movie/ContentLoader.h"
#include "support/HttpServer.h"
#include "support/LessonScript.h"

namespace melvix::test {
namespace {

using lesson::MouseActionPlayer;

constexpr QSize BOARD(920, 600);
constexpr int HOUR_SECONDS = 3600;
constexpr int POINTS = 50;
constexpr int STROKES_ON_A_PAGE = 120;
constexpr int THICKNESS = 3;
constexpr int TICK_MS = 10;

/// A scribble of the size of a written word.
LessonScript::Path scribble(std::mt19937& random, int points = POINTS) {
    // The path is flat, with x and y in turn, so 50 points are 100 numbers.
    LessonScript::Path path;
    QPointF pen(100 + random() % 720, 100 + random() % 400);
    double heading = 0;
    for (int point = 0; point < points; ++point) {
        // The cast must come before the subtraction, as the generator's numbers are unsigned and
        // would wrap below 100. The turn is between -1.00 and 0.99 radians.
        heading += (int(random() % 200) - 100) / 100.0;
        pen += QPointF(std::cos(heading), std::sin(heading)) * 5;
        path.insert(path.end(), {qRound(pen.x()), qRound(pen.y())});
    }
    return path;
}

/// One stroke a second, and a page every two minutes, which may begin with a picture.
QByteArray lessonOf(int hours, int strokesToAFlatten = INT_MAX, bool pictures = false, bool erases = false,
                    int strokesOnAPage = STROKES_ON_A_PAGE) {
    // The standard fixes the output of mt19937, so a seed gives the same numbers in each run.
    std::mt19937 random(1);
    LessonScript script;
    for (int stroke = 0; stroke < hours * HOUR_SECONDS; ++stroke) {
        // An hour at 120 strokes a page has 29 page turns and so 30 pages. Stroke 0 needs none, as
        // the first page is already there.
        if (stroke > 0 && stroke % strokesOnAPage == 0) script.then({LessonScript::ACTION_NEXT});
        if (pictures && stroke % STROKES_ON_A_PAGE == 0)
            script.add(LessonScript::ACTION_IMG, {460, 300, 0, 0, 0}, "classFile/page.png");
        script.at(stroke * 1000).stroke(0x1E7BE6, scribble(random), THICKNESS);
        // With INT_MAX the remainder does not reach 0 for these counts, so nothing is flattened.
        // With 60, strokes 59 and 119 are each followed by a flattening, which is twice a page.
        if ((stroke + 1) % strokesToAFlatten != 0) continue;
        script.then({LessonScript::ACTION_CACHE});
        // The eraser's path comes from the same generator, so from the first erasing on the
        // strokes differ from those of a lesson without it.
        if (erases) script.add(LessonScript::ACTION_BANCA, scribble(random));
    }
    return script.bytes();
}

/// A page whose `strokes` of `points` each, on the blackboard or not, are stamped in the first `DENSE_SECONDS`.
struct DensePage {
    int strokes = 0;
    int points = 0;
    bool blackboard = false;
    // How many strokes go between two flattenings; 0 means none.
    int flattenEvery = 0;

    /// Playing works off a point or record a tick, so it has written the page whole only after this many seconds.
    double writtenBy() const {
        // Short strokes take 20000 times 5 points at 10 ms, which is 1000 seconds, and 1 more for
        // margin. Flattening every 100 strokes adds 200 records, or 2 seconds. Opening the
        // blackboard adds one record.
        const int wholeRecords = (flattenEvery > 0 ? strokes / flattenEvery : 0) + (blackboard ? 1 : 0);
        return double(qint64(strokes) * points + wholeRecords) * TICK_MS / 1000 + 1;
    }
};

constexpr int DENSE_SECONDS = 10;
constexpr DensePage SHORT_STROKES{20'000, 5};
constexpr DensePage LONG_STROKES{5'000, 100};
constexpr DensePage BLACKBOARD_STROKES{20'000, 5, true};
constexpr DensePage FLATTENED_SHORT_STROKES{20'000, 5, false, 100};
constexpr QRect BLACKBOARD(60, 40, 800, 520);

QByteArray lessonOf(const DensePage& page) {
    std::mt19937 random(1);
    LessonScript script(0);
    if (page.blackboard) script.blackboard(LessonScript::ACTION_OPEN_BLACK, BLACKBOARD);
    for (int stroke = 0; stroke < page.strokes; ++stroke) {
        // The stamps spread over 9 of the 10 seconds, so many strokes share one: of 20000, strokes
        // 0 to 2 are at 0 ms, stroke 3 at 1 ms and the last at 8999 ms. A page without strokes
        // never gets to the division.
        script.at(int(qint64(stroke) * (DENSE_SECONDS - 1) * 1000 / page.strokes))
            .stroke(0x1E7BE6, scribble(random, page.points), THICKNESS);
        if (page.flattenEvery > 0 && (stroke + 1) % page.flattenEvery == 0) script.then({LessonScript::ACTION_CACHE});
    }
    return script.bytes();
}

// The allocator counts large blocks that it maps on their own, such as big images, apart from the
// rest, so both numbers are needed. Unlike resident memory, this leaves out freed memory that the
// allocator keeps.
double heapMegabytes() {
    const auto heap = mallinfo2();
    return double(heap.uordblks + heap.hblkhd) / 1e6;
}

// A player with its stage and clocks, loaded and started. Setting the props comes before start().
struct Replay {
    explicit Replay(const QByteArray& bytes) {
        replayer->setProps(lesson::BoardProps::standard());
        replayer->start(MouseActionPlayer::loadByteArray(bytes));
    }

    void tick() {
        // The lesson's clock moves first, so that whatever the other clock sets off in advance()
        // already sees the new time.
        lessonClock->milliseconds += TICK_MS;
        clock.advance(TICK_MS);
    }

    // The player is made from the stage and the lesson's clock, so it must be declared after them.
    ManualClock clock;
    Ref<Stage> stage = make<Stage>(BOARD.width(), BOARD.height());
    Ref<HandClock> lessonClock = make<HandClock>();
    Ref<MouseActionPlayer> replayer = make<MouseActionPlayer>(stage->emplaceChild<Sprite>(), nullptr, lessonClock);
};

/// Strokes drawn with a bare `QPainter` on a board of their own.
void paintBare(benchmark::State& state, const std::vector<LessonScript::Path>& paths) {
    std::vector<QPolygonF> strokes(paths.size());
    for (size_t stroke = 0; stroke < paths.size(); ++stroke) {
        const auto& path = paths[stroke];
        // Takes two numbers a step and reads the one after the index, so a path must have an even
        // length.
        for (size_t index = 0; index < path.size(); index += 2)
            strokes[stroke] << QPointF(path[index], path[index + 1]);
    }
    QImage picture(BOARD, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // Each round starts from a white board, so the fill is part of the measured time.
        picture.fill(Qt::white);
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(0x1E7BE6), THICKNESS, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        for (const QPolygonF& stroke : strokes) painter.drawPolyline(stroke);
    }
}

/// The first `count` strokes of the hour.
void paintBare(benchmark::State& state, int count) {
    // The seed is that of lessonOf(), and so these are the strokes of a lesson that is not erased.
    std::mt19937 random(1);
    std::vector<LessonScript::Path> paths(count);
    for (auto& path : paths) path = scribble(random);
    paintBare(state, paths);
}

/// The strokes of a dense page.
void paintBareDense(benchmark::State& state, const DensePage& page) {
    // Blackboard and flattening records draw no random numbers, so one list of strokes matches the
    // page with or without them.
    std::mt19937 random(1);
    std::vector<LessonScript::Path> paths(page.strokes);
    for (auto& path : paths) path = scribble(random, page.points);
    paintBare(state, paths);
}

void read(benchmark::State& state, int hours) {
    const QByteArray bytes = lessonOf(hours);
    for (auto _ : state) benchmark::DoNotOptimize(MouseActionPlayer::loadByteArray(bytes));
}

/// To the end, which is the costliest place.
void seek(benchmark::State& state, int hours, int strokesToAFlatten, bool erases = false,
          int strokesOnAPage = STROKES_ON_A_PAGE) {
    // One Replay serves all rounds, so from the second round on the seek starts at the place it
    // goes to. Building and loading it is not measured.
    Replay replay(lessonOf(hours, strokesToAFlatten, false, erases, strokesOnAPage));
    for (auto _ : state) {
        replay.replayer->seekPlay(hours * HOUR_SECONDS);
        benchmark::DoNotOptimize(replay.stage->render());
    }
}

/// To where playing has written a dense page whole, which the seek makes whole.
void seekDense(benchmark::State& state, const DensePage& page) {
    Replay replay(lessonOf(page));
    for (auto _ : state) {
        // The time sought lies far past the last stamp: 1001 seconds for the short strokes,
        // although they are all stamped within 10.
        replay.replayer->seekPlay(page.writtenBy());
        benchmark::DoNotOptimize(replay.stage->render());
    }
}

/// The pictures of the lessons with pictures, from a server on this machine.
struct PictureServer {
    PictureServer() {
        QImage picture(400, 300, QImage::Format_RGB32);
        picture.fill(0x80C0E0);
        QBuffer png;
        picture.save(&png, "png");
        // The double slash belongs to the path. showPicture() asks for it in the same form.
        web.serve("data/classFile//page.png", png.data());
        // The address is static and so holds for all players. The server must be made before a
        // Replay that loads pictures, and must outlive it.
        MouseActionPlayer::httpServer = web.url();
    }
    HttpServer web;
};

/// To the end of an hour with a picture on every page, until the picture of the page shown has arrived. Heap: after
/// the first seek and after the last.
void seekWithPictures(benchmark::State& state) {
    const PictureServer server;
    Replay replay(lessonOf(1, INT_MAX, true));
    double first = 0;
    for (auto _ : state) {
        replay.replayer->seekPlay(HOUR_SECONDS);
        // Lets the picture arrive before the painting; otherwise the frame could be painted
        // without it.
        replay.clock.settle();
        benchmark::DoNotOptimize(replay.stage->render());
        // 0 stands for not measured yet, so only the first round sets it. Caches filled by the
        // first seek are thus left out of the growth.
        if (first == 0) first = heapMegabytes();
    }
    state.counters["addedMBAfterFirst"] = heapMegabytes() - first;
}

/// What a picture of those pages costs alone: fetching, decoding and painting it.
void showPicture(benchmark::State& state) {
    const PictureServer server;
    const Ref<Stage> stage = make<Stage>(BOARD.width(), BOARD.height());
    ManualClock clock;
    for (auto _ : state) {
        const auto loader = stage->emplaceChild<ContentLoader>();
        loader->load(server.web.url("data/classFile//page.png"));
        clock.settle();
        benchmark::DoNotOptimize(stage->render());
        // Without this the stage would gather a picture a round and each painting would cost more
        // than the one before.
        loader->removeFromParent();
    }
}

/// The first frame of a page that comes back after a seek to the end, which made only the last page.
void pageComesBack(benchmark::State& state, int strokesToAFlatten) {
    Replay replay(lessonOf(1, strokesToAFlatten));
    std::mt19937 random(3);
    qint64 made = 0;  ///< the page's drawings and pixels, before the painting
    for (auto _ : state) {
        state.PauseTiming();
        // Goes back to the end in each round, unmeasured, so that the page drawn by lot is never
        // the one on show.
        replay.replayer->seekPlay(HOUR_SECONDS);
        replay.stage->render();
        // With frame() at 30 this gives pages 1 to 29. The lesson must have more than one page, as
        // the remainder would otherwise be taken by 0.
        const uint32_t page = 1 + random() % (replay.replayer->frame() - 1);
        state.ResumeTiming();
        QElapsedTimer making;
        making.start();
        // Timed on its own as well, so makingMs tells the making of the page from its painting,
        // while the benchmark's time covers both.
        replay.replayer->gotoAndStop(page);
        made += making.nsecsElapsed();
        benchmark::DoNotOptimize(replay.stage->render());
    }
    state.counters["makingMs"] = double(made) / 1e6 / double(state.iterations());
}

/// To a second drawn at random for each round, forward or back.
void seekAnywhere(benchmark::State& state, int strokesToAFlatten) {
    Replay replay(lessonOf(1, strokesToAFlatten));
    std::mt19937 random(2);
    for (auto _ : state) {
        // The fixed seed sends each run to the same row of whole seconds, from 0 to 3599.
        replay.replayer->seekPlay(random() % HOUR_SECONDS);
        benchmark::DoNotOptimize(replay.stage->render());
    }
}

/// Each tick of one minute, with its painting.
void ticks(benchmark::State& state, int minute) {
    Replay replay(lessonOf(1));
    replay.replayer->seekPlay(minute * 60);
    // Paints the place sought before the loop, so that the first tick does not pay for the jump.
    replay.stage->render();
    for (auto _ : state) {
        replay.tick();
        benchmark::DoNotOptimize(replay.stage->render());
    }
}

/// Reads the lesson and plays it tick by tick, painting once a second.
void playThrough(benchmark::State& state, int hours) {
    const QByteArray bytes = lessonOf(hours);
    for (auto _ : state) {
        MouseActionPlayer::af = nullptr;
        // Read before the Replay is built, so addedMB holds the player, its stage and the loaded
        // lesson, but not the bytes, which were there already.
        const double before = heapMegabytes();
        Replay replay(bytes);
        for (int tick = 0; !replay.replayer->playEnded(); ++tick) {
            replay.tick();
            // 1000 / 10 is 100 ticks, so a virtual second passes between two paintings.
            if (tick % (1000 / TICK_MS) == 0) replay.stage->render();
        }
        // Read while the Replay still exists. Each round overwrites it, so the last one is
        // reported.
        state.counters["addedMB"] = heapMegabytes() - before;
    }
}

// 6000 ticks of 10 ms. Started at minute 59, they end exactly with the hour.
constexpr int MINUTE_OF_TICKS = 60'000 / TICK_MS;

BENCHMARK_CAPTURE(paintBare, , HOUR_SECONDS)
    ->Name("Lesson/BaselinePaintAllStrokesOfAnHour")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(paintBare, , STROKES_ON_A_PAGE)
    ->Name("Lesson/BaselinePaintTheStrokesOfAPage")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(read, , 1)->Name("Lesson/ReadHour")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(read, , 4)->Name("Lesson/ReadFourHours")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(seek, , 1, INT_MAX)->Name("Lesson/SeekHour")->Unit(benchmark::kMillisecond);
// With 3600 strokes a page no turn is ever due, so the seek must bring back the whole hour's
// strokes on one page.
BENCHMARK_CAPTURE(seek, , 1, INT_MAX, false, HOUR_SECONDS)
    ->Name("Lesson/SeekHourOnOnePage")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(seek, , 4, INT_MAX)->Name("Lesson/SeekFourHours")->Unit(benchmark::kMillisecond);
// The last stroke of the hour is number 3600, a multiple of 60, so the lesson ends on a
// flattening.
BENCHMARK_CAPTURE(seek, , 1, 60)->Name("Lesson/SeekFlattenedHour")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(seek, , 1, 60, true)->Name("Lesson/SeekFlattenedAndErasedHour")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(seekAnywhere, , INT_MAX)->Name("Lesson/SeekAnywhereInHour")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(seekAnywhere, , 60)->Name("Lesson/SeekAnywhereInFlattenedHour")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(pageComesBack, , INT_MAX)->Name("Lesson/PageComesBack")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(pageComesBack, , 60)->Name("Lesson/FlattenedPageComesBack")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(seekDense, , SHORT_STROKES)->Name("Lesson/SeekDenseShortStrokes")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(paintBareDense, , SHORT_STROKES)
    ->Name("Lesson/BaselinePaintDenseShortStrokes")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(seekDense, , FLATTENED_SHORT_STROKES)
    ->Name("Lesson/SeekDenseFlattenedShortStrokes")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(seekDense, , LONG_STROKES)->Name("Lesson/SeekDenseLongStrokes")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(paintBareDense, , LONG_STROKES)
    ->Name("Lesson/BaselinePaintDenseLongStrokes")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(seekDense, , BLACKBOARD_STROKES)->Name("Lesson/SeekDenseBlackboard")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(paintBareDense, , BLACKBOARD_STROKES)
    ->Name("Lesson/BaselinePaintDenseBlackboard")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(seekWithPictures)->Name("Lesson/SeekHourWithPictures")->Unit(benchmark::kMillisecond);
// The fixed count makes addedMBAfterFirst comparable between runs, as the growth over 499 further
// seeks.
BENCHMARK(seekWithPictures)
    ->Name("Lesson/SeekHourWithPictures500Times")
    ->Iterations(500)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(showPicture)->Name("Lesson/ShowOnePicture")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(playThrough, , 1)->Name("Lesson/PlayHour")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(playThrough, , 4)->Name("Lesson/PlayFourHours")->Unit(benchmark::kMillisecond);
// Both start at the beginning of a minute, but here the page already has 60 strokes and 59 minutes
// lie behind, while the baseline starts with nothing drawn.
BENCHMARK_CAPTURE(ticks, , 59)->Name("LessonTick/LastMinute")->Iterations(MINUTE_OF_TICKS);
BENCHMARK_CAPTURE(ticks, , 0)->Name("LessonTick/BaselineFirstMinute")->Iterations(MINUTE_OF_TICKS);

}  // namespace
}  // namespace melvix::test
