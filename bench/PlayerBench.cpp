// The whole application on a screen of 1250 by 750 pixels, against the development server in the same process.
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include "RealTime.h"
#include "app/Screens.h"
#include "author/BoardWork.h"
#include "author/DeckWriter.h"
#include "peers/Ffmpeg.h"
#include "peers/TestServer.h"
#include "platform/core/Background.h"
#include "platform/display/Stage.h"
#include "platform/display/input/InputRouter.h"
#include "platform/io/Urls.h"
#include "platform/movie/PictureReader.h"
#include "player/MelvixPlayer.h"
#include "player/deck/SlydLoader.h"
#include "shell/facade/MelvixOnline.h"
#include "shell/start/MelvixOnlineAir.h"
#include "support/MovieBytes.h"
#include "support/Paths.h"

namespace melvix::test {
namespace {

constexpr QSize SCREEN(1250, 750);
constexpr int PATIENCE_MS = 30'000;
// Prefix of the lesson's web files as well as of its recording, hence the slash at the end.
const QString LESSON = "20260901/101/";

// Searches depth first and tests the object itself before its children. An object that is no
// container has an empty list of children, so the search ends there with null.
Ref<player::MelvixPlayer> playerIn(const Ref<DisplayObject>& object) {
    if (auto found = as<player::MelvixPlayer>(object)) return found;
    const auto container = as<Container>(object);
    for (const auto& child : container ? container->children() : Container::Children()) {
        if (auto found = playerIn(child)) return found;
    }
    return nullptr;
}

// Runs the application on a stage whose screen is this object. The constructor returns once the
// splash is over and no work is pending, so a benchmark can tap a tile at once.
struct App : Screen {
    App() {
        constexpr double SPLASH_SECONDS = 4.5;
        pulseAudio();
        // The configuration has to be written before the application is launched with its URL.
        putFile(scratchPath("config.vx"), server.configuration());
        stage->setResolution(SCREEN);
        stage->setScreen(this);
        stage->emplaceChild<shell::MelvixOnlineAir>(shell::Launch{.parameters = {{"uid", "1001"}},
                                                                  .configUrl = fileUrlOf(scratchPath("config.vx")),
                                                                  .makers = app::screenMakers()});
        letPass(SPLASH_SECONDS);
        // A second passes before the first count, so that work which begins just after the splash
        // is not overlooked.
        do letPass(1);
        while (PendingWork::count() > 0);  // the tiles and their covers
    }

    // The screen is detached first, so that no picture is presented to an object on its way out.
    // The application is then taken off the stage while the server, a member, still exists.
    ~App() override {
        stage->setScreen(nullptr);
        stage->removeChildren();
    }

    // Pictures are dropped unless a benchmark has set `presented`.
    void present(const QImage& picture, const QRegion&) override {
        if (presented) presented(picture);
    }

    // The point is in the stage's coordinates, 750 wide and 1250 high, not in pixels of the
    // screen, where a y of 1000 would lie outside.
    void tapFirstTile() const {
        constexpr QPointF TILE(180, 1000);
        stage->input().pointerDown(TILE);
        stage->input().pointerUp(TILE);
    }

    // Returns when the stream's time has moved past 0, not merely when the player is there. The
    // tree is searched anew at each poll because the player appears some time after the tap, and
    // ns() is tested before its time is asked for.
    Ref<player::MelvixPlayer> play() const {
        tapFirstTile();
        Ref<player::MelvixPlayer> found;
        const auto playing = [&] { return (found = playerIn(stage)) && found->ns() && found->ns()->time() > 0; };
        if (!EventLoop::runUntil(playing, PATIENCE_MS)) throw std::runtime_error("the lesson does not play");
        return found;
    }

    // Leaves the lesson by the back key and gives the application half a second, so that the next
    // tap can open a lesson again.
    void back() const {
        stage->dispatchEvent(KeyEvent(KeyEvent::KEY_DOWN, key::BACK));
        stage->dispatchEvent(KeyEvent(KeyEvent::KEY_UP, key::BACK));
        letPass(0.5);
    }

