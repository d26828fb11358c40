/*
 * Plays classroom commands to a pupil's board and checks the pixels, the shapes kept and the
 * requests sent back. Commands take two ways: teach goes through the demo server and settles it,
 * so the class remembers them, while push hands them straight to the pupil's decoder, for other
 * members, floods and answers made up by the test. lesson.teach alone does not settle, so a push
 * or a look at the screen that depends on it needs a sync or an advance first. Strokes are redrawn
 * over time, so the clock decides how much shows. Board tests start inside the class, ClassTest
 * ones outside it.
 */
#include "ClassTest.h"
#include "classroom/PeerLimits.h"
#include "classroom/panes/BlackBoard.h"
#include "classroom/panes/CameraVideo.h"
#include "classroom/panes/HanziComponent.h"
#include "classroom/panes/StuGun.h"
#include "classroom/panes/WhiteBoards.h"
#include "lesson/hanzi/FontDrawer.h"
#include "lesson/video/MyVideo.h"

namespace melvix::test {
namespace {

using namespace classroom;
using Board = InClass;

TEST_F(Board, AStrokeIsRedrawnAtItsPaceWithoutItsClosingPoint) {
    teach(cmd::PEN_BEGIN, {RED, 8, 1, 100, 100, 500, 2});
    // The batch also carries a closing entry at (0, 0). Drawn as a point, it would pull a line
    // from (300, 500) through (150, 250), the spot checked below.
    teach(cmd::PEN_POINTS, {{}, batch({{200, 500}, {300, 500}})});
    clock.advance(150);
    EXPECT_TRUE(inked(150, 500, RED));
    EXPECT_FALSE(inked(250, 500, RED));
    clock.advance(200);
    // The stroke is already closed, so this point must add nothing: a section on to x 400 would
    // cover (350, 500).
    teach(cmd::PEN_POINTS, {{}, batch({{400, 500}})});
    clock.advance(300);
    EXPECT_TRUE(inked(250, 500, RED));
    EXPECT_FALSE(inked(150, 250, RED)) << "on the way to the closing point";
    EXPECT_FALSE(inked(350, 500, RED)) << "after the end";

    // Moved by 40 once, the line goes from y 500 to 540. A second move would put it at 580, and
    // with a thickness of 8 it would miss the pixel checked.
    teach(cmd::MOVE_GROUP, {2, 0, 40});
    teach(cmd::MOVE_GROUP, {2, 0, 40});
    EXPECT_TRUE(inked(250, 540, RED)) << "a group moves once";
}

TEST_F(Board, SomeoneWhoHasLeftDrawsNoMore) {
    push(cmd::PEN_BEGIN, {1, 7, RED, 8, 1, 10, 100, 300, 0});
    // The member leaves with his stroke still open, so the points that follow must not find it and
    // carry it on to x 300.
    push(cmd::LEFT, {1, 7, 2, ""});
    push(cmd::PEN_POINTS, {1, 7, {}, batch({{300, 300}})});
    clock.advance(100);
    EXPECT_FALSE(inked(200, 300, RED));
}

TEST_F(Board, EveryFigureIsOnScreenWithoutTimePassing) {
    for (const uint32_t code :
         {cmd::ELLIPSE, cmd::RECTANGLE, cmd::LINE, cmd::DASHED_LINE, cmd::ARROW, cmd::WAVY_LINE, cmd::DOUBLE_LINE}) {
        SCOPED_TRACE(code);
        // The figure runs from its lower right corner to its upper left, so its width and height
        // come out negative. The area counted reaches 10 beyond it on each side.
        teach(code, {3, GREEN, 1, 400, 560, 200, 460});
        EXPECT_GT(countPixels(snapshot(), GREEN, {190, 450, 220, 120}), 150);
        teach(cmd::WIPE);
        EXPECT_EQ(countPixels(snapshot(), GREEN, {190, 450, 220, 120}), 0);
    }
}

TEST_F(Board, TheEraserUncoversTheSlide) {
    // Taken before there is ink, so that the rubbed part is compared with the slide itself and not
    // with plain white.
    const QImage slide = boardPicture();
    teach(cmd::LINE, {20, RED, 1, 100, 250, 300, 250});
    teach(cmd::ERASER_BEGIN, {10, 150, 234});
    teach(cmd::ERASER_POINTS, {{}, batch({{182, 234}})});
    clock.advance(100);
    // The eraser covers a square of 32 with its upper left corner at the point: x 150 to 182, then
    // 182 to 214, together 64 by 32. The line, 20 thick around y 250, lies within its height, and
    // the ink at x 140 and 224 is just outside.
    const QRect rubbed(150, 234, 64, 32);
    EXPECT_TRUE(picturesMatch(boardPicture().copy(rubbed), slide.copy(rubbed)));
    EXPECT_TRUE(inked(140, 250, RED));
    EXPECT_TRUE(inked(224, 250, RED));
}

TEST_F(Board, PagesKeepTheirInkAndAskForTheirHistoryOnce) {
    rule(RED, 100, 500);
    teach(cmd::PAGE_TURN, {2, 7});  // wrong about the page left
    EXPECT_FALSE(inked(150, 500, RED));
    teach(cmd::PAGE_TURN, {7, 2});
    EXPECT_FALSE(inked(150, 500, RED));
    teach(cmd::PAGE_TURN, {1, 1});
    EXPECT_TRUE(inked(150, 500, RED));
    teach(cmd::PAGE_TURN, {2, 1});
    // Each entry is a page and its kind, 0 for slides. Page 2 is turned to twice but asked for
    // once.
    EXPECT_THAT(sent(cmd::HISTORY), ElementsAre(QVariantList{2, 0}, QVariantList{7, 0}));
}

TEST_F(Board, AFloodOfNewPagesKeepsTheLatestWithTheirInkAndAsksAgainForOneLetGo) {
    const auto turnThrough = [](int from, int to) {
        for (int page = from; page <= to; ++page) {
            push(cmd::PAGE_TURN, {1, TEACHER, page, page - 1});
            // The wiretap withholds the request from the server, so the test answers it. Otherwise
            // one page's request would still be waiting when the next page comes.
            push(cmd::HISTORY, {1});
            for (int n = 0; n < 50; ++n) push(cmd::LINE, {1, TEACHER, 3, RED, 1, n * 10, 300, n * 10, 400});
        }
    };
    wiretap->withheld = {cmd::HISTORY};
    turnThrough(2, 40);
    const auto kept = [this](int kind) {
        int pages = 0;
        for (int page = 0; page <= 40; ++page) pages += board()->layers().surfaceOf({page, kind}).has_value();
        return pages;
    };
    EXPECT_EQ(kept(PageKey::SLIDE), int(peer_limits::MAX_KEPT_PAGES));
    // Called only to empty the list: sent removes what it returns, so the next call tells of the
    // turn to page 2 alone.
    sent(cmd::HISTORY);
    push(cmd::PAGE_TURN, {1, TEACHER, 2, 40});
    push(cmd::HISTORY, {1});
    EXPECT_THAT(sent(cmd::HISTORY), ElementsAre(QVariantList{2, 0})) << "a page let go is asked for again";
    push(cmd::PAGE_TURN, {1, TEACHER, 40, 2});
    EXPECT_TRUE(sent(cmd::HISTORY).empty()) << "one kept is not";
    advance(100);
    // Fifty lines, 3 wide and 100 tall, cover about 15,000 pixels. The lower limit leaves room for
    // soft edges and for the line at x 0, half of which is outside.
    EXPECT_GT(countPixels(boardPicture(), RED, {0, 300, 500, 100}, 8), 9'000) << "with its ink";

    push(cmd::WHITEBOARD, {1, TEACHER, 1});
    push(cmd::HISTORY, {1});
    // Slides and whiteboard are bounded apart: 40 whiteboard pages must not push out the slide
    // pages kept before.
    turnThrough(1, 40);
    EXPECT_EQ(kept(PageKey::WHITEBOARD), int(peer_limits::MAX_KEPT_PAGES));
    EXPECT_EQ(kept(PageKey::SLIDE), int(peer_limits::MAX_KEPT_PAGES));
}

TEST_F(Board, ARefusedHistoryIsAskedForAgainAndOwnEchoesStayIgnored) {
    push(cmd::PAGE_TURN, {1, TEACHER, 2, 1});
    // A refusal must also end the wait for the history. Within a history the pupil's own lines are
    // past ink and get drawn; outside it they are echoes of what he drew himself, as the next
    // command is.
    push(cmd::HISTORY, {net::status::FAILED});
    push(cmd::LINE, {1, ME, 8, RED, 1, 100, 500, 200, 500});
    EXPECT_FALSE(inked(150, 500, RED));
    push(cmd::PAGE_TURN, {1, TEACHER, 1, 2});
    push(cmd::PAGE_TURN, {1, TEACHER, 2, 1});
    EXPECT_EQ(sent(cmd::HISTORY).size(), 2u);
}

TEST_F(Board, TheBlackboardTakesWhiteInkKeepsItsPlaceAndForgets) {
    teach(cmd::BLACKBOARD, {1, 200, 100});
    teach(cmd::LINE, {8, BLUE, 1, 0, 200, 400, 200});
    EXPECT_TRUE(inked(300, 200, WHITE));
    EXPECT_EQ(board()->layers().realContent().checkPoint({0, 999}), QPointF(10, 345));
    teach(cmd::BLACKBOARD_MOVED, {200, 150});
    // The blackboard went down by 50, from y 100 to 150, and takes its line along from 200 to 250.
    EXPECT_TRUE(inked(300, 250, WHITE));

    teach(cmd::BLACKBOARD, {0, 0, 0});
    teach(cmd::BLACKBOARD, {1, 0, 0});
    // The 0, 0 given on reopening does not count; the place it was last moved to does.
    EXPECT_EQ(find<BlackBoard>()->position(), QPointF(200, 150));
    EXPECT_FALSE(inked(300, 250, WHITE));

    find<BlackBoard>()->startLoadUI();
    advance(100);
    EXPECT_EQ(find<BlackBoard>()->blackBoardGround->width(), 552);
}

TEST_F(Board, TheWhiteboardHasPagesOfItsOwn) {
    teach(cmd::WHITEBOARD, {1});
    rule(RED, 300, 300);
    lesson.turnTo(3);
    // turnTo does not settle the server as teach does, so the pupil might still show the page
    // before.
    sync();
    EXPECT_FALSE(inked(350, 300, RED));
    EXPECT_EQ(find<WhiteBoards>()->page(), 3);
    // Only the whiteboard's page was turned. The slide beneath keeps its own number for when the
    // whiteboard closes.
    EXPECT_EQ(board()->layers().page(), 1);
    lesson.turnTo(0);
    teach(cmd::WHITEBOARD, {0});
    EXPECT_FALSE(inked(350, 300, RED));
    teach(cmd::WHITEBOARD, {1});
    EXPECT_TRUE(inked(350, 300, RED));
    EXPECT_THAT(sent(cmd::HISTORY), ElementsAre(QVariantList{0, 1}, QVariantList{3, 1}));
}

TEST_F(Board, ALateJoinerEndsWithTheSameBoard) {
    const auto witness = classmate(7);
    // The batch has no closing entry, so the stroke's end comes in a later command and the history
    // has to join the two.
    const auto halfStroke = [&](int page) {
        lesson.teach(cmd::PEN_BEGIN, {BLUE, 12, 0.5, 10, 100 * page, 440, 0});
        lesson.teach(cmd::PEN_POINTS, {{}, batch({{500, 480}}, false)});
    };
    for (const int page : {1, 2, 3}) {
        lesson.turnTo(page);
        rule(RED, 100 * page, 500);
        lesson.teach(cmd::TEXT, {30, GREEN, "第" + QString::number(page) + "页", 600, 100 * page});
        advance(300);
        lesson.teach(cmd::ERASER_BEGIN, {10, 100 * page + 30, 484});
        // An empty batch still carries the closing entry, so the eraser rubs only the square where
        // it began, on page 1 from x 130 to 162.
        lesson.teach(cmd::ERASER_POINTS, {{}, batch({})});
        halfStroke(page);
        lesson.teach(cmd::PEN_POINTS, {{}, batch({{560, 400}})});
        if (page == 2) lesson.teach(cmd::BLACKBOARD, {1, 20, 20});
        advance(300);
    }
    lesson.teach(cmd::WHITEBOARD, {1});
    lesson.teach(cmd::BLACKBOARD, {1, 0, 0});
    advance(100);

    // Pictures are compared by index, so their order is fixed: the board as found, then pages 1, 2
    // and 3. The tour must end as it began, with whiteboard and blackboard open, because it runs
    // again after each rejoining.
    const auto tour = [&] {
        std::vector<QImage> pictures{boardPicture()};
        teach(cmd::WHITEBOARD, {0});
        for (const int page : {1, 2, 3}) lesson.turnTo(page);  // faster than any history can come
        for (const int page : {1, 2, 3}) {
            lesson.turnTo(page);
            advance(200);
            pictures.push_back(boardPicture());
        }
        teach(cmd::WHITEBOARD, {1});
        teach(cmd::BLACKBOARD, {1, 0, 0});
        return pictures;
    };
    const auto allAlong = tour();
    for (const bool marks : {true, false}) {
        SCOPED_TRACE(marks ? "marked histories" : "unmarked histories");
        lesson.setMarksHistories(marks);
        leave();
        join();
        const auto late = tour();
        for (size_t index = 0; index < late.size(); ++index) {
            EXPECT_TRUE(picturesMatch(late[index], allAlong[index], 0.0001, 16)) << index;
        }
        // Keeps two empty boards from passing as equal. Page 1's line has 100 by 8 pixels, less
        // the 32 by 8 rubbed out, which leaves about 544.
        EXPECT_GT(countPixels(late[1], RED), 300);
        late[2].save(outputPath(QString("late-joiner-%1.png").arg(marks ? "marked" : "unmarked")));
    }
}

// Uses the fixture that has not joined yet, so that histories are already unmarked when the pupil
// enters.
TEST_F(ClassTest, WithoutItsMarkAHistoryIsWhatComesBetweenItsRequestAndItsAnswer) {
    lesson.setMarksHistories(false);
    join();
    wiretap->withheld = {cmd::HISTORY};
    push(cmd::PAGE_TURN, {1, TEACHER, 2, 1});
    push(cmd::PAGE_TURN, {1, TEACHER, 3, 2});
    EXPECT_THAT(sent(cmd::HISTORY), ElementsAre(QVariantList{2, 0})) << "one page at a time";
    // Page 3 is on screen, but the request for page 2 is still open, so this line and the text
    // after it are taken for page 2's past, even though the line is the pupil's own.
    push(cmd::LINE, {1, ME, 8, RED, 1, 100, 500, 200, 500});
    push(cmd::TEXT, {1, TEACHER, 30, GREEN, "第二页的字", 600, 100});
    push(cmd::HISTORY, {1});
    EXPECT_FALSE(inked(150, 500, RED)) << "on its own page";
    EXPECT_THAT(sent(cmd::HISTORY), ElementsAre(QVariantList{3, 0}));
    // Answers the request for page 3. With no request open, commands are live again and the
    // pupil's own line is an echo to ignore.
    push(cmd::HISTORY, {1});
    push(cmd::LINE, {1, ME, 8, RED, 1, 100, 300, 200, 300});
    EXPECT_FALSE(inked(150, 300, RED)) << "an echo of the pupil's own";

    push(cmd::PAGE_TURN, {1, TEACHER, 2, 3});
    EXPECT_TRUE(inked(150, 500, RED)) << "the pupil's own past";
    EXPECT_TRUE(texts().contains("第二页的字")) << "whole at once";
    EXPECT_THAT(sent(cmd::HISTORY), IsEmpty());
}

TEST_F(Board, AStrokeThatOvertakesItsHistoryIsDrawnOnceAndGoesOn) {
    lesson.turnTo(2);
    // Nothing settles between the page turn and the stroke, so the same points can reach the pupil
    // both live and in the page's history.
    lesson.teach(cmd::PEN_BEGIN, {0, 12, 0.5, 0, 100, 540, 0});
    lesson.teach(cmd::PEN_POINTS, {{}, batch({{200, 540}}, false)});
    sync();
    teach(cmd::PEN_POINTS, {{}, batch({{300, 540}})});
    // Half-opaque black halves what lies under it: a nearly white slide comes to about 125, and a
    // second layer would bring it to about 63.
    EXPECT_NEAR(qGreen(pixel(150, 540)), 125, 10) << "twice would be darker";
    EXPECT_NEAR(qGreen(pixel(250, 540)), 125, 10);
}

/// A short line of a colour of its own on the board above its lowest strip, every third one translucent, so that the
/// order of lines shows where they cross. From a member other than the teacher.
void scrawl(int n) {
    // Starts stay within x 40 to 879 and y 40 to 469, and ends lie at most 30 away, so the strip
    // below about y 505 stays free for the strokes that tests check. For n = 3 the line goes from
    // (151, 199) to (124, 190), 5 thick and half opaque.
    const int x = 40 + n * 37 % 840, y = 40 + n * 53 % 430;
    // The multiplier is odd, so no two n below 2^24 share a colour. The product is unsigned
    // because it outgrows a signed int after a few hundred lines.
    Board::push(cmd::LINE, {1, 7, 2 + n % 7, Rgb(0x3A7F1Du * uint32_t(n + 1)) & 0xFFFFFF, n % 3 == 0 ? 0.5 : 1.0, x, y,
                            x + n % 61 - 30, y + n * 7 % 61 - 30});
}

TEST_F(Board, PastItsBoundAPagesOldestInkBecomesItsPixelsAndLooksTheSame) {
    constexpr int most = peer_limits::MAX_LAYER_SHAPES;
    const auto layer = board()->layers().content().layer;
    rule(RED, 100, 560);
    rule(RED, 400, 300);  // under the lines to come
    // The lines go through the server, while push reaches the pupil directly. Without settling,
    // the eraser would begin before the ink it is to rub.
    sync();
    push(cmd::ERASER_BEGIN, {1, 9, 10, 100, 544});
    teach(cmd::PEN_BEGIN, {BLUE, 12, 1, 10, 100, 590, 0});
    push(cmd::TEXT, {1, 8, 30, GREEN, "先横后竖", 20, 140});
    advance(200);
    int drawn = 0;
    // The second round flattens onto a page that already has flattened ink, which must survive
    // being joined by more.
    for (const int round : {1, 2}) {
        SCOPED_TRACE(round);
        while (layer->numChildren() < most) scrawl(drawn++);
        const QImage before = snapshot();
        // The filler lines have opacity 0, so they raise the count and leave the snapshot valid. A
        // count below this one shows that ink was flattened; the limit on n ends the loop if that
        // never happens.
        const int shapes = layer->numChildren();
        // Lines that draw nothing, until the oldest ink has gone into the picture.
        for (int n = 0; n < most && layer->numChildren() >= shapes; ++n) push(cmd::LINE, {1, 7, 1, RED, 0, 0, 0, 1, 1});
        EXPECT_LE(layer->numChildren(), most / 2 + 3);
        EXPECT_TRUE(picturesMatch(snapshot(), before, 0, 3)) << "translucent ink is rounded once more";
    }
    teach(cmd::PEN_POINTS, {{}, batch({{300, 590}})});
    // The line at y 560 is among the oldest ink and should be pixels by now. The eraser's square
    // at 140 reaches to 172, so it has to rub the picture at x 150 and spare 190.
    push(cmd::ERASER_POINTS, {1, 9, {}, batch({{140, 544}})});
    advance(100);
    EXPECT_TRUE(inked(200, 590, BLUE)) << "a stroke under way goes on";
    EXPECT_FALSE(inked(150, 560, RED)) << "and so does an eraser";
    EXPECT_TRUE(inked(190, 560, RED));
}

TEST_F(Board, InkTurnedIntoPixelsLooksAsLiveInkDoesInALargerWindow) {
    stage->setResolution({1620, 972});
    constexpr int most = peer_limits::MAX_LAYER_SHAPES;
    const auto layer = board()->layers().content().layer;
    for (int drawn = 0; layer->numChildren() < most; ++drawn) scrawl(drawn);
    advance(100);
    const QImage before = snapshot();
    const int shapes = layer->numChildren();
    for (int n = 0; n < most && layer->numChildren() >= shapes; ++n) push(cmd::LINE, {1, 7, 1, RED, 0, 0, 0, 1, 1});
    // Stops here if nothing was flattened, since the comparison below would then prove nothing.
    ASSERT_LE(layer->numChildren(), most / 2 + 3);
    // Edges of ink laid over ink are rounded a little otherwise on a transparent picture; magnified, they are soft.
    EXPECT_TRUE(picturesMatch(snapshot(), before, 0.0002, 48)) << "flattened";

    push(cmd::ERASER_BEGIN, {1, 9, 10, 880, 10});
    advance(100);
    // The part compared leaves out the corner being rubbed: starting an eraser must not change the
    // ink elsewhere.
    EXPECT_TRUE(picturesMatch(snapshot().copy(0, 100, 1400, 800), before.copy(0, 100, 1400, 800), 0.001, 48))
        << "erased";
}

TEST_F(Board, AStrokeStillRedrawnAtItsPaceWhenItsInkIsFlattenedShowsWhole) {
    push(cmd::PEN_BEGIN, {1, 5, BLUE, 12, 1, 10, 100, 560, 0});
    push(cmd::PEN_POINTS, {1, 5, {}, batch({{300, 560}})});
    // The clock stands still during the flood, so the stroke is not yet redrawn when the page
    // overflows. The scrawls lie above y 560 and cannot cover it.
    for (int n = 0; n < 2 * peer_limits::MAX_LAYER_SHAPES; ++n) scrawl(n);
    advance(100);
    EXPECT_TRUE(inked(200, 560, BLUE));
}

TEST_F(Board, NoFloodOfCommandsOutgrowsAPageLiveOrInItsHistory) {
    constexpr int most = peer_limits::MAX_LAYER_SHAPES;
    // Apart from plain lines, these leave shapes that are still busy: open strokes, texts being
    // typed, pictures loading, pointers. The bound has to hold even with little finished ink to
    // flatten.
    const std::vector<std::pair<const char*, std::function<void(int)>>> floods{
        {"lines",
         [](int n) {
             push(cmd::LINE, {1, 7, 3, RED, 1, n % 900, 100, n % 900, 200});
         }},
        {"strokes of ever new members that never end",
         [](int n) {
             push(cmd::PEN_BEGIN, {1, 100 + n, RED, 3, 1, 10, n % 900, 300, 0});
             push(cmd::PEN_POINTS, {1, 100 + n, {}, batch({{n % 900, 320}}, false)});
         }},
        {"strokes begun again and again",
         [](int n) {
             push(cmd::PEN_BEGIN, {1, 7, RED, 3, 1, 10, n % 900, 300, 0});
         }},
        {"texts typing themselves out",
         [](int n) {
             push(cmd::TEXT, {1, 7, 20, GREEN, QString(300, u'字'), n % 900, 400});
         }},
        {"pictures that never come",
         [](int n) {
             push(cmd::PICTURE, {1, 7, n % 900, 500, 1, 1, "file:///none.png", "p" + QString::number(n)});
         }},
        {"pointers",
         [](int n) {
             push(cmd::POINTER_BEGIN, {1, 100 + n, 10, n % 900, 550});
         }},
    };
    wiretap->withheld = {cmd::HISTORY};
    int page = 1;
    for (const bool inHistory : {false, true}) {
        for (const auto& [what, send] : floods) {
            SCOPED_TRACE(std::string(what) + (inHistory ? " in a history" : " live"));
            // Each run gets a fresh page, so that one flood's shapes do not count for the next:
            // six floods, live and then in a history, take pages 2 to 13.
            push(cmd::PAGE_TURN, {1, TEACHER, page + 1, page});
            ++page;
            // The mark opens a history for this page, and the flood belongs to it until the answer
            // after the loop closes it.
            if (inHistory) push(cmd::HISTORY_BEGINS, {1, page, 0});
            for (int n = 0; n < 2 * most; ++n) send(n);
            if (inHistory) push(cmd::HISTORY, {1});
            EXPECT_LE(board()->layers().content().layer->numChildren(), most);
        }
    }
}

qint64 residentBytes() {
    // The second number in statm is the count of resident pages, hence the page size as factor. A
    // missing field reads as 0.
    return fileBytes("/proc/self/statm").split(' ').value(1).toLongLong() * sysconf(_SC_PAGESIZE);
}

TEST_F(Board, StrokesInEverNewGroupsLeaveNothingBehindOnceTheirInkIsFlattened) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "the sanitizer holds on to freed memory";
#endif
    const auto stroke = [](int n) {
        push(cmd::PEN_BEGIN, {1, 7, RED, 3, 1, 0, n % 900, 300, n});
        push(cmd::PEN_POINTS, {1, 7, {}, batch({{n % 900, 320}})});
    };
    // Once the page is full, it holds about as much whatever comes.
    int n = 0;
    for (; n < 4 * peer_limits::MAX_LAYER_SHAPES; ++n) stroke(n);
    const qint64 before = residentBytes();
    // n runs on from the loop before, so no group number comes twice.
    for (; n < 100'000; ++n) stroke(n);
    RecordProperty("grewByKiB", int((residentBytes() - before) / 1024));
    // 4 MiB over 100,000 strokes is about 42 bytes each, so even a small record left behind for
    // each group would show.
    EXPECT_LT(residentBytes() - before, 4 * limits::MEBIBYTE);
}

TEST_F(Board, LeavingTheClassLetsGoOfItsInkAndGivesItsMemoryBack) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "the sanitizer holds on to freed memory";
#endif
    const qint64 before = residentBytes();
    // Pages full of lines, short of what each keeps as it came.
    for (int page = 2; page <= 21; ++page) {
        push(cmd::PAGE_TURN, {1, TEACHER, page, page - 1});
        for (int n = 0; n < peer_limits::MAX_LAYER_SHAPES - 10; ++n) scrawl(n);
    }
    // Weak references watch without owning; a shared one held here would itself keep the ink or
    // the board alive. The shapes watched are those of page 21, the last one shown.
    std::vector<std::weak_ptr<DisplayObject>> ink;
    for (const auto& child : board()->layers().content().layer->children()) ink.push_back(child);
    std::weak_ptr<DisplayObject> held = board();
    const qint64 grown = residentBytes() - before;
    leave();
    advance(100);
    EXPECT_TRUE(held.expired()) << "the board";
    EXPECT_EQ(std::ranges::count_if(ink, [](const auto& each) { return !each.expired(); }), 0);
    RecordProperty("grewByKiB", int(grown / 1024));
    RecordProperty("keptByKiB", int((residentBytes() - before) / 1024));
    // An allocator may hold on to freed blocks, so a quarter of the growth is allowed to remain.
    EXPECT_LT(residentBytes() - before, grown / 4);
}

TEST_F(Board, PicturesAndVideosComeOnlyFromTheNetwork) {
    QImage red(40, 40, QImage::Format_RGB32);
    red.fill(Qt::red);
    // The same file serves as the local picture, so that one is refused for where it lies and not
    // for being missing.
    red.save(scratchPath("red.png"));
    const QString url = server.putWebFile("red.png", fileBytes(scratchPath("red.png")));
    lesson.teach(cmd::PICTURE, {100, 500, 1, 1, url, "web"});
    lesson.teach(cmd::PICTURE_MOVED, {300, 500, 2, 1, "web", 0});
    lesson.teach(cmd::PICTURE, {500, 500, 1, 1, "file://" + scratchPath("red.png"), "local"});
    teach(cmd::VIDEO, {2, server.contentPath("web/live/sunrise.flv"), "", 99, 99, 0, 0});
    advance(100);
    // Only the web picture may count: 40 by 40, doubled in width and centred on (300, 500), it
    // covers x 260 to 340. The local one would add 1,600 pixels.
    EXPECT_EQ(countPixels(boardPicture(), RED, {0, 470, 920, 60}, 8), 80 * 40);
    EXPECT_TRUE(inked(265, 500, RED));
    EXPECT_EQ(find<lesson::MyVideo>(), nullptr);
}

TEST_F(Board, AFloodOfVideosKeepsTheNewestEachOnAConnectionAndOneThatCannotPlayLetsGo) {
    const size_t connections = server.media().peers().size();
    const auto videos = [this] {
        std::map<QString, int> named;
        for (const auto& clip : all<lesson::MyVideo>()) ++named[clip->parent()->name()];
        return named;
    };
    for (int vid = 1; vid <= 40; ++vid) teach(cmd::VIDEO, {vid, "waits", server.rtmpUrl(), 99, 99, vid, 0});
    // An id sent again must replace its video, not add a second one; the count for each name shows
    // it.
    teach(cmd::VIDEO, {40, "waits", server.rtmpUrl(), 99, 99, 0, 0});
    advance(500);
    const auto shown = videos();
    EXPECT_EQ(shown.size(), peer_limits::MAX_VIDEOS);
    // Videos 25 to 40 are the sixteen newest. With two digits each, their names sort as their
    // numbers do, so the oldest kept comes first in the map.
    EXPECT_EQ(shown.begin()->first, "video_25") << "the newest";
    EXPECT_TRUE(std::ranges::all_of(shown, [](const auto& each) { return each.second == 1; })) << "one an id";
    EXPECT_LE(server.media().peers().size(), connections + peer_limits::MAX_VIDEOS);

    teach(cmd::VIDEO, {99, server.httpUrl("live/none.flv"), "", 99, 99, 0, 0});
    advance(2000);
    EXPECT_EQ(videos().count("video_99"), 0u) << "a video that cannot play closes";
    const auto failed = as<ToolShower>(board()->layers().content().layer->getChildByName("video_99"));
    ASSERT_NE(failed, nullptr);
    EXPECT_TRUE(failed->isSettled());
}

TEST_F(Board, ALateJoinerFindsAVideoWhereTheClassIs) {
    const auto witness = classmate(7);
    teach(cmd::VIDEO, {1, server.httpUrl("live/sunrise.flv"), "", 320, 240, 100, 100});
    teach(cmd::VIDEO_CONTROL, {1, 104, ""});
    advance(3100);
    teach(cmd::VIDEO_CONTROL, {1, 103, ""});
    // Place and size travel as one text joined by underscores. The fractions are dropped, so 30.7
    // and 40.2 are expected as 30 and 40.
    teach(cmd::VIDEO_CONTROL, {1, 107, "30.7_40.2_160_120"});
    EXPECT_NEAR(find<lesson::MyVideo>()->time(), 3, 0.5);

    for (const bool marks : {true, false}) {
        SCOPED_TRACE(marks);
        lesson.setMarksHistories(marks);
        leave();
        join();
        // Time passes after joining, yet the clip must stay near 3 seconds, because it had stopped
        // before the pupil left.
        advance(1500);
        const auto clip = find<lesson::MyVideo>();
        EXPECT_NEAR(clip->time(), 3, 0.5);
        EXPECT_FALSE(clip->playing());
        EXPECT_EQ(QRectF(clip->getPos(), clip->getScaleSize()), QRectF(30, 40, 160, 120));
    }
}

TEST_F(Board, CharacterCommandsWaitForTheStrokeAndThePupilForPermission) {
    lesson.teach(cmd::HANZI, {"大", 0, 0, 1, RED, 0, 48});
    advance(200);
    const auto drawer = find<lesson::FontDrawer>();
    ASSERT_NE(drawer, nullptr);
    tapText("连笔");
    EXPECT_FALSE(drawer->running());

    lesson.teach(cmd::HANZI_CONTROL, {1, 0});
    // Follows with no time in between, while the first stroke is still being written. It has to
    // wait its turn and not get lost, hence step 2 after 15 seconds.
    lesson.teach(cmd::HANZI_CONTROL, {1, 0});
    teach(cmd::HANZI_CONTROL, {0, 0});
    EXPECT_THAT(toast().toStdString(), testing::HasSubstr("老师已允许"));
    clock.advance(15'000);
    EXPECT_EQ(drawer->playStep(), 2u);
    photograph("class-character");
    tapText("连笔");
    EXPECT_TRUE(drawer->running());

    push(cmd::HANZI_PANEL, {1, TEACHER, false});
    EXPECT_EQ(find<HanziComponent>(), nullptr);
    push(cmd::HANZI_PANEL, {1, TEACHER, 1});
    EXPECT_EQ(find<HanziComponent>()->getHanzi(), nullptr);
}

TEST_F(Board, ARemarkFliesOutOfItsPointAndShowsItsReply) {
    const QVariantMap reply{{"my_content", "先写<b>中间</b>的一竖。"}, {"nickname", "王老师"}, {"post_time", "刚刚"}};
    // Arrives before a remark is open and must not disturb the one opened next.
    teach(cmd::REMARK_REPLY, {reply});
    teach(cmd::REMARK_OPENED, {100, 480, "小红的提问", "山字的第一笔是什么？", {}});
    teach(cmd::REMARK_REPLY, {reply});
    advance();
    EXPECT_EQ(find<RemarkBorad>()->position(), QPointF(400, 270));
    EXPECT_TRUE(inked(103, 483, RED));
    EXPECT_TRUE(texts().contains("先写中间的一竖。"));
    photograph("class-remark");

    // A new remark replaces the open one and must not inherit its reply.
    teach(cmd::REMARK_OPENED, {100, 480, "另一个", "问题", {}});
    EXPECT_FALSE(texts().contains("一竖"));
    teach(cmd::REMARK_CLOSED);
    EXPECT_EQ(find<RemarkBorad>(), nullptr);
}

TEST_F(Board, APointerCarriesItsPupilsNameUntilHeStops) {
    const auto other = classmate(7);
    push(cmd::POINTER_BEGIN, {1, 7, 10, 300, 300});
    push(cmd::POINTER_POINTS, {1, 7, {}, batch({{310, 320}, {330, 340}}, false)});
    // At 15 ms the pointer has reached the first point of the batch but not yet the second.
    clock.advance(15);
    EXPECT_EQ(find<StuGun>()->position(), QPointF(310, 320));
    EXPECT_EQ(find<StuGun>()->showname->text(), "小红");
    push(cmd::TALK_ENDED, {1, TEACHER, 7, "pupil_7"});
    clock.advance(100);
    EXPECT_EQ(find<StuGun>(), nullptr);

    // Nobody with id 99 has joined, so a waiting text stands in for the name.
    push(cmd::POINTER_BEGIN, {1, 99, 10, 300, 300});
    EXPECT_EQ(find<StuGun>()->showname->text(), "正在获取...");
}

TEST_F(Board, CamerasWaitForTheirStreamsAndLineUp) {
    const auto places = [&] {
        std::vector<QPointF> found;
        for (const auto& tile : all<CameraVideo>()) found.push_back(tile->position());
        return found;
    };
    for (const char* name : {"a", "b", "c"}) push(cmd::CAMERA_SHOWN, {1, TEACHER, name, 520, 0, 400, 300});
    EXPECT_THAT(places(), IsEmpty());
    for (const char* name : {"a", "b", "c"}) push(cmd::TALK_STARTED, {1, 7, name});
    // All three ask for the corner at 520 = 920 - 400. With gaps of 4 they line up leftwards at
    // 516 and 112; a third would start at -292, so it goes to the next row at y 304.
    EXPECT_THAT(places(), ElementsAre(QPointF(516, 0), QPointF(112, 0), QPointF(516, 304)));
    push(cmd::CAMERA_CLOSED, {1, TEACHER, "a"});
    EXPECT_THAT(places(), ElementsAre(QPointF(516, 0), QPointF(112, 0)));

    // Held inside the whiteboard, the corner is no longer the strip's; nor is any other place.
    push(cmd::WHITEBOARD, {1, TEACHER, 1});
    push(cmd::CAMERA_SHOWN, {1, TEACHER, "d", 520, 0, 400, 300});
    push(cmd::TALK_STARTED, {1, 7, "d"});
    push(cmd::WHITEBOARD, {1, TEACHER, 0});
    push(cmd::CAMERA_SHOWN, {1, TEACHER, "e", 10, 20, 400, 300});
    push(cmd::TALK_STARTED, {1, 7, "e"});
    EXPECT_THAT(places(), ElementsAre(QPointF(516, 0), QPointF(112, 0), QPointF(420, 25), QPointF(10, 20)));
}

TEST_F(ClassTest, TheSlidesShowWithoutTheirAnnotationsAndAFailedDeckIsRetried) {
    const auto record = make<shell::OnlineData>();
    record->myppt = server.httpUrl("late.slyd");
    record->mytavo = server.httpUrl("missing.tavo");
    app().clearScene();
    app().enterPlayOnline(record);
    advance();
    EXPECT_EQ(board()->layers().size(), QSize(920, 600));
    EXPECT_EQ(message(), "PPT加载失败，是否重试?");

    server.putWebFile("late.slyd", fileBytes(server.contentPath("web/live/class1.slyd")));
    pressOk();
    // The annotations are still missing, but only the deck's failure may bring up the question.
    EXPECT_EQ(message(), "");
    // The picture starts out white, 920 by 600, so at least 9,200 pixels must have been painted by
    // the slide.
    EXPECT_LT(countPixels(boardPicture(), WHITE, {}, 0), 920 * 590);
}

}  // namespace

}  // namespace melvix::test
