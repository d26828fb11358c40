#include <QSslConfiguration>

#include "platform/io/Fetch.h"
#include "platform/io/Files.h"
#include "platform/io/HttpReader.h"
#include "platform/io/Urls.h"
#include "support/ChildProcess.h"
#include "support/EndlessServer.h"
#include "support/HttpServer.h"
#include "support/Test.h"

namespace melvix::test {
namespace {

using Fault = HttpReply::Fault;

QByteArray numbered(qsizetype size) {
    QByteArray bytes(size, 0);
    for (qsizetype at = 0; at < size; ++at) bytes[at] = char(at % 251);
    return bytes;
}

/// Gives whatever should not happen the time to.
void linger(int milliseconds) {
    (void)waitUntil([] { return false; }, milliseconds);
}

struct FetchTest : testing::Test {
    ~FetchTest() override {
        Fetch::setStallTimeout(Fetch::DEFAULT_STALL_MS);
        setInstalledRoot({});
    }

    Ref<Fetch> start(const QString& url, FetchOptions options = {}) {
        outcomes.clear();
        const auto keep = [this](Result<QByteArray> body) { outcomes.push_back(std::move(body)); };
        const auto fetch = Fetch::start(&owner, url, keep, std::move(options));
        EXPECT_TRUE(outcomes.empty());
        return fetch;
    }

    Result<QByteArray> get(const QString& url, FetchOptions options = {}) {
        start(url, std::move(options));
        EXPECT_TRUE(clock.settle());
        EXPECT_EQ(outcomes.size(), 1u);
        return outcomes.at(0);
    }

    QString installed(const QString& name, const QByteArray& bytes) {
        setInstalledRoot(scratchPath("installed"));
        putFile(installedRoot() + '/' + name, bytes);
        return name;
    }

