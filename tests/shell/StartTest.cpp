/*
 * Tests the way from launch to the main screen or a classroom: configuration, version check,
 * sign-in and the joining of a class named by the launch parameters. A test first prepares what a
 * launch reads, such as the configuration file, the stored account or the server's replies, then
 * launches and reads the message, toast or screen that results. Several tests launch more than
 * once, because accounts and secrets outlast the application object and the second launch shows
 * what was kept. The sign-in helpers work through the visible form, so an open alert must be
 * answered before they are used.
 */
#include <QDirIterator>

#include "ShellTest.h"
#include "devserver/rtmp/Peer.h"
#include "net/media/codec/CommandCodec.h"
#include "net/media/codec/CommandCodes.h"
#include "peers/ScriptedServer.h"
#include "platform/core/Clock.h"
#include "platform/io/Fetch.h"
#include "platform/io/Files.h"
#include "platform/io/Urls.h"
#include "shell/main/OptMain.h"
#include "shell/records/AccountStore.h"
#include "shell/records/UserData.h"
#include "shell/start/LogoWin.h"
#include "shell/start/NewLoginWin.h"
#include "support/HttpServer.h"

namespace melvix::test {
namespace {

using namespace shell;

struct Start : ShellTest {
    // Types into whichever field the click has focused, and returns once the clock has advanced,
    // so callers can read the outcome directly.
    void signIn(const QString& account, const QString& password) {
        click(*named("accountT"));
        type(account);
        click(*named("passwordT"));
        type(password);
        click(*named("loginBtn"));
        advance();
    }

    void signOut() {
        openTab(Tab::Mine);
        tapText("退出登录");
    }