    /// The lesson's sound and nothing else.
    Ref<NetStream> playBareStream() const {
        const auto connection = make<NetConnection>();
        connection->connect(server.rtmpUrl());
        EventLoop::runUntil([&] { return connection->connected(); }, PATIENCE_MS);
        const auto stream = make<NetStream>(connection);
        stream->play(LESSON + "101");
        return stream;
    }

    // Declared before the stage, so it is made first and destroyed last.
    TestServer server{TestServer::demoContent()};
    Ref<Stage> stage = make<Stage>(750, 1250);
    std::function<void(const QImage&)> presented;
};

/// Times `begin` until the sink plays something. What it returns is dropped, and `end` is called, before the next.
template <class Begin>
void timeToSound(benchmark::State& state, Begin begin, const Action& end) {
    constexpr double AUDIBLE = 0.005;
    std::vector<double> times;
    for ([[maybe_unused]] auto once : state) {
        (void)pulseAudio().listenFor(1);
        const double start = Clock::seconds();
        // Holds what `begin` returned, such as the bare stream, until the pass ends; otherwise
        // nothing here would keep it while its sound is awaited.
        [[maybe_unused]] const auto playing = begin();
        EventLoop::runUntil([] { return loudnessOf(pulseAudio().lastHeard(0.2)) > AUDIBLE; }, PATIENCE_MS);
        times.push_back(1000 * (Clock::seconds() - start));
        end();
    }
    state.counters["first_ms"] = times.front();
    state.counters["median_ms"] = medianOf(times);
    state.counters["most_ms"] = std::ranges::max(times);
}

void lessonStart(benchmark::State& state) {
    const App app;
    // The result of `begin` is stored in a variable, which cannot be void, hence the 0 after the
    // comma.
    timeToSound(
        state, [&] { return app.tapFirstTile(), 0; }, [&] { app.back(); });
}

void bareStreamStart(benchmark::State& state) {
    const App app;
    timeToSound(
        state, [&] { return app.playBareStream(); }, [] {});
}

void lessonCpu(benchmark::State& state) {
    const App app;
    app.play();
    // play() has returned with the stream running, so the start is not in the share. The
    // development server is, since it lives in the same process; the bare stream's baseline
    // includes it too.
    reportProcessorShare(state, QCoreApplication::applicationPid());
}

void bareStreamCpu(benchmark::State& state) {
    const App app;
    shell::MelvixOnline::me().clearScene();
    const auto stream = app.playBareStream();
    reportProcessorShare(state, QCoreApplication::applicationPid());
}

/// With each click of the sound, a mark on the board changes its colour.
void lessonSync(benchmark::State& state) {
    constexpr Rgb COLOURS[] = {0xFF0000, 0x00FF00};
    const int seconds = int(playedSeconds());
    App app;
    author::BoardWork board;
    // The marks alternate in colour, green for second 1 and red for second 2, so a new mark can be
    // told from the one beneath it. Each is a short, thick line around (460, 315), and it must
    // cover the centre of the screen, where the pixel is read.
    for (int second = 1; second <= seconds; ++second) {
        board.waitUntil(1000 * second);
        board.setPen(COLOURS[second % 2], 60);
        board.shape(lesson::MouseAction::ACTION_LINE, lesson::LineStyle::Solid, {430, 315, 490, 315});
    }
    // Both files must be on the server before play() opens the lesson. The recording runs two
    // seconds past the last mark, beyond the half second that the loop below waits.
    app.server.putWebFile(LESSON + "data/tavo/101.tavo", board.encode(101));
    app.server.putRecording(LESSON + "101", clickRecording(seconds + 2));

    ClickListener listener;
    (void)pulseAudio().listenFor(1);
    // What was heard up to now must not be taken for a click of this lesson.
    listener.skip(pulseAudio().heard());
    const auto stream = refOf(app.play()->ns());
    std::vector<double> shownMs;  // after the stamp, by the stream's time
    app.presented = [&](const QImage& picture) {
        // Marks are expected in order. After three, due is 4 and red is awaited; seen at a stream
        // time of 4.02 s, it is 20 ms after its stamp. The mask removes the alpha byte, which the
        // colours lack. If mark 4 is missed, the red of mark 6 takes its place, and the count ends
        // too low.
        const int due = int(shownMs.size()) + 1;
        if ((picture.pixel(picture.rect().center()) & 0xFFFFFF) == COLOURS[due % 2])
            shownMs.push_back(1000 * (stream->time() - due));
    };
    for ([[maybe_unused]] auto once : state) {
        const auto done = [&] {
            return listener.listen(pulseAudio().heard(), stream->time()), stream->time() > seconds + 0.5;
        };
        EventLoop::runUntil(done, seconds * 2000);
    }
    // The callback refers to locals that are destroyed before `app`, so it must not outlive them.
    app.presented = nullptr;
    // The two lists are paired by index below, so each needs exactly one entry for every second.
    if (std::ssize(shownMs) != seconds || std::ssize(listener.errorsMs) != seconds) {
        return state.SkipWithError("marks or clicks were lost");
    }

    std::vector<double> lateMs;
    // Painted 20 ms past the stamp and heard when the stream's time was 5 ms short of it, a mark
    // is 20 - (-5) = 25 ms after its click. Subtracting takes the stream's clock out of the
    // result.
    std::ranges::transform(shownMs, listener.errorsMs, std::back_inserter(lateMs), std::minus());
    const std::span late(lateMs);
    state.counters["median_ms"] = medianOf(late);
    // Its two parts: how far the stream's time was behind the click when it was heard, and past it when painted.
    state.counters["clock_behind_ms"] = -medianOf(listener.errorsMs);
    state.counters["painted_after_ms"] = medianOf(shownMs);
    state.counters["most_ms"] = std::ranges::max(late);
    state.counters["over_45_ms"] = double(std::ranges::count_if(late, [](double ms) { return std::abs(ms) > 45; }));
    state.counters["drift_ms"] = medianOf(late.last(seconds / 3)) - medianOf(late.first(seconds / 3));
}

/// "VmRSS" or "VmHWM".
double residentMb(const QString& field) {
    // The kernel gives these fields in kB, so 20480 becomes 20. A field that is not found gives 0.
    QFile status("/proc/self/status");
    status.open(QIODevice::ReadOnly);
    return QRegularExpression(field + ":\\s*(\\d+)").match(QString(status.readAll())).captured(1).toDouble() / 1024;
}

void lessonMemory(benchmark::State& state) {
    const App app;
    const auto visit = [&] {
        app.play();
        letPass(0.2);
        app.back();
    };
    // What the first visit loads and keeps is counted in `before`, so the growth is what the later
    // visits add.
    visit();
    const double before = residentMb("VmRSS");
    for ([[maybe_unused]] auto once : state) visit();
    state.counters["after_one_mb"] = before;
    state.counters["growth_mb"] = residentMb("VmRSS") - before;
}

/// Photographs of some 200 kB each.
QByteArrayList photographs() {
    constexpr int PAGES = 140;
    const QImage scene =
        *decodePicture(ffmpegOutput("-f lavfi -i testsrc2=s=1280x720,noise=alls=18 -frames:v 1", "png"));
    QByteArrayList pages;
    for (int page = 0; page < PAGES; ++page) {
        QBuffer jpeg;
        // Each page is the scene shifted by one more pixel, so the pages differ from one another.
        scene.copy(scene.rect().translated(page, 0)).save(&jpeg, "jpeg", 80);
        pages << jpeg.data();
    }
    return pages;
}

void reportPeak(benchmark::State& state, const Action& work) {
    // Writing 5 here makes the kernel reset the peak, VmHWM, to what is resident now. Without it
    // the peak would include earlier benchmarks and the making of the test data, which is why
    // callers prepare their decks first. Unbuffered, the write reaches the kernel at once and a
    // refusal shows in its result.
    QFile references("/proc/self/clear_refs");
    if (!references.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || references.write("5") != 1) {
        return state.SkipWithError("the peak cannot be reset");
    }
    for ([[maybe_unused]] auto once : state) work();
    state.counters["peak_mb"] = residentMb("VmHWM");
}

void deckMemory(benchmark::State& state) {
    const QByteArray file = author::packDeck(photographs());
    state.counters["file_mb"] = double(file.size()) / limits::MEBIBYTE;
    reportPeak(state, [&] {
        const auto stage = make<Stage>(SCREEN.width(), SCREEN.height());
        const auto deck = stage->emplaceChild<player::SlydContent>(nullptr);
        deck->loadBytes(file);
        EventLoop::runUntil([&] { return deck->visible() && deck->whole(); }, PATIENCE_MS);
        deck->setScale(SCREEN.width() / deck->width(), SCREEN.height() / deck->height());
        // Pages are rendered one after another, so the peak covers painting them and not just
        // loading the file.
        for (; deck->currentFrame() <= deck->totalFrames(); deck->nextFrame()) stage->render();
        state.counters["pages"] = deck->totalFrames();
    });
}

void decodedDeckMemory(benchmark::State& state) {
    const QByteArrayList pages = photographs();
    reportPeak(state, [&] {
        // The pictures stay in the vector until the work ends. At four bytes a pixel, 140 pages of
        // 1280 by 720 come to about 516 million bytes.
        std::vector<QImage> decoded;
        for (const QByteArray& page : pages) decoded.push_back(*decodePicture(page));
    });
}

/// Small decks that ask for endless work: 400 movies that each inflate to `movieBytes`, or 2,000 pictures.
QByteArray bombDeck(qsizetype movieBytes, QSize picture = {}) {
    constexpr int UNKNOWN_TAG = 255;
    // A positive movieBytes chooses movies and leaves `picture` unused; 0 chooses pictures of that
    // size. The padding is all zeros and the pictures are one plain white, so both compress to
    // very little.
    if (movieBytes > 0) {
        const QByteArray padding(movieBytes - 64, 0);
        return author::packDeck(QByteArrayList(400, MovieBytes().tag(UNKNOWN_TAG, padding).showFrame().file({}, true)));
    }
    QImage white(picture, QImage::Format_Grayscale8);
    white.fill(Qt::white);
    QBuffer png;
    white.save(&png, "png");
    return author::packDeck(QByteArrayList(2000, png.data()));
}

/// Eighty photographs of 1920 by 1080 as `melvix-author --deck` packs them, some 100 MB. Packing them takes a while,
/// so the deck is kept in the build folder.
QByteArray photographs80() {
    constexpr int PAGES = 80;
    const QString kept = outputPath("decks/photographs-80.slyd");
    // The kept deck is used whatever it was made from, so after a change to the size, quality or
    // number of pages it must be deleted or renamed.
    if (QFileInfo::exists(kept)) return fileBytes(kept);
    const QString folder = scratchPath("photographs");
    QDir().mkpath(folder);
    const auto ffmpeg =
        startFfmpeg(QString("-f lavfi -i testsrc2=s=1920x1080,noise=alls=25 -frames:v %1 -q:v 2 ").arg(PAGES) + '"' +
                    folder + "/%03d.jpg\"");
    if (ffmpeg->waitForExit() != 0) throw std::runtime_error("ffmpeg failed: " + ffmpeg->output().toStdString());
    QByteArrayList pages;
    // ffmpeg numbers the files from 1 with three digits, so page 7 is 007.jpg.
    for (int page = 1; page <= PAGES; ++page)
        pages << fileBytes(folder + QString("/%1.jpg").arg(page, 3, 10, QChar('0')));
    const QByteArray deck = author::packDeck(pages);
    // Reached only after ffmpeg has succeeded, so a failed run leaves no deck to be reused.
    putFile(kept, deck);
    return deck;
}

/// From the tap on the lesson to its sound, with another deck, or the lesson's own, in place of its deck.
void lessonWithDeck(benchmark::State& state, const std::function<QByteArray()>& makeDeck) {
    const App app;
    // An empty function leaves the lesson its own deck, as the baselines do. Otherwise the deck is
    // made and put on the server before the tap, outside the measured peak and time.
    if (makeDeck) {
        const QByteArray deck = makeDeck();
        app.server.putWebFile(LESSON + "data/slyd/101.slyd", deck);
        state.counters["deck_kb"] = double(deck.size()) / 1024;
    }
    reportPeak(state, [&] {
        const double start = Clock::seconds();
        const auto player = app.play();
        state.counters["tap_to_sound_s"] = Clock::seconds() - start;
        state.counters["pages"] = player->ppt() ? player->ppt()->totalFrames() : 0;
        // Work on the deck may go on after the sound has begun, and this second lets the peak
        // include it.
        letPass(1);
    });
}

// The table holds functions rather than bytes, so a deck is made only when its benchmark runs.
const std::pair<const char*, std::function<QByteArray()>> DECKS[] = {
    {"DeckBomb/BaselineOwnDeck", {}},
    {"DeckBomb/Movies", [] { return bombDeck(limits::MAX_MOVIE_BYTES); }},
    {"DeckBomb/Pictures",
     [] {
         // About 16.8 million pixels a picture, twice the 8.3 million of 3840 by 2160 and eight
         // times the 2.1 million of 1920 by 1080.
         return bombDeck(0, {4096, 4096});
     }},
    // The most that a page may cost, and the most that may be checked.
    {"DeckBomb/LargestMovies", [] { return bombDeck(limits::MAX_DECK_PAGE_BYTES); }},
    {"DeckBomb/LargestPictures",
     [] {
         return bombDeck(0, {3840, 2160});
     }},
    {"DeckBomb/CheckedPictures",
     [] {
         return bombDeck(0, {1920, 1080});
     }},
    // An honest deck that is large: the lesson must not wait for all of it.
    {"DeckSize/BaselineOwnDeck", {}},
    {"DeckSize/EightyPhotographs", photographs80},
};
// Initialising this constant registers the benchmarks before main() runs them. DECKS must stay
// above it, since constants of one source file are initialised in order.
[[maybe_unused]] const bool decksRegistered = [] {
    for (const auto& [name, deck] : DECKS) {
        benchmark::RegisterBenchmark(name, lessonWithDeck, deck)->Iterations(1)->Unit(benchmark::kSecond);
    }
    return true;
}();
BENCHMARK(deckMemory)->Name("DeckMemory/PagedThrough")->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(decodedDeckMemory)->Name("DeckMemory/BaselineAllDecoded")->Iterations(1)->Unit(benchmark::kSecond);
// With nine starts the median is the fifth in order, so one slow start hardly moves it; first_ms
// and most_ms still show such a start.
BENCHMARK(lessonStart)->Name("PlayerStart/TapToSound")->Iterations(9)->Unit(benchmark::kSecond);
BENCHMARK(bareStreamStart)->Name("PlayerStart/BaselineBareStream")->Iterations(9)->Unit(benchmark::kSecond);
BENCHMARK(lessonCpu)->Name("PlayerCpu/Lesson")->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(bareStreamCpu)->Name("PlayerCpu/BaselineBareStream")->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(lessonSync)->Name("PlayerSync/InkAfterSound")->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(lessonMemory)->Name("PlayerMemory/OpenedAndClosed")->Iterations(50)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace melvix::test
