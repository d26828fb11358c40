/*
 * Tests loading of pictures, GIFs and movies and playing of GIFs on a test stage, by the events
 * sent, the pixels painted and the sizes reported. With the first fixture a test starts a load and
 * calls outcome(), which settles the clock and takes the events that came. The second fixture puts
 * a GIF player where the loader was, so the inherited open() and shows() work on it. Its tests
 * move the clock by hand, so the sum of the times played tells which frame is due.
 */
#include <QThread>

#include "MovieFixture.h"
#include "platform/core/Zlib.h"
#include "platform/movie/GifPlayer.h"
#include "platform/movie/PictureReader.h"
#include "support/GifBytes.h"
#include "support/HttpServer.h"

namespace melvix::test {
namespace {

constexpr auto KEEP = GifBytes::KEEP, CLEAR = GifBytes::CLEAR, RESTORE = GifBytes::RESTORE;
constexpr auto RED_INK = GifBytes::RED_INK, GREEN_INK = GifBytes::GREEN_INK, BLUE_INK = GifBytes::BLUE_INK;

QByteArray gifFrame(int x, GifBytes::Ink ink, int centiseconds, GifBytes::Disposal disposal) {
    return GifBytes::frame(x, ink, centiseconds, disposal);
}

// Without a count of repeats the file plays once, while a count of 0 makes it repeat without end.
QByteArray gif(const QByteArray& frames, std::optional<int> repeats = {}, QSize size = {4, 1}) {
    return GifBytes::file(frames, repeats, size);
}

struct ContentLoading : MovieFixture {
    ContentLoading() {
        loader->on(Event::COMPLETE, &owner, [this] { events << "complete"; });
        loader->on(ErrorEvent::IO_ERROR, &owner, [this] { events << "failed"; });
    }

    // Events may come only once the clock settles, so the list must still be empty on entry.
    // Taking it leaves it empty for the next load.
    QStringList outcome() {
        EXPECT_TRUE(events.isEmpty()) << "an event came inside the call";
        EXPECT_TRUE(clock.settle());
        return std::exchange(events, {});
    }

