/*
 * Drives the shell's application object through its message box, toast, vote, wait mask, photo
 * picker and key handlers, and checks participant records and server addresses without launching
 * it. The Facade tests act on a launched app and move a clock by hand, so time-outs are reached
 * without waiting for them. Callbacks made by note() write into one shared list, and takeHeard()
 * returns that list as a single string and empties it. One comparison therefore checks which
 * callbacks ran, how often and in what order.
 */
#include "ShellTest.h"
#include "panelkit/VxText.h"
#include "panelkit_old/VxText.h"
#include "platform/core/UncaughtErrors.h"
#include "platform/io/Files.h"
#include "shell/controls/CloseBtn.h"
#include "shell/dialogs/MsgShower.h"
#include "shell/dialogs/VoteWin.h"
#include "shell/dialogs/WaitMask.h"
#include "shell/keys/MyClipboard.h"
#include "shell/keys/RegisteKeyboard.h"

namespace melvix::test {
namespace {

using namespace shell;

struct Facade : ShellTest {
    Facade() { launch(); }

    Action note(const QString& name) {
        // The name is copied into the action because the box may call it long after note() has
        // returned. The fixture is captured by pointer, so an action must not run after the test
        // has ended.
        return [this, name] { heard << name; };
    }
    // Exchanging with an empty list makes each call return only what was heard since the one
    // before.
    QString takeHeard() { return std::exchange(heard, {}).join(' '); }

