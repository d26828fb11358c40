#include <benchmark/benchmark.h>

#include <QElapsedTimer>

#include <ctime>

#include "peers/TestServer.h"
#include "platform/core/Json.h"
#include "platform/display/input/InputRouter.h"
#include "platform/io/Urls.h"
#include "shell/main/OptMain.h"
#include "shell/older/OPTClasslist.h"
#include "shell/start/MelvixOnlineAir.h"
#include "support/ChildProcess.h"
#include "support/Pictures.h"
#include "support/Test.h"
#include "support/VirtualDisplay.h"

namespace melvix {
namespace {

using namespace test;

double threadMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

QByteArray lessonRows(int count) {
    QJsonArray rows;
    for (int index = 0; index < count; ++index) {
        rows.append(QJsonObject{{"title", QString("第%1课 分数的加法和减法").arg(index)},
                                {"uname", "王老师"},
                                {"skin", QString("covers/%1.png?%2").arg(101 + index % 40).arg(index)}});
    }
    return writeJson(rows);
}

/// Flings the Lessons tab from its first tile to its 300th, in a window of the size that a 1080-line display gives.
void fling(benchmark::State& state) {
    constexpr int tiles = 300;
    ManualClock clock;
    TestServer server(TestServer::demoContent());
    server.web().route("search_ke.php", [](const auto& request) {
        return devserver::WebReply{lessonRows(request.parameter("ps") == "30" ? tiles : 0)};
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

    std::vector<double> frames;
    const auto frame = [&] {
        const double start = threadMilliseconds();
        clock.advanceFrames();
        stage->render();
        frames.push_back(threadMilliseconds() - start);
    };
    for (auto _ : state) {
        finger.pointerDown({375, 1050});
        for (int y = 950; y >= 150; y -= 100, frame()) finger.pointerMove({375, double(y)});
        finger.pointerUp({375, 150});
        for (int count = 0; count < 30; ++count) frame();
    }
    std::ranges::sort(frames);
    state.counters["median_ms"] = frames[frames.size() / 2];
    state.counters["p99_ms"] = frames[frames.size() * 99 / 100];
}

/// From the reply being in to the first frame of the new page being painted; a frame lasts 16.7 ms.
void turnCataloguePage(benchmark::State& state) {
    ManualClock clock;
    TestServer server(TestServer::demoContent());
    const auto stage = make<Stage>(920, 600);
    const auto facade = make<shell::Melvix>(*stage, stage->emplaceChild<Sprite>());
    facade->setWebRoot(server.httpUrl());
    const auto catalogue = make<shell::playui::OPTClasslist>();
    facade->addChild(catalogue);
    int page = 0;
    for (auto _ : state) {
        state.PauseTiming();
        server.advance(clock, 500);
        stage->render();
        const QJsonValue row =
            QJsonObject{{"showname", QString("第%1课").arg(++page)}, {"skin", "covers/101-card.png"}};
        state.ResumeTiming();
        catalogue->showClass(QList<QJsonValue>(6, row));
        clock.advanceFrames();
        stage->render();
    }
}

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
        const auto ticks = [&] { return statusField(id, "stat", userTicks) + statusField(id, "stat", systemTicks); };
        (void)waitUntil([] { return false; }, 7000);
        const qint64 before = ticks();
        (void)waitUntil([] { return false; }, watchedSeconds * 1000);
        state.counters["cpu_percent"] =
            100.0 * double(ticks() - before) / double(sysconf(_SC_CLK_TCK)) / watchedSeconds;
        state.counters["resident_MB"] = double(statusField(id, "statm", residentPages) * sysconf(_SC_PAGESIZE)) / 1e6;
    }
}

BENCHMARK(fling)->Name("Shell/FlingThrough300Tiles")->Iterations(18)->Unit(benchmark::kMillisecond);
BENCHMARK(turnCataloguePage)->Name("Shell/TurnCataloguePage")->Iterations(50)->Unit(benchmark::kMillisecond);
BENCHMARK(program)->Name("Shell/Program")->ArgName("home")->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace melvix
