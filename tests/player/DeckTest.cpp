/*
 * Loads decks of pages, from bytes, from a web server and from archives, and judges them by the
 * pixels on the stage and by the order of events. The deck reports "ready" or "failed", and after
 * either the loader reports "ended". A worker unpacks the pages while the first ones are already
 * on show. Tests that look at this state hold the worker with HeldDeck or let the server stall,
 * and wait for an event instead of calling settle(), which waits until the work is done.
 */
#include <QBuffer>
#include <QDir>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QThreadPool>

#include <mutex>

#include "HeldDeck.h"
#include "Samples.h"
#include "author/DeckWriter.h"
#include "platform/core/ByteBuffer.h"
#include "platform/core/Limits.h"
#include "platform/io/Fetch.h"
#include "platform/io/Files.h"
#include "platform/io/Urls.h"
#include "platform/movie/PictureReader.h"
#include "player/deck/SlydLoader.h"
#include "player/zip/VxZipArchive.h"
#include "support/HttpServer.h"
#include "support/MovieBytes.h"
#include "support/Pictures.h"
#include "support/StageTest.h"
#include "support/TemporaryFolderInUse.h"

namespace melvix::test {
namespace {

using namespace player;
using author::packDeck;

struct Deck : StageTest {
    Deck() : StageTest(920, 600) { renew(); }

    // Replaces the loader and its deck, so nothing of an earlier load can reach the next one. The
    // events are cleared before the new handlers are attached.
    void renew() {
        stage->removeChildren();
        loader = stage->emplaceChild<SlydLoader>(stage.get());
        deck = loader->content();
        events.clear();
        deck->on(Event::COMPLETE, &owner, [this] { events << "ready"; });
        deck->on(ErrorEvent::IO_ERROR, &owner, [this] { events << "failed"; });
        loader->on(Event::COMPLETE, &owner, [this] { events << "ended"; });
    }

    void load(const QByteArray& bytes, std::optional<Shower> shower = {}) {
        renew();
        loader->loadBytes(bytes, std::move(shower));
        EXPECT_FALSE(deck->visible());
        settle();
    }

    /// A bar on each of the pages 1, 2 and 5, at a hundred times its number.
    static Shower annotations() {
        author::BoardWork board;
        for (int page = 1; page <= 5; ++page) {
            // The board starts on page 1, so pages 3 and 4 are passed without a bar. The
            // annotations therefore count five pages, even over a deck of three.
            if (page > 1) board.act(lesson::MouseAction::ACTION_NEXT);
            if (page <= 2 || page == 5) drawBar(board, 0, 100 * page, YELLOW);
        }
        return {board.encode(1), lesson::BoardProps::standard()};
    }

