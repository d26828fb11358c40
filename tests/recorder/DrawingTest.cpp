/*
 * Plays pointer gestures, key states and steps of a manual clock into a recorder, then checks what
 * it wrote: action codes, flat x, y paths, time stamps and payload bytes in hex. Where the picture
 * matters, it reads rendered pixels or counts the children of the page and boards. Three aliases
 * of one fixture sort the cases into the suites Drawing, Boards and Texts. Line style, size and
 * colours are static members of MouseAction, so a case sets them before the gesture or board that
 * uses them.
 */
#include "RecorderTest.h"
#include "lesson/file/LineStyle.h"
#include "platform/core/UncaughtErrors.h"
#include "shell/controls/Icon.h"

namespace melvix::recorder {
namespace {

using Drawing = RecorderTest;
using Boards = RecorderTest;
using Texts = RecorderTest;
using lesson::TextBox;

TEST_F(Drawing, StartsWithThePointerAndOnlyOnce) {
    EXPECT_EQ(tool(), Code::ACTION_GUN);
    // Points are clamped to the page: x 10 rises to its left edge at 25, and y 900 falls to 793.
    EXPECT_EQ(recorder->checkPoint(10, 900), QPointF(25, 793));
    EXPECT_THROW(recorder->start(), Error);
    recorder->stop();
    click({100, 100});
    recorder->start();
    click({200, 100});
    // The single record comes from the second click, because the first fell between stop() and
    // start().
    EXPECT_EQ(codes(), Codes{Code::ACTION_GUN});
    EXPECT_EQ(last().mousePath, (Values{200, 100}));
}

TEST_F(Drawing, TracesKeepPointsFourApartWithAStampMoreThanPoints) {
    for (const uint32_t tool : {Code::ACTION_DRAW, Code::ACTION_BANCA, Code::ACTION_GUN}) {
        SCOPED_TRACE(tool);
        const int32_t start = int32_t(recorder->timer()->time() * 1000);
        // Fractions are cut off, so the path starts at 100, 100. The point 103, 100 is only 3 away
        // and is dropped, 103, 103 is about 4.2 away and stays, and x 5 is clamped to 25.
        draw(tool, {{100.9, 100}, {103, 100}, {103, 103}, {5, 103}});
        EXPECT_EQ(last().action, tool);
        EXPECT_EQ(last().mousePath, (Values{100, 100, 103, 103, 25, 103}));
        // Three points carry four stamps, the last being the release. The dropped point leaves the
        // gap of 20 ms after the first.
        EXPECT_EQ(last().timeList, (Values{start, start + 20, start + 30, start + 30}));
        EXPECT_EQ(page->numChildren(), 1) << "only the pen's stroke stays";
    }
    EXPECT_TRUE(stage()->pointerVisible());
}

TEST_F(Drawing, SamplesMovesAtAFixedCadenceAndCatchesUpAfterARest) {
    use(Code::ACTION_DRAW);
    press({100, 100});
    for (int step = 0; step <= 3; ++step) {
        // The moves to x 110, 120, 130 and 140 come 0, 4, 8 and 12 ms after the press.
        clock.advance(step > 0 ? 4 : 0);
        moveTo({110.0 + 10 * step, 100});
    }
    clock.advance(100);
    for (int step = 0; step < 20; ++step) moveTo({200.0 + 10 * step, 100});
    release({400, 100});
    // pathPoint() takes an offset into the flat path, so 2 is the second point. The three earlier
    // moves came too soon to be kept.
    EXPECT_EQ(last().pathPoint(2), QPoint(140, 100));
    // The clock stands still during the twenty moves, yet the 100 ms of rest before them let ten
    // more points in, after the press and x 140.
    EXPECT_EQ(last().mousePath.size(), 2U * (2 + 10));
}

TEST_F(Drawing, FiguresEndWhereTheirPreviewEnded) {
    MouseAction::LINE_STYLE = lesson::LineStyle::DashedArrow;
    use(Code::ACTION_LINE);
    press({100, 100});
    glide({200, 150});
    EXPECT_EQ(recorder->recordStep, 1);
    release({300, 300});
    // The release at 300, 300 is ignored, since the preview last showed the line ending at 200,
    // 150.
    EXPECT_EQ(last().mousePath, (Values{100, 100, 200, 150}));
    EXPECT_EQ(lastPayload(), "0002000000003f80000000030008000a001e");

    // With no move between press and release there is no preview to follow, so the release gives
    // the end point.
    press({50, 60});
    release({70, 80});
    EXPECT_EQ(last().mousePath, (Values{50, 60, 70, 80}));

    recorder->showBlackBorad();
    holdShift(true);
    // Paths on the blackboard are relative to its corner at 260, 36, so 300, 136 becomes 40, 100.
    // The fifth value is 1 while Shift is held.
    draw(Code::ACTION_CIRCULAR, {{300, 136}, {360, 136}, {800, 136}});
    EXPECT_EQ(last().mousePath, (Values{40, 100, 100, 100, 1})) << "the last circle that fitted";
    press({400, 200});
    glide({420, 220});
    // Shift goes up before the button does, and the record must then hold 0 although the preview
    // was drawn with Shift down.
    holdShift(false);
    release({420, 220});
    EXPECT_EQ(last().pathValue(4), 0);
}

TEST_F(Drawing, RefusedPressesRecordNothingAndLeaveEarlierRecordsAlone) {
    const auto block = [](Ref<Sprite> sprite, Container& parent, double x) {
        sprite->graphics().beginFill(0).drawRect(x, 600, 40, 40);
        return parent.addChild(sprite);
    };
    block(make<shell::Icon>(), *page, 100);
    block(make<Sprite>(), *page, 150)->setName("a myvideo");
    block(make<Sprite>(), *stage(), 200);
    const auto shield = block(make<Sprite>(), *page, 250);
    recorder->add2mouseEnable(shield);
    // This earlier record is the one that a refused gesture could damage by adding its stamps or
    // points to it.
    recorder->addText("甲", TextBox::Plain, QPointF(400, 100));

    for (const uint32_t tool : {Code::ACTION_DRAW, Code::ACTION_BANCA, Code::ACTION_GUN, Code::ACTION_RECT}) {
        // Each x meets another reason to refuse: 10 lies left of the page, 120 hits the icon, 170
        // the sprite with "myvideo" in its name, 220 a sprite on the stage instead of the page,
        // and 270 the registered shield.
        for (const double x : {10, 120, 170, 220, 270}) draw(tool, {{x, 620}, {500, 500}});
    }
    EXPECT_EQ(codes(), Codes{Code::ACTION_TEXT});
    EXPECT_EQ(last().timeList.size(), 1U);

    // A registered sprite blocks only while it is visible, and a visible one only while it is
    // registered. Both clicks are therefore recorded, which makes three records with the text.
    shield->setVisible(false);
    click({270, 620});
    shield->setVisible(true);
    recorder->remove2mouseEnable(shield);
    click({270, 620});
    EXPECT_EQ(codes().size(), 3U);
}

TEST_F(Drawing, WhateverInterruptsAGestureFinishesIt) {
    stage()->emplaceChild<shell::Icon>()->graphics().beginFill(0).drawRect(600, 600, 40, 40);
    const std::vector<Action> interruptions{
        [&] {
            release({620, 620});
        },
        [&] {
            // The button is still down here, so the glide reaches the new tool in the middle of a
            // press and must not start anything.
            use(Code::ACTION_TEXT), glide({400, 400});
        },
        [&] {
            // This release comes after the change of tool has already finished the gesture, so it
            // must not add a second record.
            use(Code::ACTION_CIRCULAR), release({400, 400});
        },
        [&] { recorder->stop(), recorder->start(); },
        [&] {
            use(Code::ACTION_RECT), glide({400, 400});
        },
    };
    const test::LogCapture log;
    for (const uint32_t tool : {Code::ACTION_DRAW, Code::ACTION_BANCA, Code::ACTION_GUN, Code::ACTION_LINE}) {
        for (const Action& interrupt : interruptions) {
            const size_t before = codes().size();
            use(tool);
            press({100, 100});
            glide({200, 100});
            interrupt();
            ASSERT_EQ(codes().size(), before + 1);
            glide({300, 300});
            release({300, 300});
            EXPECT_EQ(codes().size(), before + 1);
            EXPECT_EQ(last().action, tool);
            EXPECT_EQ(last().mousePath, (Values{100, 100, 200, 100}));
            EXPECT_EQ(recorder->recordStep, 0);
        }
    }

    // Only the eraser and the pointer have no figure to show.
    EXPECT_EQ(log.lines, QStringList(2, "[MouseActionRecoder] 矩形工作模式错误，无法找到nowShower图形显示器"));

    use(Code::ACTION_BANCA);
    press({100, 100});
    EXPECT_FALSE(stage()->pointerVisible());
    // Disposal in mid-gesture has to undo what the eraser's press changed on the stage and the
    // page, and the late release must find nothing left to finish.
    recorder->dispose();
    EXPECT_TRUE(stage()->pointerVisible());
    EXPECT_TRUE(page->mouseChildren());
    release({100, 100});
    EXPECT_THAT(codes(), testing::IsEmpty());
}

TEST_F(Drawing, TheEraserWipesOnlyWhatWasFlattened) {
    MouseAction::LINE_SIZE = 10;
    draw(Code::ACTION_DRAW, {{100, 210}, {400, 210}});
    recorder->cacheContent();
    // This stroke is drawn after the flattening, so it is still a separate child of the page and
    // the eraser passes it by.
    draw(Code::ACTION_DRAW, {{100, 225}, {400, 225}});
    draw(Code::ACTION_BANCA, {{120, 200}, {200, 200}});
    EXPECT_EQ(pixel(130, 210), 0U) << "the press wipes nothing";
    EXPECT_EQ(pixel(215, 210), 0xFFFFFFU);
    EXPECT_EQ(pixel(215, 225), 0U);

    recorder->cleanBoard();
    // cleanBoard() writes two records, a flattening (11) like that of cacheContent() and then its
    // own 25.
    EXPECT_EQ(codes(), (Codes{0, 11, 0, 12, 11, 25}));
    EXPECT_EQ(test::countPixels(snapshot(), 0), 0);

    make<MouseActionRecoder>(make<Container>(), nullptr)->cacheContent();
    EXPECT_EQ(messages, QStringList{"无法在当前的容器中应用板擦功能。"});
}

TEST_F(Boards, APageThatTheHostPutsAwayKeepsItsFlattenedPicture) {
    MouseAction::LINE_SIZE = 10;
    draw(Code::ACTION_DRAW, {{100, 200}, {400, 200}});
    recorder->cacheContent();
    // The list keeps the first page's drawings, its flattened picture among them, while they are
    // off the page.
    const Container::Children firstPage = page->children();
    page->removeChildren();
    recorder->addPageAction(Code::ACTION_NEXT, 1);
    draw(Code::ACTION_DRAW, {{100, 300}, {400, 300}});
    recorder->cacheContent();
    draw(Code::ACTION_BANCA, {{150, 290}, {250, 290}});
    EXPECT_EQ(pixel(260, 300), 0xFFFFFFU);

    page->removeChildren();
    for (const auto& drawing : firstPage) page->addChild(drawing);
    EXPECT_EQ(pixel(260, 200), 0U);
    EXPECT_EQ(pixel(200, 300), 0xFFFFFFU);
    // The eraser has to work on the picture that came back, not on the one flattened last, which
    // belonged to the second page.
    draw(Code::ACTION_BANCA, {{150, 190}, {250, 190}});
    EXPECT_EQ(pixel(260, 200), 0xFFFFFFU);
    EXPECT_EQ(pixel(300, 200), 0U);

    // Flattened again, the page takes in what it shows.
    draw(Code::ACTION_DRAW, {{100, 400}, {400, 400}});
    recorder->cacheContent();
    EXPECT_EQ(page->numChildren(), 1);
    EXPECT_EQ(pixel(300, 200), 0U);
    EXPECT_EQ(pixel(300, 400), 0U);
}

TEST_F(Boards, TheBlackboardIsDraggedByItsHandlesAndClosedByItsButton) {
    QStringList events;
    // The handler notes the latest action at the moment of the event, which proves that the record
    // is written before the event goes out.
    for (const auto type : {MouseActionRecoderEvent::BLACKBOARD_UP, MouseActionRecoderEvent::BLACKBOARD_CLOSE})
        recorder->on(type, &owner, [&, type] { events << QString("%1 %2").arg(type.text()).arg(last().action); });
    use(Code::ACTION_DRAW);
    recorder->showBlackBorad();
    EXPECT_EQ(last().mousePath, (Values{260, 36}));
    EXPECT_EQ(lastPayload(), "00000266000001cc");

    // The board moves by the pointer's way, not to the pointer: 260 - 160 = 100 and 36 + 14 = 50.
    drag({270, 46}, {110, 60});
    EXPECT_EQ(last().mousePath, (Values{100, 50}));
    drag({110, 60}, {2000, 2000});
    EXPECT_EQ(recorder->getBlackboardPos(), QPointF(999, 748));
    // Placing the board from code leaves no record, as the codes below show only the two drags
    // (21) between opening and closing.
    recorder->reposBlackboard(0, 0);
    click(*recorder->blackBoardCloseBtn());
    EXPECT_EQ(codes(), (Codes{8, 21, 21, 9}));
    EXPECT_EQ(events, (QStringList{"blackboard_up 21", "blackboard_up 21", "blackboard_close 9"}));

    recorder->setBlackBorad(make<lesson::BlackBorad>());
    EXPECT_EQ(recorder->getBlackboardPos(), QPointF(360, 36));
}

TEST_F(Boards, ColoursComeBackHoweverOftenTheBlackboardWasOpened) {
    MouseAction::LINE_COLOR = 0x123456;
    MouseAction::textFormat.color = 0x654321;
    recorder->showBlackBorad();
    // The second opening finds the chalk colour already set. If it saved that as the colour to
    // return to, closing would leave the pen white.
    recorder->showBlackBorad();
    EXPECT_EQ(MouseAction::LINE_COLOR, 0xFFFFFFU);
    recorder->closeBlackBorad();
    EXPECT_EQ(MouseAction::LINE_COLOR, 0x123456U);
    EXPECT_EQ(MouseAction::textFormat.color, 0x654321U);
}

TEST_F(Boards, OnlyTheWhiteboardKeepsItsDrawingsAndClearingTakesOneSurface) {
    const auto stroke = [this] { draw(Code::ACTION_DRAW, {{400, 200}, {500, 200}}); };
    stroke();
    recorder->openWhiteBoard();
    stroke();
    // The whiteboard's paths are relative to its own corner: 400 - 125 = 275 and 200 - 25 = 175.
    EXPECT_EQ(last().pathPoint(), QPoint(275, 175));
    recorder->showBlackBorad();
    stroke();
    // Three surfaces hold a stroke now, and only the topmost, the blackboard, may be emptied. It
    // stays open.
    recorder->clearAll();
    EXPECT_EQ(recorder->blackBoradContainer()->numChildren(), 0);
    EXPECT_TRUE(recorder->blackBorad()->stage());
    stroke();
    recorder->closeBlackBorad();
    click(*recorder->whiteBoardCloseBtn());

    EXPECT_EQ(last().action, Code::ACTION_CLOSE_WHITEBOARD);
    EXPECT_EQ(recorder->blackBoradContainer()->numChildren(), 0);
    EXPECT_EQ(recorder->whiteBoardContainer()->numChildren(), 1);
    EXPECT_EQ(page->numChildren(), 1);
}

TEST_F(Boards, ARemarkIsRecordedAtOnceAndPlacedByOnePress) {
    use(Code::ACTION_REMARK);
    recorder->showRemark("评语", "ok", true, 0x112233, -1, 5, 14, 7, 8);
    // The arguments follow in order: true as 01, the colour, -1 as ffffffff, 5, 14, then "ok"
    // behind its two-byte length. The 7 and 8 go to the path instead.
    EXPECT_EQ(lastPayload(), "0100112233ffffffff000000050000000e00026f6b");
    click({200, 150});
    // The press adds its point to the record that showRemark() already wrote, so the path grows
    // and no new record appears.
    EXPECT_EQ(last().mousePath, (Values{7, 8, 200, 150}));
    EXPECT_EQ(tool(), Code::ACTION_CANCLE);
    EXPECT_EQ(page->numChildren(), 1);
    recorder->closeRemark();

    use(Code::ACTION_REMARK);
    recorder->showRemark("二");
    // A press outside the page uses up the one chance to place the remark, so the next click on
    // the page does nothing.
    click({5, 5});
    click({200, 150});
    EXPECT_EQ(last().mousePath, (Values{0, 0}));
    EXPECT_EQ(page->numChildren(), 0);
    EXPECT_EQ(codes(), (Codes{15, 16, 15}));
}

TEST_F(Texts, AreRefusedNearTheEdgeAndWhenTooLong) {
    moveTo({990, 100});
    recorder->addText("甲");
    EXPECT_EQ(MouseAction::textFormat.maxWidth, 600);
    moveTo({900, 100});
    // Each of these characters takes three bytes in UTF-8, which makes 32,769 bytes, just above
    // the 32,767 that a signed 16-bit length can hold.
    recorder->addText(QString(10'923, u'长'));
    EXPECT_EQ(messages, (QStringList{"过于靠近课件边界，无法插入文字！", "文字过长，无法插入！"}));

    recorder->addText("甲");
    EXPECT_EQ(codes(), Codes{Code::ACTION_TEXT});
    EXPECT_EQ(last().mousePath, (Values{900, 100}));
    // The 007c near the end is 124, the distance from x 900 to 1024.
    EXPECT_EQ(lastPayload(), "010000001400000000ffffffff00007c0101");
}

TEST_F(Texts, OverflowGoesOnOnTheNextPageOfItsOwnKind) {
    QStringList placed;
    recorder->addPageAction(Code::ACTION_NEXT, 3);
    // Two lines fit below y 705 and the other two wait for the next page. Line ends are turned
    // into single line feeds before the text is split.
    recorder->addText("一\r\n二\r\n三\r\n四", TextBox::Plain, QPointF(100, 705),
                      [&](const QString& text, QPointF) { placed << text; });
    EXPECT_EQ(last().content, "一\n二\n");
    // The page has not changed yet, so this call must leave the waiting lines alone.
    recorder->updatePageText();
    recorder->addPageAction(Code::ACTION_NEXT, 4);
    recorder->updatePageText();
    EXPECT_EQ(last().mousePath, (Values{125, 90}));
    EXPECT_EQ(placed, (QStringList{"一\n二\n", "三\n四"}));

    recorder->openWhiteBoard();
    const QString wrapping(30, u'字');
    recorder->addText(wrapping, TextBox::Plain, QPointF(690, 680));
    const qsizetype firstLine = last().content.size();
    EXPECT_EQ(firstLine, 10) << "209 wide";
    // The whiteboard counts its pages by itself, and its waiting text follows this number instead
    // of the page actions.
    recorder->whitePage = 1;
    recorder->updatePageText();
    EXPECT_EQ(last().content, wrapping.sliced(firstLine));
    EXPECT_EQ(last().mousePath, (Values{15, 15}));
    recorder->closeWhiteBoard();

    recorder->showBlackBorad();
    recorder->addText("一\n二\n三", TextBox::Plain, QPointF(300, 391));
    // The callback given with the first text still hears of later ones that were added without a
    // callback.
    EXPECT_EQ(placed.last(), "一\n二\n");
    recorder->closeBlackBorad();
    recorder->addPageAction(Code::ACTION_NEXT, 5);
    recorder->updatePageText();
    EXPECT_EQ(last().action, Code::ACTION_NEXT) << "the blackboard has no next page";
}

TEST_F(Texts, CameraCharactersAndPausesHaveTheirPayloadsAndStamps) {
    // A record without a payload would end in a space, which trimmed() takes off.
    const auto shown = [this] {
        return QString("%1 at %2 %3").arg(last().action).arg(last().markTime()).arg(QString(lastPayload())).trimmed();
    };
    clock.advance(500);
    recorder->addPause();
    EXPECT_EQ(shown(), "997 at 500");
    clock.advance(500);
    recorder->addEnd();
    // The end is stamped 0 whatever the clock says, here 1000 ms.
    EXPECT_EQ(shown(), "999 at 0");
    clock.advance(9250);
    recorder->addHanzi("永", 1, 2, -1, 3);
    // The clock stands at 10250 ms, but characters are stamped one second earlier. The camera's
    // move below carries the full time.
    EXPECT_EQ(shown(), "26 at 9250 0003ffffffff00");
    recorder->addHanzi("永", 1, 2, 0xFF, 3, true, "a");
    EXPECT_EQ(shown(), "26 at 9250 0003000000ff010001610000");
    recorder->addHanziType(2, 3);
    // The payload holds the two arguments in reverse order, 3 before 2.
    EXPECT_EQ(shown(), "27 at 9250 00030002");
    recorder->moveRVideo(5, 6);
    // Without a size the payload holds 320 by 240 (0140 and 00f0), while the position goes to the
    // path.
    EXPECT_EQ(shown(), "24 at 10250 014000f0");
    EXPECT_EQ(last().mousePath, (Values{5, 6}));
}

}  // namespace

}  // namespace melvix::recorder
