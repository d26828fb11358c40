/*
 * Drives the older desktop screens through the facade, mostly by the clicks, keys and drags a user
 * would make, and reads the result back from the display tree. The fixture sets the stage size and
 * the signed-in user before it builds the facade, then points the facade at the test server. A
 * test opens a screen, lets the clock run so that replies and animations are dealt with, and looks
 * objects up by name, type or text. Odd replies come from routes replaced on the web server or
 * from commands handed straight to VxDecorder.
 */
#include "ShellTest.h"
#include "app/Screens.h"
#include "classroom/board/MelvixPlayerOnline.h"
#include "net/media/VxDecorder.h"
#include "net/media/Vxcode.h"
#include "net/media/codec/CommandCodes.h"
#include "panelkit_old/VxButton.h"
#include "platform/io/Urls.h"
#include "player/MelvixPlayer.h"
#include "shell/dialogs/AlertWin.h"
#include "shell/dialogs/TipBox.h"
#include "shell/dialogs/WaitMask.h"
#include "shell/main/OptMain.h"
#include "shell/older/KeywordFilter.h"
#include "shell/older/OPTClasslist.h"
#include "shell/older/OPTDesktop.h"
#include "shell/older/OPTLessonOnline.h"
#include "shell/older/OPTTyper.h"
#include "shell/records/JsonRows.h"
#include "shell/records/UserData.h"

namespace melvix::test {
namespace {

using namespace shell::playui;
using namespace shell::stuff;
using shell::Melvix;
using shell::MelvixOnline;
using shell::ui::OPTLessonOnline;

/// A desktop: a stage of 920 by 600 and a facade without touch.
struct Older : ShellTest {
    // The sizes are static and the user record is shared, so they are set anew for each test. The
    // uid matters to the join replies below, which are told apart by it.
    Older() {
        stage = make<Stage>(920, 600);
        MelvixOnline::stageWidth = 920;
        MelvixOnline::stageHeight = 600;
        shell::UserData::me().uid = 1001;
        facade = make<Melvix>(*stage, stage->emplaceChild<Sprite>(), app::screenMakers());
        facade->setAspectRatio(MelvixOnline::PORTRAIT);
        facade->setWebRoot(server.httpUrl());
        facade->onlineMedia = server.rtmpUrl();
    }

    // ASSERT_NE leaves only this helper, so the calling test goes on after a missing name. The
    // final advance() is the difference from a plain click(), which the tests use when something
    // must happen before the reply is dealt with.
    void clickNamed(const QString& name) {
        ASSERT_NE(named(name), nullptr) << name.toStdString();
        click(*named(name));
        advance();
    }
    void keep(const QString& name) {
        advance(2700);
        saveSnapshot("older-" + name);
    }
    QString pager() const { return as<panelkit_old::VxText>(named("_pageText"))->text(); }