    const QStringList READY{"ready", "ended"}, FAILED{"failed", "ended"};
    Ref<SlydLoader> loader;
    Ref<SlydContent> deck;
    QStringList events;
};

TEST_F(Deck, TheSamplesShowTheirPagesAndStayOnThem) {
    const std::pair<QString, QStringList> samples[] = {
        {"five-pages", {"shapes", "gradients", "text", "picture", "clip"}},
        {"four-frames", {"shapes", "gradients", "text", "clip"}},
    };
    for (const auto& [name, pages] : samples) {
        load(fileBytes(dataPath("decks/" + name + ".slyd")));
        ASSERT_EQ(events, READY);
        ASSERT_EQ(deck->totalFrames(), pages.size());
        EXPECT_EQ(QSizeF(loader->width(), loader->height()), QSizeF(920, 600));
        deck->gotoAndStop(1);
        for (const QString& page : pages) {
            // More than a second passes on each page, time enough for a movie to run on to another
            // picture if it were not stopped.
            clock.advance(1100);
            EXPECT_TRUE(picturesMatch(snapshot(), QImage(dataPath("movies/" + page + ".png")))) << qPrintable(page);
            deck->nextFrame();
        }
    }
}

TEST_F(Deck, ThePageAskedForMayLieBeyondTheLast) {
    load(packDeck({plainPng(RED), plainPng(GREEN), plainPng(BLUE)}));
    EXPECT_EQ(pixel(9, 9), RED);
    // The upper end is not clamped in currentFrame(): it stays 20 while the last of the three
    // pages shows. The lower end is, so -3 and then one step back give page 1.
    deck->gotoAndStop(20);
    EXPECT_EQ(std::pair(deck->currentFrame(), pixel(9, 9)), std::pair(20, BLUE));
    deck->gotoAndStop(-3);
    deck->prevFrame();
    EXPECT_EQ(std::pair(deck->currentFrame(), pixel(9, 9)), std::pair(1, RED));
}

TEST_F(Deck, APictureKeepsItsOwnSizeAndUnreadableAnnotationsAreLeftOut) {
    for (const Shower& shower : {Shower{"no lesson"}, annotations()}) {
        load(plainPng(RED), shower);
        EXPECT_EQ(events, READY);
        // The deck's own size stays that of the picture, even with readable annotations of another
        // size. AMovieTakesTheSizeOfItsAnnotations shows the opposite rule for movies.
        EXPECT_EQ(QSizeF(deck->width(), deck->height()), QSizeF(460, 300));
        EXPECT_EQ(pixel(9, 9), RED);
    }
}

TEST_F(Deck, WhatCannotBeShownFailsAndLeavesAnEmptyClip) {
    // Both pages are the same, so the second packs to very little and half of the file ends within
    // the first page.
    const QByteArray page = plainPng(RED), good = packDeck({page, page});
    // Builds a container of one page whose header text and stated length may both be wrong. A
    // length of size() + 1, for example, asks for one byte more than there is.
    const auto container = [&](const QString& header, int length) {
        return author::compressLzma(ByteBuffer().writeUTF(header).writeInt32(length).writeBytes(page).bytes());
    };
    // Overwrites bytes in place, so the rest of the file keeps its position. An LZMA header holds
    // the dictionary size in bytes 1 to 4 and the unpacked size in bytes 5 to 12. The "huge
    // dictionary" case changes both fields and must fail, while the check after the loop changes
    // the dictionary alone and must open.
    const auto patched = [&](int at, const QByteArray& bytes) {
        return QByteArray(good).replace(at, bytes.size(), bytes);
    };
    const std::pair<const char*, QByteArray> cases[] = {
        {"nothing", {}},
        {"text", "this is neither movie nor container"},
        {"another header", container("vexorin-lzmb", int(page.size()))},
        {"no pages", packDeck({})},
        {"negative length", container("vexorin-lzma", -1)},
        {"length past the end", container("vexorin-lzma", int(page.size()) + 1)},
        {"no decodable page", packDeck({page.left(60), "neither picture nor movie"})},
        {"cut within its first page", good.left(good.size() / 2)},
        {"size not stated", patched(5, QByteArray(8, '\xFF'))},
        {"huge dictionary", patched(1, QByteArray::fromHex("00000008 00000008"))},
        {"larger than a deck may be", good + QByteArray(limits::MAX_DECK_FILE_BYTES, '\0')},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        // The annotations are readable in each round and still must not rescue the deck. What
        // remains is a visible clip of one empty frame, on which gotoAndStop() can be called.
        load(bytes, annotations());
        EXPECT_EQ(events, FAILED);
        deck->gotoAndStop(1);
        EXPECT_TRUE(deck->visible() && deck->totalFrames() == 1 && deck->numChildren() == 0);
    }
    load(patched(1, QByteArray(4, '\xFF')));
    EXPECT_EQ(events, READY) << "a dictionary larger than the data is never allocated";
}

TEST_F(Deck, ADeckOfAnyHonestSizeOpens) {
    constexpr qsizetype MEBIBYTE = limits::MEBIBYTE;
    constexpr int UNKNOWN_TAG = 255;
    // Pages that are shown unchecked, as large pictures are, and that unpack fast.
    const auto movie = [&](Rgb color) {
        // The 25 MiB of zeros sit in a tag of unknown type, which adds size but no picture. Three
        // such pages make 75 MiB unpacked, yet pack to very little.
        return MovieBytes()
            .box(1, color, {0, 0, 100, 100})
            .place(1, {.character = 1})
            .tag(UNKNOWN_TAG, QByteArray(25 * MEBIBYTE, 0))
            .showFrame()
            .file({100, 100});
    };
    const QByteArray small = packDeck({plainPng(RED), plainPng(GREEN)});
    const std::pair<const char*, QByteArray> cases[] = {
        // The data ends where the header says, so what follows takes no time to unpack.
        {"a file larger than 28 MiB", small + QByteArray(30 * MEBIBYTE, '\0')},
        {"pages of more than 64 MiB together", packDeck({movie(RED), movie(GREEN), movie(BLUE)})},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        load(bytes);
        ASSERT_EQ(events, READY);
        EXPECT_EQ(pixel(9, 9), RED);
        deck->gotoAndStop(deck->totalFrames());
        EXPECT_EQ(pixel(9, 9), deck->totalFrames() == 3 ? BLUE : GREEN);
    }
}

TEST_F(Deck, ItsFirstPageShowsWhileTheOthersUnpack) {
    const QByteArrayList pages{plainPng(RED), plainPng(GREEN), plainPng(BLUE), plainPng(YELLOW)};
    // The worker stops before page n + 1 as long as n pages are allowed: here pages 1 and 2 come
    // out and it waits before page 3. The hold has to be in place before loadBytes() starts the
    // worker.
    HeldDeck held(2);
    renew();
    loader->loadBytes(packDeck(pages), annotations());
    ASSERT_TRUE(waitUntil([&] { return !events.isEmpty(); }));
    EXPECT_EQ(events, READY);
    EXPECT_FALSE(deck->whole());
    EXPECT_EQ(std::pair(deck->currentFrame(), pixel(9, 9)), std::pair(1, RED));
    EXPECT_EQ(pixel(450, 100), YELLOW) << "with its annotations";
    deck->gotoAndStop(2);
    EXPECT_TRUE(waitUntil([&] { return pixel(9, 9) == GREEN; })) << "once it is out, if it was not yet";
    // The deck remembers the page asked for. Page 4 shows white now and appears after the hold is
    // lifted, without a second call.
    deck->gotoAndStop(4);
    EXPECT_EQ(pixel(9, 9), WHITE) << "a page that is not out yet shows nothing";

    held.allow(pages.size());
    settle();
    EXPECT_TRUE(deck->whole());
    EXPECT_EQ(std::pair(deck->currentFrame(), pixel(9, 9)), std::pair(4, YELLOW)) << "once it is out";
    deck->gotoAndStop(9);
    EXPECT_EQ(pixel(9, 9), YELLOW);
    // The pages that came later raise no further event: "ready" is reported once, with the first
    // page.
    EXPECT_EQ(events, READY);
}

TEST_F(Deck, ItsPagesWaitInAFileThatHasNoName) {
    const TemporaryFolderInUse temporary;
    HeldDeck held(2);
    renew();
    loader->loadBytes(packDeck({plainPng(RED), plainPng(GREEN), plainPng(BLUE)}));
    ASSERT_TRUE(waitUntil([&] { return !events.isEmpty(); }));
    deck->gotoAndStop(2);
    ASSERT_TRUE(waitUntil([&] { return pixel(9, 9) == GREEN; }));
    // Looked at while the worker is held before page 3, when two pages are out and the deck is
    // still being unpacked. A named file would be listed at this moment.
    EXPECT_EQ(temporary.entries(), QStringList()) << "nothing is left behind if the process dies";
    held.allow(3);
    settle();
    deck->gotoAndStop(3);
    EXPECT_EQ(pixel(9, 9), BLUE);
}

TEST_F(Deck, FromTheWebItsFirstPageShowsWhileTheRestIsHeldBackAlsoOnOneProcessor) {
    // Random bytes do not compress, so this third page makes up nearly the whole file. Both small
    // pages lie ahead of it and arrive before the server stalls. The fixed seed gives the same
    // file on each run.
    QByteArray noise(256 * 1024, Qt::Uninitialized);
    std::ranges::generate(noise, [random = QRandomGenerator(1)]() mutable { return char(random.generate()); });
    HttpServer web;
    const QString url = web.reply(
        "deck", {.body = packDeck({plainPng(RED), plainPng(GREEN), noise}), .fault = HttpReply::Fault::Stall});
    QThreadPool& workers = *QThreadPool::globalInstance();
    const int processors = workers.maxThreadCount();
    // The unpacking waits for bytes that do not come: on one processor it must not hold up the pictures' decoding.
    for (const int threads : {processors, 1}) {
        SCOPED_TRACE(threads);
        // The thread pool belongs to the whole process, so the count is put back after the loop.
        workers.setMaxThreadCount(threads);
        renew();
        loader->load(url, annotations());
        ASSERT_TRUE(waitUntil([&] { return !events.isEmpty(); }));
        EXPECT_EQ(events, READY);
        EXPECT_FALSE(deck->whole());
        EXPECT_EQ(std::pair(pixel(9, 9), pixel(450, 100)), std::pair(RED, YELLOW));
        deck->gotoAndStop(2);
        EXPECT_TRUE(waitUntil([&] { return pixel(9, 9) == GREEN; }));
    }
    workers.setMaxThreadCount(processors);
}

TEST_F(Deck, ItsDownloadWaitsWhileTheUnpackingIsBehindAndThenGoesOn) {
    // The worker is held before this page, so its 9 MiB pile up unread behind the first page. The
    // green page lies after them and can show only if the download goes on to the end once the
    // hold is lifted.
    QByteArray noise(9 * limits::MEBIBYTE, Qt::Uninitialized);
    std::ranges::generate(noise, [random = QRandomGenerator(2)]() mutable { return char(random.generate()); });
    HttpServer web;
    const QString url = web.serve("deck", packDeck({plainPng(RED), noise, plainPng(GREEN)}));
    HeldDeck held(1);
    loader->load(url);
    ASSERT_TRUE(waitUntil([&] { return !events.isEmpty(); }));
    held.allow(3);
    settle();
    EXPECT_TRUE(deck->whole());
    deck->gotoAndStop(3);
    EXPECT_EQ(std::pair(deck->totalFrames(), pixel(9, 9)), std::pair(3, GREEN));
}

TEST_F(Deck, ItsDownloadPausesWhileTooMuchWaitsForTheUnpackingAndResumesOnceItCatchesUp) {
    QByteArray noise(12 * limits::MEBIBYTE, Qt::Uninitialized);
    std::ranges::generate(noise, [random = QRandomGenerator(3)]() mutable { return char(random.generate()); });
    HttpServer web;
    // Half of it comes, and then nothing: the download cannot end by itself.
    const QString url = web.reply(
        "deck", {.body = packDeck({plainPng(RED), noise, plainPng(GREEN)}), .fault = HttpReply::Fault::Stall});
    HeldDeck held(1);
    renew();
    // The deck is driven without its loader here, so "ready" is the one event to expect.
    // beginBytes() comes before the first piece, each piece goes through receive(), and
    // receiveFrom() gives the deck the download that it pauses and resumes.
    deck->beginBytes();
    const auto download = Fetch::start(&owner, url, [](const Result<QByteArray>&) {},
                                       {.onChunk = [this](const QByteArray& piece) { (void)deck->receive(piece); }});
    deck->receiveFrom(download);
    EXPECT_TRUE(waitUntil([&] { return download->paused(); })) << "what waits for the unpacking stays bounded";
    EXPECT_TRUE(waitUntil([&] { return events == QStringList{"ready"}; })) << "with its first page";
    held.allow(3);
    EXPECT_TRUE(waitUntil([&] { return !download->paused(); })) << "once the unpacking has caught up";
    // The server stays silent after half of the file, so the download is ended by hand.
    download->cancel();
}

TEST_F(Deck, ADeckDamagedAfterItsFirstPagesShowsThosePages) {
    // Writes the header and two whole pages, each behind its length, and then the damage where the
    // length of a third page would stand.
    const auto damagedAfterTwoPages = [](const QByteArray& damage) {
        ByteBuffer data;
        data.writeUTF("vexorin-lzma");
        for (const QByteArray& page : {plainPng(RED), plainPng(GREEN)})
            data.writeInt32(int(page.size())).writeBytes(page);
        return author::compressLzma(data.writeBytes(damage).bytes());
    };
    const std::pair<const char*, QByteArray> cases[] = {
        {"length 0", ByteBuffer().writeInt32(0).bytes()},
        {"negative length", ByteBuffer().writeInt32(-1).bytes()},
        {"length past the end", ByteBuffer().writeInt32(100).writeBytes("cut").bytes()},
        {"cut within a length", "\0\0"},
    };
    for (const auto& [name, damage] : cases) {
        SCOPED_TRACE(name);
        load(damagedAfterTwoPages(damage));
        // The same faults at the first page make a deck fail. After a page that can be shown they
        // just end the deck, which then counts as whole with two pages.
        ASSERT_EQ(events, READY);
        EXPECT_TRUE(deck->whole());
        EXPECT_EQ(deck->totalFrames(), 2);
        deck->gotoAndStop(3);
        EXPECT_EQ(pixel(9, 9), GREEN);
    }
}

TEST_F(Deck, APageThatCannotBeShownIsEmptyAndTheOthersShow) {
    // Of square pictures that may each be checked, as many as all checks together may cost.
    const int checkedSide = int(std::sqrt(limits::MAX_CHECKED_PAGE_BYTES / 4));
    // The last case has one page more than this. Each of its pages is cut short, but the last one
    // goes unchecked, so the deck opens instead of failing like one whose pages were all found
    // unreadable.
    const int checkedPages = int(limits::MAX_DECK_CHECK_BYTES / (4 * checkedSide * checkedSide));
    const QByteArray red = plainPng(RED), blue = plainPng(BLUE),
                     large = plainPng(GREEN, {checkedSide + 1, checkedSide});
    constexpr int UNKNOWN_TAG = 255;
    // The filler tag alone is as large as a page may be, so the movie around it goes over the
    // limit.
    const QByteArray largerThanAnyPage = MovieBytes()
                                             .box(1, GREEN, {0, 0, 100, 100})
                                             .place(1, {.character = 1})
                                             .tag(UNKNOWN_TAG, QByteArray(limits::MAX_DECK_PAGE_BYTES, 0))
                                             .showFrame()
                                             .file({100, 100}, true);
    const std::pair<QByteArrayList, QList<Rgb>> cases[] = {
        {{red, red.left(60), blue, "neither picture nor movie", largerThanAnyPage}, {RED, WHITE, BLUE, WHITE, WHITE}},
        // A page too costly to check beforehand, or one beyond what the checks of all may cost, cannot fail the deck.
        // It is decoded when it is shown.
        {{large.left(100), large}, {WHITE, GREEN}},
        {{large.left(100)}, {WHITE}},
        {QByteArrayList(checkedPages + 1, plainPng(RED, {checkedSide, checkedSide}).left(100)),
         QList<Rgb>(checkedPages + 1, WHITE)},
    };
    for (const auto& [pages, colors] : cases) {
        SCOPED_TRACE(pages.size());
        load(packDeck(pages));
        ASSERT_EQ(events, READY);
        // Pages that show nothing keep their number, so the blue page of the first case stays page
        // 3.
        ASSERT_EQ(deck->totalFrames(), pages.size());
        for (qsizetype page = 0; page < pages.size(); ++page) {
            deck->gotoAndStop(int(page) + 1);
            EXPECT_EQ(pixel(9, 9), colors[page]) << "page " << page + 1;
        }
    }
}

TEST_F(Deck, APageIsCheckedSmallAndDecodedAtTheSizeTheWindowShowsIt) {
    const auto photograph = [](QSize size, Rgb color) {
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(QColor(color));
        QBuffer jpeg;
        picture.save(&jpeg, "jpeg");
        return jpeg.data();
    };
    // The first is checked before it is shown, the second is too large to be.
    const QSize checked(1600, 1000), unchecked(2800, 1800);
    // The watcher can be called from the threads that decode, so the list is touched under the
    // lock alone.
    std::mutex lock;
    std::vector<QSize> reads;
    PictureReader::watch([&](PictureReader::Step step, QSize size) {
        const std::scoped_lock held(lock);
        if (step == PictureReader::Step::Read) reads.push_back(size);
    });
    // The watcher refers to locals of this test and has to be gone before they are, also when an
    // assertion returns early.
    const auto unwatch = qScopeGuard([] { PictureReader::watch({}); });
    // Hands out the sizes read so far and empties the list, so each expectation sees just the
    // reads since the one before.
    const auto readSince = [&] {
        const std::scoped_lock held(lock);
        return std::exchange(reads, {});
    };
    const auto sidesOf = [](const std::vector<QSize>& sizes) {
        QStringList sides;
        for (const QSize size : sizes) sides << QString("%1x%2").arg(size.width()).arg(size.height());
        return sides.join(' ');
    };

    // Fitted to a width of 1840, the 2800 x 1800 picture is 1182.9 high, rounded up to 1183. The
    // 1600 x 1000 one would be enlarged to 1840 x 1150, so its own size is enough. The checks read
    // it at an eighth of its sides, 200 x 125.
    stage->setResolution({1840, 1200});  // a window of twice the lesson's stage
    load(packDeck({photograph(checked, RED), photograph(unchecked, GREEN), photograph(checked, BLUE)}), annotations());
    ASSERT_EQ(events, READY);
    EXPECT_TRUE(colorsMatch(pixel(9, 9), RED));
    deck->gotoAndStop(2);
    EXPECT_TRUE(colorsMatch(pixel(9, 9), GREEN));
    // The two checks and the first page, whole, as it shows larger than it is; then the second, at the window's size.
    EXPECT_EQ(sidesOf(readSince()), "200x125 200x125 1600x1000 1840x1183");

    // At a width of 920 the heights are 920 * 1000 / 1600 = 575 and 920 * 1800 / 2800 = 591.4,
    // rounded up to 592.
    stage->setResolution({920, 600});
    for (const int page : {1, 2}) {
        deck->gotoAndStop(page);
        EXPECT_TRUE(colorsMatch(pixel(9, 9), page == 1 ? RED : GREEN));
    }
    // Page 2 is still on show and is not asked for again: the larger window alone makes the deck
    // read it anew, now whole.
    stage->setResolution({2760, 1800});
    EXPECT_TRUE(colorsMatch(pixel(9, 9), GREEN));
    EXPECT_EQ(sidesOf(readSince()), "920x575 920x592 2800x1800") << "and again larger once it shows larger";
}

TEST_F(Deck, EachPageShowsItsOwnAnnotations) {
    load(packDeck({plainPng(RED), plainPng(GREEN), plainPng(BLUE)}), annotations());
    ASSERT_EQ(events, READY);
    EXPECT_EQ(deck->totalFrames(), 5);
    EXPECT_EQ(deck->currentFrame(), 1);
    EXPECT_EQ(pixel(450, 100), YELLOW);
    // The pages are visited out of order, so a bar left over from the page before would be seen.
    // Page 5 lies beyond the three pictures and keeps the last one, blue, beneath its own bar.
    for (const auto& [page, ground] : {std::pair(5, BLUE), {2, GREEN}, {3, BLUE}, {1, RED}}) {
        deck->gotoAndStop(page);
        EXPECT_EQ(pixel(915, 595), ground) << "stretched over the lesson's stage";
        for (const int bar : {1, 2, 5}) EXPECT_EQ(pixel(450, 100 * bar), bar == page ? YELLOW : ground);
    }

    // Taken off the stage and put back, the deck shows its picture without annotations until a
    // page is asked for, even if it is the same page.
    stage->removeChild(loader);
    stage->addChild(loader);
    EXPECT_EQ(pixel(450, 100), RED);
    deck->gotoAndStop(1);
    EXPECT_EQ(pixel(450, 100), YELLOW);
}

TEST_F(Deck, AnArchiveBringsADeckItsAnnotationsOrBoth) {
    using File = std::pair<QString, QByteArray>;
    // Packed as the recorder packs its folder, with names that begin with a slash.
    const auto loadZip = [this](const std::vector<File>& files) {
        const QString folder = scratchPath("package"), package = scratchPath("package.daruz");
        // The folder and the package of the call before are removed, or their files would be
        // packed again.
        QDir(folder).removeRecursively();
        QFile::remove(package);
        for (const auto& [name, bytes] : files) putFile(folder + '/' + name, bytes);
        VxZipArchive packer;
        packer.publicURL = folder;
        packer.write(folder, package);
        // Clears the events but keeps the deck, as the later steps depend on what is already
        // loaded.
        events.clear();
        deck->loadZip(fileBytes(package));
        settle();
    };
    const File slides{"data/slyd/default.slyd", packDeck({plainPng(RED)})};
    const File notes{"data/tavo/slyd_default.tavo", annotations().tavo};

    loadZip({slides, notes});
    EXPECT_EQ(events.count("ready"), 1);
    EXPECT_EQ(pixel(450, 100), YELLOW);
    EXPECT_EQ(pixel(450, 50), RED);

    // An archive whose slides lie outside data/slyd, and bytes that are no archive, both leave the
    // green deck as it was. Notes alone are then laid over that deck, without an event.
    load(packDeck({plainPng(GREEN)}));
    loadZip({{"default.slyd", slides.second}});
    deck->loadZip("no archive");
    EXPECT_EQ(pixel(450, 100), GREEN);
    loadZip({notes});
    EXPECT_TRUE(events.isEmpty());
    EXPECT_EQ(pixel(450, 100), YELLOW);
    EXPECT_EQ(pixel(450, 50), GREEN);

    EXPECT_FALSE(QFileInfo::exists(installedRoot() + "/data")) << "nothing is unpacked into the application";
    EXPECT_EQ(QDir(privateFolder()).entryList({"unpacked-*"}), QStringList()) << "nor left behind";
}

TEST_F(Deck, AMovieTakesTheSizeOfItsAnnotations) {
    Shower shower{fileBytes(dataPath("lessons/v1.9.tavo"))};
    load(fileBytes(dataPath("decks/four-frames.slyd")), shower);
    EXPECT_EQ(QSizeF(deck->width(), deck->height()), QSizeF(1024, 768));
    EXPECT_NEAR(deck->getBounds(nullptr).height(), 768, 0.01);
    EXPECT_EQ(pixel(300, 100), RED);
}

TEST_F(Deck, ComesFromTheWebOnlyAndCanBeTriedAgain) {
    HttpServer web;
    for (const QString& url : {web.url("missing"), fileUrlOf(dataPath("decks/five-pages.slyd"))}) {
        loader->load(url);
        // A failure is reported later, not from within load(). The file address fails although the
        // file exists, as decks are taken from the web alone.
        EXPECT_TRUE(events.isEmpty());
        settle();
        EXPECT_EQ(std::exchange(events, {}), FAILED);
    }
    loader->load(web.serve("deck", packDeck({plainPng(GREEN)})));
    settle();
    EXPECT_EQ(std::exchange(events, {}), READY);
    EXPECT_EQ(pixel(9, 9), GREEN);

    // This address has just been loaded with success, so the silence that follows comes from
    // unload(): a load given up reports neither success nor failure.
    loader->load(web.url("deck"));
    loader->unload();
    settle();
    EXPECT_TRUE(events.isEmpty());
}

}  // namespace
}  // namespace melvix::test
