/*
 * Replays small recorded lessons and checks the board by its pixels: pen, gun and eraser, figures,
 * blackboard, whiteboard, texts, remarks, magnifier and props. A test builds a `LessonScript`,
 * `start` or `drawAll` replays it, and `pixel`, `count` or `snapshot` look at the result. Where a
 * script holds ACTION_PAUSE records, the replay stops at each, and the test's own
 * `replayer->pause()` carries it on to the next. A few tests call the line drawing, the typewriter
 * or the character box directly, without a lesson.
 */
#include "ReplayTest.h"
#include "lesson/StyleLine.h"
#include "lesson/TextPlacement.h"
#include "lesson/VxStepText.h"
#include "lesson/props/ChineseFontBox.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Shape.h"

namespace melvix::lesson {
namespace {

using testing::ElementsAre;

struct Drawing : ReplayTest {
    void drawAll() { start(script, MouseActionPlayer::ALMOST); }

    LessonScript script;
};

TEST_F(Drawing, EachToolFollowsItsPointsAndLeavesAfterThem) {
    script.stroke(RED, {-50, 300, 100, 300, 200, 300}).add(ACTION_GUN, {400, 100, 410, 100});
    script.add(ACTION_BANCA, {600, 100, 610, 100});
    const BoardProps props = BoardProps::standard();
    start(script);
    replayer->setProps(props);
    playTo(30);
    EXPECT_TRUE(pixel(5, 300) == RED && pixel(150, 300) == WHITE);
    EXPECT_TRUE(props.teachPen->stage() && props.teachPen->position() == QPointF(100, 300));
    playTo(70);
    EXPECT_TRUE(props.teachGun->stage() && !props.teachPen->stage());
    playTo(110);
    EXPECT_NE(pixel(616, 104), WHITE);
    playTo(200);
    EXPECT_EQ(count(WHITE, {0, 0, 920, 290}), 920 * 290);
}

TEST_F(Drawing, FiguresTakeTheirStyleFromTheRecord) {
    const LineStyle style{2, RED, 1, LineStyle::Solid, 10, 20, 30, 8, 4, 6};
    // Kind k is drawn at y = 50 + 50k from x 100 to 300, so the rows checked below name the kind:
    // row 150 is kind 2, row 300 is kind 5.
    for (int kind = 0; kind <= 6; ++kind) {
        LineStyle line = style;
        line.kind = LineStyle::Kind(kind);
        script.figure(ACTION_LINE, {100, 50 + 50 * kind, 300, 50 + 50 * kind}, line);
    }
    script.figure(ACTION_RECT, {500, 150, 400, 50}, {2, BLUE, 1, LineStyle::Dashed, 4});
    script.figure(ACTION_CIRCULAR, {600, 100, 680, 160, 1}, style).figure(ACTION_CIRCULAR, {600, 300, 680, 360}, style);
    drawAll();
    saveSnapshot("lesson-figures");

    const auto inRow = [&](int y) { return count(RED, {105, y, 160, 1}); };
    // Row 294 is full too, 6 above kind 5's own row, while kind 6 leaves row 350 without red in
    // this stretch.
    EXPECT_THAT((std::array{inRow(50), inRow(150), inRow(300), inRow(294), inRow(350)}),
                ElementsAre(160, 160, 160, 160, 0));
    for (const int y : {100, 200}) EXPECT_TRUE(pixel(125, y) == RED && pixel(135, y) == WHITE);
    for (const int y : {150, 200}) EXPECT_GT(count(RED, {281, y - 11, 4, 4}), 0);
    EXPECT_GT(count(RED, {100, 246, 200, 3}), 0);
    EXPECT_EQ(count(BLUE, {400, 50, 100, 1}), 100);
    // With a fifth value of 1 the two points span the diameter of a circle: centre (640, 130),
    // distance 100, radius 50, top at y 80. Without it they are the corners of an ellipse's box,
    // whose top is y 300; a circle there would reach up to 280.
    EXPECT_TRUE(pixel(640, 80) == RED && pixel(640, 100) == WHITE);
    EXPECT_TRUE(pixel(640, 300) == RED && pixel(640, 280) == WHITE);
}

TEST_F(Drawing, InkWithoutAPayloadTakesTheToolsStyle) {
    const Rgb before = MouseAction::LINE_COLOR;
    // The colour is a static that outlives the test, so it is put back after drawing; otherwise
    // later tests would draw in green.
    MouseAction::LINE_COLOR = GREEN;
    script.add(ACTION_DRAW, {100, 100, 300, 100});
    script.add(ACTION_RECT, {100, 200, 300, 300});
    drawAll();
    MouseAction::LINE_COLOR = before;
    EXPECT_EQ(count(GREEN, {200, 95, 1, 10}), 2);
    EXPECT_EQ(count(GREEN, {200, 195, 1, 10}), 2);
}

TEST(StyleLine, DrawsWholePiecesAndAlwaysEnds) {
    const auto bounds = [](const std::function<void(Graphics&)>& draw) {
        const auto shape = make<Shape>();
        // Width 0 keeps the bounds equal to the geometry itself, without half a pen's width around
        // it.
        draw(shape->graphics().lineStyle(0));
        return shape->graphics().bounds();
    };
    // A dash is drawn only if it fits whole. With length 15 and gap 5 the dashes are 0 to 5 and 10
    // to 15; at 14 the second would end past the line, so just 5 is drawn. A gap of 0 draws the
    // line in one piece, and a negative length runs upwards by the same rule.
    for (const auto& [length, gap, drawn] :
         {std::array{15, 5, 15}, {14, 5, 5}, {4, 5, 0}, {0, 0, 0}, {99, 0, 99}, {-24, 5, 15}}) {
        const QPointF end(0, length);
        const auto dash = uint32_t(gap);
        EXPECT_NEAR(bounds([&](Graphics& g) { StyleLine::drawLine(g, {}, end, dash); }).height(), drawn, 1e-6)
            << length;
    }
    EXPECT_EQ(bounds([](Graphics& g) { StyleLine::drawWLine(g, {}, {20, 0}, 0); }), QRectF(0, 0, 20, 0));
    EXPECT_EQ(bounds([](Graphics& g) { StyleLine::drawWLine(g, {}, {20, 0}, 8, 32767); }), QRectF(0, 0, 20, 0));
    EXPECT_EQ(bounds([](Graphics& g) { StyleLine::drawWLine(g, {}, {20, 0}, 1e-12); }), QRectF(0, 0, 20, 0));
    EXPECT_EQ(bounds([](Graphics& g) { StyleLine::drawWLine(g, {}, {20, 0}); }), QRectF(0, -2, 20, 4));
}

TEST_F(Drawing, TheBlackboardTakesWhiteInkAndIsEmptyWhenOpenedAgain) {
    script.stroke(BLUE, {0, 20, 900, 20})
        .blackboard(ACTION_OPEN_BLACK, {100, 100, 400, 300})
        .stroke(RED, {20, 50, 90, 50});
    script.then({ACTION_PAUSE})
        .blackboard(ACTION_UP_BLACK, {300, 200, 600, 300})
        .then({ACTION_PAUSE, ACTION_CLOSE_BLACK, ACTION_OPEN_BLACK});
    script.then({ACTION_PAUSE, ACTION_CLEAR_ALL, ACTION_CLOSE_BLACK}).stroke(RED, {20, 50, 90, 50});
    drawAll();
    const Rgb slate = pixel(150, 200);
    // Ink on the blackboard is relative to its corner: the stroke at y 50 shows at 100 + 50, and
    // white although it was recorded in red.
    EXPECT_TRUE(qGray(slate) < 80 && pixel(150, 150) == WHITE && count(RED) == 0);
    replayer->pause();
    // The board has moved to (300, 200) and taken its ink along: x 320 to 390 is white, 400 is
    // slate.
    EXPECT_TRUE(pixel(350, 250) == WHITE && pixel(400, 250) == slate && pixel(880, 250) == slate);
    replayer->pause();
    EXPECT_EQ(pixel(350, 250), slate);
    replayer->pause();
    // ACTION_CLEAR_ALL came while the blackboard was open, and so left the blue line on the page
    // beneath it.
    EXPECT_TRUE(pixel(50, 20) == BLUE && pixel(50, 50) == RED && pixel(350, 250) == WHITE);
}

TEST_F(Drawing, TheEraserWipesOnlyWhatWasFlattened) {
    script.stroke(RED, {0, 110, 900, 110}).then({ACTION_CACHE}).stroke(BLUE, {0, 120, 900, 120});
    script.add(ACTION_BANCA, {100, 100, 200, 100});
    script.then({ACTION_PAUSE, ACTION_CACHE, ACTION_PAUSE})
        .stroke(GREEN, {0, 130, 900, 130})
        .then({ACTION_BANCA_CLEAN});
    drawAll();
    for (int round = 0; round < 2; ++round) {
        // The eraser takes 32 pixels out of the row, x 216 among them, though its two points lie
        // 100 apart: the way between them is not wiped. The second round shows that flattening the
        // blue line afterwards does not apply the wipe to it.
        EXPECT_EQ(count(RED, {0, 110, 900, 1}), 900 - 32);
        EXPECT_TRUE(pixel(216, 110) == WHITE && pixel(216, 120) == BLUE);
        replayer->pause();
    }
    EXPECT_TRUE(count(RED) + count(BLUE) == 0 && pixel(216, 130) == GREEN);
}

TEST_F(Drawing, EveryPageOfDeckAndWhiteboardKeepsItsOwnPixels) {
    for (const bool onWhiteboard : {false, true}) {
        script = LessonScript();
        if (onWhiteboard) script.then({ACTION_OPEN_WHITEBOARD});
        script.then({ACTION_PREV}).stroke(RED, {0, 50, 99, 50}).then({ACTION_CACHE, ACTION_NEXT});
        // ACTION_BANCA_CLEAN empties just the page that shows, so going back still finds the red
        // line. ACTION_PREV on the first page stays there, which is why one ACTION_NEXT ends on
        // deck frame 2 or whiteboard page 1.
        script.stroke(BLUE, {0, 50, 99, 50}).then({ACTION_CACHE, ACTION_PAUSE, ACTION_BANCA_CLEAN, ACTION_PREV});
        drawAll();
        const QPoint ink = QPoint(50, 50) + (onWhiteboard ? QPoint(125, 25) : QPoint());
        EXPECT_EQ(pixel(ink.x(), ink.y()), BLUE);
        EXPECT_EQ(deck->currentFrame(), onWhiteboard ? 1 : 2);
        EXPECT_EQ(replayer->whiteBoardPage(), onWhiteboard ? 1 : 0);
        replayer->pause();
        EXPECT_EQ(pixel(ink.x(), ink.y()), RED);
    }
}

TEST_F(Drawing, ATextTypesItselfOutByItsOwnFilesVersionAndIsFlattenedWhole) {
    start(script.text("一二三四五六七八九十", {100, 100}, {.size = 40, .color = RED}).at(150).then({ACTION_CACHE}));
    // Loading replaces the static current file with an older one while the lesson runs; the text
    // must go on by the version of the file it came from.
    MouseActionPlayer::loadByteArray(test::fileBytes(test::dataPath("lessons/v1.1.tavo")));
    playTo(100);
    EXPECT_GT(count(RED, {100, 100, 120, 60}), 100);
    EXPECT_EQ(count(RED, {230, 0, 600, 600}), 0);
    playTo(160);
    // The tenth character starts at 100 + 9 * 40 = 460. Flattening at 150 ms drew it, before
    // typing would have reached it.
    EXPECT_GT(count(RED, {462, 100, 40, 60}), 50);
}

TEST_F(Drawing, ABubbleEndsItsTailAtThePoint) {
    script.text("你好", {200, 300}, {.maxWidth = 60}, TextBox::TailLeft)
        .text("你好", {500, 300}, {.maxWidth = 150}, TextBox::TailRight);
    script.add(ACTION_TEXT, {700, 50}, "没有样式");
    drawAll();
    EXPECT_EQ(board->getChildAt(0)->boundsInParent(), QRectF(168, 177, 102, 122));
    EXPECT_EQ(board->getChildAt(1)->boundsInParent(), QRectF(403, 177, 152, 122));
    for (const int x : {200, 500}) EXPECT_GT(count(BLACK, {x - 3, 295, 5, 5}), 0);
    EXPECT_GT(count(BLACK, {700, 50, 90, 30}), 20);
}

TEST_F(Drawing, TheTypewriterKnowsItsFullSizeAndANewTextReplacesTheOld) {
    const auto text = make<VxStepText>("abcdef");
    int completions = 0;
    text->on(Event::COMPLETE, &owner, [&] { ++completions; });
    const auto whole = make<VxStepText>("abcdef", -1, -1, -1, 12, false);
    EXPECT_TRUE(text->text().isEmpty() && whole->text() == "abcdef");
    EXPECT_EQ(text->width(), whole->width());
    EXPECT_GT(text->width(), make<VxStepText>()->width());
    clock.advance(55);
    EXPECT_EQ(text->text(), "ab");
    text->setText("xyz");
    QStringList shown;
    for (int tick = 0; tick < 4; ++tick) {
        shown << text->text() + QString::number(completions);
        clock.advance(25);
    }
    // Each entry is the text followed by the number of completions, one character coming every 25
    // ms. The replaced text never completes, so the count reaches 1 only with "xyz".
    EXPECT_THAT(shown, ElementsAre("0", "x0", "xy0", "xyz1"));
    EXPECT_EQ(completions, 1);
}

/// A word longer than any line is broken within the text's width, and typed out it ends as it shows at once.
TEST_F(Drawing, ALongWordTypedOutEndsAsItShowsAtOnce) {
    const QString content = "第一行\r\n" + QString(1500, 'W') + " 😀 国";
    TextStyle style{.size = 40, .color = RED, .maxWidth = 300};
    const auto typed = makeBoardText(content, style);
    style.typewriter = false;
    const auto whole = makeBoardText(content, style);
    EXPECT_EQ(QSizeF(typed->width(), typed->height()), QSizeF(whole->width(), whole->height()));
    EXPECT_EQ(typed->width(), 300);
    // The bound reckons with ten letters a line and 50 for a line's height: 150 lines, 7500 high.
    EXPECT_GT(typed->height(), 1500 / 10 * 50);

    stage->addChild(typed);
    for (int second = 0; second < 40; ++second) {
        clock.advance(1000);
        snapshot();
    }
    EXPECT_EQ(typed->text(), whole->text());
    EXPECT_GT(count(RED, {0, 0, 300, 600}), 10'000);
    const QImage typedOut = snapshot();
    stage->removeChild(typed);
    stage->addChild(whole);
    EXPECT_EQ(snapshot(), typedOut);
}

TEST_F(Drawing, ARemarkShowsItsReplyAndStaysWithNoPage) {
    MouseAction& remark = script.add(ACTION_REMARK, {}, "老师的点评");
    remark.writeByte(0);
    for (const int value : {int(RED), -1, -1, 24}) remark.writeInt(value);
    remark.writeUTF("书写工整，笔顺正确。");
    script.then({ACTION_PAUSE}).add(ACTION_NEXCOMMENTPAGE, {}, "谢谢老师！");
    script.then({ACTION_PAUSE, ACTION_NEXT, ACTION_PREV});
    drawAll();
    const QRect title(190, 150, 200, 30), body(190, 190, 300, 40), reply(190, 340, 200, 40);
    EXPECT_TRUE(count(BLACK, title) > 20 && count(RED, body) > 20 && count(BLACK, reply) == 0);
    replayer->pause();
    saveSnapshot("lesson-remark");
    EXPECT_GT(count(0x222222, reply), 20);
    replayer->pause();
    EXPECT_EQ(count(WHITE), 920 * 600);
}

TEST_F(Drawing, TheMagnifierEnlargesItsPartWhereverTheBoardLies) {
    script.stroke(BLUE, {0, 50, 900, 50}, 10).add(ACTION_MAGNIFIER, {100, 30, 60, 40, 3});
    script.add(ACTION_MAGNIFIER, {0, 40, 20, 20, 9});
    script.then({ACTION_PAUSE, CLOSE_ACTION_MAGNIFIER}).add(ACTION_MAGNIFIER, {0, 0, 32767, 32767, 32767});
    board->setPosition(0, 100);
    drawAll();
    // 60 by 40 at factor 3 gives 180 by 120, and the stroke, 10 high, becomes 30 high. The second
    // magnifier record, at factor 9, would show it 90 high, so it has not replaced the first.
    EXPECT_NEAR(count(BLUE, {0, 300, 920, 200}), 180 * 30, 180 * 2);
    EXPECT_EQ(pixel(460, 400), BLUE);
    replayer->pause();
    EXPECT_EQ(pixel(460, 400), WHITE);
}

TEST_F(Drawing, TheCharacterBoxShowsAButtonOnlyWithItsCallback) {
    const auto box = stage->emplaceChild<ChineseFontBox>();
    int clicks = 0;
    box->setLianbiFunction([&] { ++clicks; });
    EXPECT_TRUE(box->Lianbi->visible() && !box->Zhubi->visible());
    click(*box->Lianbi);
    // Disposing must detach the handler, or the second click would count too.
    box->dispose();
    click(*box->Lianbi);
    EXPECT_EQ(clicks, 1);
}

TEST_F(Drawing, EveryPropDrawsSomething) {
    const BoardProps props = BoardProps::standard();
    const std::pair<Ref<DisplayObject>, QPointF> places[] = {{props.whiteBorad, {0, 0}},
                                                             {props.blackBorad, {440, 280}},
                                                             {props.teachPen, {100, 100}},
                                                             {props.teachGun, {200, 100}},
                                                             {make<Bitmap>(props.banca), {300, 80}}};
    for (const auto& [prop, place] : places) {
        const QImage before = snapshot().copy();
        stage->addChild(prop)->setPosition(place);
        EXPECT_NE(snapshot(), before);
    }
    saveSnapshot("lesson-props");
}

}  // namespace
}  // namespace melvix::lesson