    Ref<Melvix> facade;
};

TEST_F(Older, TheLauncherLeadsToAListThatPagesBySixAndJoinsWithAPassword) {
    LogCapture log;
    // Ids 3 to 8 add six classes to the two the server already has. The eight fill one page of six
    // and leave two cards for the second.
    for (int id = 3; id <= 8; ++id)
        server.classes().open(
            {{"id", id}, {"title", "自习课"}, {"teacher", "赵老师"}, {"subject", id}, {"capacity", 9}});
    facade->addChild(make<OPTDesktop>());
    keep("launcher");
    clickNamed("btn_close");
    EXPECT_EQ(message(), "是否确认退出应用?");
    clickNamed("cancelBtn");
    clickNamed("btn_online");
    EXPECT_EQ(find<OPTDesktop>(), nullptr);
    EXPECT_TRUE(texts().contains("共有 8 个在线课堂"));
    EXPECT_TRUE(texts().contains("教室#2\n中学/八年级\n人数 1/12\n持续 0分钟")) << texts().toStdString();
    clickNamed("rightBtn");
    EXPECT_EQ(pager(), "2/2");
    EXPECT_EQ(all<OnlineBox>().size(), 2u);
    clickNamed("leftBtn");
    EXPECT_EQ(all<OnlineBox>().size(), 6u);

    tapText("数学小班课");
    keep("list");
    clickNamed("okBtn");
    EXPECT_EQ(toast(), "课堂密码不正确");
    clickNamed("passwordT");
    clickNamed("okBtn");
    clickNamed("passwordT");
    type("8888");
    // Emptied after the typing, so the check for the password covers what the join itself logs.
    log.lines.clear();
    clickNamed("okBtn");
    EXPECT_NE(find<classroom::MelvixPlayerOnline>(), nullptr);
    EXPECT_EQ(find<OPTLessonOnline>(), nullptr);
    EXPECT_FALSE(log.contains("8888"));
    keep("classroom");
}

TEST_F(Older, OddCommandsLeaveTheListAnsweringAndAShortJoinStillEntersTheClass) {
    facade->enterList();
    advance();
    // Hands the list a command without the server taking part, so replies can have shapes and
    // lengths the server would not send.
    const auto deliver = [&](uint32_t code, const QVariantList& data) {
        net::VxDecorder::me().deliver(code, data);
        advance(100);
    };
    const QVariantList row{7, 2, "自习课", 740, 540, 1, 0, 2001, 9, 1, 3, 0, "赵老师"};
    // A reply starts with its status, the total and a count of rows, then the rows. Pages come
    // from the total: 13 at six a page make 3. Cards are the smaller of the count and the rows
    // sent, so 9 with two rows gives two cards and 1 with two rows gives one. Missing fields count
    // as zero, and status 0 discards the total and the rows.
    const std::tuple<QVariantList, QString, QString, size_t> lists[] = {
        {{1, 0, 0, QVariantList{}}, "共有 0 个在线课堂", "1/1", 0},
        {{1, 13, 9, QVariantList{row, row}}, "共有 13 个在线课堂", "1/3", 2},
        {{1, 13, 1, QVariantList{row, row}}, "共有 13 个在线课堂", "1/3", 1},
        {{1}, "共有 0 个在线课堂", "1/1", 0},
        {{0, 5, 5, QVariantList{row, row}}, "共有 0 个在线课堂", "1/1", 0}};
    for (const auto& [reply, line, page, cards] : lists) {
        deliver(net::cmd::CLASS_LIST, reply);
        EXPECT_TRUE(texts().contains(line)) << line.toStdString();
        EXPECT_EQ(pager(), page);
        EXPECT_EQ(all<OnlineBox>().size(), cards) << line.toStdString();
    }
    // Only the last reply in the table has the failing status, so this toast must be its own.
    EXPECT_EQ(toast(), net::Vxcode::Error(net::status::FAILED));

    // Joins of another user, or with no class chosen.
    deliver(net::cmd::JOIN, {1, 999, 3, 0, "teacher_1", "", "", 1, QVariantList{}});
    // This join carries the signed-in uid, so only the lack of a chosen class keeps the list on
    // screen.
    deliver(net::cmd::JOIN, {1, 1001, 3, 0, "teacher_1", "", "", 1, QVariantList{}});
    EXPECT_NE(find<OPTLessonOnline>(), nullptr);
    EXPECT_EQ(find<classroom::MelvixPlayerOnline>(), nullptr);

    facade->reloadOnline();
    advance();
    ASSERT_TRUE(texts().contains("共有 2 个在线课堂")) << texts().toStdString();
    // The click chooses the class that the next join is for. It is a plain click(), so no time
    // passes before the short join is delivered by hand.
    click(*all<OnlineBox>().front());
    // Status and uid are enough to enter. The screens change within deliver(), as nothing advances
    // before the checks.
    net::VxDecorder::me().deliver(net::cmd::JOIN, {1, 1001});
    EXPECT_EQ(find<OPTLessonOnline>(), nullptr);
    EXPECT_NE(find<classroom::MelvixPlayerOnline>(), nullptr);
}

TEST_F(Older, AClosedListLeadsHomeAndOnceDisposedHearsNoMoreCommands) {
    facade->enterList();
    advance();
    // This reference keeps the list alive after it leaves the stage, so it can still be disposed
    // and examined below.
    const auto list = find<OPTLessonOnline>();
    bool closed = false;
    list->on(Event::CLOSE, &owner, [&] { closed = true; });
    clickNamed("closeBtn");
    EXPECT_TRUE(closed);
    EXPECT_EQ(find<OPTLessonOnline>(), nullptr);
    EXPECT_NE(find<shell::OptMain>(), nullptr);

    list->dispose();
    // Asks for the classes again when the list is already disposed. Had it still been listening,
    // the reply would have given it a page.
    facade->reloadOnline();
    advance();
    EXPECT_EQ(list->simplePage, nullptr);
    EXPECT_FALSE(list->calling);
}

TEST_F(Older, TheCatalogueIsPagedByButtonsAndSwipesAndOpensALesson) {
    facade->enterClassList();
    keep("catalogue");
    EXPECT_TRUE(texts().contains("共 40 条记录"));
    // Forty records at six a page make 7 pages. A downward swipe on the first page goes nowhere,
    // 49 upwards is too short and 50 is just enough. A swipe of 200 still turns one page only, and
    // 60 downwards turns one back.
    const std::pair<double, QString> swipes[] = {{60, "1/7"}, {-49, "1/7"}, {-50, "2/7"}, {-200, "3/7"}, {60, "2/7"}};
    for (const auto& [distance, page] : swipes) {
        drag({300, 270}, {300, 270 + distance});
        advance();
        EXPECT_EQ(pager(), page);
        // The cards return to their resting place whether or not the page turned.
        EXPECT_EQ(find<ClassItem>()->parent()->position(), QPointF(40, 40));
    }
    clickNamed("rightBtn");
    EXPECT_EQ(find<ClassItem>()->id, 118);

    clickNamed("studyBtn");
    advance(1000);
    const auto player = find<player::MelvixPlayer>();
    ASSERT_TRUE(player && player->ns()) << texts().toStdString();
    // A time above zero shows that the lesson is running and not merely opened: one second of
    // clock has brought it past half a second.
    EXPECT_GT(player->ns()->time(), 0.5);
    keep("player");
    EXPECT_EQ(find<OPTClasslist>(), nullptr);
}

TEST_F(Older, EmptyMalformedAndLateRepliesLeaveTheCatalogueAnswering) {
    facade->enterClassList();
    advance();
    // A failed request leaves the six cards already shown, while an unreadable body removes them.
    // A total without a list counts as no records, and a total sent as the text "1" is still
    // accepted.
    const std::tuple<QByteArray, int, QString, size_t> cases[] = {
        {"", 500, "网络错误，请重试!", 6},
        {"<html>", 200, "数据错误!", 0},
        {R"({"max":9})", 200, "共 0 条记录", 0},
        {R"({"max":"1","list":[{"id":1,"cost":2.5}]})", 200, "价格  2.5 元", 1}};
    for (const auto& [body, status, text, cards] : cases) {
        serve("mobile.php", body, status);
        find<OPTClasslist>()->startSearch(1, 0, 0, 0, 0);
        advance();
        EXPECT_TRUE(texts().contains(text)) << text.toStdString();
        EXPECT_EQ(all<ClassItem>().size(), cards);
    }
    // mobile.php still answers with the last case's catalogue object, which has no categories in
    // it, so the panel opens without tags.
    clickNamed("btn_type");
    EXPECT_TRUE(all<TypeItem>().empty());
    clickNamed("btn_close");

    {
        const LogCapture log;
        serve("mobile.php", "", 500);
        clickNamed("studyBtn");
        EXPECT_EQ(find<shell::WaitMask>(), nullptr) << "a lesson that cannot be opened uncovers the catalogue at once";
        EXPECT_TRUE(log.contains("status 500"));
    }
    // A plain click() leaves the request unanswered when the catalogue is closed. Its reply then
    // arrives during the advance and must not open a lesson over the main screen.
    click(*named("studyBtn"));
    find<OPTClasslist>()->onClickClose();
    advance();
    EXPECT_EQ(find<shell::LessonHost>(), nullptr);
    EXPECT_NE(find<shell::OptMain>(), nullptr);
}

TEST_F(Older, TheCategoryPanelRestartsTheSearchAndKeepsItsChoices) {
    facade->enterClassList();
    advance();
    clickNamed("rightBtn");
    clickNamed("btn_type");
    const auto panel = find<OPTTyper>();
    // Throws when there is no such tag, because callers dereference the result at once.
    const auto tag = [&](const QString& lable) {
        for (const auto& each : all<TypeItem>())
            if (each->lable() == lable) return each;
        throw std::runtime_error("no tag " + lable.toStdString());
    };
    // A choice taken back before its subjects arrive leaves the lists empty.
    click(*tag("小学"));
    click(*tag("小学"));
    advance();
    EXPECT_EQ(panel->schooltypeID(), 0);
    EXPECT_EQ(all<TypeItem>().size(), 7u) << texts().toStdString();

    tapText("小学");
    EXPECT_EQ(panel->schooltypeID(), 1);
    tapText("小学语文");
    // This click drops the chosen subject at once, before any time passes. The subjects of 初中 can
    // be tapped only after the advance.
    click({630, 360});
    EXPECT_EQ(panel->subjectID(), 0);
    advance();
    tapText("初中数学");

    clickNamed("searchT");
    // The full-width comma separates two alternatives, and the unclosed bracket is searched for as
    // a plain character. Schools that match neither, such as 青山, leave the list.
    typeComposed("", "育才，(初中");
    clickNamed("btn_find");
    EXPECT_FALSE(texts().contains("青山"));
    EXPECT_TRUE(texts().contains("江南"));
    tapText("育才中学");
    keep("panel");
    clickNamed("btn_search");
    EXPECT_EQ(find<OPTTyper>(), nullptr);
    // The catalogue stood on its second page before the panel was opened. A new search starts
    // again from the first, here the only one for five records.
    EXPECT_EQ(pager(), "1/1");
    EXPECT_TRUE(texts().contains("共 5 条记录"));

    clickNamed("btn_type");
    tapText("育才中学");
    // Tapping the chosen school again takes it back, while the subject stays. The reading goes
    // through the reference taken at the first opening, so the same panel has been opened again.
    EXPECT_EQ(QPoint(panel->schoolID(), panel->subjectID()), QPoint(0, 22));
}

TEST_F(Older, TheCategoryPanelShowsAtMostItsRowsOfSchools) {
    server.web().route("mobile.php", [](const devserver::WebRequest& request) {
        // Only requests with "do" equal to 0 get the long list of schools; the others get an empty
        // array.
        if (request.parameter("do") != "0") return devserver::WebReply{.body = "[]"};
        QStringList rows;
        // arg() fills both places marked %1, so row 3 has the id 3 and the name 第3中学.
        for (int id = 1; id <= int(shell::MOST_ROWS) + 500; ++id)
            rows << QString(R"({"REALSCHOOLID":%1,"NAME":"第%1中学"})").arg(id);
        return devserver::WebReply{.body = ('[' + rows.join(',') + ']').toUtf8()};
    });
    facade->enterClassList();
    advance();
    clickNamed("rightBtn");
    clickNamed("btn_type");
    // The served schools all end in 中学, which separates them from the panel's other tags.
    const auto schools =
        std::ranges::count_if(all<TypeItem>(), [](const auto& tag) { return tag->lable().endsWith("中学"); });
    EXPECT_EQ(schools, shell::MOST_ROWS);
}

TEST_F(Older, AScrollListStretchesSettlesAndIsFlung) {
    const auto list = stage->emplaceChild<ScrollList>();
    for (int count = 0; count < 20; ++count) list->push(make<TypeItem>());
    list->refresh();
    advance();
    const auto content = list->getChildAt(0);
    press({50, 20});
    moveTo({50, 190});
    moveTo({50, 10});
    // The content is held 50 beyond its top, although the pointer went 170 down. After the release
    // it is back at 0 within 200 ms.
    EXPECT_EQ(content->y(), 50);
    release({50, 10});
    clock.advance(200);
    EXPECT_EQ(content->y(), 0);

    drag({50, 180}, {50, 100});
    clock.advance(320);
    // The drag moves the content by 100 - 180 = -80, and the fling carries it 200 further, to
    // -280.
    EXPECT_EQ(content->y(), -80 - 20 * 10);
    // With the content at -280, a click at 15 falls on 295 within it, just before the row that
    // starts at 300. The click at 30 falls on 310 and so hits that row.
    click({50, 15});
    EXPECT_EQ(list->target(), nullptr) << "a gap";
    click({50, 30});
    EXPECT_EQ(list->target()->y(), 300);

    // The wheel moves it three lines a notch, within its ends.
    const double flung = content->y();
    // Three units move the content by 60, from -280 to -340. The two large turns below would
    // overshoot by far and stop at the top and the bottom.
    stage->input().wheel({50, 30}, -3);
    EXPECT_EQ(content->y(), flung - 60);
    stage->input().wheel({50, 30}, 100);
    EXPECT_EQ(content->y(), 0);
    stage->input().wheel({50, 30}, -1000);
    const double bottom = content->y();
    EXPECT_LT(bottom, flung);
    stage->input().wheel({50, 30}, -3);
    EXPECT_EQ(content->y(), bottom);
}

TEST(KeywordFilter, KnowsCommasExpressionsAndBlanks) {
    // Words separated by a blank must all occur. One comma, of either width, separates
    // alternatives, and an empty alternative matches anything, but the text with two commas
    // matches nothing here. Full-width 。 and ？ work as the expression signs . and ?. Text that is
    // no valid expression is searched for literally, so "(南" is found and "*" is not.
    const std::pair<QString, bool> cases[] = {{"", true},           {"青山 小学", true},  {"青山 中学", false},
                                              {"中学，青山", true}, {"中学,", true},      {"中学，青山,大学", false},
                                              {"青。+学", true},    {"青山山？实", true}, {"(南", true},
                                              {"*", false}};
    for (const auto& [text, matches] : cases) {
        EXPECT_EQ(KeywordFilter(text).matches("青山实验小学(南校区)"), matches) << text.toStdString();
    }
}

TEST_F(Older, TheAlertOffersTheAnswersOfItsKind) {
    // Gives -1 for a button that is not there, so one point holds both the presence and the place
    // of the two buttons.
    const auto xOf = [&](const QString& name) { return named(name) ? named(name)->x() : -1; };
    // Indexed by kind: 0 has only the OK button, 1 only the cancel button, 2 both and 3 neither.
    const QPointF places[] = {{96, -1}, {-1, 96}, {45, 147}, {-1, -1}};
    // Kind 2 comes last because its alert stays open for the checks after the loop, which need an
    // OK button to tap.
    for (const int kind : {0, 1, 3, 2}) {
        facade->msg(
            "确定要离开吗？", kind, [&] { stage->exit(7); }, {}, "离开");
        advance(100);
        EXPECT_EQ(QPointF(xOf("okBtn"), xOf("cancelBtn")), places[kind]);
    }
    EXPECT_EQ(find<shell::AlertWin>()->position(), QPointF(330, 210));
    keep("alert");
    tapText("离开");
    EXPECT_EQ(stage->exitCode(), 7);

    // Back cancels whatever the kind; the close button answers nothing.
    QString heard;
    for (const int kind : {shell::box::NOTICE, shell::box::NO_BUTTONS, shell::box::NO_BUTTONS}) {
        facade->msg(
            "课堂已经结束", kind, [&] { heard += "ok "; }, [&] { heard += "cancel "; });
        advance(100);
        // The first round finds nothing heard and presses Back, which adds "cancel ". From then on
        // the text is not empty, so the two later rounds use the close button, and the text must
        // stay as it is.
        heard.isEmpty() ? pressKey(key::BACK) : clickNamed("closeBtn");
        EXPECT_EQ(find<shell::AlertWin>(), nullptr);
    }
    EXPECT_EQ(heard, "cancel ");
    facade->msg("课堂已经结束", shell::box::NO_BUTTONS, {}, [&] { heard += "cancel "; });
    advance(100);
    pressKey(key::BACK);
    EXPECT_EQ(heard, "cancel cancel ");
}

TEST_F(Older, AnIconsTooltipFollowsThePointerAndTurnsAtTheEdge) {
    const auto icon = make<shell::Icon>();
    icon->setSize(920, 600);
    icon->setFace("ui/vxui/default_bg.png");
    icon->openTip("画笔", "在黑板上自由书写，松开鼠标即可结束");
    facade->addChild(icon);
    advance();
    moveTo({100, 100});
    keep("tooltip");
    const auto tip = find<shell::TipBox>();
    // The box sits 10 to the right of the pointer and 10 below it.
    EXPECT_EQ(tip->position(), QPointF(110, 110));
    EXPECT_GE(tip->height(), 5 * 15);

    moveTo({900, 590});
    clock.advanceFrames();
    // At (900, 590) there is no room on that side, so the box turns over and its far corner lies
    // 10 to the left of the pointer and 10 above it.
    EXPECT_EQ(tip->position(), QPointF(890 - tip->width(), 580 - tip->height()));
    stage->input().pointerLeave();
    EXPECT_EQ(tip->parent(), nullptr);

    // With no width of its own it is as wide as its longest line.
    icon->removeFromParent();
    facade->showTip("画笔", "在黑板上自由书写", 0);
    moveTo({100, 100});
    clock.advanceFrames();
    keep("tooltip-unwrapped");
    // The text has eight characters, so a width above 96 leaves 12 for each on a single line.
    EXPECT_GT(tip->width(), 8 * 12);
    EXPECT_LT(tip->height(), 4 * 18);
    facade->closeTip();
    EXPECT_EQ(tip->parent(), nullptr);
}

}  // namespace
}  // namespace melvix::test