    const QStringList COMPLETE{"complete"}, FAILED{"failed"};
    QStringList events;
};

// The loader gets bytes without a name, so the content alone decides the type. One loader takes
// them in turn, and a single child after each shows that the new content replaced the old.
TEST_F(ContentLoading, TellsTypesApartByContent) {
    const MovieBytes movie = MovieBytes().box(1, RED, {0, 0, 4, 1}).place(1, {1}).showFrame();
    const std::pair<QByteArray, QString> cases[] = {
        {encoded({4, 1}, RED, "png"), "image/png"},        {encoded({4, 1}, RED, "jpeg"), "image/jpeg"},
        {gif(gifFrame(0, RED_INK, 0, KEEP)), "image/gif"}, {movie.file({4, 1}), "application/x-swf"},
        {movie.file({4, 1}, true), "application/x-swf"},
    };
    for (const auto& [bytes, type] : cases) {
        SCOPED_TRACE(type.toStdString());
        loader->loadBytes(bytes);
        EXPECT_EQ(outcome(), COMPLETE);
        EXPECT_EQ(loader->info().mimeType(), type);
        EXPECT_EQ(loader->info().size, QSize(4, 1));
        EXPECT_EQ(loader->bitmapData() != nullptr, type.startsWith("image"));
        EXPECT_EQ(loader->numChildren(), 1);
        EXPECT_TRUE(shows({{0, 0, RED}}));
    }
}

TEST_F(ContentLoading, BadInputFailsOnce) {
    const QByteArray png = encoded({64, 64}, RED, "png"), jpeg = encoded({8, 8}, RED, "jpeg");
    // 0xEA60 is 60,000. A JPEG keeps each side in two bytes and a PNG in four, hence two forms.
    const QByteArray side = QByteArray::fromHex("ea60"), wideSide = QByteArray::fromHex("0000ea60");
    // The sides of a PNG start at byte 16, after an 8-byte signature and the length and name of
    // the first chunk. In a JPEG they come 5 bytes after the marker begins: 2 for the marker, 2 of
    // length and 1 of precision.
    const QByteArray vast[] = {QByteArray(png).replace(16, 8, wideSide + wideSide),
                               QByteArray(jpeg).replace(jpeg.indexOf("\xFF\xC0") + 5, 4, side + side),
                               gif(gifFrame(0, RED_INK, 0, KEEP), {}, {60'000, 60'000})};
    for (const QByteArray& bytes : vast) {
        EXPECT_EQ(ContentInfo::of(bytes).valueOr({}).size, QSize(60'000, 60'000));
        loader->loadBytes(bytes);
        EXPECT_EQ(outcome(), FAILED);
    }

    // The header claims 0x7FFFFFFF bytes, almost 2 GiB, but the packed data holds 100,000 zeros.
    const QByteArray bomb = Bits().add("CWS").u8(8).u32(0x7FFFFFFF).add(zlibCompress(QByteArray(100'000, 0)));
    for (const QByteArray& bytes : {QByteArray(), QByteArray("FWS"), QByteArray("<html>"), png.left(60), jpeg.left(30),
                                    bomb, QByteArray::fromHex("5d00008000 1000000000000000 000000")}) {
        loader->loadBytes(bytes);
        EXPECT_EQ(outcome(), FAILED) << bytes.left(8).toHex().toStdString();
        EXPECT_FALSE(loader->content());
    }
}

TEST_F(ContentLoading, LoadsAUrlAndFetchesNothingThatAMovieNames) {
    HttpServer server;
    const QByteArray bait = server.url("bait").toUtf8();
    // The length counts the address and the zero byte that ends each of the two strings, hence the
    // 2. The last zero ends the list of actions.
    const QByteArray script = Bits().u8(0x83).u16(int(bait.size()) + 2).string(bait).string("").u8(0);
    // Tag 57 imports character 1 from the bait address and tag 12 holds the script, so the movie
    // names the address twice.
    const MovieBytes movie = MovieBytes().tag(57, Bits().string(bait).u16(1).u16(1).string("name")).tag(12, script);
    loader->load(server.serve("slide.png", MovieBytes(movie).place(1, {1}).showFrame().file()));
    EXPECT_EQ(outcome(), COMPLETE);
    EXPECT_EQ(loader->info().type, ContentType::Movie);

    loader->load(server.url("missing"));
    EXPECT_EQ(outcome(), FAILED);
    EXPECT_EQ(server.count("bait"), 0);
}

TEST_F(ContentLoading, ALoadThatIsReplacedOrDroppedSendsNothing) {
    loader->loadBytes("nonsense");
    // The failure of the first load was not yet sent when this one replaces it, so only one event
    // arrives.
    loader->loadBytes(encoded({4, 1}, BLUE, "png"));
    EXPECT_EQ(outcome(), COMPLETE);

    loader->load(dataPath("movies/clip.swf"));
    loader->unload();
    EXPECT_EQ(outcome(), QStringList());
    EXPECT_EQ(loader->numChildren(), 0);

    loader->loadBytes("nonsense");
    // This empties the fixture's reference as well, so no later line may use the loader; outcome()
    // needs only the clock and the list.
    std::exchange(loader, nullptr)->removeFromParent();
    EXPECT_EQ(outcome(), QStringList());
}

TEST(ShownSize, ReducesAPictureToWhatItIsShownAtAndNeverEnlargesIt) {
    struct Case {
        ShownSize shown;
        QSize picture;
        QSize decoded;
    };
    // Covering takes the larger ratio of box to picture and fitting the smaller: 360/4096 gives
    // 360 x 360, 130/4096 gives 130 x 130. With most at 0.5, the 3000/4096 that would fit is cut
    // to a half. A side never falls below 1: 3 x 301/4000 is about 0.2 and becomes 1.
    const Case cases[] = {
        {{}, {4096, 4096}, {4096, 4096}},
        {{.box = {360, 130}, .covers = true}, {4096, 4096}, {360, 360}},
        {{.box = {360, 130}}, {4096, 4096}, {130, 130}},
        {{.box = {360, 130}, .covers = true}, {100, 50}, {100, 50}},
        {{.box = {3000, 3000}, .most = 0.5}, {4096, 1000}, {2048, 500}},
        {{.most = 0.001}, {100, 3}, {1, 1}},
        {{.box = {301, 1}}, {4000, 3}, {301, 1}},
    };
    for (const auto& [shown, picture, decoded] : cases) {
        SCOPED_TRACE(shown.key().toStdString());
        EXPECT_EQ(shown.of(picture), decoded);
    }
}

TEST_F(ContentLoading, APictureIsDecodedAtTheSizeItIsShownAndKeepsItsOwnSizeInUnits) {
    const QByteArray large = encoded({4096, 2048}, GREEN, "png");
    for (const char* format : {"png", "jpeg"}) {
        SCOPED_TRACE(format);
        loader->setShownSize({.box = {100, 100}, .covers = true});
        loader->loadBytes(encoded({4096, 2048}, GREEN, format));
        EXPECT_EQ(outcome(), COMPLETE);
        EXPECT_EQ(loader->bitmapData()->size(), QSize(200, 100));
        EXPECT_EQ(loader->width(), 4096);
        EXPECT_EQ(loader->height(), 2048);
        // Units are those of the full picture, so this scale shows it 100 x 50 whatever size was
        // decoded, and row 51 lies below it.
        loader->setScale(100 / 4096.0, 100 / 4096.0);
        EXPECT_TRUE(shows({{1, 1, GREEN}, {99, 48, GREEN}, {50, 51, WHITE}}));
        loader->setScale(1, 1);
    }
    loader->setShownSize(ShownSize());
    loader->loadBytes(large);
    EXPECT_EQ(outcome(), COMPLETE);
    EXPECT_EQ(loader->bitmapData()->size(), QSize(4096, 2048));
}

struct GifPlaying : MovieFixture {
    // The loader made by the base fixture stays on the stage, empty, while the member now refers
    // to the player.
    GifPlaying() { loader = stage->emplaceChild<GifPlayer>(); }

    /// Moves time on and waits for the frames that workers decode.
    void play(double milliseconds) {
        clock.advance(milliseconds);
        EXPECT_TRUE(clock.settle());
    }

    /// Frames 0 to `count` − 1, each 20 ms long, of which frame `green` paints the pixel green and the others red.
    static QByteArray shortFrames(int count, int green = -1) {
        QByteArray frames;
        for (int number = 0; number < count; ++number)
            frames += gifFrame(0, number == green ? GREEN_INK : RED_INK, 2, KEEP);
        return frames;
    }

    Ref<GifAnimation> animation() { return as<GifPlayer>(loader)->animation(); }
};

// Frames start at 0, 50, 250 and 350 ms, and the looks fall at 49, 249, 349 and 351. RESTORE
// brings back the red that lay under the green, and CLEAR removes the blue but leaves the red that
// was kept.
TEST_F(GifPlaying, FollowsDelaysAndDisposal) {
    open(gif(gifFrame(0, RED_INK, 5, KEEP) + gifFrame(0, GREEN_INK, 20, RESTORE) + gifFrame(1, BLUE_INK, 0, CLEAR) +
             gifFrame(2, GREEN_INK, 5, KEEP)));
    play(49);
    EXPECT_TRUE(shows({{0, 0, RED}, {1, 0, WHITE}}));
    play(200);
    EXPECT_TRUE(shows({{0, 0, GREEN}, {1, 0, WHITE}}));
    play(100);  // a delay of 0 counts as a tenth of a second
    EXPECT_TRUE(shows({{0, 0, RED}, {1, 0, BLUE}}));
    play(2);
    EXPECT_TRUE(shows({{0, 0, RED}, {1, 0, WHITE}, {2, 0, GREEN}}));
}

TEST_F(GifPlaying, RepeatsAsOftenAsTheFileSays) {
    const QByteArray frames = gifFrame(0, RED_INK, 10, KEEP) + gifFrame(0, BLUE_INK, 10, KEEP);
    for (const auto& [repeats, expected] :
         {std::pair<std::optional<int>, QString>{{}, "rbbbbbbb"}, {1, "rbrbbbbb"}, {0, "rbrbrbrb"}}) {
        open(gif(frames, repeats));
        QString seen;
        // The first 50 ms put each look in the middle of a 100 ms frame, away from the moments of
        // change.
        for (play(50); seen.size() < expected.size(); play(100)) seen += pixel(0, 0) == RED ? 'r' : 'b';
        EXPECT_EQ(seen, expected);
    }
}

TEST_F(GifPlaying, TheEventThreadDecodesNoFrame) {
    std::atomic<int> onEventThread = 0, elsewhere = 0;
    QThread* const eventThread = QThread::currentThread();
    PictureReader::watch(
        [&](PictureReader::Step, QSize) { ++(QThread::currentThread() == eventThread ? onEventThread : elsewhere); });
    open(gif(shortFrames(20, 12), 0));
    // The 25 steps make 500 ms and a run lasts 400, so play crosses into the second run and ends
    // on frame 5, a red one.
    for (int step = 0; step < 25; ++step) play(20);
    // The watcher refers to the local counters, so it has to go before they do.
    PictureReader::watch({});
    EXPECT_EQ(onEventThread, 0);
    EXPECT_GE(elsewhere, 25);
    EXPECT_TRUE(shows({{0, 0, RED}}));
}

TEST_F(GifPlaying, AFrameWhoseMomentHasPassedIsNotMadeAndTheFrameOfTheMomentShows) {
    std::atomic<int> made = 0;
    PictureReader::watch([&](PictureReader::Step step, QSize) { made += step == PictureReader::Step::MadePaintable; });
    open(gif(shortFrames(200, 150)));
    // Frames decoded while open() settled the clock are not to be counted.
    made = 0;
    // Frame 150, the only green one, lasts from 3000 to 3020 ms.
    play(3005);
    EXPECT_TRUE(shows({{0, 0, GREEN}}));
    // Those decoded ahead while the clock stood, one on its way as the clock moved, and the frame of the moment.
    EXPECT_LE(made, int(GifAnimation::FRAMES_AHEAD) + 2);
    EXPECT_GE(animation()->statistics().passedOver, 140);
    play(20);
    EXPECT_TRUE(shows({{0, 0, RED}}));

    clock.advance(5000);  // past the end, with no wait: the last frame is passed over by nothing
    EXPECT_TRUE(clock.settle());
    EXPECT_TRUE(shows({{0, 0, RED}}));
    PictureReader::watch({});
}

TEST_F(GifPlaying, KeepsAFewFramesAheadWithinItsBytes) {
    const QByteArray slow = gifFrame(0, RED_INK, 100, KEEP) + gifFrame(0, GREEN_INK, 100, KEEP);
    QByteArray frames;
    for (int repeat = 0; repeat < 10; ++repeat) frames += slow;
    // Larger frames leave room for fewer to wait: at 4 bytes a pixel, one of 2048 x 2048 takes 16
    // MiB and one of 4096 x 4096 takes 64 MiB. Even where none waits, none may be passed over.
    for (const auto& [side, most] : {std::pair{4, GifAnimation::FRAMES_AHEAD}, {2048, size_t(2)}, {4096, size_t(0)}}) {
        SCOPED_TRACE(side);
        open(gif(frames, 0, {side, side}));
        for (int step = 0; step < 30; ++step) play(50);
        EXPECT_EQ(animation()->statistics().mostWaiting, most);
        EXPECT_EQ(animation()->statistics().passedOver, 0);
        EXPECT_TRUE(shows({{0, 0, GREEN}}));
    }
}

TEST_F(GifPlaying, AGifLargerThanTheScreenThatShowsSmallerHasItsFramesMadeAtTheSizeItShows) {
    // Two halves of 200 x 200, red then blue, on a screen of 400 x 200; the stage is 100 x 100.
    const auto half = [](int x, uint8_t ink, int centiseconds) {
        return GifBytes::Frame{.area = {x, 0, 200, 200},
                               .pixels = std::vector<uint8_t>(200 * 200, ink),
                               .transparent = GifBytes::CLEAR_INK,
                               .centiseconds = centiseconds};
    };
    std::vector<GifBytes::Frame> halves;
    for (int frame = 0; frame < 8; ++frame) halves.push_back(half(frame % 2 * 200, frame % 2 ? BLUE_INK : RED_INK, 10));
    const QByteArray huge = GifBytes::picture({400, 200}, {0x000000, RED, GREEN, BLUE}, halves);
    // Only the large GIF shown scaled down gets smaller frames: 400 x 200 at 0.25 becomes 100 x
    // 50. At full scale it keeps its size, and so does the 4 x 1 one at a half.
    for (const auto& [bytes, scale, made] : {std::tuple{huge, 0.25, QSize(100, 50)},
                                             {huge, 1.0, QSize(400, 200)},
                                             {gif(shortFrames(4, 1)), 0.5, QSize(4, 1)}}) {
        SCOPED_TRACE(scale);
        loader->setScale(scale, scale);
        open(bytes);
        play(750);
        ASSERT_TRUE(animation()->showsItsMoment());
        EXPECT_EQ(animation()->bitmapData()->size(), made);
        EXPECT_EQ(animation()->width(), bytes == huge ? 400 : 4);
    }
    loader->setScale(0.25, 0.25);
    open(huge);
    play(750);
    EXPECT_TRUE(shows({{2, 2, RED}, {47, 47, RED}, {53, 2, BLUE}, {97, 47, BLUE}, {50, 53, WHITE}}));
}

TEST_F(GifPlaying, AFrameRepaintsOnlyWhatItsPixelsChangedAndWhatTheFramesPassedOverChanged) {
    // Each frame of 100 ms says it reaches from (x, 0) to the screen's far corner, and brings one pixel there.
    std::vector<GifBytes::Frame> frames;
    for (int x = 0; x < 60; x += 6) {
        frames.push_back(
            {.area = {x, 0, 100 - x, 100}, .pixels = {uint8_t(x / 6 % 2 ? BLUE_INK : RED_INK)}, .centiseconds = 10});
    }
    struct : Screen {
        void present(const QImage&, const QRegion& changed) override { presented += changed; }
        QRegion presented;
    } screen;
    open(GifBytes::picture({100, 100}, {0x000000, RED, GREEN, BLUE}, frames));
    stage->setScreen(&screen);
    constexpr double PRESENTED_MS = 40;  ///< within a frame, for the stage to present it
    play(PRESENTED_MS);
    // One frame played, then four played, then a move on by four frames: all but the last of those passed over.
    for (const auto& [played, shown, moved] : {std::tuple{100, 2, false}, {400, 6, false}, {400, 10, true}}) {
        SCOPED_TRACE(shown);
        screen.presented = {};
        if (moved) {
            // A round starts 40 ms into a frame, so moving on by 360 ms lands on the start of one:
            // 540 + 360 = 900, where frame 9 begins. The 40 ms played next let it be presented.
            animation()->setTime(animation()->time() + played - PRESENTED_MS);
        } else {
            play(played - PRESENTED_MS);
        }
        play(PRESENTED_MS);
        // The pixels all lie in row 0, while the areas that the frames declare are 100 high, so a
        // tall region means that a declared area was painted again.
        EXPECT_LE(screen.presented.boundingRect().height(), 8) << "painted again far from the pixels";
        for (int frame = 0; frame < shown; ++frame)
            EXPECT_TRUE(shows({{frame * 6, 0, frame % 2 ? BLUE : RED}})) << "frame " << frame;
    }
    // The screen is a local object, so the stage has to let go of it before it is gone.
    stage->setScreen(nullptr);
}

TEST_F(GifPlaying, GoesToAMomentOfPlayForwardAndBack) {
    open(gif(shortFrames(100, 40), 0));
    // It tells when it comes to show the frame of the moment.
    int told = 0;
    animation()->on(Event::CHANGE, loader.get(), [&] { told += animation()->showsItsMoment(); });
    // A run lasts 2000 ms and frame 40 is green from 800 to 820. 2805 is 805 in the second run,
    // and 800 itself already belongs to frame 40.
    for (const auto& [at, color] : {std::pair{805, GREEN}, {795, RED}, {2805, GREEN}, {0, RED}, {800, GREEN}}) {
        SCOPED_TRACE(at);
        told = 0;
        animation()->setTime(at);
        EXPECT_FALSE(animation()->showsItsMoment());
        EXPECT_TRUE(clock.settle());
        EXPECT_TRUE(shows({{0, 0, color}}));
        EXPECT_TRUE(animation()->showsItsMoment());
        EXPECT_EQ(told, 1);
    }
    std::atomic<int> reads = 0;
    PictureReader::watch([&](PictureReader::Step step, QSize) { reads += step == PictureReader::Step::Read; });
    animation()->setTime(1'000'805);  // five hundred runs on, each read over as a whole
    EXPECT_TRUE(clock.settle());
    PictureReader::watch({});
    EXPECT_TRUE(shows({{0, 0, GREEN}}));
    // One run has 100 frames, so a higher count would mean that the runs before were read through
    // too.
    EXPECT_LE(reads, 100);

    stage->removeChild(loader);
    play(1000);
    EXPECT_EQ(animation()->time(), 1'000'805) << "play time runs only on the stage";
}

}  // namespace
}  // namespace melvix::test
