/*
 * Times the shell in three ways: flinging a long list and turning catalogue pages inside this
 * process, and running the whole program as a child process on a virtual display. The first two
 * drive a stage with pointer events, against a local TestServer and a clock moved by hand, and
 * report medians and tails of the event thread's CPU time. The third runs in real time and takes
 * its figures from the child's first visible pixel and from /proc.
 */
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <ctime>
#include <map>
#include <thread>

#include "peers/TestServer.h"
#include "platform/core/Json.h"
#include "platform/display/input/InputRouter.h"
#include "platform/io/Urls.h"
#include "shell/main/OptMain.h"
#include "shell/main/OptMainPlay.h"
#include "shell/older/OPTClasslist.h"
#include "shell/start/MelvixOnlineAir.h"
#include "support/ChildProcess.h"
#include "support/Pictures.h"
#include "support/Test.h"
#include "support/VirtualDisplay.h"

namespace melvix {
namespace {

using namespace test;

// CPU time of the calling thread alone: neither sleep nor the work of other threads counts.
double threadMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// Rows `first` to `first + count - 1`; a count of 0 gives an empty array. The covers repeat after
// forty pictures, but the query keeps each address distinct: row 45 asks for covers/106.png?45.
QByteArray lessonRows(int count, int first = 0) {
    QJsonArray rows;
    for (int index = first; index < first + count; ++index) {
        rows.append(QJsonObject{{"title", QString("第%1课 分数的加法和减法").arg(index)},
                                {"uname", "王老师"},
                                {"skin", QString("covers/%1.png?%2").arg(101 + index % 40).arg(index)}});
    }
    return writeJson(rows);
}

std::vector<Ref<DisplayObject>> descendants(const Ref<DisplayObject>& root);

/// Flings the Lessons tab from its first tile to its 300th, in a window of the size that a 1080-line display gives.
/// The ten pages of 30 are there before the first fling, which starts at the top.
void fling(benchmark::State& state) {
    constexpr int tiles = 300, perPage = 30;
    ManualClock clock;
    TestServer server(TestServer::demoContent());
    server.web().route("search_ke.php", [](const auto& request) {
        // Page 2 starts at row 30. A page that is not a number reads as 0 and gives -30, page 11
        // gives 300, and both are answered with no rows.
        const int first = (request.parameter("page").toInt() - 1) * perPage;
        const bool asked = request.parameter("ps") == QString::number(perPage) && first >= 0 && first < tiles;
        return devserver::WebReply{lessonRows(asked ? perPage : 0, first)};
    });
    putFile(scratchPath("config.vx"), server.configuration());
    const auto stage = make<Stage>(750, 1250);
    stage->setResolution({583, 972});
    stage->emplaceChild<shell::MelvixOnlineAir>(shell::Launch{{{"uid", "1"}}, fileUrlOf(scratchPath("config.vx"))});
    server.advance(clock, 4000);
    InputRouter& finger = stage->input();
    finger.pointerDown({375, 1186});
    finger.pointerUp({375, 1186});
    server.advance(clock, 3000);
    // Searches the tree afresh on each call, and gives 0 as long as no such tab is there, so the
    // loop below can wait on it.
    const auto lessons = [&] {
        for (const auto& object : descendants(stage)) {
            if (const auto tab = as<shell::OptMainPlay>(object)) return tab->grid().size();
        }
        return size_t(0);
    };
    for (int turns = 0; turns < 4000 && lessons() < size_t(tiles); ++turns) {
        finger.wheel({375, 800}, -30);
        server.advance(clock, 50);
    }
    // As many turns up as the loop above can make down, with the same step, so the list is back at
    // its top however soon that loop ended.
    for (int turns = 0; turns < 4000; ++turns) finger.wheel({375, 800}, 30);
    server.advance(clock, 3000);
    if (lessons() != size_t(tiles)) state.SkipWithError("the ten pages did not come");

    std::vector<double> frames;
    const auto frame = [&] {
        // The pointer move that precedes a frame falls outside this time; only the clock's step
        // and the painting count.
        const double start = threadMilliseconds();
        clock.advanceFrames();
        stage->render();
        frames.push_back(threadMilliseconds() - start);
    };
    for (auto _ : state) {
        finger.pointerDown({375, 1050});
        // Nine moves of 100 up the window, each followed by a frame, then 30 frames after the
        // release: 39 for each fling, 702 over the 18.
        for (int y = 950; y >= 150; y -= 100, frame()) finger.pointerMove({375, double(y)});
        finger.pointerUp({375, 150});
        for (int count = 0; count < 30; ++count) frame();
    }
    std::ranges::sort(frames);
    state.counters["median_ms"] = frames[frames.size() / 2];
    state.counters["p99_ms"] = frames[frames.size() * 99 / 100];
}

/// What lies under `root`, in drawing order.
std::vector<Ref<DisplayObject>> descendants(const Ref<DisplayObject>& root) {
    std::vector<Ref<DisplayObject>> found;
    // A child comes before what lies under it. `root` itself is not in the list, and a root that
    // is no container gives an empty one.
    if (const auto container = as<Container>(root)) {
        for (const auto& child : container->children()) {
            found.push_back(child);
            std::ranges::move(descendants(child), std::back_inserter(found));
        }
    }
    return found;
}

/// Turns the pages of the catalogue with its buttons, against the development server, forth and back across its
/// seven pages, and times on the event thread what follows the arrival of each reply: handling it and painting the
/// next frame; a frame lasts 16.7 ms. The figure of each turn is checked to show the new page in that one frame.
void turnCataloguePage(benchmark::State& state) {
    ManualClock clock;
    TestServer server(TestServer::demoContent());
    const auto stage = make<Stage>(920, 600);
    shell::MelvixOnline::stageWidth = 920;
    shell::MelvixOnline::stageHeight = 600;
    const auto facade = make<shell::Melvix>(*stage, stage->emplaceChild<Sprite>());
    facade->setWebRoot(server.httpUrl());
    facade->enterClassList();
    server.advance(clock, 3000);
    const auto under = descendants(stage);
    std::vector<Ref<shell::playui::ClassItem>> cards;
    std::map<QString, QPointF> buttons;
    for (const auto& object : under) {
        if (auto card = as<shell::playui::ClassItem>(object)) cards.push_back(std::move(card));
        // Where a name occurs twice, the later object in drawing order wins. The positions are
        // taken once and serve for all turns.
        buttons[object->name()] = object->getBounds(nullptr).center();
    }
    const QPointF next = buttons.at("rightBtn"), previous = buttons.at("leftBtn");

    std::vector<double> turns, handlings;
    bool forward = true;
    for (auto _ : state) {
        // A turn is known by the changed name of the first card, so pages next to each other must
        // begin with different names; otherwise the wait below runs to its limit of 5 seconds.
        const QString before = cards.front()->className();
        const QPointF at = forward ? next : previous;
        stage->input().pointerDown(at);
        stage->input().pointerUp(at);
        double handling = 0;
        QElapsedTimer waited;
        waited.start();
        while (cards.front()->className() == before && waited.elapsed() < 5000) {
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            const double start = threadMilliseconds();
            QCoreApplication::processEvents();
            // Overwritten by each pass, so what remains is the pass in which the name changed,
            // without the idle ones before it.
            handling = threadMilliseconds() - start;
        }
        const double start = threadMilliseconds();
        clock.advanceFrames();
        const QImage& frame = stage->render();
        const double painted = threadMilliseconds() - start;
        if (cards.front()->className() == before || !cards.front()->stage() || frame.isNull()) {
            state.SkipWithError("the new page was not on the stage in the frame after its reply");
        }
        // Manual time is given in seconds, while the sums are in milliseconds.
        state.SetIterationTime((handling + painted) / 1000);
        turns.push_back(handling + painted);
        handlings.push_back(handling);

        // Let the pictures arrive and the slide end before the next turn.
        server.advance(clock, 500);
        // Seven pages take six turns to cross: turn 6 reverses to go back, turn 12 to go forth
        // again, so 48 turns make four round trips.
        if (const int page = turns.size() % 12; page == 6 || page == 0) forward = !forward;
    }
    std::ranges::sort(turns);
    std::ranges::sort(handlings);
    state.counters["median_ms"] = turns[turns.size() / 2];
    state.counters["slowest_ms"] = turns.back();
    state.counters["reply_median_ms"] = handlings[handlings.size() / 2];
}

// Counts fields from 0, split at single spaces; a field past the end reads as 0.
qint64 statusField(qint64 process, const char* file, int field) {
    return fileBytes(QString("/proc/%1/%2").arg(process).arg(file)).split(' ').value(field).toLongLong();
}

/// The real program in a real window: how soon it shows, and what it takes while nothing happens.
void program(benchmark::State& state) {
    constexpr int userTicks = 13, systemTicks = 14, residentPages = 1, watchedSeconds = 10;
    const bool onHome = state.range() != 0;
    TestServer server(TestServer::demoContent());
    putFile(scratchPath("config.vx"), server.configuration());
    VirtualDisplay display({1920, 1080});
    auto environment = display.environment();
    environment["XDG_DATA_HOME"] = scratchPath("data");

    for (auto _ : state) {
        QElapsedTimer sinceLaunch;
        sinceLaunch.start();
        ChildProcess melvix(binPath("melvix"), {"--config", scratchPath("config.vx"), onHome ? "uid=1" : "uid=0"},
                            environment);
        (void)waitUntil([&] { return qBlue(display.pixel({960, 540})) > 0; });
        state.counters["first_frame_ms"] = double(sinceLaunch.elapsed());

        const qint64 id = melvix.process().processId();
        // User and kernel time together, in clock ticks since the process began, so only the
        // difference of two readings tells of a span.
        const auto ticks = [&] { return statusField(id, "stat", userTicks) + statusField(id, "stat", systemTicks); };
        (void)waitUntil([] { return false; }, 7000);
        const qint64 before = ticks();
        (void)waitUntil([] { return false; }, watchedSeconds * 1000);
        // As a share of one core: 50 ticks over the ten seconds, at 100 ticks a second, make 5
        // percent.
        state.counters["cpu_percent"] =
            100.0 * double(ticks() - before) / double(sysconf(_SC_CLK_TCK)) / watchedSeconds;
        state.counters["resident_MB"] = double(statusField(id, "statm", residentPages) * sysconf(_SC_PAGESIZE)) / 1e6;
    }
}

BENCHMARK(fling)->Name("Shell/FlingThrough300Tiles")->Iterations(18)->Unit(benchmark::kMillisecond);
BENCHMARK(turnCataloguePage)
    ->Name("Shell/TurnCataloguePage")
    ->Iterations(48)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(program)->Name("Shell/Program")->ArgName("home")->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace melvix
