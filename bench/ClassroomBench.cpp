/*
 * Drives the whole classroom application inside the benchmark's own process, in virtual time, and
 * measures its cost in processor time or resident memory. A Pupil brings the application into a
 * class. The benchmarks then hand decoded commands to VxDecoder, or teach them through the
 * server's class, and call the stage's render() to paint what came of them. The figures to read
 * are mostly the counters, because the loops also hold work that is not the application's, such as
 * the bare QPainter strokes.
 */
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QPainter>

#include <ctime>

#include "app/Screens.h"
#include "classroom/Channel.h"
#include "devserver/live/ClassService.h"
#include "net/media/VxDecorder.h"
#include "peers/TestServer.h"
#include "platform/core/Clock.h"
#include "platform/io/Urls.h"
#include "shell/start/MelvixOnlineAir.h"
#include "support/Pictures.h"

namespace melvix {
namespace {

using namespace test;
namespace cmd = net::cmd;

constexpr QSize WINDOW(1620, 972);
constexpr int TEACHER = 2001, THICKNESS = 3;

// std::clock() adds up the processor time of all threads of the process, so waiting costs nothing
// here and work on other threads is counted.
double processorMs() {
    return 1e3 * double(std::clock()) / CLOCKS_PER_SEC;
}

// The second field of statm is the resident size in pages. With pages of 4096 bytes, 25000 pages
// give 102.4, as a megabyte is 1e6 bytes here.
double residentMegabytes() {
    return double(fileBytes("/proc/self/statm").split(' ').value(1).toLongLong() * sysconf(_SC_PAGESIZE)) / 1e6;
}

/// A wandering line, as of handwriting.
QPolygonF scribble(int points) {
    QPointF pen(100 + 720 * Clock::random(), 100 + 400 * Clock::random());
    double heading = 7 * Clock::random();
    QPolygonF line;
    while (line.size() < points) {
        // The turn is lopsided: with random values spread evenly over 0 to 1 the heading gains 0.1
        // radian a step on average, so the line curls.
        heading += Clock::random() - 0.4;
        line << (pen += 2 * QPointF(std::cos(heading), std::sin(heading)));
    }
    return line;
}

// The line must not be empty: its first point travels here, and pointsOf() leaves it out.
QVariantList beginOf(const QPolygonF& line, int interval) {
    return {0x1E7BE6, THICKNESS, 1.0, interval, line[0].x(), line[0].y(), 0};
}

QVariantList pointsOf(const QPolygonF& line) {
    QVariantList points;
    // The explicit QVariant keeps each triple one nested element. Without it, append() would take
    // the list overload and splice three loose numbers into the points.
    for (const QPointF point : line.mid(1)) points.append(QVariant(QVariantList{1, point.x(), point.y()}));
    // A triple starting with 0 closes the stroke, so a line of 50 points gives 49 triples starting
    // with 1 and this one.
    points.append(QVariant(QVariantList{0, 0, 0}));
    // The empty first value keeps a place: after receive() has put two fields in front, the points
    // stand at index 3.
    return {QVariant(), points};
}

/// The whole application in class 1 of the development server, in virtual time. The teacher's voice and camera run,
/// but not his script.
struct Pupil {
    Pupil() {
        // The configuration must be on disk before the application is put on the stage, as the
        // launch only names its URL.
        putFile(scratchPath("config.vx"), server.configuration());
        stage->setResolution(WINDOW);
        const shell::Launch launch{.parameters = {{"uid", "1"}, {"class_id", "1"}, {"teacher_id", "2001"}},
                                   .configUrl = fileUrlOf(scratchPath("config.vx")),
                                   .makers = app::screenMakers()};
        stage->emplaceChild<shell::MelvixOnlineAir>(launch);
        while (!lesson.attendee(1)) server.advance(clock, 100);
        // The pupil is in the class by now. The further virtual seconds let the start play out, so
        // that it does not fall into a benchmark's first round.
        server.advance(clock, 1000);
        server.classes().teacher(1).setAutomatic(false);
        server.advance(clock, 6000);
        // Paints the full window once, so that the first measured frame does not carry the first
        // painting.
        stage->render();
    }

    // Takes the application off the stage while the server and the clock, which are members too,
    // still exist.
    ~Pupil() { stage->removeChildren(); }

    // Enters behind the network and the decoding of bytes, so what follows is the cost of handling
    // a command only.
    static void receive(uint32_t code, int author, const QVariantList& fields) {
        net::VxDecorder::me().deliver(code, QVariantList{1, author} + fields);
    }