    ManualClock clock;
    HttpServer server;
    Object owner;
    std::vector<Result<QByteArray>> outcomes;
};

TEST_F(FetchTest, ReadsWebAndInstalledFilesWithProgress) {
    const QByteArray body = numbered(300'000);
    const QString moved = server.reply("old", {.status = 302, .headers = {{"Location", server.serve("a", body)}}});
    const QString name = installed("皮肤/a b.png", body);
    for (const QString& url : {server.url("a"), moved, name, name + "?v=2", fileUrlOf(localPathOf(name))}) {
        SCOPED_TRACE(url.toStdString());
        std::pair<qint64, qint64> progress;
        const auto note = [&](qint64 done, qint64 total) { progress = {done, total}; };
        EXPECT_TRUE(get(url, {.onProgress = note}).valueOr({}) == body);
        EXPECT_THAT(progress, testing::Pair(300'000, 300'000));
    }
    EXPECT_EQ(get(installed("empty", "")).valueOr("failed"), "");
    EXPECT_EQ(get(server.serve("empty", "")).valueOr("failed"), "");
}

TEST_F(FetchTest, EachFailureReachesTheCallerOnceAndKeepsTheQuerySecret) {
    Fetch::setStallTimeout(500);
    const QByteArray body = numbered(900);
    const QString local = fileUrlOf(localPathOf(installed("private", "x")));
    for (const QString& url : {HttpServer::refusedUrl(), server.reply("cut", {.body = body, .fault = Fault::Cut}),
                               server.reply("stall", {.body = body, .fault = Fault::Stall}),
                               server.reply("silent", {.body = body, .fault = Fault::Silence}),
                               server.reply("trickle", {.body = body, .fault = Fault::Trickle, .trickleMs = 100}),
                               server.reply("error", {.body = body, .status = 500}), server.url("missing"),
                               server.reply("escape", {.status = 302, .headers = {{"Location", local}}}),
                               server.serve("large", numbered(1001)), installed("large", numbered(1001)),
                               QString("missing.png"), QString("/dev/zero"), QString("ftp://127.0.0.1/a")}) {
        SCOPED_TRACE(url.toStdString());
        const auto outcome = get(url + "?p=secret", {.maxBytes = 1000});
        EXPECT_FALSE(outcome);
        EXPECT_FALSE(outcome.error().contains("secret"));
        linger(20);
        EXPECT_EQ(outcomes.size(), 1u);
    }
}

TEST_F(FetchTest, AServerThatSendsAKibibyteInEachStallTimeIsWaitedFor) {
    Fetch::setStallTimeout(1000);
    const QByteArray body = numbered(4 * Fetch::MIN_STALL_BYTES);
    const HttpReply slow{
        .body = body, .fault = Fault::Trickle, .trickleMs = 400, .tricklePiece = Fetch::MIN_STALL_BYTES};
    EXPECT_TRUE(get(server.reply("slow", slow)).valueOr({}) == body);

    HttpReply lessEachTime = slow;
    lessEachTime.tricklePiece = Fetch::MIN_STALL_BYTES / 5;
    EXPECT_FALSE(get(server.reply("slower", lessEachTime)));
}

TEST_F(FetchTest, AReplyThatNeverEndsFailsAtItsCapAndItsConnectionIsClosed) {
    Fetch::setStallTimeout(60'000);
    using Endless = EndlessServer::Endless;
    for (const auto& [what, reason] : {std::pair{Endless::Head, "head"}, std::pair{Endless::Body, "too large"}}) {
        SCOPED_TRACE(reason);
        EndlessServer endless(what);
        start(endless.url(), {.maxBytes = 1'000'000});
        ASSERT_TRUE(waitUntil([&] { return !outcomes.empty(); }, 10'000));
        EXPECT_THAT(outcomes.at(0).error().toStdString(), testing::HasSubstr(reason));
        EXPECT_TRUE(waitUntil([&] { return endless.open() == 0; }, 5000));
        EXPECT_EQ(endless.accepted(), 1);
    }
}

TEST_F(FetchTest, TheBodiesInFlightShareABudget) {
    constexpr qsizetype BUDGET = 1'000'000;
    Fetch::setBudget(BUDGET);
    qint64 firstHolds = 0;
    const auto first =
        Fetch::start(&owner, server.reply("half", {.body = numbered(BUDGET), .fault = Fault::Stall}),
                     [](Result<QByteArray>) {}, {.onProgress = [&](qint64 done, qint64) { firstHolds = done; }});
    ASSERT_TRUE(waitUntil([&] { return firstHolds == BUDGET / 2; }));
    const QString second = server.serve("second", numbered(BUDGET * 2 / 3));
    start(second);
    ASSERT_TRUE(waitUntil([&] { return !outcomes.empty(); }));
    EXPECT_THAT(outcomes.at(0).error().toStdString(), testing::HasSubstr("hold too much"));

    first->cancel();
    EXPECT_TRUE(get(second));
    Fetch::setBudget(limits::MAX_FETCHING_BYTES);
}

TEST_F(FetchTest, EndsSilentlyWhenCancelledOrOrphaned) {
    for (const QString& url : {server.reply("a", {.fault = Fault::Silence}), installed("a", "x")}) {
        start(url)->cancel();
        const auto orphan = start(url);
        owner.cancelCallbacks();
        EXPECT_TRUE(clock.settle(5000));
        EXPECT_FALSE(orphan->active());
        EXPECT_TRUE(outcomes.empty());
    }

    Ref<Fetch> fetch;
    fetch = start(server.serve("b", numbered(2'000'000)), {.onChunk = [&](const QByteArray&) {
                      fetch->cancel();
                      fetch.reset();
                  }});
    EXPECT_TRUE(clock.settle());
    EXPECT_TRUE(outcomes.empty());
}

TEST_F(FetchTest, StreamsFromAnOffsetAndDeliversNothingWhilePaused) {
    const QByteArray body = numbered(3'000'000);
    for (const QString& url :
         {server.serve("a", body), server.reply("b", {.body = body, .knowsRanges = false}), installed("c", body)}) {
        SCOPED_TRACE(url.toStdString());
        QByteArray received;
        Ref<Fetch> fetch;
        const auto take = [&](const QByteArray& chunk) {
            if (received.isEmpty()) fetch->pause();
            received += chunk;
        };
        fetch = start(url, {.onChunk = take, .rangeStart = 700'001, .maxBytes = 10});
        ASSERT_TRUE(clock.settle());
        const qsizetype first = received.size();
        Fetch::setStallTimeout(1);
        linger(250);
        Fetch::setStallTimeout(Fetch::DEFAULT_STALL_MS);
        EXPECT_EQ(received.size(), first);
        EXPECT_TRUE(outcomes.empty());
        EXPECT_EQ(fetch->totalBytes(), body.size());

        fetch->resume();
        ASSERT_TRUE(clock.settle());
        EXPECT_TRUE(outcomes.at(0));
        EXPECT_TRUE(received == body.mid(700'001));
    }
}

TEST_F(FetchTest, PostsAFileAsAForm) {
    const QByteArray content = numbered(2'000'000);
    const QString path = localPathOf(installed("photo.jpg", content));
    qint64 left = -1;
    const auto note = [&](qint64 sent, qint64 total) { left = total - sent; };
    EXPECT_EQ(
        get(server.serve("up", "stored"), {.onProgress = note, .upload = Upload{path, "照\"片\r\n.jpg"}}).valueOr({}),
        "stored");
    EXPECT_EQ(left, 0);
    const auto file = server.requests().at(0).files["Filedata"];
    EXPECT_EQ(file.fileName, "照_片__.jpg");
    EXPECT_TRUE(file.content == content);

    EXPECT_FALSE(get(server.url("up"), {.upload = Upload{path + ".gone"}}));
}

TEST_F(FetchTest, DownloadsWholeOrNotAtAll) {
    const auto download = [this](const QString& url, const QString& path) {
        std::optional<bool> saved;
        Fetch::download(&owner, url, path, [&](Result<> outcome) { saved = outcome.ok(); });
        EXPECT_TRUE(clock.settle());
        return saved.value();
    };
    const QString path = scratchPath("downloads/a.txt");
    EXPECT_TRUE(download(server.serve("a", "first"), path));
    EXPECT_FALSE(download(server.reply("b", {.body = "second", .fault = Fault::Cut}), path));
    EXPECT_FALSE(download(server.url("a"), path + "/below a file"));
    EXPECT_EQ(fileBytes(path), "first");
    EXPECT_EQ(listFolder(scratchPath("downloads"))->size(), 1u);
}

TEST_F(FetchTest, VerifiesTheServersCertificate) {
    const QString key = scratchPath("key.pem"), certificate = scratchPath("certificate.pem");
    ChildProcess maker("openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-subj", "/CN=test", "-addext",
                                   "subjectAltName=IP:127.0.0.1", "-keyout", key, "-out", certificate});
    ASSERT_EQ(maker.waitForExit(), 0);
    putFile(scratchPath("page"), "HTTP/1.0 200 OK\r\nContent-Length: 2\r\n\r\nhi");
    ChildProcess peer("env", {"-C", scratchPath(), "openssl", "s_server", "-HTTP", "-accept", "127.0.0.1:0", "-key",
                              key, "-cert", certificate});
    const QString url = "https://" + peer.waitForOutput(R"(ACCEPT (\S+)\s)").captured(1) + "/page";
    EXPECT_TRUE(get(url).error().contains("SslHandshakeFailed"));

    auto trust = QSslConfiguration::defaultConfiguration();
    trust.addCaCertificates(certificate);
    QSslConfiguration::setDefaultConfiguration(trust);
    // A streamed fetch has a connection of its own, and so the new trust.
    EXPECT_EQ(get(url, {.onChunk = [](const QByteArray&) {}}).error(), "");
}

/// The body, or the failure, of a reply read in pieces of `piece` bytes up to the end of the connection.
QString readReply(const QByteArray& reply, qsizetype piece) {
    HttpReader reader;
    QByteArray body;
    for (qsizetype at = 0; at < reply.size() && !reader.done(); at += piece) {
        if (const auto read = reader.read(reply.mid(at, piece)); !read) return "failed: " + read.error();
        body += reader.takeBody();
    }
    if (const auto ended = reader.readEnd(); !ended) return "failed: " + ended.error();
    return QString::fromLatin1(body);
}

TEST(HttpReader, FramesABodyAsItsHeadSaysWhateverThePiecesItArrivesIn) {
    const QByteArray ok = "HTTP/1.1 200 OK\r\n";
    const QByteArray chunked = ok + "Transfer-Encoding: chunked\r\n\r\n";
    const QByteArray endlessHead = ok + QByteArray("X-Filler: aaaaaaaaaaaaaaaa\r\n").repeated(3000);
    for (const auto& [reply, outcome] : std::initializer_list<std::pair<QByteArray, const char*>>{
             {ok + "Content-Length: 5\r\n\r\nhello and more", "hello"},
             {chunked + "5;name=value\r\nhello\r\n6\r\n world\r\n0\r\nTrailer: a\r\n\r\n", "hello world"},
             {"HTTP/1.0 200 OK\n\nuntil the end", "until the end"},
             {"HTTP/1.1 100 Continue\r\n\r\n" + ok + "Content-Length: 2\r\n\r\nhi", "hi"},
             {"HTTP/1.1 204 No Content\r\nContent-Length: 5\r\n\r\n", ""},
             {ok + "Content-Length: 10\r\n\r\ncut", "failed: the body is cut"},
             {ok + "Content-Length: -1\r\n\r\n", "failed: the body's length is malformed"},
             {chunked + "zz\r\nhello", "failed: a chunk's size is malformed"},
             {chunked + "3\r\nabcX", "failed: a chunk does not end where its size says"},
             {chunked + "3\r\nabc\r\n", "failed: the body is cut"},
             {chunked + QByteArray("1;" + QByteArray(100, 'x') + "\r\na\r\n").repeated(1000),
              "failed: the chunks are mostly framing"},
             {"<html>\r\n\r\n", "failed: the reply is not HTTP"},
             {ok, "failed: the connection closed before the head"},
             {endlessHead, "failed: the head is too long"},
         }) {
        SCOPED_TRACE(reply.left(60).toStdString());
        EXPECT_EQ(readReply(reply, reply.size()), outcome);
        EXPECT_EQ(readReply(reply, 1), outcome);
    }
}

TEST(Urls, OnlyWebAndMediaServersAreOnTheNetwork) {
    for (const char* url : {"http://a/b", "HTTPS://a", "rtmp://a:1935/app"}) EXPECT_TRUE(isNetworkUrl(url)) << url;
    for (const char* url : {"", "a.png", "/etc/passwd", "file:///etc/passwd", "//a/b", "http:/../../a",
                            " http://a/../b", "ftp://a/b", "concat:a|b"}) {
        EXPECT_FALSE(isNetworkUrl(url)) << url;
    }
}

}  // namespace
}  // namespace melvix::test
