/*
 * Plays a signed-in pupil on the main screen: switching tabs, scrolling and paging lists,
 * searching, choosing categories, opening lessons and joining live classes. Each test starts on
 * Home against a test server whose replies serve() can replace, and reads the outcome from the
 * display tree, the toast, the message box or the pixels. Tiles far from the visible part are let
 * go, so tests of long lists count records and not tiles. Tests that use real sockets wait for a
 * condition, since moving the clock alone does not bring their bytes.
 */
#include <QBuffer>

#include "ShellTest.h"
#include "net/media/VxDecorder.h"
#include "net/media/codec/CommandCodes.h"
#include "panelkit/VxBitmap.h"
#include "peers/ScriptedServer.h"
#include "platform/io/Fetch.h"
#include "platform/rtmp/RtmpClient.h"
#include "shell/dialogs/WaitMask.h"
#include "shell/main/OptMain.h"
#include "shell/records/JsonRows.h"
#include "support/EndlessServer.h"
#include "support/HttpServer.h"

namespace melvix::test {
namespace {

using namespace shell;

// The base class launches the app as the given pupil, so a test can touch the tabs without signing
// in first.
struct MainScreen : ShellTest {
    MainScreen() { launch(PUPIL); }

    // Counts the tiles that exist at the moment, which in a long list are fewer than its records.
    size_t tiles() const { return all<ClassViewBox>().size(); }
    /// The records of the tab's list, with the recommendations of Home: the tiles of those that lie far away are
    /// let go.
    size_t listed() const {
        const auto* tab = find<TabView>().get();
        if (const auto* lessons = dynamic_cast<const OptMainPlay*>(tab)) return lessons->grid().size();
        if (const auto* live = dynamic_cast<const OptMainOnline*>(tab)) return live->grid().size();
        // Home's grid holds the lessons alone. The two recommendations are added so that the sum
        // compares with the tiles, as in 20 + 2 = 22.
        if (const auto* home = dynamic_cast<const OptMainHome*>(tab)) return home->grid().size() + 2;
        return tiles();
    }
    // The tab lies in a container that moves as a whole. Its y is 72 at rest and falls as the list
    // is scrolled down.
    double scrollY() const { return find<TabView>()->parent()->y(); }

    /// Drags up until the list has been pulled past its end.
    void pullForMore() {
        const Container* content = find<TabView>()->parent();
        // 1123 is the lower edge of the visible list. While the content reaches below it, a drag
        // merely scrolls.
        while (content->y() + content->height() > 1123) {
            drag({370, 1000}, {370, 700});
            // Lets the fling run out, so that the next position read is final.
            clock.advance(2000);
        }
        // This drag starts with the end already in view, so it pulls past the end, which asks for
        // the next page.
        drag({370, 1000}, {370, 700});
        advance(2000);
    }

    void search(const QString& keyword) {
        openTab(Tab::Home);
        click(*named("searchT"));
        // Selects the former keyword so that the new one replaces it, which matters when a test
        // searches twice.
        pressKey('A', {.ctrlKey = true});
        typeComposed("pinyin", keyword);
        pressKey(key::ENTER);
        advance();
    }