    // The order of these members matters: lesson refers into the server, so the server must be
    // made before it. Class 1 must be in the demo content, as the result of find() is dereferenced
    // unchecked.
    ManualClock clock;
    TestServer server{TestServer::demoContent()};
    devserver::LiveClass& lesson = *server.classes().find(1);
    const Ref<Stage> stage = make<Stage>(750, 1250);
};

// The yardstick for history(): the same lines at the same window size. The picture is allocated
// before the time is taken, but filling it counts.
double bareStrokingMs(const std::vector<QPolygonF>& lines) {
    QImage picture(WINDOW, QImage::Format_ARGB32_Premultiplied);
    const double start = processorMs();
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // Brings the 920 by 600 board to the window, by 1.76 across and 1.62 down. The pen is scaled
    // with it.
    painter.scale(WINDOW.width() / 920.0, WINDOW.height() / 600.0);
    painter.setPen(QPen(QColor(0x1E7BE6), THICKNESS, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    for (const QPolygonF& line : lines) painter.drawPolyline(line);
    return processorMs() - start;
}

/// A command of each kind, each in a colour of its own at a place of its own, and whether the next frame shows it.
void nextFrame(benchmark::State& state) {
    Pupil pupil;
    const QSizeF scale(WINDOW.width() / 920.0, WINDOW.height() / 600.0);
    int shown = 0, received = 0;
    double painting = 0;
    for (auto _ : state) {
        // Command 13, for example, is a rectangle of colour 0x2000D0 at column 2, row 1, which is
        // the point (240, 180).
        const int kind = received % 4;
        const Rgb colour = Rgb(0x200000 + 0x10 * received) & 0xFFFFFF;
        const QPointF at(120 + 60 * (received % 11), 120 + 60 * (received / 11 % 6));
        const double start = processorMs();
        if (kind == 0) {
            pupil.receive(cmd::PEN_BEGIN, TEACHER, {colour, 6, 1.0, 10, at.x(), at.y(), 0});
            pupil.receive(cmd::PEN_POINTS, TEACHER,
                          {QVariant(), QVariantList{QVariantList{1, at.x() + 40, at.y()}, QVariantList{0, 0, 0}}});
        } else if (kind == 1) {
            pupil.receive(cmd::RECTANGLE, TEACHER, {6, colour, 1.0, at.x(), at.y(), at.x() + 40, at.y() + 30});
        } else if (kind == 2) {
            pupil.receive(cmd::LINE, TEACHER, {6, colour, 1.0, at.x(), at.y(), at.x() + 40, at.y() + 30});
        } else {
            pupil.receive(cmd::ELLIPSE, TEACHER, {6, colour, 1.0, at.x(), at.y(), at.x() + 40, at.y() + 30});
        }
        pupil.clock.advanceFrames();
        const QImage& frame = pupil.stage->render();
        painting += processorMs() - start;
        state.PauseTiming();
        // The shape's surroundings in window pixels. The 5 units of margin hold half the thickness
        // of 6, and the 55 units of width end before the neighbour 60 units on. At (120, 120) this
        // is the rectangle at (202, 186) of 96 by 72 pixels.
        const QRect area(int((at.x() - 5) * scale.width()), int((at.y() - 5) * scale.height()), int(55 * scale.width()),
                         int(45 * scale.height()));
        shown += countPixels(frame, colour, area, 6) > 0 ? 1 : 0;
        ++received;
        // The 11 columns by 6 rows are full after 66 commands. Wiping the board keeps an old shape
        // from lying under a new one.
        if (received % 66 == 0) pupil.receive(cmd::WIPE, TEACHER, {});
        state.ResumeTiming();
    }
    state.counters["shown_share"] = double(shown) / received;
    state.counters["frame_ms"] = painting / received;
}

/// From the decoded commands to the painted frame.
void history(benchmark::State& state) {
    Pupil pupil;
    std::vector<QPolygonF> lines(1000);
    // Lines and commands are made before the loop, so neither drawing random numbers nor building
    // lists is measured.
    std::ranges::generate(lines, [] { return scribble(50); });
    std::vector<std::pair<QVariantList, QVariantList>> strokes;
    for (const QPolygonF& line : lines) strokes.emplace_back(beginOf(line, 0), pointsOf(line));

    double ours = 0, bare = 0;
    for (auto _ : state) {
        const double start = processorMs();
        // The strokes must stand between HISTORY_BEGINS and HISTORY, as they do when a page's past
        // is replayed.
        net::VxDecorder::me().deliver(cmd::HISTORY_BEGINS, {1, 1, 0});
        for (const auto& [begin, points] : strokes) {
            pupil.receive(cmd::PEN_BEGIN, TEACHER, begin);
            pupil.receive(cmd::PEN_POINTS, TEACHER, points);
        }
        net::VxDecorder::me().deliver(cmd::HISTORY, {1, 1, 0});
        pupil.stage->render();
        ours += processorMs() - start;
        // This runs inside the loop, so the time the library reports covers both paintings, and
        // only the counters tell them apart.
        bare += bareStrokingMs(lines);
    }
    state.counters["ours_ms"] = ours / double(state.iterations());
    state.counters["qpainter_ms"] = bare / double(state.iterations());
    state.counters["ratio"] = ours / bare;
}

/// Each pupil draws one stroke of a second and a half after another, without a rest.
void crowd(benchmark::State& state) {
    constexpr int pupils = 30, framesOfAStroke = 90;
    Pupil pupil;
    std::vector<double> frames;
    for (auto _ : state) {
        const double start = processorMs();
        // One pupil begins every 3 frames: turns 0, 3, up to 87 stand for authors 100, 103, up to
        // 187. After 90 frames the first is due again, when his 150 points at 10 ms each have run
        // out.
        if (const int turn = int(frames.size()) % framesOfAStroke; turn % (framesOfAStroke / pupils) == 0) {
            const QPolygonF line = scribble(150);
            pupil.receive(cmd::PEN_BEGIN, 100 + turn, beginOf(line, 10));
            pupil.receive(cmd::PEN_POINTS, 100 + turn, pointsOf(line));
        }
        pupil.clock.advanceFrames();
        pupil.stage->render();
        frames.push_back(processorMs() - start);
    }
    std::ranges::sort(frames);
    // Of 1200 sorted frames these are the ones at index 600 and 1188.
    state.counters["median_ms"] = frames[frames.size() / 2];
    state.counters["p99_ms"] = frames[frames.size() * 99 / 100];
}

/// On each page: a stroke every second, and a text and the eraser now and then. The server is in the same process.
void longClass(benchmark::State& state) {
    constexpr int pages = 30, secondsOnAPage = 90;
    // Hands free heap memory back to the system, so that what earlier benchmarks left behind
    // weighs less in the starting figure.
    malloc_trim(0);
    Pupil pupil;
    state.counters["start_MB"] = residentMegabytes();
    double most = 0;
    for (auto _ : state) {
        // 30 pages of 90 seconds are 2700 rounds, the 45 minutes of the name. Page 2 is turned to
        // at second 90.
        for (int second = 0; second < pages * secondsOnAPage; ++second) {
            if (second % secondsOnAPage == 0) pupil.lesson.turnTo(1 + second / secondsOnAPage);
            const QPolygonF line = scribble(80);
            const bool erases = second % 40 == 39;
            erases ? pupil.lesson.teach(cmd::ERASER_BEGIN, {10, line[0].x(), line[0].y()})
                   : pupil.lesson.teach(cmd::PEN_BEGIN, beginOf(line, 10));
            pupil.lesson.teach(erases ? cmd::ERASER_POINTS : cmd::PEN_POINTS, pointsOf(line));
            if (second % 30 == 0)
                pupil.lesson.teach(cmd::TEXT, {24, 0, "先横后竖，先撇后捺", line[0].x(), line[0].y()});
            pupil.server.settle(pupil.clock);
            // A stroke of 80 points at 10 ms takes 0.8 seconds, so it is fully drawn when the
            // stage is painted.
            pupil.clock.advance(1000);
            pupil.stage->render();
            most = std::max(most, residentMegabytes());
        }
    }
    state.counters["peak_MB"] = most;
}

/// A page's history of so many lines, each of its own colour and place, and then leaving the class: the process's
/// resident memory before the class, at its most while the page fills, and once the class is left.
void pageOfLines(benchmark::State& state) {
    const int lines = int(state.range(0));
    malloc_trim(0);
    auto pupil = std::make_unique<Pupil>();
    const double start = residentMegabytes();
    double most = start;
    for (auto _ : state) {
        net::VxDecorder::me().deliver(cmd::HISTORY_BEGINS, {1, 1, 0});
        for (int n = 0; n < lines; ++n) {
            // The factor is odd, so its products differ in their low 24 bits for the first
            // 16777216 lines, and no two of a million lines share a colour.
            pupil->receive(cmd::LINE, TEACHER,
                           {THICKNESS, Rgb(0x3A7F1Du * uint32_t(n + 1)) & 0xFFFFFF, 1.0, 10 + n * 37 % 900,
                            10 + n * 53 % 580, 10 + n * 91 % 900, 10 + n * 29 % 580});
            // Reading /proc for every line would swamp the work, so memory is sampled at every
            // 4096th line and once after the painting.
            if (n % 4096 == 0) most = std::max(most, residentMegabytes());
        }
        net::VxDecorder::me().deliver(cmd::HISTORY, {1, 1, 0});
        pupil->stage->render();
        most = std::max(most, residentMegabytes());
    }
    classroom::application().playComplateOnline();
    // Leaving gets a virtual second and a painting to take effect before left_MB is read. The
    // Pupil itself, with its server and stage, still exists then.
    pupil->server.advance(pupil->clock, 1000);
    pupil->stage->render();
    state.counters["start_MB"] = start;
    state.counters["peak_MB"] = most;
    state.counters["left_MB"] = residentMegabytes();
}

BENCHMARK(nextFrame)->Name("Classroom/CommandOnTheNextFrame")->Iterations(200)->Unit(benchmark::kMillisecond);
BENCHMARK(history)->Name("Classroom/HistoryOf1000Strokes")->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(crowd)->Name("Classroom/30PupilsDrawing")->Iterations(1200)->Unit(benchmark::kMillisecond);
BENCHMARK(pageOfLines)
    ->Name("Classroom/PageOfLines")
    ->Arg(1000)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK(longClass)->Name("Classroom/45MinutesOn30Pages")->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

}  // namespace melvix
