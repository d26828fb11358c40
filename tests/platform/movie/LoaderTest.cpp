#include "MovieFixture.h"
#include "platform/core/Zlib.h"
#include "platform/movie/GifPlayer.h"
#include "support/HttpServer.h"

namespace melvix::test {
namespace {

enum Disposal { KEEP = 1, CLEAR = 2, RESTORE = 3 };
enum Ink { CLEAR_INK, RED_INK, GREEN_INK, BLUE_INK };

/// A frame of one pixel.
QByteArray gifFrame(int x, Ink ink, int centiseconds, Disposal disposal) {
    constexpr int RESET = 4, END = 5;
    Bits frame = Bits().add("\x21\xF9\x04").u8(disposal << 2 | 1).u16(centiseconds).u8(CLEAR_INK).u8(0);
    return frame.u8(',').u16(x).u16(0).u16(1).u16(1).u8(0).u8(2).u8(2).u16(RESET | ink << 3 | END << 6).u8(0);
}

QByteArray gif(const QByteArray& frames, std::optional<int> repeats = {}, QSize size = {4, 1}) {
    Bits file = Bits().add("GIF89a").u16(size.width()).u16(size.height()).u8(0x81).u16(0);
    file.rgb(BLACK).rgb(RED).rgb(GREEN).rgb(BLUE);
    if (repeats) file.add("\x21\xFF\x0BNETSCAPE2.0\x03\x01").u16(*repeats).u8(0);
    return file.add(frames).u8(';');
}

struct ContentLoading : MovieFixture {
    ContentLoading() {
        loader->on(Event::COMPLETE, &owner, [this] { events << "complete"; });
        loader->on(ErrorEvent::IO_ERROR, &owner, [this] { events << "failed"; });
    }

    QStringList outcome() {
        EXPECT_TRUE(events.isEmpty()) << "an event came inside the call";
        EXPECT_TRUE(clock.settle());
        return std::exchange(events, {});
    }

    const QStringList COMPLETE{"complete"}, FAILED{"failed"};
    QStringList events;
};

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
    const QByteArray side = QByteArray::fromHex("ea60"), wideSide = QByteArray::fromHex("0000ea60");
    const QByteArray vast[] = {QByteArray(png).replace(16, 8, wideSide + wideSide),
                               QByteArray(jpeg).replace(jpeg.indexOf("\xFF\xC0") + 5, 4, side + side),
                               gif(gifFrame(0, RED_INK, 0, KEEP), {}, {60'000, 60'000})};
    for (const QByteArray& bytes : vast) {
        EXPECT_EQ(ContentInfo::of(bytes).valueOr({}).size, QSize(60'000, 60'000));
        loader->loadBytes(bytes);
        EXPECT_EQ(outcome(), FAILED);
    }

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
    const QByteArray script = Bits().u8(0x83).u16(int(bait.size()) + 2).string(bait).string("").u8(0);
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
    loader->loadBytes(encoded({4, 1}, BLUE, "png"));
    EXPECT_EQ(outcome(), COMPLETE);

    loader->load(dataPath("movies/clip.swf"));
    loader->unload();
    EXPECT_EQ(outcome(), QStringList());
    EXPECT_EQ(loader->numChildren(), 0);

    loader->loadBytes("nonsense");
    std::exchange(loader, nullptr)->removeFromParent();
    EXPECT_EQ(outcome(), QStringList());
}

struct GifPlaying : MovieFixture {
    GifPlaying() { loader = stage->emplaceChild<GifPlayer>(); }
};

TEST_F(GifPlaying, FollowsDelaysAndDisposal) {
    open(gif(gifFrame(0, RED_INK, 5, KEEP) + gifFrame(0, GREEN_INK, 20, RESTORE) + gifFrame(1, BLUE_INK, 0, CLEAR) +
             gifFrame(2, GREEN_INK, 5, KEEP)));
    clock.advance(49);
    EXPECT_TRUE(shows({{0, 0, RED}, {1, 0, WHITE}}));
    clock.advance(200);
    EXPECT_TRUE(shows({{0, 0, GREEN}, {1, 0, WHITE}}));
    clock.advance(100);  // a delay of 0 counts as a tenth of a second
    EXPECT_TRUE(shows({{0, 0, RED}, {1, 0, BLUE}}));
    clock.advance(2);
    EXPECT_TRUE(shows({{0, 0, RED}, {1, 0, WHITE}, {2, 0, GREEN}}));
}

TEST_F(GifPlaying, RepeatsAsOftenAsTheFileSays) {
    const QByteArray frames = gifFrame(0, RED_INK, 10, KEEP) + gifFrame(0, BLUE_INK, 10, KEEP);
    for (const auto& [repeats, expected] :
         {std::pair<std::optional<int>, QString>{{}, "rbbbbbbb"}, {1, "rbrbbbbb"}, {0, "rbrbrbrb"}}) {
        open(gif(frames, repeats));
        QString seen;
        for (clock.advance(50); seen.size() < expected.size(); clock.advance(100))
            seen += pixel(0, 0) == RED ? 'r' : 'b';
        EXPECT_EQ(seen, expected);
    }
}

}  // namespace
}  // namespace melvix::test