    QStringList selectedChips() const {
        QStringList titles;
        for (const auto& chip : all<OPTTyper>()) {
            if (chip->selected()) titles << chip->data().title;
        }
        return titles;
    }
};

TEST_F(MainScreen, HomeShowsTwentyLessonsAndTwoRecommendations) {
    const auto shown = all<ClassViewBox>();
    ASSERT_EQ(shown.size(), 22u);
    // Tiles stand in two columns, at x 0 and 378, and rows are 224 apart.
    EXPECT_EQ(shown[2]->position(), QPointF(0, 544));
    EXPECT_EQ(std::ranges::count_if(shown, &ClassViewBox::recommend), 2);
    EXPECT_TRUE(texts().contains("勾股定理及其应用\n主讲人：吴老师"));
    EXPECT_TRUE(colorsMatch(pixel(30, 930), 0x1E7BE6)) << "the first cover";
}

TEST_F(MainScreen, ATapOpensALessonButTheEndOfADragDoesNot) {
    // Eight units of movement are enough to make a touch a drag, so letting go opens nothing.
    drag({180, 1000}, {180, 992});
    advance();
    EXPECT_EQ(find<Player>(), nullptr);

    click({180, 1000});
    advance();
    ASSERT_NE(find<Player>(), nullptr);
    EXPECT_EQ(find<Player>()->param["classid"], "101");
    EXPECT_EQ(find<Player>()->scaleY(), 1250.0 / 600);
    EXPECT_EQ(stage->aspectRatio(), AspectRatio::Landscape);

    app().enterHome();
    EXPECT_EQ(stage->aspectRatio(), AspectRatio::Portrait);
    EXPECT_EQ(tiles(), 22u);
}

TEST(LessonReply, IsCutIntoPairs) {
    // The outer quotes are dropped and the rest is cut at each "&". A later "a" replaces the
    // earlier one, "QQ==" loses its trailing equals signs, a quote inside a value stays, and a
    // name without a value gets 0.
    EXPECT_EQ(LessonOpener::parseReply("\"a=1&conf=QQ==&b=x\"y&bare&a=2\""),
              (QVariantMap{{"a", "2"}, {"conf", "QQ"}, {"b", "x\"y"}, {"bare", 0}}));
}

TEST_F(MainScreen, ALateReplyOpensNothingAfterSigningOut) {
    click({180, 1000});
    // Signing out comes before the clock is moved, so the reply finds the login screen and must be
    // ignored.
    app().enterLogin();
    advance();
    EXPECT_EQ(find<Player>(), nullptr);
}

TEST_F(MainScreen, ContentFollowsTheFingerGoesHalfWayPastTheEndAndIsFlung) {
    press({370, 700});
    moveTo({470, 740});
    // The finger has gone 100 sideways and only 40 down, and the list stays where it was.
    EXPECT_EQ(scrollY(), 72);
    moveTo({370, 900});
    // Past the top the list follows at half speed: 200 down from the press moves it by 100, from
    // 72 to 172.
    EXPECT_EQ(scrollY(), 172);
    moveTo({370, 500});
    // Within its ends it follows in full: 200 up from the press gives 72 - 200 = -128.
    EXPECT_EQ(scrollY(), -128);
    moveTo({370, 900});
    release({370, 900});
    clock.advance(2000);
    // Released while past the top, the list glides back to rest.
    EXPECT_EQ(scrollY(), 72);

    drag({370, 1000}, {370, 700});
    clock.advance(2000);
    // The finger covers 300, so the rest of the more than 500 comes from the fling.
    EXPECT_LT(scrollY(), 72 - 500);
    openTab(Tab::Mine);
    EXPECT_EQ(scrollY(), 72);
    EXPECT_EQ(all<TabView>().size(), 1u);
}

TEST_F(MainScreen, TheWheelScrollsTheListsWithinTheirEndsAndAsksForMoreAtTheBottom) {
    const double top = scrollY();
    const auto turn = [&](int lines) {
        stage->input().wheel({370, 1000}, lines);
        advance();
    };
    turn(-3);  // a notch towards the pupil
    // Three lines move the list by 120, which is 40 a line.
    EXPECT_EQ(scrollY(), top - 120);
    turn(30);
    EXPECT_EQ(scrollY(), top) << "no further than the top";

    openTab(Tab::Lessons);
    ASSERT_EQ(listed(), 30u);
    // Stops as soon as a page arrives. The limit of 40 notches keeps a list that never grows from
    // looping for ever.
    for (int notch = 0; notch < 40 && listed() == 30; ++notch) turn(-3);
    EXPECT_EQ(listed(), 40u) << "past the bottom it asks for the next page";
    const Container* content = find<TabView>()->parent();
    EXPECT_GE(content->y() + content->height(), 1123 - 1) << "no further than the bottom";

    app().showMsg("提示");
    app().msg("第一行");
    const double before = scrollY();
    turn(-3);
    EXPECT_EQ(scrollY(), before) << "not under a message";
}

TEST_F(MainScreen, TheCarouselIsSwipedOrGoesOnByItself) {
    const auto carousel = find<ScrollImages>();
    // Each pair is a swipe and the index expected after it, starting from 0. A swipe of 149 falls
    // short, 150 goes back from 0 to 4, -150 goes on from 4 to 0, and -400 still moves by one
    // picture only.
    const std::pair<double, int> swipes[] = {{149, 0}, {150, 4}, {-150, 0}, {-400, 1}};
    for (const auto& [distance, index] : swipes) {
        drag({450, 300}, {450 + distance, 300});
        clock.advance(1300);
        EXPECT_EQ(carousel->index(), index) << distance;
        ASSERT_EQ(all<ScrollImageItem>().size(), 1u);
        EXPECT_EQ(find<ScrollImageItem>()->x(), 0);
    }
    // With the 1300 after the last swipe this makes 4.9 seconds, and the 200 below make 5.1, so
    // the picture changes by itself at about 5 seconds.
    clock.advance(3600);
    EXPECT_EQ(carousel->index(), 1);
    clock.advance(200);
    EXPECT_EQ(carousel->index(), 2);

    // A weak pointer shows whether the old Home is really released. The carousel is still held by
    // the test, yet must stop turning once its screen is gone.
    const std::weak_ptr<OptMainHome> dropped = find<OptMainHome>();
    click(*named("logoImg"));
    advance(6000);
    EXPECT_TRUE(dropped.expired());
    EXPECT_EQ(carousel->index(), 2);
}

TEST_F(MainScreen, LessonsArePagedAndSearched) {
    click(*named("player_more"));
    advance();
    EXPECT_EQ(listed(), 30u);
    pullForMore();
    ASSERT_EQ(listed(), 40u);
    // Row 15 counted from 0, second column: 15 * 2 + 2 = 32. Exactly one tile there also shows
    // that none overlap.
    EXPECT_EQ(std::ranges::count(all<ClassViewBox>(), QPointF(378, 15 * 224), &ClassViewBox::position), 1)
        << "the 32nd";
    // All 40 lessons are listed, so another pull must neither add nor repeat any.
    pullForMore();
    EXPECT_EQ(listed(), 40u);

    search("古诗");
    EXPECT_EQ(listed(), 2u);
    // The "&" has to be sent as part of the keyword. Read as the start of another parameter, it
    // would leave the keyword that found two lessons above.
    search("古诗&ps=1");
    EXPECT_EQ(toast(), "没有找到课程");
    openTab(Tab::Lessons);
    EXPECT_EQ(listed(), 30u);
}

TEST_F(MainScreen, EveryListTakesAtMostTheRowsItAskedFor) {
    const auto rows = [](int count, const char* row) {
        QStringList all;
        for (int index = 1; index <= count; ++index) all << QString(row).arg(index);
        return ('[' + all.join(',') + ']').toUtf8();
    };
    serve("search_ke.php", rows(5000, R"({"remote_id":%1,"title":"课","uname":"吴老师"})"));
    serve("classify.php", rows(int(MOST_ROWS) + 500, R"({"id":%1,"_title":"类","_parent":0})"));
    const std::pair<Tab, size_t> tabs[] = {{Tab::Lessons, 30}, {Tab::Home, 22}, {Tab::Category, size_t(MOST_ROWS)}};
    for (const auto& [tab, shown] : tabs) {
        openTab(tab);
        // Category shows chips and no tiles while the other tabs show tiles and no chips, so the
        // sum fits each of them.
        EXPECT_EQ(listed() + all<OPTTyper>().size(), shown) << int(tab);
    }

    openTab(Tab::Live);
    const QVariantList row{7, 2, "自习课", 740, 540, 1, 0, 2001, 9, 1, 3, 0, "赵老师"};
    // Hands the decoder a list of 900 rows directly, as if the media server had sent them all.
    net::VxDecorder::me().deliver(net::cmd::CLASS_LIST, {1, 900, 900, QVariantList(900, row)});
    EXPECT_EQ(listed(), 30u + 2u) << "the page asked for, after the two that the tab has";
}

TEST_F(MainScreen, ALongListKeepsTheTilesNearWhatShowsWithTheirCoversDecodedAtTheSizeShown) {
    QImage picture(1200, 1200, QImage::Format_RGB32);
    picture.fill(0x1E7BE6);
    QBuffer cover;
    picture.save(&cover, "png");
    serve("covers/", cover.data());
    // Any page asked for is full, so the list can grow as long as the test goes on scrolling.
    server.web().route("search_ke.php", [](const devserver::WebRequest& request) {
        const int page = request.parameter("page").toInt();
        QStringList rows;
        for (int row = 0; row < 30; ++row) {
            // Numbers run on across pages: the first row of page 2 is (2 - 1) * 30 + 0 + 1 = 31.
            const int lesson = (page - 1) * 30 + row + 1;
            rows << QString(R"({"remote_id":%1,"title":"课%1","skin":"covers/%1.png"})").arg(lesson);
        }
        return devserver::WebReply{.body = ('[' + rows.join(',') + ']').toUtf8()};
    });
    openTab(Tab::Lessons);
    const double top = scrollY();
    const auto covers = [this] {
        // Weak pointers let the test see when a cover is released without keeping it alive itself.
        std::vector<std::weak_ptr<BitmapData>> held;
        for (const auto& logo : all<panelkit::VxBitmap>()) {
            // The width leaves out smaller pictures that bear the same name.
            if (logo->name() == "logoImg" && logo->bitmapData() && logo->bitmapData()->width() > 300)
                held.push_back(logo->bitmapData());
        }
        return held;
    };
    const auto firstCovers = covers();
    ASSERT_FALSE(firstCovers.empty());
    // The pictures served are 1200 square, so 360 shows that they are reduced when decoded and not
    // kept whole.
    for (const auto& held : firstCovers) EXPECT_EQ(held.lock()->size(), QSize(360, 360)) << "the box it covers";

    size_t most = 0;
    // Scrolls until five pages of 30 are listed, and notes the greatest number of tiles that
    // existed at once.
    for (int turns = 0; turns < 2000 && listed() < 150; ++turns) {
        stage->input().wheel({370, 1000}, -3);
        advance(100);
        most = std::max(most, tiles());
    }
    ASSERT_EQ(listed(), 150u);
    // 400 notches of 120 make 48,000 units, far more than the 75 rows of 224 that hold 150
    // lessons.
    for (int turns = 0; turns < 400; ++turns) stage->input().wheel({370, 1000}, -3);
    advance(3000);
    EXPECT_TRUE(texts().contains("课150\n主讲人：")) << "the end is reached, with the tiles above let go";
    EXPECT_LE(most, 60u) << "a few screens of tiles";
    for (const auto& held : firstCovers) EXPECT_TRUE(held.expired()) << "a cover scrolled far away is let go";

    for (int turns = 0; turns < 2000 && scrollY() < top; ++turns) stage->input().wheel({370, 1000}, 30);
    advance(3000);
    EXPECT_EQ(scrollY(), top);
    EXPECT_LE(tiles(), 60u);
    EXPECT_TRUE(texts().contains("课1\n主讲人：")) << "the first tile comes back";
    EXPECT_TRUE(colorsMatch(pixel(30, int(top) + 8 + 65), 0x1E7BE6)) << "with its cover";
}

TEST_F(MainScreen, ACategoryIsChosenWithItsAncestorsAndCleared) {
    openTab(Tab::Category);
    tapText("物理");
    EXPECT_EQ(tiles(), 4u);
    openTab(Tab::Category);
    // Choosing the subject has marked the level above it as well, and both are still marked when
    // the tab is opened again.
    EXPECT_EQ(selectedChips(), (QStringList{"初中", "物理"}));
    // Tapping the chosen chip again clears it together with its ancestors, which leaves the type
    // at 0.
    tapText("物理");
    EXPECT_EQ(selectedChips(), QStringList());
    EXPECT_EQ(find<OptMainType>()->type, 0);
}

TEST_F(MainScreen, CategoriesAreGroupedByParentAndALoopEnds) {
    // The first two categories are each other's parent, one entry is null, and ids come both as
    // numbers and as strings. All of this has to be read without failing.
    serve("classify.php", R"({"1":{"id":"1","_title":"甲","_parent":2},"2":null,"3":{"id":2,"_title":"乙","_parent":1},
                              "10":{"id":3,"_title":"丙","_parent":"2"}})");
    openTab(Tab::Category);
    const auto chips = all<OPTTyper>();
    ASSERT_EQ(chips.size(), 3u);
    // Groups follow the parent: 甲 and 丙 both lie under 2 and come first, and 乙 under 1 starts the
    // next group, 20 below.
    EXPECT_EQ(chips[1]->data().title, "丙");
    EXPECT_EQ(chips[2]->parent()->y(), 20 + chips[0]->parent()->height() + 20);
    click(*chips[1]);
    // From 丙 the way up leads to 乙, then 甲, then back to 乙. It has to stop there, with each of the
    // three marked once.
    EXPECT_EQ(selectedChips().size(), 3);
}

TEST_F(MainScreen, ALessonThatCannotBeOpenedIsReportedAtOnceAndOneThatIsSlowTimesOut) {
    click({180, 1000});
    clock.advance(15'000);
    EXPECT_EQ(toast(), "操作超时");
    advance();
    EXPECT_NE(find<Player>(), nullptr) << "a late reply still opens the lesson";

    app().enterHome();
    advance();
    serve("mobile.php", "", 500);
    click({180, 1000});
    advance();
    // A failed request takes the mask down at once, so no time-out toast can follow the report.
    EXPECT_EQ(find<WaitMask>(), nullptr);
    EXPECT_TRUE(message().contains("请联系管理员")) << message().toStdString();
    pressOk();
    EXPECT_EQ(message(), "") << "the report answers at once";
    EXPECT_NE(toast(), "操作超时");
}

TEST_F(MainScreen, EachCauseOfAFailedRequestIsReportedInChineseWithItsAddress) {
    HttpServer web;
    const test::EndlessServer endless(test::EndlessServer::Endless::Head);
    // Shortens the wait for a server that falls silent, which runs in real time.
    Fetch::setStallTimeout(300);
    const std::tuple<const char*, QString, QString> cases[] = {
        {"endless head", endless.url("e.php"), "服务器的回复有误："},
        {"status", web.reply("a.php", {.status = 503}), "服务器出错（状态 503）："},
        {"cut", web.reply("b.php", {.body = QByteArray(64 * 1024, 'x'), .fault = HttpReply::Fault::Cut}),
         "服务器断开了连接："},
        {"silent", web.reply("c.php", {.fault = HttpReply::Fault::Silence}), "服务器没有回应："},
        {"refused", "http://127.0.0.1:1/d.php", "无法连接服务器："},
    };
    for (const auto& [name, url, cause] : cases) {
        SCOPED_TRACE(name);
        // Opening a lesson now asks this address, so the tap below meets the fault of the case.
        app().onlinePlay = url;
        click({180, 1000});
        ASSERT_TRUE(waitUntil([&] { return clock.settle() && !message().isEmpty(); }));
        const QString report = message();
        EXPECT_TRUE(report.contains(cause + url)) << report.toStdString();
        // With the address taken out no Latin letter may remain, so no English error text from a
        // library has slipped into the report.
        EXPECT_FALSE(QString(report).remove(url).contains(QRegularExpression("[A-Za-z]"))) << report.toStdString();
        pressOk();
    }
    // The setting belongs to the class and not to this test, so it would otherwise carry over to
    // later ones.
    Fetch::setStallTimeout(Fetch::DEFAULT_STALL_MS);
}

TEST_F(MainScreen, BadRepliesLeaveAScreenThatAnswers) {
    serve("search_ke.php", "<html>");
    serve("classify.php", "", 500);

    openTab(Tab::Category);
    EXPECT_TRUE(message().contains("500"));
    pressOk();
    openTab(Tab::Lessons);
    EXPECT_EQ(toast(), "课程列表无法获取：服务器的回复无法识别\n请下拉重试");

    serve("search_ke.php", "", 500);
    click(*named("logoImg"));
    advance();
    // Recommendations are drawn from the lessons, so without lessons they are missing too.
    EXPECT_EQ(tiles(), 0u);
    EXPECT_EQ(find<WaitMask>(), nullptr);
}

TEST_F(MainScreen, ALessonListThatCannotBeHadSaysWhyAndAPullAsksAgain) {
    struct Case {
        QByteArray body;
        int status;
        QString cause;
    };
    // A failing status, a body of 5 MiB that is over the size limit, and a million nested arrays
    // that the parser must refuse without running out of stack.
    const Case cases[] = {{"", 500, "500"},
                          {QByteArray(5 << 20, ' '), 200, "文件太大"},
                          {QByteArray(1'000'000, '[') + QByteArray(1'000'000, ']'), 200, "服务器的回复无法识别"}};
    for (const auto& [body, status, cause] : cases) {
        SCOPED_TRACE(cause.toStdString());
        serve("search_ke.php", body, status);
        click(*named("logoImg"));
        advance();
        EXPECT_EQ(tiles(), 0u);
        EXPECT_TRUE(toast().startsWith("课程列表无法获取") && toast().contains(cause)) << toast().toStdString();
        // Lets the toast go, so that the next case cannot pass on the text of this one.
        clock.advance(5000);
    }
    serve("search_ke.php", R"([{"remote_id":1,"title":"勾股定理","uname":"吴老师"}])");
    // Dragging down from the top asks for the list again.
    drag({370, 700}, {370, 1000});
    advance(2000);
    EXPECT_EQ(tiles(), 1u + 2u) << "the lesson, and the two recommendations drawn from it";

    serve("search_ke.php", "", 503);
    openTab(Tab::Lessons);
    EXPECT_TRUE(toast().contains("503")) << toast().toStdString();
    clock.advance(5000);
    serve("search_ke.php", R"([{"remote_id":1,"title":"勾股定理","uname":"吴老师"}])");
    drag({370, 700}, {370, 1000});
    advance(2000);
    // The Lessons tab has no recommendations, so the one lesson is all it shows.
    EXPECT_EQ(tiles(), 1u);
}

TEST_F(MainScreen, ACoverThatCannotBeUnpackedShowsTheTilesOwnPictureAsAMissingOneDoes) {
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    QImage(8, 8, QImage::Format_RGB32).save(&buffer, "jpeg");
    // The marker FF C0 opens a JPEG's frame header. Two bytes for the marker, two for the length
    // and one for the precision come before the height and width, hence 5.
    const qsizetype sides = jpeg.indexOf("\xFF\xC0") + 5;
    // Overwrites the height and width, two bytes each, with 0xFFDC, so a tiny file claims to be
    // 65,500 pixels square.
    serve("vast.jpg", jpeg.replace(sides, 4, QByteArray::fromHex("ffdcffdc")));
    serve("search_ke.php", R"([{"remote_id":1,"title":"甲","uname":"吴老师","skin":"vast.jpg"},
                               {"remote_id":2,"title":"乙","uname":"吴老师","skin":"missing.jpg"}])");
    click(*named("logoImg"));
    advance(2000);

    std::vector<Rgb> covers;
    for (const auto& tile : all<ClassViewBox>()) {
        // A recommendation repeats a lesson's cover, so it is left out to keep one cover for each
        // of the two lessons.
        if (tile->recommend()) continue;
        const QPointF middle = tile->localToGlobal({186, 73});
        covers.push_back(pixel(int(middle.x()), int(middle.y())));
    }
    ASSERT_EQ(covers.size(), 2u);
    EXPECT_TRUE(colorsMatch(covers[0], covers[1])) << std::hex << covers[0] << " " << covers[1];
    EXPECT_FALSE(colorsMatch(covers[0], 0x000000)) << "the stand-in of a picture that could not be read";
}

TEST_F(MainScreen, ALiveClassWithAPasswordIsJoinedOnlyWithIt) {
    // Captures the log so that the test can show that a password typed in is not written to it.
    LogCapture log;
    openTab(Tab::Live);
    tapText("数学小班课");
    EXPECT_TRUE(texts().contains("请输入密码"));
    type("97");
    EXPECT_FALSE(texts().contains("请输入密码")) << "the hint goes with the first dot";
    pressKey(key::BACKSPACE);
    pressKey(key::BACKSPACE);
    EXPECT_TRUE(texts().contains("请输入密码"));
    // A click outside the password box closes it without joining.
    click({375, 1000});
    EXPECT_EQ(find<PasswordInput>(), nullptr);

    const auto enter = [&](const QString& password) {
        tapText("数学小班课");
        type(password);
        pressKey(key::ENTER);
        advance();
    };
    enter("97531");
    EXPECT_EQ(toast(), "课堂密码不正确");
    EXPECT_FALSE(log.contains("97531"));
    enter("8888");
    ASSERT_NE(find<Board>(), nullptr);
    EXPECT_EQ(find<Board>()->record->classID, 2u);
    EXPECT_EQ(find<Board>()->record->getType(), "数学");
    EXPECT_EQ(stage->aspectRatio(), AspectRatio::Landscape);

    app().playComplateOnline();
    app().enterHome();
    advance();
    // Leaving the class leads back to the Live tab with its two classes, not to Home with its 22
    // tiles.
    EXPECT_EQ(tiles(), 2u);
}

TEST_F(MainScreen, LiveClassesArePagedAndTheConnectionEndsWithTheTab) {
    // Ids 3 to 35 add 33 classes to the two already there, which makes 35: one page of 30 and one
    // of 5.
    for (int id = 3; id <= 35; ++id) server.classes().open({{"id", id}, {"title", "课堂"}, {"capacity", 9}});
    openTab(Tab::Live);
    // Opening the tab a second time must not leave two connections behind, as the count of peers
    // below shows.
    openTab(Tab::Live);
    EXPECT_EQ(listed(), 30u);
    EXPECT_EQ(server.media().peers().size(), 1u);
    pullForMore();
    EXPECT_EQ(listed(), 35u);
    server.classes().open({{"id", 36}});
    advance();
    EXPECT_EQ(toast(), "没有更多的直播课程了");

    openTab(Tab::Home);
    EXPECT_TRUE(server.media().peers().empty());
}

TEST_F(MainScreen, AMediaServerThatFailsIsReportedAndAPullTriesAgain) {
    using Type = RtmpMessage::Type;
    constexpr qsizetype MEBIBYTE = 1 << 20;
    // As long as the whole handshake. Each byte is 3, so the first one reads as RTMP's version 3.
    const QByteArray welcome(Handshake::TOTAL_BYTES, 3);
    const auto bigEndian = [](uint32_t value) {
        // Pads the hexadecimal digits to eight, which is four bytes: 1 becomes 00 00 00 01.
        return QByteArray::fromHex(QByteArray::number(value, 16).rightJustified(8, '0'));
    };
    ChunkWriter huge;
    const QByteArray hugeChunks = huge.write({Type::SetChunkSize, 0, 0, bigEndian(INT32_MAX)}) +
                                  huge.write({Type::Data, 0, 0, QByteArray(16 * MEBIBYTE, 'x')});
    QByteArray pings;
    for (int ping = 0; ping < 5000; ++ping)
        pings += ScriptedServer::chunks({Type::UserControl, 0, 0, QByteArray::fromHex("000600000001")});
    // Those that answer nothing that ends the attempt are given up on at the connect time-out.
    const std::tuple<const char*, QByteArray, bool> servers[] = {
        {"silent", {}, true},
        {"no answer to connect", welcome, true},
        {"huge chunks and message", welcome + hugeChunks, false},
        {"trickles", welcome + ScriptedServer::chunks({Type::Data, 0, 0, QByteArray(8 * MEBIBYTE, 'x')}).left(300),
         true},
        {"floods control messages", welcome + pings, true},
    };
    // Kept so that the pull at the end can reach the working server again.
    const QString media = app().onlineMedia;
    for (const auto& [name, bytes, timesOut] : servers) {
        SCOPED_TRACE(name);
        ScriptedServer hostile;
        LogCapture log;
        app().onlineMedia = hostile.url();
        // Five tabs of 150 share the width of 750, and 75 leads to the middle of the first.
        click({75.0 + 150 * int(Tab::Live), 1186});  // no waiting for the connection to settle: it never does
        hostile.accept(bytes);
        if (timesOut) {
            // The clock may move only once the client has got as far as its connect request. A
            // server that sends no handshake never receives one, so that case does not wait.
            ASSERT_TRUE(bytes.isEmpty() || hostile.waitToReceive("connect"));
            clock.advance(RtmpClient::CONNECT_TIMEOUT_MS);
        }
        // The toast is looked for in the log, where it can still be found after it has gone from
        // the screen.
        EXPECT_TRUE(waitUntil([&] { return log.contains("toast: 无法连接课堂服务器，请稍后下拉重试"); }));
        EXPECT_EQ(tiles(), 0u);
    }

    app().onlineMedia = media;
    drag({370, 300}, {370, 700});
    advance(2000);
    EXPECT_EQ(tiles(), 2u) << "the pull connected anew, and the list came";
    drag({370, 300}, {370, 700});
    advance(2000);
    // The list is replaced and not added to: two tiles again, not four.
    EXPECT_EQ(tiles(), 2u) << "and starts it again";
}

TEST_F(MainScreen, ATapWhileTheConnectionIsDownKeepsTheOneOnItsWayAndJoinsOnceItIsMade) {
    openTab(Tab::Live);
    ScriptedServer slow;
    // Set before the connections are dropped, so the next attempt goes to the slow server while
    // the list from the first one still shows.
    app().onlineMedia = slow.url();
    server.media().dropConnections();
    ASSERT_TRUE(waitUntil([&] { return clock.settle() && !app().isOnline(); }));

    const auto tap = [&] { click(*all<ClassViewBox>().front()); };  // without waiting for a connection to settle
    LogCapture log;
    tap();
    EXPECT_TRUE(log.contains("toast: 与服务器的连接已断开，正在重新连接"));
    const auto connecting = app().netOnline();
    // Accepts the connection but sends nothing, which leaves the client waiting for the handshake.
    QTcpSocket& socket = slow.accept({});
    tap();
    // Half the connect time-out keeps the attempt alive, so the next tap finds it still under way.
    clock.advance(RtmpClient::CONNECT_TIMEOUT_MS / 2);
    tap();
    EXPECT_EQ(app().netOnline(), connecting) << "the connection on its way is kept";
    EXPECT_FALSE(log.contains("正在进入教室"));

    socket.write(ScriptedServer::welcome());
    ASSERT_TRUE(waitUntil([&] { return log.contains("toast: 正在进入教室"); })) << "the taps join once it is made";
    // The pupil goes straight into the class that was tapped, without the list being fetched
    // again.
    EXPECT_FALSE(log.contains("正在获取课堂列表"));
}

TEST_F(MainScreen, OnlyTheCurrentTabIsLit) {
    // At a width of 600 each of the five tabs takes 120 pixels, and the bar fills the lowest 100
    // of the 1000.
    stage->setResolution({600, 1000});
    for (const auto& [tab, name] : {std::pair(Tab::Home, "home"),
                                    {Tab::Category, "category"},
                                    {Tab::Lessons, "lessons"},
                                    {Tab::Live, "live"},
                                    {Tab::Mine, "mine"}}) {
        openTab(tab);
        advance(2400);
        saveSnapshot(QString("tab-") + name);
        EXPECT_GT(countPixels(snapshot(), 0x1E7BE6, {120 * int(tab), 900, 120, 100}), 100) << name;
        // Looks at the next tab along, which must not have a single pixel of the highlight. The
        // remainder by 5 leads from the last tab back to the first.
        EXPECT_EQ(countPixels(snapshot(), 0x1E7BE6, {120 * ((int(tab) + 1) % 5), 900, 120, 100}), 0) << name;
    }
}

}  // namespace
}  // namespace melvix::test
