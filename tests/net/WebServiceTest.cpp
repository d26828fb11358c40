/*
 * Drives the calls of TavoSDK against a local HTTP server and checks what goes over the wire, what
 * comes back as records and what reaches the log. The fixture points the SDK at the server; a test
 * sets the reply, makes its call, and lets sent() or settle() run the pending work before it looks
 * at the outcome. Results collect in Answers lists, where an entry may carry a record, an error or
 * a progress value. The server's request list grows through a test, so counts and indexes include
 * the requests that prepared the scene.
 */
#include "net/SdkTest.h"
#include "net/sdk/Base64.h"
#include "platform/core/UncaughtErrors.h"
#include "platform/io/Files.h"
#include "support/HttpServer.h"

namespace melvix::net {
namespace {

using namespace test;
using testing::ElementsAre;

// What login and reg send in place of the password 123456. It counts as a secret too and must not
// reach the log.
constexpr auto DIGEST_OF_123456 = "c56d0e9a7ccec67b4ea131655038d604";

// Parameter p holds the request's JSON as Base64, which is plain ASCII, so toLatin1 loses nothing.
QByteArray jsonIn(const HttpRequest& request) {
    return QByteArray::fromBase64(request.parameter("p").toLatin1());
}

/// Against a server that says what the test tells it to.
struct WebServiceTest : SdkTest {
    // The server is a member, so it is already built when this body asks for its address.
    WebServiceTest() { TavoSDK::setWebRoot(server.url()); }

    // Tests call this again between two steps; requests sent after that get the new body.
    void replyWith(const QByteArray& body) { server.serve("vorn/*", body); }
    /// The request's JSON comes back as the reply.
    void echo() {
        server.handle("vorn/*", [](const HttpRequest& request) { return HttpReply{jsonIn(request)}; });
    }
    // Settles first because the call may still be queued, then renders the last request.
    // "vorn/User/Logon.aspx" loses its first five characters, and double quotes become single ones
    // so that expected strings need no escapes.
    QString sent() {
        settle();
        const HttpRequest request = server.requests().at(server.requests().size() - 1);
        return request.path.mid(5) + ' ' + jsonIn(request).replace('"', '\'');
    }

