/*
 * Plays a pupil in a class: simulated touches and keys go in, and the outcome is read from the
 * stage's pixels and texts, from the commands that went out, and from the running cameras and
 * microphones. The lesson, the teacher and pushed commands act for the other side. Waiting is done
 * by advancing a test clock, and sync() stands between an act on one side and a check on the
 * other. Many results hinge on whether takeFloor() came first, because without the floor the
 * pupil's drawing and camera stay local.
 */
#include "ClassTest.h"
#include "classroom/control/OnlinePlayerUI.h"
#include "classroom/control/ToolBar.h"
#include "classroom/dialogs/ColorBoard.h"
#include "classroom/dialogs/TextCommentUI.h"
#include "classroom/panes/CameraVideo.h"
#include "lesson/RecorderSettings.h"
#include "platform/core/UncaughtErrors.h"
#include "platform/io/Urls.h"
#include "platform/rtmp/NetStatusEvent.h"
#include "shell/controls/CloseBtn.h"
#include "shell/dialogs/VoteWin.h"

namespace melvix::test {
namespace {

using namespace classroom;
using Controls = InClass;

// Tool ids as pressTool() and useTool() take them; an icon's ID is compared with the same numbers
// further down.
constexpr uint32_t PEN = 0, TEXT = 3, POINTER = 5, RECTANGLE = 13, CAMERA = 22, COLOR = 99, STROKES = 102, LEAVE = 998;

TEST_F(Controls, WithoutTheFloorDrawingStaysHereAndCanBeHidden) {
    pressTool(PEN);
    drag(at(200, 500), at(400, 500));
    EXPECT_TRUE(inked(300, 500, BLUE));
    sync();
    // The sync above comes first, so a command that had gone out would be on record by now.
    EXPECT_THAT(wiretap->commands, IsEmpty());

    pressTool(STROKES);
    // Dragged while strokes are hidden. The second press brings back the line at y 500, but y 540
    // stays blank: a drag during the hiding leaves nothing to show later.
    drag(at(200, 540), at(400, 540));
    EXPECT_FALSE(inked(300, 500, BLUE));
    pressTool(STROKES);
    EXPECT_TRUE(inked(300, 500, BLUE));
    EXPECT_FALSE(inked(300, 540, BLUE));
}

TEST_F(Controls, WithTheFloorAClassmateGetsTheDrawingInBoardUnits) {
    const auto other = classmate(7);
    takeFloor();
    pressTool(RECTANGLE);
    drag(at(100, 50), at(60, 80));
    sync();
    // The classmate receives a leading 1 and the sender's id ahead of the drawing itself: width 2,
    // colour 255 (blue), alpha 1, then the start and end of the drag. The corners keep their
    // order, so an x that runs from 100 back to 60 is not sorted.
    EXPECT_EQ(other->last(cmd::RECTANGLE), (QVariantList{1, ME, 2, 255, 1, 100, 50, 60, 80}));

    teach(cmd::BLACKBOARD, {1, 200, 100});
    pressTool(PEN);
    clock.advance(1500);
    press(at(230, 140));
    clock.advance(1600);
    release(at(240, 150));
    // The rectangle went out in blue; after the blackboard command a pen stroke begun at (230,
    // 140) goes out in white, 0xFFFFFF. The point is still given in units of the whole board, not
    // relative to the blackboard's corner at (200, 100).
    EXPECT_THAT(sent(cmd::PEN_BEGIN), ElementsAre(QVariantList{0xFFFFFF, 2, 1, 10, 230, 140, 0}));
    const auto batches = sent(cmd::PEN_POINTS);
    ASSERT_EQ(batches.size(), 3u) << "at the first sample, 1.5 seconds later, and at the release";
    // The finger rests here, yet points keep coming: 150 in 1.5 seconds is one sample every 10 ms.
    // The hold of 1600 ms is just long enough for this batch to fill before the release sends the
    // remainder.
    EXPECT_EQ(batches[1][0].toList().size(), 150);
    EXPECT_EQ(batches[2][0].toList().last(), QVariant(QVariantList{0, 240, 150}));

    pressTool(POINTER);
    press(at(100, 100));
    // While the pointer tool is pressed, the pupil's name is on the stage and the system pointer
    // is hidden; the release must bring the latter back.
    EXPECT_FALSE(stage->pointerVisible());
    EXPECT_TRUE(texts().contains("李小明"));
    release(at(100, 100));
    EXPECT_TRUE(stage->pointerVisible());
    EXPECT_THAT(sent(cmd::POINTER_BEGIN), ElementsAre(QVariantList{10, 100, 100}));
}

TEST_F(Controls, TheHandAsksWithdrawsSpeaksAndStops) {
    const auto hand = find<OnlinePlayerUI>();
    click(at(910, 175));
    // A second click straight after the first must not send another request, nor take the first
    // one back; the withdrawal checked below comes from the later pressHand().
    click(at(910, 175));
    EXPECT_THAT(sent(cmd::TALK_REQUEST), ElementsAre(QVariantList{TEACHER}));
    EXPECT_EQ(hand->asking, OnlinePlayerUI::WAITING);
    // Read before the hand is pressed again, because the withdrawal has to name this very request.
    const int request = lesson.attendee(ME)->request;
    pressHand();
    EXPECT_THAT(sent(cmd::TALK_WITHDRAWN), ElementsAre(QVariantList{request}));

    pressHand();
    lesson.answerRequest(ME, false);
    sync();
    // A refusal puts the hand back to where it started, so the pupil may ask again.
    EXPECT_EQ(hand->asking, OnlinePlayerUI::MAY_ASK);

    takeFloor();
    EXPECT_EQ(hand->asking, OnlinePlayerUI::TALKING);
    EXPECT_TRUE(texts().contains("李小明\n正在发言"));
    // The stream is named after the pupil's id, 1001. Getting the floor starts both the publishing
    // and the microphone without a further press.
    EXPECT_TRUE(server.media().channel("pupil_1001")->publishing());
    EXPECT_EQ(devices().runningMicrophones, 1);
    moveTo(at(910, 175));
    advance(200);
    photograph("class-floor");

    // The same hand that asked and withdrew now ends the speech, and the microphone has to stop
    // with it.
    pressHand();
    EXPECT_EQ(hand->asking, OnlinePlayerUI::MAY_ASK);
    EXPECT_FALSE(texts().contains("正在发言"));
    EXPECT_EQ(devices().runningMicrophones, 0);
}

TEST_F(Controls, ASpeakersNameIsNoMarkupAndAnEmptyStreamNameClosesNothing) {
    const auto other = classmate(7, "<b>甲</b>");
    push(cmd::TALK_STARTED, {1, 7, "pupil_7"});
    // The nickname must appear with its angle brackets, character for character, and not as bold
    // text.
    EXPECT_TRUE(texts().contains("<b>甲</b>\n正在发言"));
    // Both commands concern pupil 8 and carry no stream name. Neither may touch the playing stream
    // of pupil 7.
    push(cmd::TALK_ENDED, {1, 8, 8, ""});
    push(cmd::LEFT, {1, 8, 2, ""});
    EXPECT_NE(app().netOnline()->playCamera("pupil_7"), nullptr);
    // Pupil 7 leaves with no end of talk before it, so leaving must close the stream by itself.
    push(cmd::LEFT, {1, 7, 2, "pupil_7"});
    EXPECT_EQ(app().netOnline()->playCamera("pupil_7"), nullptr);
}

TEST_F(Controls, TheCameraIsAPreviewUntilTheFloorAndAlwaysStopsSending) {
    pressTool(CAMERA);
    advance(200);
    // The point lies inside the camera tile, which spans x 520 to 920 and y 0 to 300. The picture
    // is visible here, though no command has announced it.
    EXPECT_TRUE(inked(700, 100, RED));
    EXPECT_THAT(sent(cmd::CAMERA_SHOWN), IsEmpty());
    takeFloor();
    // Taking the floor with the camera already open announces it: stream name, then x, y, width
    // and height.
    EXPECT_THAT(sent(cmd::CAMERA_SHOWN), ElementsAre(QVariantList{"pupil_1001", 520, 0, 400, 300}));
    lesson.endFloor(ME);
    sync();
    // Losing the floor ends the sending but leaves the tile up as a preview; it takes another
    // press to stop the device.
    EXPECT_NE(find<CameraVideo>(), nullptr);
    pressTool(CAMERA);
    EXPECT_EQ(devices().runningCameras, 0);

    // Changes the stream name on record for this pupil in the middle of the class. Opening and
    // closing must still end with no camera running.
    push(cmd::PARTICIPANT, {1, QVariantMap{{"uid", ME}, {"radio", "another"}}});
    takeFloor();
    pressTool(CAMERA);
    EXPECT_EQ(devices().runningCameras, 1);
    pressTool(CAMERA);
    EXPECT_EQ(devices().runningCameras, 0);
    EXPECT_EQ(sent(cmd::CAMERA_CLOSED).size(), 1u);
}

TEST_F(Controls, ACameraThatDidNotOpenIsNotOpen) {
    // A source that yields no device stands for a machine without a camera. The failed attempt
    // must leave no open state behind, or taking the floor would announce a picture that does not
    // exist.
    Camera::setDeviceSource([](int) { return nullptr; });
    pressTool(CAMERA);
    EXPECT_EQ(toast(), "没有找到摄像头");
    takeFloor();
    EXPECT_THAT(sent(cmd::CAMERA_SHOWN), IsEmpty());
}

TEST_F(Controls, ThePressedButtonIsLitAndTheToolStaysArmedUnlessItsButtonEndsThePress) {
    // What one press does to a pen armed just before it: onTheBar tells whether the id has a
    // button to press, staysArmed whether the pen still draws afterwards.
    struct Case {
        uint32_t id;
        bool onTheBar;
        bool staysArmed;
    };
    const Case cases[] = {
        {COLOR, true, true}, {ToolCodes::TOOL_FILELIST, true, true},
        {TEXT, true, false}, {ToolCodes::TOOL_HANZI_TYPE_STEP, false, true},
        {777, false, false},
    };
    int y = 400;
    for (const Case& each : cases) {
        pressTool(PEN);
        // An id without a button goes straight to the controller. 777 takes this way: the pen's
        // button stays lit, yet the drag that follows leaves no ink.
        each.onTheBar ? pressTool(each.id) : controller()->useTool(each.id);
        for (const auto& icon : all<shell::Icon>()) {
            const bool lit = icon->ID == (each.onTheBar ? each.id : PEN);
            // A lit icon carries two filters and an unlit one none, so this finds a missing
            // highlight as well as a stale one.
            EXPECT_EQ(icon->filters().size(), lit ? 2u : 0u) << each.id << " / " << icon->ID;
        }
        drag(at(200, y), at(400, y));
        EXPECT_EQ(inked(300, y, BLUE), each.staysArmed) << each.id;
        // Each case draws on its own line, from 400 down to 520 in steps of 30, so ink left by an
        // earlier case cannot pass for ink of this one.
        y += 30;
    }
}

TEST_F(Controls, TheToolBarHidesItselfAndObeysItsChord) {
    const auto bar = find<ToolBar>();
    EXPECT_EQ(all<shell::Icon>().back()->position(), QPointF(5, 555));
    // With no movement for 5.6 seconds the bar slides out by 50 to the left.
    clock.advance(5600);
    EXPECT_EQ(bar->x(), -50);
    moveTo(at(300, 300));
    clock.advance(3999);
    EXPECT_EQ(bar->x(), 0);
    // Comes 3999 ms after the move that brought the bar back. Had it restarted the wait, just 1600
    // ms would have run at the check; as it does not count, 5599 ms have, and the bar has faded.
    moveTo(at(310, 300));
    clock.advance(1600);
    EXPECT_EQ(bar->alpha(), 0) << "a move that soon does not count";

    // Control is held down on the input first, and the X then carries the modifier as well.
    stage->input().keyDown(key::CONTROL);
    pressKey('X', {.ctrlKey = true});
    EXPECT_FALSE(bar->visible());
}

TEST_F(ClassTest, OnADesktopTheToolBarIsSmallAndHasTips) {
    // Set before join(), so that the class is built for a desktop; this is why the plain fixture
    // is used here. Compared with the touch layout, the last icon moves up from y 555 to 345.
    app().multitouch = false;
    join();
    const auto last = all<shell::Icon>().back();
    EXPECT_EQ(QRectF(last->position(), QSizeF(last->width(), last->height())), QRectF(5, 345, 16, 16));
    EXPECT_TRUE(inked(2, 500, 0xEDEDED));
    moveTo(at(12, 56));
    advance();
    EXPECT_TRUE(texts().contains("点击本按钮可以绘制任意线条"));
}

/// As the pupil sees a box at the class's scale: its card centred on the stage, and the card and every button in it.
void expectCentredAndWhole(const Container& box) {
    const QRectF stageArea(0, 0, 750, 1250);
    const QRectF card = box.getChildByName("bg")->getBounds(nullptr);
    EXPECT_NEAR(card.center().x(), stageArea.center().x(), 1);
    EXPECT_NEAR(card.center().y(), stageArea.center().y(), 1);
    // The close button is looked up by its type, the other parts by name.
    std::vector<Ref<DisplayObject>> parts{box.getChildByName("bg"), box.getChildByName("okBtn"),
                                          box.getChildByName("cancelBtn")};
    for (const auto& child : box.children()) {
        if (as<shell::CloseBtn>(child)) parts.push_back(child);
    }
    // Exactly one close button must have been found. A failure here returns from this helper but
    // does not stop the calling test.
    ASSERT_EQ(parts.size(), 4u);
    for (const auto& part : parts) {
        // A rectangle contains itself, so for the card this comes down to lying on the stage,
        // while the buttons must lie within both.
        EXPECT_TRUE(card.contains(part->getBounds(nullptr)) && stageArea.contains(part->getBounds(nullptr)))
            << part->name().toStdString();
    }
}

TEST_F(Controls, AVoteStaysCentredAndWholeForAllItsSecondsAndIsAnsweredOnceOrRunsOut) {
    lesson.beginVote();
    sync();
    for (int left = 30; left > 0; --left) {
        SCOPED_TRACE(left);
        // Has to be an ASSERT, since the box is dereferenced two lines below.
        ASSERT_NE(find<shell::VoteWin>(), nullptr);
        EXPECT_EQ(message(), QString("正在发起投票 %1 秒").arg(left));
        // Checked at every second, because the text changes each time and loses a digit on the way
        // from 10 to 9.
        expectCentredAndWhole(*find<shell::VoteWin>());
        if (left == 20) photograph("class-vote");
        clock.advance(1000);
    }
    EXPECT_EQ(find<shell::VoteWin>(), nullptr);
    // A vote that runs out is no answer, so nothing is sent.
    EXPECT_THAT(sent(cmd::VOTE), IsEmpty());

    lesson.beginVote();
    sync();
    clock.advance(3000);
    pressOk();
    EXPECT_THAT(sent(cmd::VOTE), ElementsAre(QVariantList{1}));
}

TEST_F(Controls, AFloodOfVoteStartsIsOneVoteThatStaysAnsweredAndLeavesTheWayOut) {
    // Starts a vote every 10 ms, so 2000 ms make 200 starts.
    const auto flood = [&](int milliseconds) {
        for (int elapsed = 0; elapsed < milliseconds; elapsed += 10) {
            lesson.beginVote();
            sync();
            clock.advance(10);
        }
    };
    flood(2000);
    EXPECT_EQ(message(), "正在发起投票 28 秒") << "a start while the vote shows counts it down on";
    // Declining sends 0, where agreeing sends 1. The starts that follow belong to the vote already
    // answered and must not bring the box back.
    click(*find<shell::VoteWin>()->getChildByName("cancelBtn"));
    flood(1000);
    EXPECT_EQ(find<shell::VoteWin>(), nullptr);
    pressKey(key::BACK);
    flood(1000);
    // The question about leaving must survive the flood, or the pupil could not get out of the
    // class.
    EXPECT_EQ(message(), "您确定要离开课堂吗？");
    app().closeMsg();
    EXPECT_THAT(sent(cmd::VOTE), ElementsAre(QVariantList{0}));

    // The floods add up to 2000 + 1000 + 1000 + 26500 = 30500 ms since the first start. The first
    // vote's 30 seconds are over and a new one has run for about half a second, so it still shows
    // 30.
    flood(26'500);
    EXPECT_EQ(message(), "正在发起投票 30 秒") << "once a vote's seconds have passed, a start is a new vote";
}

TEST_F(Controls, EveryMessageOfTheClassIsCentredWholeAndDimsAllOfTheClass) {
    push(cmd::CAMERA_SHOWN, {1, TEACHER, "teacher_1", 740, 0, 180, 135});
    advance(500);
    const QPoint tile(737, 60), hand(905, 175);  // the frame of the tile, whose picture moves
    // Taken before a message is up, as the brightness to compare with.
    const Rgb tileColor = pixel(tile.x(), tile.y()), handColor = pixel(hand.x(), hand.y());
    const auto dimmed = [](Rgb before, Rgb after) {
        // Each channel may keep at most three quarters of its light, plus 1 for rounding: a value
        // of 200 has to fall to 151 or less.
        constexpr double mostLight = 0.75;
        return qRed(after) <= qRed(before) * mostLight + 1 && qGreen(after) <= qGreen(before) * mostLight + 1 &&
               qBlue(after) <= qBlue(before) * mostLight + 1;
    };
    const std::pair<const char*, Action> messages[] = {
        {"leave", [&] { pressKey(key::BACK); }},
        {"start",
         [&] {
             push(cmd::CLASS_STARTS, {1, 3, "teacher_1"});
         }},
        {"report",
         [&] {
             reportUncaught({UncaughtError::Kind::Exception, "坏了"});
         }},
        {"lost", [&] { net::VxDecorder::me().netStatus(NetStatusEvent::CONNECT_CLOSED); }},
    };
    for (const auto& [name, show] : messages) {
        SCOPED_TRACE(name);
        show();
        advance(100);
        ASSERT_NE(message(), "");
        expectCentredAndWhole(*find<shell::VoteWin>());
        EXPECT_TRUE(dimmed(tileColor, pixel(tile.x(), tile.y())));
        EXPECT_TRUE(dimmed(handColor, pixel(hand.x(), hand.y())));
        photograph(QString("class-message-") + name);
        // Closed before the next round, so that each message is measured alone.
        app().closeMsg();
    }
}

TEST_F(Controls, EveryWayOutLeavesNothingBehind) {
    const std::vector<Action> ways{
        [&] { leave(); },
        [&] { click(at(884, 36)), advance(50), pressOk(); },
        [&] { pressTool(LEAVE), pressOk(); },
        [&] { lesson.dismiss(), advance(); },
        [&] { server.media().dropConnections(), advance(50), pressHand(), pressOk(); },
    };
    for (const Action& way : ways) {
        SCOPED_TRACE(&way - ways.data());
        // The way tried before has ended the class, so a new one is joined for the next.
        if (!board()) join();
        // Weak pointers do not keep the objects alive; if they have expired, nothing else holds on
        // to the old board or controller.
        const std::weak_ptr<Object> oldBoard = board(), oldController = controller();
        takeFloor();
        // With the floor taken and the camera open there is something running to be left behind.
        pressTool(CAMERA);
        way();
        EXPECT_TRUE(oldBoard.expired() && oldController.expired());
        EXPECT_EQ(stage->aspectRatio(), AspectRatio::Portrait);
        EXPECT_EQ(devices().runningCameras + devices().runningMicrophones, 0);
        EXPECT_EQ(lesson.attendee(ME), nullptr);
    }
}

TEST_F(Controls, ALostConnectionSaysSoAndItsOneButtonLeadsToTheList) {
    const QString lost = "与服务器的连接已断开，请重新进入课堂";
    // The connection closes in real time while the class runs on the test clock, so this polls and
    // settles the clock at each look.
    const auto told = [&] { return waitUntil([&] { return clock.settle() && message() == lost; }); };
    // Pairs a way to lose the connection with a way to answer the message: the OK button for one,
    // the back key for the other.
    const std::vector<std::pair<Action, Action>> cuts{
        {[&] {
             server.media().dropConnections();
             EXPECT_TRUE(told());
         },
         [&] { pressOk(); }},
        {[&] { net::VxDecorder::me().netStatus(NetStatusEvent::CONNECT_FAILED); }, [&] { pressKey(key::BACK); }},
    };
    for (const auto& [cut, answer] : cuts) {
        SCOPED_TRACE(&cut - &cuts.front().first);
        // The previous cut closed the connection, so the sync goes ahead of the join.
        if (!board()) sync(), join();
        cut();
        sync();
        EXPECT_EQ(message(), lost);
        EXPECT_NE(board(), nullptr) << "until the pupil has read it";
        answer();
        EXPECT_EQ(board(), nullptr);
        EXPECT_TRUE(texts().contains("写好汉字")) << "the list";
        EXPECT_FALSE(texts().contains(lost));
    }

    sync();
    join();
    // A successful connect and a failed stream both arrive by the same route as a lost connection,
    // and neither may raise its message.
    net::VxDecorder::me().netStatus(NetStatusEvent::CONNECT_SUCCESS);
    net::VxDecorder::me().netStatus("NetStream.Play.Failed");
    advance(50);
    EXPECT_FALSE(texts().contains(lost)) << "a stream is not the connection";
    leave();
    advance(50);
    EXPECT_EQ(controller(), nullptr);
    EXPECT_FALSE(texts().contains(lost)) << "leaving closes the connection too";
}

TEST_F(Controls, SettlingIsRetriedAndThenLeaves) {
    QByteArray reply = R"({"ret": 1, "msg": "no"})";
    // The route captures the reply by reference, so changing the variable below changes what the
    // retry is told.
    server.web().route("vorn/Ketang/", [&](const auto&) { return devserver::WebReply{reply}; });
    controller()->logo2server();
    advance();
    EXPECT_EQ(message(), "结算失败，是否重试？");
    reply = R"({"ret": 0})";
    // OK sends the settlement again; with ret at 0 it succeeds and the class closes.
    pressOk();
    EXPECT_EQ(board(), nullptr);
}

TEST_F(Controls, ThePenDialogKeepsItsFieldsInStep) {
    takeFloor();
    pressTool(COLOR);
    const auto dialog = find<ColorBoard>();
    // Replaces the whole content and returns what the field made of it. Empty text needs the
    // backspace, since typing nothing would leave the selected old text in place.
    const auto enter = [&](const Ref<panelkit_old::VxText>& field, const QString& text) {
        click(*field);
        field->textField()->setSelection(0, field->textField()->length());
        text.isEmpty() ? pressKey(key::BACKSPACE) : type(text);
        return field->text();
    };
    struct Case {
        QString typed, shown;
        Rgb color;
        double alpha;
    };
    // Six digits or fewer are a colour with alpha 1; digits in front of the last six are alpha.
    // "axbc" loses its x and becomes 0x000ABC, "1abcdef" has alpha 1/255, and "80ff00009" is cut
    // to eight digits, giving red at 0x80 = 128/255.
    for (const auto& [typed, shown, color, alpha] : {Case{"axbc", "abc", 0x000ABC, 1},
                                                     {"1abcdef", "1abcdef", 0xABCDEF, 1 / 255.0},
                                                     {"", "0", 0, 1},
                                                     {"80ff00009", "80ff0000", RED, 128 / 255.0}}) {
        EXPECT_EQ(enter(dialog->textColor, typed), shown);
        EXPECT_EQ(std::pair(dialog->color(), dialog->Alpha()), std::pair(color, alpha));
    }
    EXPECT_EQ(enter(dialog->textG, "300"), "255");
    // Green is capped at 255, which turns ff0000 into ffff00. The field now shows no alpha, but
    // the rectangle below proves that 128/255 is still in force.
    EXPECT_EQ(dialog->textColor->text(), "ffff00");
    // Entries outside the range are pulled to its ends: 1 becomes 2 and 73 becomes 6.
    EXPECT_EQ(enter(dialog->textBorder, "1"), "2");
    EXPECT_EQ(enter(dialog->textBorder, "73"), "6");
    click(*dialog->okBtn);

    pressTool(RECTANGLE);
    drag(at(100, 500), at(200, 550));
    EXPECT_THAT(sent(cmd::RECTANGLE), ElementsAre(QVariantList{6, 0xFFFF00, 128 / 255.0, 100, 500, 200, 550}));

    pressTool(COLOR);
    click(dialog->colorBoarder->localToGlobal({85, 74}));
    // Picking from the palette sets the colour and also returns alpha to 1.
    EXPECT_EQ(std::pair(dialog->color(), dialog->Alpha()), std::pair(0xE5563Fu, 1.0));
    photograph("class-pen");
}

TEST_F(Controls, HeldSidewaysTheDialogsOpenUprightInTheMiddle) {
    ASSERT_TRUE(app().isLandscape());
    pressTool(COLOR);
    pressTool(TEXT);
    const std::vector<Ref<DisplayObject>> dialogs{find<ColorBoard>(), find<TextCommentUI>()};
    // The stage of 750 by 1250 is stretched sideways and squeezed in height to fill the screen, so
    // a dialog must counter both: with scaleY at 1, scaleX has to be 0.36, the square of 750/1250.
    for (const auto& dialog : dialogs) {
        // Stretched back by the stage: on the screen it has its designed proportions.
        EXPECT_NEAR(dialog->scaleX() * 1250 / 750, dialog->scaleY() * 750 / 1250, 1e-9);
        const QSizeF shown(dialog->width() * dialog->scaleX(), dialog->height() * dialog->scaleY());
        EXPECT_NEAR(dialog->x() + shown.width() / 2, 750 / 2.0, 1);
        // Across it sits in the middle, but its centre lies above the middle of the height.
        EXPECT_LT(dialog->y() + shown.height() / 2, 1250 / 2.0);
        EXPECT_TRUE(QRectF(0, 0, 750, 1250).contains(dialog->getBounds(stage.get())));
    }
}

TEST_F(Controls, ATextHasTheChosenLookAndLeavesTheTeachersStrokeAlone) {
    takeFloor();
    pressTool(TEXT);
    const auto dialog = find<TextCommentUI>();
    EXPECT_EQ(lesson::RecorderSettings::workMode, 102u);
    EXPECT_EQ(dialog->selectBtn->lable(), "20号字体");
    click(*dialog->sureBtn);
    // Confirming without typed text must keep the dialog open.
    EXPECT_TRUE(dialog->visible()) << "the placeholder is no text";

    dialog->content->setText("老师，我写好了");
    click(dialog->selectBtn->localToGlobal({104, 12}));
    advance(50);
    tapText("40号字体");
    click(dialog->colorBox->localToGlobal({10, 10}));
    photograph("class-text");
    // The swatches open above the box, hence the negative y; choosing one closes them again.
    click(dialog->colorBox->localToGlobal({77, -51}));
    EXPECT_FALSE(dialog->colorBox->isOpen());
    click(*dialog->sureBtn);

    teach(cmd::PEN_BEGIN, {GREEN, 8, 1, 0, 100, 560, 0});
    // Falls between the beginning and the points of the teacher's stroke, which must stay green
    // and whole. It is given in stage units: 375 of 750 becomes 460 of 920 on the board, and 600
    // of 1250 becomes 288 of 600.
    click({375, 600});
    teach(cmd::PEN_POINTS, {{}, batch({{300, 560}})});
    advance();
    EXPECT_THAT(sent(cmd::TEXT), ElementsAre(QVariantList{40, RED, "老师，我写好了", 460, 288}));
    EXPECT_GT(countPixels(snapshot(), RED, {460, 288, 300, 50}), 1000);
    EXPECT_TRUE(inked(200, 560, GREEN));
}

TEST_F(Controls, TheHandsSecondPanelWorksFromALayout) {
    // The names in the layout are those of the hand's members used below, and the listener names
    // the action a press triggers.
    putFile(scratchPath("panel.vxui"), R"(<layout>
        <VxButton name="upBtn" file="ui/vxui/skin/class/left_btn.png"/>
        <VxButton name="downBtn" file="ui/vxui/skin/class/right_btn.png"/>
        <VxButton name="taqBtn" y="80" file="ui/vxui/skin/class/wide_btn.png" lable="我要提问" listener="taqClick"/>
        <VxMirrorBox name="msgCount" x="60" width="40" height="40" file="ui/vxui/skin/class/well_corner.png" cutx="8" cuty="8"/>
    </layout>)");
    const auto hand = find<OnlinePlayerUI>();
    hand->loadPanel(fileUrlOf(scratchPath("panel.vxui")));
    advance();
    click(*hand->taqBtn);
    EXPECT_EQ(sent(cmd::TALK_REQUEST).size(), 1u);
    click(*hand->msgCount);
    advance();
    EXPECT_TRUE(texts().contains("写好汉字"));
    hand->hiddenUI();
    advance();
    // Hiding takes away the list and the ask button, while the down button has to remain.
    EXPECT_FALSE(texts().contains("写好汉字") || texts().contains("我要提问"));
    EXPECT_TRUE(hand->downBtn->visible());
}

}  // namespace

}  // namespace melvix::test
