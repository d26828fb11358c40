/*
 * Measures what recording pointer strokes costs once an hour of them is held, against the same
 * work on a fresh recorder. Studio sends strokes through the stage's input to a recorder, under a
 * clock moved by hand. The write benchmarks time getData() on such an hour and, for comparison,
 * bare zlib on the uncompressed bytes of one.
 */
#include <benchmark/benchmark.h>
#include <zlib.h>

#include "lesson/PlayTimerCounter.h"
#include "platform/core/ManualClock.h"
#include "platform/core/Zlib.h"
#include "platform/display/input/InputRouter.h"
#include "recorder/MouseActionRecoder.h"

namespace melvix::recorder {
namespace {

// A teacher who writes half of the time, a stroke every two seconds, and never clears the page.
constexpr int STROKES_IN_AN_HOUR = 1800;
constexpr int MOVES_IN_A_STROKE = 100;

struct Studio {
    explicit Studio(int strokes) {
        recorder->setup(*stage);
        recorder->start();
        MouseActionRecoder::workMode = MouseAction::ACTION_DRAW;
        while (strokes-- > 0) stroke(false);
        // Painted once here, so that the first timed stroke does not also bear the painting of the
        // earlier ones.
        stage->render();
    }

    void stroke(bool painted) {
        QPointF at(100 + Clock::random() * 800, 100 + Clock::random() * 560);
        double heading = 0;
        stage->input().pointerDown(at);
        for (int move = 0; move < MOVES_IN_A_STROKE; ++move) {
            heading += Clock::random() - 0.3;
            at += QPointF(std::cos(heading), std::sin(heading)) * 6;
            clock.advance(recorder->drawRate);
            stage->input().pointerMove(at);
            if (painted) stage->render();
        }
        stage->input().pointerUp(at);
        clock.advance(1000);
    }

    // Built before the stage and the recorder and destroyed after them, as members follow their
    // order of declaration.
    ManualClock clock;
    Ref<Stage> stage = make<Stage>(1024, 768);
    Ref<MouseActionRecoder> recorder =
        make<MouseActionRecoder>(stage->emplaceChild<Sprite>(), make<lesson::PlayTimerCounter>());
};

/// From the input to the painted picture, with its share of the press and the release.
void pointerMove(benchmark::State& state, int strokesBefore) {
    // Each batch counts one whole stroke as 100 iterations, so the 5000 iterations asked for come
    // to 50 strokes, on top of those made here.
    Studio studio(strokesBefore);
    while (state.KeepRunningBatch(MOVES_IN_A_STROKE)) studio.stroke(true);
}
BENCHMARK_CAPTURE(pointerMove, , STROKES_IN_AN_HOUR)
    ->Name("RecorderMove/AfterAnHour")
    ->Iterations(5000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(pointerMove, , 0)
    ->Name("RecorderMove/BaselineAtTheStart")
    ->Iterations(5000)
    ->Unit(benchmark::kMicrosecond);

void writeHour(benchmark::State& state) {
    const Studio studio(STROKES_IN_AN_HOUR);
    for (auto _ : state) benchmark::DoNotOptimize(studio.recorder->getData());
}
BENCHMARK(writeHour)->Name("RecorderWrite/AnHour")->Iterations(10)->Unit(benchmark::kMillisecond);

void compressHour(benchmark::State& state) {
    const QByteArray bytes = *zlibUncompress(Studio(STROKES_IN_AN_HOUR).recorder->getData());
    std::vector<Bytef> packed(compressBound(bytes.size()));
    for (auto _ : state) {
        // compress() overwrites this with the packed length, so each pass sets it back to the full
        // room, which compressBound() makes enough for the worst case.
        uLongf size = packed.size();
        compress(packed.data(), &size, reinterpret_cast<const Bytef*>(bytes.data()), bytes.size());
    }
    state.counters["bytes"] = double(bytes.size());
}
BENCHMARK(compressHour)->Name("RecorderWrite/BaselineZlib")->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace melvix::recorder