    // Starts from the server's configuration each time, so a second call undoes the change of the
    // first. It takes effect at the next launch.
    void configure(const QString& child, const QString& value) {
        QString config = server.configuration();
        // The lookbehind leaves the opening tag alone and the match ends at the next "<", so only
        // the text inside the element is replaced. A name that is not in the file changes nothing.
        config.replace(QRegularExpression("(?<=<" + child + ">)[^<]*"), value);
        putFile(scratchPath("config.vx"), config.toUtf8());
    }
};

TEST_F(Start, EachRefusalShowsItsTextAndLeavesTheForm) {
    launch();
    EXPECT_EQ(find<LogoWin>(), nullptr);
    EXPECT_EQ(find<NewLoginWin>()->position(), QPointF(0, 315));
    const std::tuple<QString, QString, QString> cases[] = {{"", "1", "请输入账号"},
                                                           {"demo", "", "请输入密码"},
                                                           {"demo", "wrong", "密码"},
                                                           {"closed", "123456", "该账户已被禁用，请联系管理员"}};
    for (const auto& [account, password, text] : cases) {
        signIn(account, password);
        // Looks for a part of the message only, because the refusal of a wrong password is worded
        // by the server.
        EXPECT_TRUE(message().contains(text)) << message().toStdString();
        pressOk();
    }
    serve("vorn/User/Logon.aspx", "<html>");
    signIn("demo", "123456");
    EXPECT_EQ(message(), "登录失败");
    pressOk();
    click(*named("registBtn"));
    EXPECT_EQ(desktop.browsed, QStringList{server.httpUrl("register.html")});
    EXPECT_EQ(find<OptMain>(), nullptr);
    EXPECT_TRUE(desktop.secrets.isEmpty());
}

TEST_F(Start, AReplyOfTheWrongShapeSignsNobodyInAndOnlyTextIsShownAsTheServersReason) {
    launch();
    // 201 characters are too long for a reason, so the general text is shown in its place.
    const QByteArray longWords = R"({"sid":0,"ret":")" + QString(201, u'错').toUtf8() + R"("})";
    // The first four replies have no usable sid, uid or group; in the second the group alone is
    // enough for rejection. The others do refuse with sid 0, but their reason is shown only if it
    // is text of acceptable length. In the last one the outer blanks are cut and the line break
    // becomes a single blank.
    const std::pair<QByteArray, QString> cases[] = {
        {R"({"sid":true,"uid":true,"group":true,"sn":true,"ret":true})", "服务器的回复无法识别"},
        {R"({"sid":"7","uid":7,"group":[1,{"b":"c"}]})", "服务器的回复无法识别"},
        {R"({"sid":[7],"uid":7})", "服务器的回复无法识别"},
        {R"([{"sid":7}])", "服务器的回复无法识别"},
        {R"({"sid":0,"ret":12345678901234567000})", "登录失败"},
        {R"({"sid":0,"ret":{"a":[1,{"b":"c"}]}})", "登录失败"},
        {R"({"sid":0,"ret":null})", "登录失败"},
        {R"({"sid":0,"ret":[]})", "登录失败"},
        {longWords, "登录失败"},
        {R"({"sid":0,"ret":"  密码\n错误 "})", "密码 错误"}};
    for (const auto& [reply, shown] : cases) {
        SCOPED_TRACE(reply.toStdString());
        serve("vorn/User/Logon.aspx", reply);
        signIn("demo", "123456");
        EXPECT_EQ(message(), shown);
        EXPECT_EQ(find<OptMain>(), nullptr);
        pressOk();
    }
    serve("vorn/User/Logon.aspx", R"({"sid":"9","uid":"7","group":["1"]})");
    signIn("demo", "123456");
    EXPECT_NE(find<OptMain>(), nullptr) << "numbers sent as text still sign in";
}

TEST_F(Start, TheAccountIsRememberedAndOnlyTheKeyringHoldsItsPassword) {
    LogCapture log;
    launch();
    signIn("demo", "123456");
    ASSERT_NE(find<OptMain>(), nullptr);
    EXPECT_EQ(UserData::me().uname, "李小明");
    EXPECT_EQ(desktop.secrets.values(), QStringList{"123456"});
    EXPECT_FALSE(log.contains("123456"));
    // Walks the private folder with its subfolders, so a password written to any file there would
    // be found.
    for (QDirIterator files(privateFolder(), QDir::Files, QDirIterator::Subdirectories); files.hasNext();) {
        EXPECT_FALSE(fileBytes(files.next()).contains("123456"));
    }

    // Nobody signs in by hand here: the stored account leads straight to the main screen.
    launch();
    ASSERT_NE(find<OptMain>(), nullptr);
    signOut();
    signIn("xiaohong", "123456");
    signOut();
    EXPECT_EQ(find<NewLoginWin>()->account(), "xiaohong");
    // The second account has replaced the first, and its password the earlier one. Both passwords
    // are equal, so the number of secrets is what tells.
    EXPECT_EQ(desktop.secrets.size(), 1);

    // Without a keyring the account name is still offered but the password is empty, so the two
    // are kept in different places.
    desktop.hasKeyring = false;
    launch();
    EXPECT_EQ(find<NewLoginWin>()->account(), "xiaohong");
    EXPECT_EQ(find<NewLoginWin>()->password(), "");
}

TEST_F(Start, APasswordIsMaskedHoweverItsFieldGotTheFocus) {
    launch();
    const auto field = as<panelkit::VxText>(named("passwordT"));
    // Focuses the inner text field directly, without the click on the outer control that signIn()
    // makes. Masking must not depend on that click.
    stage->setFocus(field->textField());
    type("123456");
    EXPECT_EQ(field->text(), "123456");
    EXPECT_TRUE(field->isPassword());
}

TEST_F(Start, TheSwitchStoresWhatItShowsAlsoAfterADrag) {
    AccountStore::remember({"demo", "123456"});
    launch();
    openTab(Tab::Mine);
    drag({300, 800}, {300, 900});
    // Gives the dragged page time to come to rest before the switch is clicked.
    advance(2000);
    click(*named("autoLoginBtn"));
    EXPECT_FALSE(as<panelkit::VxRadioBtn>(named("autoLoginBtn"))->selected());

    launch();
    // Turning the switch off ends the automatic sign-in but keeps the account, so the form comes
    // up already filled in.
    EXPECT_EQ(find<OptMain>(), nullptr);
    EXPECT_EQ(find<NewLoginWin>()->password(), "123456");
}

TEST_F(Start, AnUnansweredAutomaticSignInUncoversTheForm) {
    AccountStore::remember({"demo", "123456"});
    // The version check still succeeds at its own address; only the sign-in goes to a place that
    // gives no answer.
    configure("webRoot", "http://127.0.0.1:1/");
    launch();
    EXPECT_NE(find<LogoWin>(), nullptr);
    // Until the time-out, the splash covers the form. It has to go then, or the user could not try
    // by hand.
    clock.advance(20'000);
    EXPECT_EQ(find<LogoWin>(), nullptr);
    EXPECT_EQ(toast(), "操作超时");
}

TEST_F(Start, AFailedVersionCheckCanBeRetriedAndANewerVersionBlocksSignIn) {
    AccountStore::remember({"demo", "123456"});
    // The file does not exist yet, so the first check fails. It is added below, before OK asks for
    // another try.
    configure("versionAddress", server.httpUrl("later.xml"));
    launch();
    EXPECT_EQ(message(), "验证版本失败！是否重试？");
    EXPECT_EQ(find<LogoWin>(), nullptr);

    server.putWebFile("later.xml", "<app><version>1.151</version></app>");
    pressOk();
    EXPECT_EQ(message(), "发现新的版本，是否需要下载更新？");
    // Back declines the update, but the attempt to sign in that follows only brings the question
    // up again. The OK after it accepts: the browser opens and the application asks to be closed.
    pressKey(key::BACK);
    signIn("demo", "123456");
    EXPECT_EQ(find<OptMain>(), nullptr);

    pressOk();
    EXPECT_EQ(desktop.browsed.size(), 1);
    EXPECT_EQ(message(), "是否确认退出应用?");
    pressOk();
    EXPECT_EQ(stage->exitCode(), 0);
}

TEST_F(Start, AVersionFileThatTricklesOrHasNoEndCanBeRetried) {
    Fetch::setStallTimeout(500);
    HttpServer web;
    const QByteArray file = "<app><version>1.15</version></app>";
    // The first file comes in pieces 100 ms apart, so its pauses stay below the 500 ms stall
    // time-out. The second begins with a valid version and goes on with blanks until it is longer
    // than the limit by the length of that beginning.
    const QString urls[] = {
        web.reply("trickle.xml", {.body = file, .fault = HttpReply::Fault::Trickle, .trickleMs = 100}),
        web.serve("endless.xml", file + QByteArray(limits::MAX_SMALL_FILE_BYTES, ' ')),
    };
    for (const QString& url : urls) {
        SCOPED_TRACE(url.toStdString());
        configure("versionAddress", url);
        launch();
        EXPECT_EQ(message(), "验证版本失败！是否重试？");
    }
    // The time-out is static and would otherwise stay at 500 ms for later tests.
    Fetch::setStallTimeout(Fetch::DEFAULT_STALL_MS);
}

TEST_F(Start, AMissingOrDamagedConfigurationIsReportedAndBackStillWorks) {
    // The element is never closed, so the file exists but cannot be parsed. This gives another
    // message than the missing file below.
    putFile(scratchPath("config.vx"), "<config>");
    launch();
    EXPECT_TRUE(message().startsWith("错误产生于：") && message().endsWith(",请联系管理员"));
    EXPECT_FALSE(message().contains(QRegularExpression("\\s,请联系管理员"))) << "no line begins with the comma";
    // The file name is taken out first, as it is the only part that may have Latin letters.
    EXPECT_FALSE(QString(message()).remove("config.vx").contains(QRegularExpression("[A-Za-z]"))) << "in Chinese";
    EXPECT_EQ(find<LogoWin>(), nullptr);

    settings.configUrl = "missing.vx";
    launch();
    EXPECT_EQ(message(), "配置文件丢失！");
    // The first Back closes the alert, and only the second asks for another press. After 3000 ms
    // that request has lapsed, so the third press counts as a first one again; the fourth, 2000 ms
    // later, still falls within the time and exits.
    pressKey(key::BACK);
    pressKey(key::BACK);
    EXPECT_EQ(toast(), "再按一次将退出应用");
    clock.advance(3000);
    pressKey(key::BACK);
    EXPECT_FALSE(stage->exitCode());
    clock.advance(2000);
    pressKey(key::BACK);
    EXPECT_EQ(stage->exitCode(), 0);
}

TEST_F(Start, AChildMissingFromTheConfigurationEmptiesItsSetting) {
    QString config = server.configuration();
    // Removes the whole element, tags included, which configure() cannot do. The setting becomes
    // empty while the others are still read.
    config.remove(QRegularExpression("<onlinePlay>[^<]*</onlinePlay>"));
    putFile(scratchPath("config.vx"), config.toUtf8());
    launch();
    EXPECT_EQ(app().onlinePlay, "");
    EXPECT_EQ(app().classList, server.httpUrl("search_ke.php"));
}

TEST_F(Start, AMissingSplashDoesNotStopIt) {
    // The new root holds nothing but a link to ui/vxui, so the form has its pictures and the
    // splash has none.
    QDir().mkpath(scratchPath("installed/ui"));
    QFile::link(binPath("ui/vxui"), scratchPath("installed/ui/vxui"));
    setInstalledRoot(scratchPath("installed"));
    launch();
    EXPECT_NE(named("loginBtn"), nullptr);
}

TEST_F(Start, ALaunchUserSkipsSignInAndSignsOutToAnEmptyForm) {
    AccountStore::remember({"xiaohong", "123456"});
    launch({{"uid", "7"}, {"uname", "A"}, {"group", "1|3"}});
    // The group parameter is split at the bar into numbers.
    EXPECT_EQ(UserData::me().group, (QList{1, 3}));
    // Thrown from a delayed call, outside any code of the test. It must end in an alert and leave
    // the application running, as the sign-out below shows.
    callLater(&owner, [] { throw QString("坏了"); });
    advance();
    EXPECT_TRUE(message().contains("未定义的错误【0】：坏了"));
    pressOk();

    signOut();
    EXPECT_EQ(find<NewLoginWin>()->account(), "") << "the account kept on the device is somebody else's";
    EXPECT_EQ(find<NewLoginWin>()->password(), "");
    click(*named("loginBtn"));
    EXPECT_EQ(message(), "请输入账号");
    pressOk();
    signIn("demo", "123456");
    // The signed-in user replaces the launch user with uid 7.
    EXPECT_EQ(UserData::me().uid, 1001u);
    EXPECT_NE(find<OptMain>(), nullptr);

    signOut();
    EXPECT_EQ(find<NewLoginWin>()->account(), "demo") << "an ordinary sign-out offers the latest account";
    EXPECT_EQ(find<NewLoginWin>()->password(), "123456");
}

/// Tells a joining user first of somebody else's join, as a server may when a class fills at the same moment.
struct Interloper : devserver::MediaService {
    explicit Interloper(Ref<devserver::MediaService> real) : real(std::move(real)) {}
    void connected(devserver::Peer& peer) override { real->connected(peer); }
    void disconnected(devserver::Peer& peer) override { real->disconnected(peer); }
    std::optional<QVariant> called(devserver::Peer& peer, const QString& method,
                                   const QVariantList& arguments) override {
        // value(0) gives an empty variant when there are no arguments, so such a call yields no
        // frame and goes on to the real service.
        const auto command = net::TO_SERVER.readFrame(arguments.value(0).toByteArray());
        // Sent before the real service sees the request, so the join of user 4242 reaches the
        // client ahead of its own answer.
        if (command && command->code == net::cmd::JOIN)
            peer.call("call", {*net::TO_CLIENT.writeFrame({net::cmd::JOIN, {1, 4242, 3}})});
        return real->called(peer, method, arguments);
    }
    Ref<devserver::MediaService> real;
};

TEST_F(Start, ALaunchClassIsJoinedOrItsFailureIsShown) {
    server.media().setService(make<Interloper>(server.media().service()));
    launch({{"uid", "7"}, {"class_id", "1"}, {"teacher_id", "2001"}, {"width", "1024"}});
    ASSERT_NE(find<Board>(), nullptr) << "another user's join is no answer";
    const auto record = find<Board>()->record;
    // The width comes from the launch parameters. No height was given, so it is 600.
    EXPECT_EQ(QSize(record->bwidth, record->bheight), QSize(1024, 600));
    EXPECT_EQ(record->teacherID, 2001u);
    EXPECT_EQ(record->radio, "teacher_1");

    launch({{"uid", "7"}, {"class_id", "99"}});
    EXPECT_EQ(message(), "没有找到这个课堂");

    server.media().setRefusing(true);
    launch({{"uid", "7"}, {"class_id", "1"}});
    EXPECT_EQ(message(), "无法连接课堂服务器，请稍后再试");
}

TEST_F(Start, ALaunchClassWhoseServerTakesTheConnectionAndThenFailsSaysSo) {
    const std::pair<const char*, QString> ends[] = {{"closes", "无法连接课堂服务器，请稍后再试"},
                                                    {"never answers the join", "没有找到在线课堂！"}};
    for (const auto& [name, told] : ends) {
        SCOPED_TRACE(name);
        ScriptedServer hostile;
        QByteArray config = server.configuration();
        putFile(scratchPath("config.vx"), config.replace(server.rtmpUrl().toUtf8(), hostile.url().toUtf8()));
        stage->removeChildren();
        settings.parameters = {{"uid", "7"}, {"class_id", "1"}};
        // Builds the application by hand after clearing the stage, since this test has to control
        // how the clock runs while the connection is open.
        stage->emplaceChild<shell::MelvixOnlineAir>(settings);
        server.settle(clock);
        // The splash, and then no waiting for the connection to settle, which it never does.
        for (int step = 0; step < 42; ++step) clock.advance(100);
        QTcpSocket& socket = hostile.accept(ScriptedServer::welcome());
        QByteArray heard;
        // Reads on until the join request is seen, so both endings come after the connection was
        // accepted and used.
        ASSERT_TRUE(waitUntil([&] {
            clock.advance(20);
            return (heard += socket.readAll()).contains("call");
        })) << "the join is asked for";
        // Only the first case closes the socket. In the second it stays open and silent, and the
        // clock must run until the application gives up.
        if (told.startsWith("无法")) socket.close();
        EXPECT_TRUE(waitUntil([&] {
            clock.advance(500);
            return message() == told;
        }));
    }
}

}  // namespace
}  // namespace melvix::test
