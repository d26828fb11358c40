/*
 * Loads pictures, movies and texts from a local server through several queueing loaders, and
 * compares the order of the answers, the requests that the server counted and what stays in the
 * pool. A test queues URLs with callbacks and settles the clock, after which the callbacks have
 * noted names in heard and resources in got. The loaders are shared instances with pools of their
 * own. They differ in how they treat repeats: some fetch again, others answer all who wait from
 * one fetch.
 */
#include <QBuffer>

#include "net/loader/newer/StepLoader.h"
#include "net/loader/older/StepLoader.h"
#include "net/loader/upload/StepLoader.h"
#include "net/loader/web/StepLoader.h"
#include "platform/display/Bitmap.h"
#include "platform/io/Fetch.h"
#include "platform/io/Urls.h"
#include "platform/movie/ContentLoader.h"
#include "support/EndlessServer.h"
#include "support/HttpServer.h"
#include "support/Test.h"

namespace melvix::net {
namespace {

using namespace test;
using testing::ElementsAre;

// Three by two pixels, so that a swapped width and height would show.
QByteArray redPicture() {
    QImage picture(3, 2, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QBuffer png;
    picture.save(&png, "PNG");
    return png.data();
}

/// One empty frame of no size.
const QByteArray MOVIE = "FWS" + QByteArray::fromHex("0a 11000000 00 000c 0100 4000 0000");

struct LoaderTest : testing::Test, Object {
    // Both settings are global, and some tests change them.
    ~LoaderTest() override {
        Fetch::setStallTimeout(Fetch::DEFAULT_STALL_MS);
        setInstalledRoot({});
    }

    void keep(const Resource& resource) { got.push_back(resource); }
    LoadCallback keeper() { return {this, &LoaderTest::keep}; }
    // Notes the name, with " nothing" added for an empty resource, and keeps the resource too. The
    // indexes of heard and got match only where a test uses no other callback.
    LoadCallback noter(const QString& name) {
        return {this, [this, name](const Resource& resource) {
                    heard << name + (resource ? "" : " nothing");
                    keep(resource);
                }};
    }
    // Stands for a receiver that fails, to show that the queue and the other receivers carry on.
    LoadCallback thrower() {
        return {this, [] { throw Error("a faulty screen"); }};
    }
    void settle() { ASSERT_TRUE(clock.settle()); }

    ManualClock clock;
    HttpServer server;
    LogCapture log;
    QStringList heard;
    std::vector<Resource> got;
    const QString picture = server.serve("a.png", redPicture());
    const QString movie = server.serve("a.swf", MOVIE);
    const QString text = server.serve("a.xml", "<a>美</a>");
    // The tags add seven bytes to a filling that already has the greatest size allowed, so the
    // file is just too long.
    const QString longText = server.serve("long.xml", "<a>" + QByteArray(limits::MAX_SMALL_FILE_BYTES, ' ') + "</a>");
};

TEST_F(LoaderTest, OlderDecodesByTypeInTheOrderOfTheCalls) {
    auto& loader = older::StepLoader::me();
    // Gives the relative name skin.png a folder to be found in, without a request to the server.
    setInstalledRoot(scratchPath());
    putFile(scratchPath("skin.png"), redPicture());
    loader.addLoad("skin.png", keeper(), false);
    // A type of "swf" takes pictures as well: this one arrives as a Bitmap, the movie below as
    // content without a parent.
    loader.addLoad(picture, keeper(), false, "swf");
    loader.addLoad(movie, keeper(), false, "swf");
    for (const char* type : {"string", "xml", "other"}) loader.addLoad(text, keeper(), false, type);
    // Without a type the movie is taken for a picture and cannot be decoded. The callback still
    // comes, with an empty resource, which makes the seventh answer.
    loader.addLoad(movie, keeper());
    settle();

    ASSERT_EQ(got.size(), 7u);
    EXPECT_EQ(got[0].bitmapData()->getPixel(2, 1), 0xFF0000u);
    EXPECT_TRUE(as<Bitmap>(got[1].content()));
    EXPECT_TRUE(got[2].content() && !got[2].content()->parent());
    EXPECT_EQ(got[3].text(), "<a>美</a>");
    EXPECT_EQ(got[4].xml().text(), "美");
    EXPECT_EQ(got[5].bytes(), "<a>美</a>");
    EXPECT_FALSE(got[6]);
    EXPECT_FALSE(loader.isInPool(movie) || loader.isInPool(text));
    EXPECT_THROW(loader.addLoad("", keeper()), Error);
    EXPECT_THROW(older::StepLoader(), Error);
}

TEST_F(LoaderTest, OlderFetchesARepeatAgainThenAnswersFromThePoolAtOnce) {
    auto& loader = older::StepLoader::me();
    loader.addLoad(picture, keeper());
    // The first fetch has not filled the pool yet, so this one goes to the server too and its
    // bitmap replaces the first in the pool.
    loader.addLoad(picture, keeper());
    settle();
    loader.addLoad(picture, keeper());
    // Counted without settling, because an answer from the pool comes within addLoad itself.
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(server.count("a.png"), 2);
    EXPECT_NE(got[0].bitmapData(), got[1].bitmapData());
    EXPECT_EQ(got[1].bitmapData(), got[2].bitmapData());
    EXPECT_FALSE(web::StepLoader::me().isInPool(picture));

    loader.deleteRes(picture);
    EXPECT_FALSE(loader.getResByUrl(picture));
    // Leaving the pool does not take the pixels away from a receiver that still holds them.
    EXPECT_EQ(got[2].bitmapData()->getPixel(0, 0), 0xFF0000u);
    const std::weak_ptr pixels = got[2].bitmapData();
    got.clear();
    // With the receivers' copies gone nothing else holds the bitmap, so the pool has really let go
    // of it.
    EXPECT_TRUE(pixels.expired());
}

TEST_F(LoaderTest, RequestLoadersAnswerRepeatsWithOneFetch) {
    for (RequestLoader* loader : std::array<RequestLoader*, 2>{&web::StepLoader::me(), &upload::StepLoader::me()}) {
        heard.clear();
        loader->addLoad(text + "?p=secret", noter("first"), false);
        loader->addLoad(movie, noter("other"), false);
        // Joins the waiting first request and takes over its result, so its own wish to be pooled
        // has no effect.
        loader->addLoad(text + "?p=secret", noter("second"), true, "xml");
        settle();
        // "second" is answered along with "first" and so overtakes "other", which was queued
        // before it.
        EXPECT_THAT(heard, ElementsAre("first", "second", "other"));
        EXPECT_FALSE(loader->isInPool(text + "?p=secret"));
    }
    // One request for each of the two loaders, as the count runs on through the loop.
    EXPECT_EQ(server.count("a.xml"), 2);
    EXPECT_EQ(got[1].text(), "<a>美</a>");
    EXPECT_TRUE(log.contains(text + " 未入资源池"));
    EXPECT_FALSE(log.contains("secret"));
}

TEST_F(LoaderTest, NothingThatGoesWrongStopsAnOlderQueue) {
    // Lets the silent reply fail after one second of the manual clock.
    Fetch::setStallTimeout(1000);
    auto& loader = web::StepLoader::me();
    // Called in place of the receiver, so a name from noter() in heard would mean that a bad load
    // had passed as good.
    const Callback<> failed{this, [this] { heard << "failed"; }};
    loader.addLoad(server.reply("stall", {.fault = HttpReply::Fault::Silence}), noter("stall"), true, "string", failed);
    loader.addLoad(server.url("missing?p=secret"), noter("missing"), true, "string", failed);
    loader.addLoad(text, noter("no picture"), true, "bitmap", failed);
    loader.addLoad(picture, noter("no XML"), true, "xml", failed);
    loader.addLoad(longText, noter("too long"), true, "string", failed);
    // Its exception must stay inside the loader, or "last" would not be fetched.
    loader.addLoad(movie, thrower(), false);
    loader.addLoad(server.serve("last", "x"), noter("last"));
    settle();
    EXPECT_THAT(heard, ElementsAre("failed", "failed", "failed", "failed", "failed", "last"));
    EXPECT_FALSE(log.contains("secret"));

    loader.addLoad(text, noter("withdrawn"), false);
    // Emptying the list withdraws the request just made: it gets no answer, and the loader still
    // takes the next one.
    loader.waitList().clear();
    loader.addLoad(movie, noter("later"), false, "swf");
    settle();
    // Skips the five failures and "last" from the first half.
    EXPECT_THAT(heard.mid(6), ElementsAre("later"));
    EXPECT_TRUE(got.back().content());
}

TEST_F(LoaderTest, AddLoadXWaitsForTheStartAndGoesByTheExtension) {
    auto& loader = older::StepLoader::me();
    loader.dispatcher().on(Event::CHANGE, this, [this] { heard << "change"; });
    loader.dispatcher().on(Event::COMPLETE, this, [this] { heard << "complete"; });
    // The repeated picture and the null URL bring no answer, which leaves three for five calls.
    for (const QString& url : {picture, picture, QString(), movie, text}) loader.addLoadX(url, noter("got"));
    settle();
    EXPECT_TRUE(server.requests().empty());

    loader.startLoad();
    settle();
    // The last change comes after complete, so complete is not the final event that a listener
    // gets.
    EXPECT_THAT(heard, ElementsAre("change", "got", "change", "got", "got", "complete", "change"));
    EXPECT_TRUE(got.at(0).bitmapData() && got.at(1).content() && !got.at(2).bytes().isEmpty());
}

TEST_F(LoaderTest, NewerAnswersEachRequesterOnceAndTheLastFirst) {
    auto& loader = newer::StepLoader::me();
    loader.addLoad(picture, noter("first"));
    // The same receiver asks again on the next line and is answered once. The first request's type
    // stands for them all, so it gets a bitmap and no text.
    loader.addLoad(picture, keeper(), false, "string");
    loader.addLoad(picture, keeper());
    loader.addLoad(picture, thrower());
    loader.addLoad(picture, noter("last"));
    loader.addLoad("", noter("empty"));
    // Fetching has not begun when addLoad returns, which gives these requests time to gather on
    // one fetch.
    EXPECT_FALSE(loader.isLoading());
    settle();

    // Receivers are answered from the latest to the earliest, and the one that throws does not
    // keep the earlier ones from their turn.
    EXPECT_THAT(heard, ElementsAre("last", "first"));
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[1].bitmapData()->size(), QSize(3, 2));
    EXPECT_EQ(loader.getResByUrl(picture).bitmapData(), got[1].bitmapData());
    EXPECT_EQ(server.count("a.png"), 1);
    EXPECT_TRUE(log.contains("res is wating for load.") && log.contains("资源加载回叫失败"));
}

TEST_F(LoaderTest, NewerFetchesNoURLThatNoOneWaitsForAnyLonger) {
    auto& loader = newer::StepLoader::me();
    auto moved = make<Object>(), gone = make<Object>();
    // Ties a callback to an owner other than the test, since withdrawing goes by owner and a
    // destroyed owner no longer counts as waiting.
    const auto noted = [this](Object* owner, const QString& name) -> LoadCallback {
        return {owner, [this, name](const Resource&) { heard << name; }};
    };
    loader.addLoad(server.serve("begun.png", redPicture()), noted(moved.get(), "begun"));
    loader.addLoad(server.serve("moved.png", redPicture()), noted(moved.get(), "moved"));
    loader.addLoad(server.serve("shared.png", redPicture()), noted(moved.get(), "shared by the moved"));
    loader.addLoad(server.url("shared.png"), noter("shared"));
    loader.addLoad(server.serve("gone.png", redPicture()), noted(gone.get(), "gone"));
    loader.addLoad(server.serve("last.png", redPicture()), noter("last"));
    // Takes back the owner's requests except the first, which is still answered. shared.png stays
    // in the queue because the test waits for it too.
    loader.withdraw(moved.get());
    gone.reset();
    // The answer comes before "shared", so the URL has kept its old place in the queue although
    // nobody waited for it in between.
    loader.addLoad(server.url("moved.png"), noter("asked again"));
    settle();

    EXPECT_THAT(heard, ElementsAre("begun", "asked again", "shared", "last"));
    EXPECT_EQ(server.count("gone.png"), 0);
    EXPECT_EQ(server.count("moved.png") + server.count("shared.png") + server.count("begun.png"), 3);
}

TEST_F(LoaderTest, NewerGivesNothingForFailuresAndPlaceholdersForBadContent) {
    auto& loader = newer::StepLoader::me();
    loader.addLoad(server.url("missing"), noter("missing"));
    loader.addLoad(movie, noter("movie as picture"));
    loader.addLoad(picture, noter("no XML"), true, "xml");
    loader.addLoad(longText, noter("too long"), true, "xml");
    loader.addLoad(server.serve("bad1", "?"), noter("bad"));
    loader.addLoad(server.serve("bad2", "?"), noter("bad"));
    loader.addLoad(server.serve("bad3", "?"), noter("bad"), true, "swf");
    settle();

    ASSERT_THAT(heard, ElementsAre("missing nothing", "movie as picture nothing", "no XML nothing", "too long nothing",
                                   "bad", "bad", "bad"));
    EXPECT_EQ(got[4].bitmapData(), got[5].bitmapData());
    // Opaque black at (511, 511) shows that the placeholder is filled at least that far.
    EXPECT_EQ(got[4].bitmapData()->getPixel32(511, 511), 0xFF000000);
    EXPECT_TRUE(got[6].content());
    EXPECT_FALSE(loader.getResByUrl(movie));
}

TEST_F(LoaderTest, APictureWhoseBodyNeverEndsIsRefusedByItsFirstBytesOrHeldToWhatAPictureMayTake) {
    using Endless = EndlessServer::Endless;
    // Each server sends these first bytes and then never stops. Sixteen bytes of a PNG are its
    // signature and the start of its header, enough to pass for a picture.
    EndlessServer foreign(Endless::Body, "<html>"), endlessPicture(Endless::Body, redPicture().first(16)),
        endlessMovie(Endless::Body, MOVIE.first(8));
    const Callback<> failed{this, [this] { heard << "failed"; }};
    newer::StepLoader::me().addLoad(foreign.url("a.png"), noter("foreign"));
    newer::StepLoader::me().addLoad(endlessPicture.url("b.png"), noter("endless"));
    newer::StepLoader::me().addLoad(endlessMovie.url("c.png"), noter("movie"));
    web::StepLoader::me().addLoad(foreign.url("d.png"), noter("foreign"), false, "bitmap", failed);
    web::StepLoader::me().addLoad(endlessMovie.url("e.png"), noter("movie"), false, "bitmap", failed);
    const auto loader = make<ContentLoader>();
    loader->on(ErrorEvent::IO_ERROR, this, [this] { heard << "refused"; });
    loader->load(foreign.url("f.png"));

    // The transfers run side by side in real time, so neither the order of the answers nor a
    // settled clock can be relied on.
    ASSERT_TRUE(waitUntil([&] { return heard.size() == 6; }));
    EXPECT_THAT(heard, testing::UnorderedElementsAre("foreign", "endless nothing", "movie nothing", "failed",
                                                     "movie nothing", "refused"));
    EXPECT_EQ(std::ranges::count_if(got, &newer::StepLoader::isPlaceholder), 1);  // the newer loader's foreign body
    // Each connection must be closed by the loader, as the bodies would not end by themselves.
    EXPECT_TRUE(waitUntil([&] { return foreign.open() + endlessPicture.open() + endlessMovie.open() == 0; }));
    // What the connections' buffers took before the first bytes were judged, well below a picture's cap each.
    EXPECT_LT(foreign.bytesSent() / foreign.accepted(), limits::MAX_PICTURE_FILE_BYTES / 4);
    EXPECT_LT(endlessMovie.bytesSent() / endlessMovie.accepted(), limits::MAX_PICTURE_FILE_BYTES / 4);
    // This beginning is plausible, so the loader reads on until the size limit stops it. What was
    // sent beyond that had to fit in less than a second limit's worth.
    EXPECT_GT(endlessPicture.bytesSent(), limits::MAX_PICTURE_FILE_BYTES);
    EXPECT_LT(endlessPicture.bytesSent(), 2 * limits::MAX_PICTURE_FILE_BYTES);
}

TEST_F(LoaderTest, ASubclassOfNewerHoldsTheQueueAndHearsItsHooks) {
    struct Batch : newer::StepLoader {
        // Any text in _isLoading makes the queue look busy, so requests pile up until start()
        // clears it and calls loadNext().
        Batch() : StepLoader(PASSWD) { _isLoading = "waiting"; }
        void start() {
            _isLoading.clear();
            loadNext();
        }
        void onProgress(const ProgressEvent& event) override { loaded = event.bytesLoaded; }
        void complate() override { ++emptied; }
        static const ResourceDecoder* decoder() { return _imgloader.get(); }

        qint64 loaded = 0;
        int emptied = 0;
    } batch;
    // Building the subclass makes it the shared instance, so code that calls me() gets the batch.
    EXPECT_EQ(&newer::StepLoader::me(), &batch);
    const ResourceDecoder* decoder = Batch::decoder();
    ASSERT_TRUE(decoder);
    batch.addLoad(text, noter("text"), false, "string");
    batch.addLoad(movie, noter("movie"), false, "swf");
    settle();
    EXPECT_TRUE(server.requests().empty());

    batch.start();
    settle();
    EXPECT_THAT(heard, ElementsAre("text", "movie"));
    // Each progress event overwrites the value, so it ends with the size of the movie, the last
    // file loaded.
    EXPECT_EQ(batch.loaded, MOVIE.size());
    // The hook belongs to the emptied queue and not to a single load, hence once for two files.
    EXPECT_EQ(batch.emptied, 1);
    // The decoder is static and must be reused from load to load rather than built anew.
    EXPECT_EQ(Batch::decoder(), decoder);
}

}  // namespace
}  // namespace melvix::net