    QStringList heard;
};

TEST(ClassRecord, NotesParticipantsUpToItsCapAndStillRenamesThoseItHas) {
    shell::OnlineData record;
    const auto participant = [](uint32_t uid, const QString& name) {
        return make<shell::StudentData>(shell::StudentData{.uid = uid, .uname = name});
    };
    // Uids start at 1, so uid 7 is among those kept and the last 500 are the ones turned away.
    for (uint32_t uid = 1; uid <= shell::OnlineData::MAX_PARTICIPANTS + 500; ++uid)
        record.addStu(participant(uid, "甲"));
    EXPECT_EQ(record.stulist.size(), shell::OnlineData::MAX_PARTICIPANTS);
    // The record is full here, so a known uid has to be looked up before the cap is applied, or
    // the new name would be lost.
    record.addStu(participant(7, "乙"));
    EXPECT_EQ(record.getStu(7)->uname, "乙");
    record.delStu(7);
    record.addStu(participant(99'999, "丙"));
    EXPECT_EQ(record.getStu(99'999)->uname, "丙") << "once someone has left";
}

TEST_F(Facade, EachWayOutOfTheMessageBoxRunsItsOwnCallback) {
    const auto ask = [&] {
        // This box is replaced before anyone answers it. Neither of its callbacks may run, or
        // "stale" would turn up in the final comparison.
        app().msg("旧", box::QUESTION, note("stale"), note("stale"));
        app().msg("问", box::QUESTION, note("ok"), note("cancel"));
        advance(100);
    };
    app().msg("知道了");
    advance(100);
    EXPECT_TRUE(named("okBtn")->visible() && named("cancelBtn")->visible()) << "both answers, whatever the kind";
    ask();
    // A message box is a VoteWin too, but it has no countdown: after 31 seconds, longer than a
    // vote lasts, it still stands.
    clock.advance(31'000);
    EXPECT_EQ(message(), "问");
    EXPECT_EQ(find<VoteWin>()->position(), QPointF(42, 512));
    saveSnapshot("message");
    pressOk();
    ask();
    click(*named("cancelBtn"));
    ask();
    click(*find<CloseBtn>());
    ask();
    pressKey(key::BACK);
    // Four boxes were left but only three entries were heard, so one of the ways out closes its
    // box without running a callback.
    EXPECT_EQ(takeHeard(), "ok cancel cancel");

    // With no box left to close, Back reaches the app, which asks for a second press before it
    // exits.
    pressKey(key::BACK);
    EXPECT_EQ(toast(), "再按一次将退出应用");
}

TEST_F(Facade, InLandscapeTheBoxAndTheToastKeepTheirProportions) {
    app().showMsg("一");
    clock.advance(500);
    EXPECT_EQ(find<MsgShower>()->boundsInParent().bottomLeft(), QPointF(205, 1150));

    app().setAspectRatio(MelvixOnline::LANDSCAPE);
    app().msg("横");
    // The 25 characters wrap onto three lines, which the expected height below relies on.
    app().showMsg(QString("长").repeated(25));
    clock.advance(500);
    EXPECT_EQ(find<VoteWin>()->position(), QPointF(175, 436));
    EXPECT_DOUBLE_EQ(find<MsgShower>()->width(), 340 * 0.6);
    // Landscape multiplies the width by 0.6 and divides the height by it: three lines of 35 and 56
    // around them make 161, and 161 / 0.6 is about 268.3.
    EXPECT_NEAR(find<MsgShower>()->height(), (3 * 35 + 56) / 0.6, 0.01);
    // Together with the 500 above, this is 2.7 seconds after the toast was shown.
    clock.advance(2200);
    EXPECT_EQ(find<MsgShower>(), nullptr);
}

TEST_F(Facade, TheMessageBoxGrowsWithItsTextAndStaysCentredWithItsButtonsBelow) {
    const auto lines = [](int count) {
        QStringList text;
        for (int line = 1; line <= count; ++line) text << QString("第%1行").arg(line);
        return text.join("\r\n");
    };
    // The cases run from the shortest box to the tallest, since each height is compared with the
    // one before. An empty text stands for a report of an uncaught error.
    const std::pair<QString, QString> cases[] = {
        {"one", lines(1)}, {"report", {}}, {"eight", lines(8)}, {"long", QString("服务器说明").repeated(40)}};
    for (const QString& ratio : {MelvixOnline::PORTRAIT, MelvixOnline::LANDSCAPE}) {
        app().setAspectRatio(ratio);
        // Starts anew for each ratio, as the box is scaled differently in each and heights compare
        // only within one.
        double formerHeight = 0;
        for (const auto& [name, text] : cases) {
            SCOPED_TRACE((ratio + ' ' + name).toStdString());
            text.isEmpty() ? reportUncaught({UncaughtError::Kind::Exception, "坏了"}) : app().msg(text);
            advance(100);
            const auto box = find<VoteWin>();
            const auto field = as<panelkit::VxText>(named("msgT"));
            ASSERT_TRUE(box && field);
            // A greatest scroll position of 1 means that the field has nothing to scroll.
            EXPECT_EQ(field->textField()->maxScrollV(), 1) << "every line shows";
            EXPECT_LE(field->textHeight(), field->height());
            EXPECT_GE(named("okBtn")->y(), field->y() + field->height());
            // Both bounds are taken in the box's own coordinates, so the margin of 20 holds
            // whatever the scale.
            EXPECT_GE(named("bg")->getBounds(box.get()).bottom(), named("okBtn")->getBounds(box.get()).bottom() + 20);
            // The stage measures 750 by 1250, so its centre is (375, 625).
            EXPECT_NEAR(box->x() + box->width() / 2, 375, 1);
            EXPECT_NEAR(box->y() + box->height() / 2, 625, 1);
            EXPECT_GE(box->height(), formerHeight);
            formerHeight = box->height();
            saveSnapshot("message-" + ratio + '-' + name);
        }
        EXPECT_GT(formerHeight, 226 * find<VoteWin>()->scaleY()) << "the box has grown";
    }
    app().setAspectRatio(MelvixOnline::PORTRAIT);
    app().msg(lines(1));
    EXPECT_EQ(find<VoteWin>()->position(), QPointF(42, 512)) << "a short message shrinks the box again";
}

TEST_F(Facade, AVoteCountsDownAndClosesWithoutAnAnswer) {
    const auto vote = make<VoteWin>();
    vote->okButton({}, note("yes"));
    vote->cancelFun({}, note("no"));
    vote->add2stage(stage.get());
    advance(5000);
    // Adding a vote that is already showing must not restart it: 5 of its 30 seconds are gone, and
    // 25 remain.
    vote->add2stage(stage.get());
    EXPECT_EQ(message(), "正在发起投票 25 秒");
    clock.advance(25'000);
    // The time ran out without an answer. That neither callback ran shows at the end, where only
    // "yes" has been heard.
    EXPECT_EQ(vote->parent(), nullptr);

    // Once closed, the same window can be shown again, and it counts from 30.
    vote->add2stage(stage.get());
    EXPECT_EQ(message(), "正在发起投票 30 秒");
    pressOk();
    EXPECT_EQ(takeHeard(), "yes");
}

TEST_F(Facade, TheMaskTakesTouchesAndTimesOutFromItsFirstShowing) {
    // A time-out of 0 means none: a minute later the mask still keeps the click from the login
    // button.
    app().maskMsg("等", 0);
    clock.advance(60'000);
    click(*named("loginBtn"));
    EXPECT_EQ(message(), "");

    app().maskMsg("等");
    clock.advance(10'000);
    // A new text does not extend the wait: 10 seconds before it and 5 after it make up the 15
    // allowed.
    app().maskMsg("再等");
    clock.advance(5000);
    EXPECT_EQ(find<WaitMask>(), nullptr);
    EXPECT_EQ(toast(), "操作超时");
}

TEST_F(Facade, TheMasksTextIsLegibleAndKeepsClearOfTheSplashsTitle) {
    const QRectF title(0, 370, 750, 420);  // the splash's logo, name and motto
    const QRectF stageArea(0, 0, 750, 1250);
    for (const QString& ratio : {MelvixOnline::PORTRAIT, MelvixOnline::LANDSCAPE}) {
        SCOPED_TRACE(ratio.toStdString());
        app().setAspectRatio(ratio);
        app().maskMsg("正在验证版本信息...");
        const auto text = find<panelkit_old::VxText>();  // the mask is above all else but the toast
        ASSERT_NE(text, nullptr);
        EXPECT_GE(text->fontSize(), 24);
        const QRectF card = text->parent()->getBounds(nullptr);
        EXPECT_TRUE(card.contains(text->getBounds(nullptr)) && stageArea.contains(card));
        // The title covers y from 370 to 790, so the card has to fit wholly above or below it.
        EXPECT_FALSE(card.intersects(title));
        EXPECT_NEAR(card.center().x(), stageArea.center().x(), 1);
        app().maskMsg(std::nullopt);
    }
}

TEST_F(Facade, APhotoGoesUpFromAFolderOfItsOwnUnlessItIsTooLarge) {
    std::vector<PhotoReport> reports;
    const auto pick = [&](const QString& name, int size) {
        reports.clear();
        putFile(scratchPath(name), QByteArray(size, 'x'));
        app().openFile({&owner, [&](const PhotoReport& report) { reports.push_back(report); }});
        desktop.choose(scratchPath(name));
        advance(100);
        // Relies on at least one report having come by now, as back() on an empty vector is
        // undefined.
        return reports.back();
    };
    // One byte over the limit of 102,400. The single report carries no file info, so no progress
    // was announced either.
    EXPECT_FALSE(pick("large.png", 102'401).info);
    EXPECT_EQ(reports.size(), 1u);

    // A private file of the same name must survive the upload, which the last check on its bytes
    // proves.
    putFile(privatePath("kept.png"), "private");
    const PhotoReport done = pick("kept.png", 102'400);
    EXPECT_EQ(done.info->type + done.info->fileName, ".pngkept.png");
    EXPECT_TRUE((*done.reply)->contains("shared/1.png"));
    EXPECT_TRUE(reports.front().progress);
    EXPECT_EQ(fileBytes(privatePath("kept.png")), "private");

    // A failing server still yields a final report with a reply in it, and that reply is not ok.
    serve("", "", 500);
    EXPECT_FALSE(pick("a.png", 10).reply->ok());
}

TEST_F(Facade, OnlyTheNewestCallbackOfAKeyRuns) {
    struct Screen : Object {
        void pressed(int, int interval) { intervals.push_back(interval); }
        std::vector<int> intervals;
    } lower, upper;
    auto gone = make<Screen>();
    // The upper screen is registered twice and unregistered once below, and must still hear the
    // key. The last screen is destroyed before the first press and must be passed over.
    for (Screen* screen : {&lower, &upper, &upper, gone.get()})
        RegisteKeyboard::registe('K', {screen, &Screen::pressed});
    gone.reset();
    RegisteKeyboard::unregiste('K', {&upper, &Screen::pressed});
    pressKey('K');
    clock.advance(1000);
    pressKey('K');
    RegisteKeyboard::unregiste('K', {&upper, &Screen::pressed});
    pressKey('K');

    EXPECT_THAT(upper.intervals, testing::ElementsAre(testing::Gt(4000), 1000));
    // Intervals are kept per callback: a count kept per key would give nearly 0 here, as the upper
    // screen heard K just before.
    EXPECT_THAT(lower.intervals, testing::ElementsAre(testing::Gt(5000)));
}

TEST_F(Facade, AChordFiresEachTimeAllItsKeysGoDownAnewOnTheStageSetLast) {
    EXPECT_EQ(MyClipboard::addKeyboardEventListener({}, ""), -1);
    Stage* const current = MyClipboard::stage();
    // The listener added without a stage must not disturb those of the stage set afterwards, and
    // removing it later must work too.
    MyClipboard::setStage(nullptr);
    const int earlier = MyClipboard::addKeyboardEventListener({}, "ctrl+y");  // of a screen before this stage
    MyClipboard::setStage(current);
    const int index =
        MyClipboard::addKeyboardEventListener({&owner, [&](const QString& chord) { heard << chord; }}, "ctrl+x");
    const auto chord = [&] {
        stage->input().keyDown(key::CONTROL);
        pressKey('X');
        // The second X comes while Control is still held and must not fire again. Three chords,
        // the last after removal, thus give two entries.
        pressKey('X');
        stage->input().keyUp(key::CONTROL);
    };
    chord();
    chord();
    MyClipboard::removeKeyboardEventListener(index);
    chord();
    MyClipboard::removeKeyboardEventListener(earlier);
    EXPECT_EQ(takeHeard(), "ctrl+x ctrl+x");
}

TEST(Endpoints, AServersPathCannotChangeTheHost) {
    Endpoints endpoints;
    endpoints.onlineServer = "http://school.example";
    EXPECT_EQ(endpoints.serverUrl("/a@b/课.slyd"), "http://school.example/a@b/课.slyd");
    // Joined straight to the host, "@other/x" would turn school.example into a user name and
    // ".other/x" would lengthen the host's name, so a path that does not begin with a slash gives
    // an empty address.
    for (const char* path : {"", "@other/x", ".other/x", ":81/x", "\\@other/x"})
        EXPECT_EQ(endpoints.serverUrl(path), "") << path;
}

TEST(OnlineData, ACopyHasTheSameClockAndParticipantsOfItsOwn) {
    ManualClock clock;
    OnlineData record;
    record.price = 5;
    record.setTime(5000);
    record.setType(12);
    record.setGread(8);
    record.addStu(make<StudentData>(StudentData{.uid = 7, .uname = "甲", .request = 3, .radio = "r7"}));
    clock.advance(1000);

    const auto copy = record.clone();
    clock.advance(1000);
    // The record stood at 6000 when it was cloned, and the copy's clock ran on for another 1000.
    EXPECT_EQ(copy->time(), 7000);
    EXPECT_EQ(copy->getType() + copy->getGread() + copy->getSchool(), "通用九年级");
    // The price of 5 and the request of 3 set above do not pass to the copy.
    EXPECT_EQ(copy->price + copy->classType + copy->getStu(7)->request, 0u);
    EXPECT_EQ(copy->getStuByRadio("r7"), nullptr);
    // Disposing of the copy must leave the record's own participant in place.
    copy->dispose();
    EXPECT_EQ(record.getStuByRadio("r7")->uname, "甲");

    // A time of 0 means that the clock is not running, so it stays 0 as time passes.
    record.setTime(0);
    clock.advance(1000);
    EXPECT_EQ(record.time(), 0);
}

}  // namespace
}  // namespace melvix::test
