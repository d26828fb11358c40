#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QPainter>

#include <random>

#include "lesson/MouseActionPlayer.h"
#include "platform/core/ManualClock.h"
#include "platform/display/Stage.h"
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
LessonScript::Path scribble(std::mt19937& random) {
    LessonScript::Path path;
    QPointF pen(100 + random() % 720, 100 + random() % 400);
    double heading = 0;
    for (int point = 0; point < POINTS; ++point) {
        heading += (int(random() % 200) - 100) / 100.0;
        pen += QPointF(std::cos(heading), std::sin(heading)) * 5;
        path.insert(path.end(), {qRound(pen.x()), qRound(pen.y())});
    }
    return path;
}

/// One stroke a second, and a page every two minutes.
QByteArray lessonOf(int hours, int strokesToAFlatten = INT_MAX) {
    std::mt19937 random(1);
    LessonScript script;
    for (int stroke = 0; stroke < hours * HOUR_SECONDS; ++stroke) {
        if (stroke > 0 && stroke % STROKES_ON_A_PAGE == 0) script.then({LessonScript::ACTION_NEXT});
        script.at(stroke * 1000).stroke(0x1E7BE6, scribble(random), THICKNESS);
        if ((stroke + 1) % strokesToAFlatten == 0) script.then({LessonScript::ACTION_CACHE});
    }
    return script.bytes();
}

struct Replay {
    explicit Replay(const QByteArray& bytes) {
        replayer->setProps(lesson::BoardProps::standard());
        replayer->start(MouseActionPlayer::loadByteArray(bytes));
    }

    void tick() {
        lessonClock->milliseconds += TICK_MS;
        clock.advance(TICK_MS);
    }

    ManualClock clock;
    Ref<Stage> stage = make<Stage>(BOARD.width(), BOARD.height());
    Ref<HandClock> lessonClock = make<HandClock>();
    Ref<MouseActionPlayer> replayer = make<MouseActionPlayer>(stage->emplaceChild<Sprite>(), nullptr, lessonClock);
};

void paintBare(benchmark::State& state) {
    std::mt19937 random(1);
    std::vector<QPolygonF> strokes(HOUR_SECONDS);
    for (QPolygonF& stroke : strokes) {
        const auto path = scribble(random);
        for (size_t index = 0; index < path.size(); index += 2) stroke << QPointF(path[index], path[index + 1]);
    }
    QImage picture(BOARD, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        picture.fill(Qt::white);
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(0x1E7BE6), THICKNESS, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        for (const QPolygonF& stroke : strokes) painter.drawPolyline(stroke);
    }
}

void read(benchmark::State& state, int hours) {
    const QByteArray bytes = lessonOf(hours);
    for (auto _ : state) benchmark::DoNotOptimize(MouseActionPlayer::loadByteArray(bytes));
}

/// To the end, which is the costliest place.
void seek(benchmark::State& state, int hours, int strokesToAFlatten) {
    Replay replay(lessonOf(hours, strokesToAFlatten));
    for (auto _ : state) {
        replay.replayer->seekPlay(hours * HOUR_SECONDS);
        benchmark::DoNotOptimize(replay.stage->render());
    }
}

/// To a second drawn at random for each round, forward or back.
void seekAnywhere(benchmark::State& state, int strokesToAFlatten) {
    Replay replay(lessonOf(1, strokesToAFlatten));
    std::mt19937 random(2);
    for (auto _ : state) {
        replay.replayer->seekPlay(random() % HOUR_SECONDS);
        benchmark::DoNotOptimize(replay.stage->render());
    }
}

/// Each tick of one minute, with its painting.
void ticks(benchmark::State& state, int minute) {
    Replay replay(lessonOf(1));
    replay.replayer->seekPlay(minute * 60);
    replay.stage->render();
    for (auto _ : state) {
        replay.tick();
        benchmark::DoNotOptimize(replay.stage->render());
    }
}

double heapMegabytes() {
    const auto heap = mallinfo2();
    return double(heap.uordblks + heap.hblkhd) / 1e6;
}

/// Reads the lesson and plays it tick by tick, painting once a second.
void playThrough(benchmark::State& state, int hours) {
    const QByteArray bytes = lessonOf(hours);
    for (auto _ : state) {
        MouseActionPlayer::af = nullptr;
        const double before = heapMegabytes();
        Replay replay(bytes);
        for (int tick = 0; !replay.replayer->playEnded(); ++tick) {
            replay.tick();
            if (tick % (1000 / TICK_MS) == 0) replay.stage->render();
        }
        state.counters["addedMB"] = heapMegabytes() - before;
    }
}

constexpr int MINUTE_OF_TICKS = 60'000 / TICK_MS;

BENCHMARK(paintBare)->Name("Lesson/BaselinePaintAllStrokesOfAnHour")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(read, , 1)->Name("Lesson/ReadHour")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(read, , 4)->Name("Lesson/ReadFourHours")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(seek, , 1, INT_MAX)->Name("Lesson/SeekHour")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(seek, , 4, INT_MAX)->Name("Lesson/SeekFourHours")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(seek, , 1, 60)->Name("Lesson/SeekFlattenedHour")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(seekAnywhere, , INT_MAX)->Name("Lesson/SeekAnywhereInHour")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(seekAnywhere, , 60)->Name("Lesson/SeekAnywhereInFlattenedHour")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(playThrough, , 1)->Name("Lesson/PlayHour")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(playThrough, , 4)->Name("Lesson/PlayFourHours")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ticks, , 59)->Name("LessonTick/LastMinute")->Iterations(MINUTE_OF_TICKS);
BENCHMARK_CAPTURE(ticks, , 0)->Name("LessonTick/BaselineFirstMinute")->Iterations(MINUTE_OF_TICKS);

}  // namespace
}  // namespace melvix::test
