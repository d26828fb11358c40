#include <benchmark/benchmark.h>

#include <QElapsedTimer>

#include "lesson/MouseActionPlayer.h"
#include "lesson/TextPlacement.h"
#include "platform/core/ManualClock.h"
#include "platform/display/Stage.h"
#include "support/LessonScript.h"
#include "support/ScriptTexts.h"

namespace melvix::test {
namespace {

using lesson::MouseActionPlayer;

constexpr QSize BOARD(920, 600);
constexpr int LARGEST = 512;
constexpr int LONGEST = 32'767;
constexpr int TICK_MS = 10;
constexpr double SLOW_TICK_MS = 50;
const QString SENTENCE = "今天我们学习分数的加法, and then a few words more.";

lesson::TextStyle styleOf(int size, bool typewriter) {
    return {.size = size, .maxWidth = 600, .multiline = true, .typewriter = typewriter};
}

/// One text for the board, laid out and sized as the replayer does it, and painted.
void boardText(benchmark::State& state, const QString& content, int size) {
    ManualClock clock;
    const auto stage = make<Stage>(BOARD.width(), BOARD.height());
    for (auto _ : state) {
        const auto text = lesson::makeBoardText(content, styleOf(size, false));
        lesson::drawTextBackGround(lesson::TextBox::TailLeft, text, {460, 300}, *stage);
        benchmark::DoNotOptimize(stage->render());
        stage->removeChildren();
    }
}

void ordinary(benchmark::State& state) {
    boardText(state, SENTENCE, 20);
}

void oneWord(benchmark::State& state) {
    boardText(state, QString(int(state.range(0)), 'W'), int(state.range(1)));
}

QByteArray lessonOf(int count, bool remarks) {
    LessonScript script;
    const QString word(LONGEST, 'W');
    for (int index = 0; index < count; ++index) {
        if (!remarks) {
            script.at(index * 100).text(word, {20 + index * 10, 20 + index * 5}, styleOf(LARGEST, true));
            continue;
        }
        auto& record = script.at(index * 100).add(LessonScript::ACTION_REMARK, {}, "Remark");
        record.writeByte(1);
        for (const int value : {0, -1, -1, LARGEST}) record.writeInt(value);
        record.writeUTF(word.left(30'000));
    }
    script.at(count * 100 + 60'000).then({LessonScript::ACTION_END});
    return script.bytes();
}

/// A lesson replayed on a board of its own against a clock moved by hand, a tick at a time.
struct Replay {
    ManualClock clock;
    Ref<Stage> stage = make<Stage>(BOARD.width(), BOARD.height());
    Ref<HandClock> lessonClock = make<HandClock>();
    Ref<MouseActionPlayer> replayer;

    explicit Replay(const QByteArray& bytes) {
        MouseActionPlayer::af = nullptr;
        replayer = make<MouseActionPlayer>(stage->emplaceChild<Sprite>(), nullptr, lessonClock);
        replayer->setProps(lesson::BoardProps::standard());
        replayer->start(MouseActionPlayer::loadByteArray(bytes));
    }
    ~Replay() { replayer->dispose(); }

    void advance() {
        lessonClock->milliseconds += TICK_MS;
        clock.advance(TICK_MS);
    }
};

/// Fifty of the longest texts, or remarks, at the largest size, typed out together, one on top of the other: the
/// longest tick, and the longest playing and painting in one, over the first seconds.
void fifty(benchmark::State& state, bool remarks) {
    const QByteArray bytes = lessonOf(50, remarks);
    for (auto _ : state) {
        Replay replay(bytes);
        double longest = 0, longestPaint = 0, longestPlay = 0;
        int slow = 0;
        for (int tick = 0; tick < 10'000 / TICK_MS; ++tick) {
            QElapsedTimer timer;
            timer.start();
            replay.advance();
            const double played = double(timer.nsecsElapsed()) / 1e6;
            benchmark::DoNotOptimize(replay.stage->render());
            const double all = double(timer.nsecsElapsed()) / 1e6;
            longest = std::max(longest, all);
            longestPaint = std::max(longestPaint, all - played);
            longestPlay = std::max(longestPlay, played);
            slow += all > SLOW_TICK_MS ? 1 : 0;
        }
        state.counters["longestTickMs"] = longest;
        state.counters["longestPaintMs"] = longestPaint;
        state.counters["longestPlayMs"] = longestPlay;
        state.counters["ticksOver50Ms"] = slow;
    }
}

/// A text typed out to its end, as a lesson plays it, with the board painted at each tick of its last ten seconds: the
/// whole, and the longest of those ticks.
void typedOut(benchmark::State& state, const QString& content, int size) {
    constexpr int CHARACTER_MS = 25, PAINTED_MS = 10'000;
    LessonScript script;
    script.at(0).text(content, {20, 20}, styleOf(size, true));
    script.at(int(content.size()) * CHARACTER_MS + 1'000).then({LessonScript::ACTION_END});
    const QByteArray bytes = script.bytes();
    for (auto _ : state) {
        Replay replay(bytes);
        const int end = int(content.size()) * CHARACTER_MS + TICK_MS;
        double longest = 0;
        for (int at = 0; at < end; at += TICK_MS) {
            QElapsedTimer timer;
            timer.start();
            replay.advance();
            if (at + PAINTED_MS < end) continue;
            benchmark::DoNotOptimize(replay.stage->render());
            longest = std::max(longest, double(timer.nsecsElapsed()) / 1e6);
        }
        state.counters["longestTickMs"] = longest;
    }
}

/// Each script's text beside the plain ones of its length and size: shown at once, and typed out.
void registerScripts() {
    std::vector<ScriptText> texts;
    for (const auto& script : scriptTexts()) {
        texts.push_back(script);
        for (auto plain : plainTexts(script)) {
            const QString name = QString("plain-%1-%2-%3").arg(plain.name).arg(plain.text.size()).arg(plain.size);
            if (std::ranges::any_of(texts, [&](const auto& text) { return name == text.name; })) continue;
            plain.name = qstrdup(name.toUtf8().constData());
            texts.push_back(plain);
        }
    }
    for (const auto& [name, text, size] : texts) {
        benchmark::RegisterBenchmark((std::string("LongText/Script/") + name).c_str(), [text,
                                                                                        size](benchmark::State& state) {
            boardText(state, text, size);
        })->Unit(benchmark::kMillisecond);
    }
    for (const auto& [name, text, size] : texts) {
        benchmark::RegisterBenchmark((std::string("LongText/TypedOut/") + name).c_str(),
                                     [text, size](benchmark::State& state) { typedOut(state, text, size); })
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    }
}

const bool registered = (registerScripts(), true);

BENCHMARK(ordinary)->Name("LongText/BaselineOrdinaryText")->Unit(benchmark::kMillisecond);
BENCHMARK(oneWord)
    ->Name("LongText/OneWord")
    ->ArgNames({"characters", "size"})
    ->Args({1'000, 20})
    ->Args({30'000, 18})
    ->Args({10'000, LARGEST})
    ->Args({LONGEST, LARGEST})
    ->Args({65'535, LARGEST})
    ->Unit(benchmark::kMillisecond);
// Typed out as far as a lesson's text goes, so that what each step costs shows in the whole.
BENCHMARK_CAPTURE(typedOut, , SENTENCE.repeated(LONGEST / SENTENCE.size() + 1).left(LONGEST), LARGEST)
    ->Name("LongText/TypedOutToTheLongest")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(fifty, , false)
    ->Name("LongText/FiftyTextsTypedOutTenSeconds")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(fifty, , true)->Name("LongText/FiftyRemarksTenSeconds")->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace melvix::test