    HttpServer server;
};

TEST(Base64, DecodesLeniently) {
    EXPECT_EQ(Base64::encode("美a"), "576OYQ==");
    // Spaces and foreign characters are skipped. A '=' ends the text once its group of four has
    // two or three characters, as in "YQ==YWJj", but is skipped earlier in the group, as in
    // "=Y=WJj". A lone "Y" has six bits, too few for a byte, and gives nothing.
    const std::pair<QString, QString> cases[] = {{"576OYQ==", "美a"}, {"YW Jj", "abc"},     {"YQ", "a"},
                                                 {"Y", ""},           {"YQ==YWJj", "a"},    {"=Y=WJj", "abc"},
                                                 {"YWI=Yw", "ab"},    {"Y\x7fW美Jj", "abc"}};
    for (const auto& [encoded, text] : cases) EXPECT_EQ(Base64::decode(encoded), text) << encoded.toStdString();
}

TEST_F(WebServiceTest, SignInSendsTheThreefoldDigestAndLogsNoSecret) {
    replyWith(R"({"sid":"77881","uid":7,"group":[1,"2",5],"sign":"s1gn","time":12,"extra":1})");
    Answers<UserLoginBack> first, second;
    TavoSDK::user().login("小明", "123456", first);
    // The first call is still pending, so this one is refused at once, without a request; the
    // count of one below relies on that.
    TavoSDK::user().login("小明", "123456", second);
    EXPECT_EQ(second.at(0).error, TavoSDK::ERR_STLL_LOADING);

    EXPECT_EQ(sent(), QString("User/Logon.aspx {'p':'%1','u':'小明'}").arg(DIGEST_OF_123456));
    ASSERT_EQ(server.requests().size(), 1u);
    const HttpRequest request = server.requests()[0];
    // MatchesRegex has to match the whole query, so an additional parameter fails here as well.
    EXPECT_THAT(request.query.toStdString(), testing::MatchesRegex("i=[0-9]{7}&p=[A-Za-z0-9+/=]+&swfver=0\\.[0-9]+"));

    const UserLoginBack& user = first.record();
    EXPECT_EQ(user.sid, 77881u);
    EXPECT_EQ(user.nickname(), "nickName");
    // The server sent a number; the record keeps it as text. In the same way sid arrives as text
    // and becomes a number.
    EXPECT_EQ(user.time, "12");
    EXPECT_TRUE(user.isStudent() && user.disabled() && !user.isTeacher() && user.ret.isNull());
    EXPECT_TRUE(log.contains("org.tavo.utils.UserLoginBack 类中的 extra 属性"));

    TavoSDK::user().reg("小红", "123456", "m", {});
    EXPECT_TRUE(sent().contains(DIGEST_OF_123456));
    // Puts the record's own text into the captured log, so the loop below checks toString() along
    // with what the SDK logged.
    log.lines << user.toString();
    for (const QString& secret : QStringList{"123456", DIGEST_OF_123456, request.parameter("p"), "77881", "s1gn"}) {
        EXPECT_FALSE(log.contains(secret)) << secret.toStdString();
    }
}

/// Whether code outside the SDK could set what kind of request a profile is.
template <class Record>
concept KindIsSetFromOutside = requires(Record record) {
    *record._iaction = "set";
};
// Access control takes part in a requires expression, so a private member makes it false instead
// of stopping the build. A member that doesn't exist makes it false too, so the name in the
// concept must follow any renaming.
static_assert(!KindIsSetFromOutside<UserInfoData>);

TEST_F(WebServiceTest, OtherSecretsAreMaskedInRequestsAndReplies) {
    // With the request coming back as the reply, the same secrets pass through the log in both
    // directions.
    echo();
    UserInfoData profile;
    // The quote is escaped in JSON, so masking that stopped at the first quote would leave the
    // second "hush" readable.
    profile.p2pkey = "hush\"hush";
    profile.showname = "小明";
    Answers<bool> stored;
    TavoSDK::user().setInfo(profile, stored);
    TavoSDK::list().setinfo({.Pass = "hush"}, {});
    // Masking concerns the log alone: the server still gets the real value.
    EXPECT_TRUE(sent().contains("'Pass':'hush'"));
    EXPECT_TRUE(stored.record());
    EXPECT_EQ(profile.iaction(), "set");
    EXPECT_TRUE(log.contains("小明") && log.contains("发送请求：" + server.url("vorn/User/info.aspx")));
    EXPECT_FALSE(log.contains("hush") || log.contains("?i="));
}

TEST(Records, ConvertWhatTheServerSends) {
    const auto json = [](const char* text) { return *parseJson(text); };
    // Negative numbers, text that is no number, null and a reply that is no object at all must
    // give 0, not a wrapped value.
    for (const char* sid : {R"({"sid":-1})", R"({"sid":"-7"})", R"({"sid":"x"})", R"({"sid":null})", "5"}) {
        EXPECT_EQ(UserLoginBack::formatObject(json(sid)).sid, 0u) << sid;
        EXPECT_EQ(UserRegBack::formatObject(json(sid)).sid, 0u) << sid;
    }
    // Unlike sid, these fields convert plainly: -1 wraps to 4294967295, true becomes 1 and 2.9
    // loses its fraction. A filePath from the server is ignored.
    const auto task = UploadCreateBack::formatObject(json(R"({"ret":-1,"tid":true,"next":2.9,"filePath":"/etc"})"));
    EXPECT_THAT((std::array{task.ret, task.tid, task.next}), ElementsAre(4294967295u, 1u, 2u));
    EXPECT_TRUE(task.filePath.isNull());

    EXPECT_EQ(ClassInfoBack::formatObject(json(R"({"showname":"a","info":{"showname":"b"}})")).showname, "b");
    const auto material =
        MaterialInfoBack::formatObject(json(R"({"typeid":3,"cost":9,"info":{"typeid":4,"name":"b"}})"));
    // The nested info supplies the name, but its typeid of 4 doesn't replace the outer 3.
    EXPECT_TRUE(material.typeId == 3 && material.cost == 9 && material.name == "b");
    EXPECT_TRUE(HanziBack::formatObject(json(R"({"xml":"<cut"})")).xml.isNull());

    // An entry splits at its spaces into id and title, so "3 语文 甲" gives 3 and 语文. Without a
    // leading id the entry stays in the list with id 0 and a null title.
    const auto table = CommDicListBack::formatObject(json(R"({"list":["3 语文 甲","数学"]})"));
    EXPECT_TRUE(table.dicList()->at(0).id == 3 && table.dicList()->at(0).title == "语文");
    EXPECT_TRUE(table.dicList()->at(1).id == 0 && table.dicList()->at(1).title.isNull());
    EXPECT_TRUE(table.content().contains("\n3\t\t\t| 语文\n" + QString(38, '-') + '\n'));
    EXPECT_FALSE(CommDicListBack().dicList());
    EXPECT_TRUE(UserInfoData().getContent().contains("\nnickname\t\t\t| null\n"));
}

TEST_F(WebServiceTest, RequestsCarryTheKeysThatTheServerKnows) {
    auto& classes = TavoSDK::classroom();
    ClassListData search;
    search.uid->append(7);
    search.status = make<QJsonArray>(QJsonArray{1});
    classes.getlist(search, {});
    // A condition is an object of its own inside an array, which keeps the order fixed. The time
    // range was not set in the search and comes from defaults.
    EXPECT_EQ(sent(),
              "Ketang/ {'Condition':[{'uid':[7]},{'status':[]},"
              "{'begintime':{'from':'200901010101','to':'209912121212'}}],'action':'getlist'}");
    classes.logoOff(7, 9, {});
    EXPECT_EQ(sent(), "Ketang/ {'action':'logoff','ktid':9,'uid':7}");

    const auto only = make<QStringList>(QStringList{"showname"});
    classes.getinfo(7, {}, {}, only);
    EXPECT_EQ(sent(), "Ketang/ {'action':'get','id':7,'showname':'showname'}");
    // The call adds the keys it needs to the caller's own list, so a list used again carries them
    // along.
    EXPECT_THAT(*only, ElementsAre("showname", "action", "id"));
    // With 0 as last argument the list names what to leave out: cost goes, but action is sent even
    // though it is listed.
    classes.getinfo(7, {}, {}, make<QStringList>(QStringList{"cost", "action"}), 0);
    EXPECT_TRUE(sent().contains("'action'") && sent().contains("'remark'") && !sent().contains("cost"));

    TavoSDK::user().getInfo(7, {}, make<QStringList>(QStringList{"name"}));
    EXPECT_EQ(sent(), "User/info.aspx {'name':null,'uid':7}");
    TavoSDK::user().getInfo(7, {});
    // The colons stand for 21 keys, which holds as long as no value contains a colon.
    EXPECT_TRUE(sent().count(':') == 21 && sent().contains("'iaction':'get'"));
    TavoSDK::list().getlist({}, {});
    EXPECT_TRUE(sent().contains("{'PriceRange':{'from':'','to':''}},{'SellingCategory':[]},{'Name':"));
}

TEST_F(WebServiceTest, QueuedCallsGoOnInOrderWhateverBecomesOfEach) {
    server.handle("vorn/HanziVector.aspx/", [](const HttpRequest& request) {
        const QString hanzi = (*parseJson(jsonIn(request)))["hanzi"].toString();
        if (hanzi == "断") return HttpReply{.status = 500};
        return HttpReply{hanzi == "空" ? "" : writeJson(QJsonObject{{"xml", "<a>" + hanzi + "</a>"}})};
    });
    QStringList heard;
    std::function<void(const QString&)> ask = [&](const QString& hanzi) {
        // The name is captured by value because the answer comes after ask has returned; heard and
        // ask are captured by reference and outlive settle().
        const auto note = [&, hanzi](const Answer<HanziBack>& answer) {
            heard << (answer.record ? answer.record->xml.text() : "null");
            // Asked from inside an answer, this goes behind the calls already waiting, so 后 is
            // heard last.
            if (hanzi == "美") ask("后");
            // The exception must not stop the queue; 后 still has to be answered after it.
            if (hanzi == "抛") throw Error("a faulty screen");
        };
        TavoSDK::hanzi().getHanzi({hanzi}, {this, note}, {this, [&] { heard << "error"; }});
    };
    for (const char* hanzi : {"美", "断", "空", "抛"}) ask(hanzi);
    // A call without listeners takes its turn in the queue but leaves no entry in heard.
    TavoSDK::hanzi().getHanzi({"无"}, {});
    settle();
    EXPECT_THAT(heard, ElementsAre("美", "error", "null", "抛", "后"));
    EXPECT_EQ(server.requests().at(0).parameter("p"), "eyJhY3Rpb24iOiJnZXQiLCJoYW56aSI6Iue+jiJ9");
}

TEST_F(WebServiceTest, AFailedSignInFreesTheOperationWithoutAWord) {
    Answers<UserLoginBack> answers;
    TavoSDK::user().login("a", "b", answers);
    settle();
    // No reply has been set, so the request fails, and the listener hears nothing of it.
    EXPECT_TRUE(answers.empty());
    replyWith("null");
    TavoSDK::user().login("a", "b", answers);
    settle();
    // An error of 0 shows that the second call was not refused as still loading. The reply null
    // gives an answer without a record.
    EXPECT_TRUE(answers.at(0).error == 0 && !answers.at(0).record);
}

TEST_F(WebServiceTest, HashingTakesOneStepATick) {
    echo();
    // A step hashes up to 102,400 bytes. One byte more needs a second step, so the clock advances
    // by 20 instead of 10 and a progress of 50 comes before the record.
    for (const auto& [size, values] : {std::pair{0, 0}, {102'400, 0}, {102'401, 1}}) {
        created.clear();
        putFile(scratchPath("file"), QByteArray(size, 'x'));
        TavoSDK::upload().create(scratchPath("file"), created, 5);
        clock.advance(10 * (values + 1));
        EXPECT_EQ(sent(), QString("Fileupload/ {'action':'create','blockcount':%1,'blocksize':1048567,'md5':'%2',"
                                  "'sha1':'','shcool':5,'size':%3}")
                              .arg(size > 0)
                              .arg(Md5::ofBytes(QByteArray(size, 'x')))
                              .arg(size));
        ASSERT_EQ(created.size(), values + 1u);
        EXPECT_EQ(created[0].progress, values ? std::optional(50) : std::nullopt);
    }
    TavoSDK::upload().create(scratchPath("missing"), created);
    EXPECT_EQ(created.back().error, TavoSDK::ERR_FILE_NOTEXIST);
}

TEST_F(WebServiceTest, AnUploadEndsAsAFailureWhenTheServerAsksForTheImpossible) {
    const QString path = scratchPath("file");
    // One byte over a block makes a file of two blocks, so a request for block 3 can't be met.
    putFile(path, QByteArray(ServiceFileUpload::BLOCK_SIZE + 1, 'x'));
    struct Case {
        QByteArray task, blockReply;
        size_t posts;
    };
    // The first two tasks are impossible from the start and send no block. The others post block 1
    // and then fail on the reply: a block past the file or the count, a negative one, or no JSON.
    for (const auto& [task, blockReply, posts] :
         {Case{R"({"next":1,"count":0})", "", 0}, Case{R"({"next":3,"count":9})", "", 0},
          Case{R"({"next":1,"count":9})", R"({"next":3})", 1}, Case{R"({"next":1,"count":1})", R"({"next":2})", 1},
          Case{R"({"next":1,"count":2})", R"({"next":-1})", 1}, Case{R"({"next":1,"count":2})", "<html>", 1}}) {
        SCOPED_TRACE((task + blockReply).toStdString());
        replyWith(task);
        const auto record = createTask(path);
        replyWith(blockReply);
        // Taken after createTask, so the difference counts block posts alone.
        const size_t before = server.requests().size();
        Answers<UploadDoBack> answers;
        TavoSDK::upload().upload(record, answers);
        settle();
        EXPECT_EQ(server.requests().size() - before, posts);
        // Progress entries may come in any number; what must be unique is the final answer.
        std::erase_if(answers, [](const auto& answer) { return answer.progress.has_value(); });
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_TRUE(!answers[0].record && answers[0].error == 0);
    }
}

TEST_F(WebServiceTest, ARunningUploadIsNotOverwrittenAndNoticesThatItsFileIsGone) {
    putFile(scratchPath("file"), QByteArray(ServiceFileUpload::BLOCK_SIZE + 1, 'x'));
    putFile(scratchPath("intruder"), "other");
    replyWith(R"({"next":1,"count":4})");
    const auto task = createTask(scratchPath("file")), intruder = createTask(scratchPath("intruder"));
    replyWith(R"({"next":2})");

    Answers<UploadDoBack> answers, refused;
    TavoSDK::upload().upload(task, answers);
    TavoSDK::upload().upload(intruder);
    TavoSDK::upload().upload(intruder, refused);
    // Removed after the upload began but before settle(). Block 1 is still sent with its full
    // content, and the loss shows when block 2 is due.
    ASSERT_TRUE(removeFile(scratchPath("file")));
    EXPECT_EQ(sent(), "Fileupload/ {'action':'upload','check':1,'index':1,'size':1048567,'tid':0}");

    EXPECT_EQ(refused.at(0).error, TavoSDK::ERR_STLL_LOADING);
    // Two requests created the tasks and one carried the block, so the refused uploads sent
    // nothing and the block is at index 2.
    ASSERT_EQ(server.requests().size(), 3u);
    const auto block = server.requests()[2].files["Filedata"];
    EXPECT_TRUE(block.fileName == "uploadTemp.block" &&
                block.content == QByteArray(ServiceFileUpload::BLOCK_SIZE, 'x'));
    ASSERT_GE(answers.size(), 3u);
    EXPECT_EQ(answers.end()[-3].progress, 100);
    EXPECT_EQ(answers.end()[-2].record->totalPro, 50u);
    EXPECT_EQ(answers.back().error, TavoSDK::ERR_FILE_NOTEXIST);
}

TEST_F(WebServiceTest, DownloadsComeInTurnAndInTheirFormat) {
    const QString url = server.serve("a", "name=%E7%BE%8E+1&b=2");
    Answers<DownloadinfoBack> answers;
    // Sets path and an empty format. Loading fills in urlPath and "text" in this same shared
    // object, as checked below.
    const auto asText = make<DownloadinfoData>(DownloadinfoData{.path = url, .dataFormat = ""});
    TavoSDK::download().load(asText, answers);
    // A null format, unlike an empty one, is answered with a message.
    for (const QString& format : {QString(), QString("variables"), QString("binary")}) {
        TavoSDK::download().load(make<DownloadinfoData>(DownloadinfoData{.urlPath = url, .dataFormat = format}),
                                 answers);
    }
    settle();

    ASSERT_EQ(answers.size(), 4u);
    EXPECT_TRUE(asText->urlPath == url && asText->dataFormat == "text");
    EXPECT_TRUE(answers[0].record->loader.data.text().startsWith("name=") && answers[0].record->msg.isNull());
    EXPECT_FALSE(answers[1].record->msg.isEmpty());
    // Form decoding: %E7%BE%8E is 美 in UTF-8, and the plus sign is a space.
    EXPECT_EQ(answers[2].record->loader.variables["name"], "美 1");
    // Binary data stays undecoded: 5 characters for "name=", 9 for the escapes, 2 for "+1" and 4
    // for "&b=2" make 20.
    EXPECT_EQ(answers[3].record->loader.data.bytes().size(), 20);
}

}  // namespace
}  // namespace melvix::net
