/*
 * Runs Fetch against loopback servers and checks what reaches the caller: a body or a single
 * failure, the progress, the memory held and the connections used. Helpers first build bodies in
 * several encodings and measure peak memory and pauses of the event thread. In the fixture,
 * start() empties the shared outcomes and begins a fetch, get() also runs the clock until it
 * settles, and bodyOrCause() and causeOf() reduce the outcome to comparable bytes. Fetch's
 * settings are static: the fixture's destructor restores the stall timeout and the installed root,
 * while tests that change the budget, addresses or certificate authorities restore them at their
 * end.
 */
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <zlib.h>

#include <QElapsedTimer>
#include <QFile>
#include <QTimer>

#include <thread>

#include "SlowNames.h"
#include "platform/io/Fetch.h"
#include "platform/io/Files.h"
#include "platform/io/Urls.h"
#include "support/ChildProcess.h"
#include "support/DelayingRelay.h"
#include "support/EndlessServer.h"
#include "support/HttpServer.h"
#include "support/Loopback.h"
#include "support/RawHttpServer.h"
#include "support/Test.h"
#include "support/WebNginx.h"

namespace melvix::test {
namespace {

using Fault = HttpReply::Fault;

// The pattern repeats every 251 bytes, a prime, so it never lines up with buffers sized in powers
// of two: byte 256 is 5, not 0. A block that is lost, repeated or swapped therefore shows in a
// comparison.
QByteArray numbered(qsizetype size) {
    QByteArray bytes(size, 0);
    for (qsizetype at = 0; at < size; ++at) bytes[at] = char(at % 251);
    return bytes;
}

/// In the gzip format, or zlib's when `gzip` is false.
QByteArray compressed(const QByteArray& bytes, bool gzip = true) {
    // zlib reads the format from the window size: 15 alone writes a zlib header, and 16 more,
    // which makes 31, writes a gzip one.
    constexpr int ZLIB_WINDOW = 15, GZIP_WINDOW = 31, MEMORY_LEVEL = 8;
    z_stream stream{};
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, gzip ? GZIP_WINDOW : ZLIB_WINDOW, MEMORY_LEVEL,
                 Z_DEFAULT_STRATEGY);
    // The bound depends on the settings of the stream, so it is asked for after deflateInit2. A
    // buffer of that size lets the single Z_FINISH call below complete without a loop.
    QByteArray out(qsizetype(deflateBound(&stream, uLong(bytes.size()))), 0);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.constData()));
    stream.avail_in = uInt(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = uInt(out.size());
    deflate(&stream, Z_FINISH);
    // The bound is usually larger than the result; the unused tail must go before the bytes are
    // sent as a body.
    out.resize(qsizetype(stream.total_out));
    deflateEnd(&stream);
    return out;
}

/// Zeros in the gzip format, `layers` times over: a small body that decodes into `size` bytes.
QByteArray gzippedZeros(qint64 size, int layers) {
    constexpr int GZIP_WINDOW = 31, MEMORY_LEVEL = 8;
    // The same mebibyte is fed again and again, so that even 256 MiB of input is never held here
    // as a whole.
    const QByteArray zeros(limits::MEBIBYTE, 0);
    QByteArray out, piece(64 * 1024, 0);
    z_stream stream{};
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, GZIP_WINDOW, MEMORY_LEVEL, Z_DEFAULT_STRATEGY);
    for (qint64 left = size; left > 0 || stream.avail_in > 0;) {
        const auto now = uInt(std::min<qint64>(left, zeros.size()));
        left -= now;
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeros.constData()));
        stream.avail_in = now;
        // A full output piece means that deflate may have more to give. Leaving the loop earlier
        // would lose input, as next_in is set anew on each round.
        do {
            stream.next_out = reinterpret_cast<Bytef*>(piece.data());
            stream.avail_out = uInt(piece.size());
            // The last piece of input, after which nothing is left, is the one that ends the
            // stream.
            deflate(&stream, left > 0 ? Z_NO_FLUSH : Z_FINISH);
            out.append(piece.constData(), piece.size() - qsizetype(stream.avail_out));
        } while (stream.avail_out == 0);
    }
    deflateEnd(&stream);
    // The stream above made the first layer, so two layers take one more pass over its result.
    for (int layer = 1; layer < layers; ++layer) out = compressed(out);
    return out;
}

/// The most memory that this process has held at once since the last call, in bytes.
qint64 peakMemorySinceLast() {
    // VmHWM is the peak of resident memory, in kibibytes: a line with "1234 kB" gives 1234 * 1024
    // = 1263616 bytes. The result is 0 when the file cannot be opened.
    QFile status("/proc/self/status");
    qint64 kibibytes = 0;
    if (status.open(QFile::ReadOnly)) {
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("VmHWM:")) kibibytes = line.mid(6).trimmed().split(' ').at(0).toLongLong();
        }
    }
    // Reset only after the peak has been read, so that each call covers the time since the one
    // before.
    QFile reset("/proc/self/clear_refs");
    if (reset.open(QFile::WriteOnly)) reset.write("5");  // starts the peak again from what is held now
    return kibibytes * 1024;
}

/// The longest the event thread went without turning, from its construction on.
class TurnWatch {
public:
    // A timer that should fire every 10 ms notes how long each tick really took to come. Work that
    // blocks the event thread delays the tick and shows up as a long gap.
    TurnWatch() {
        _sinceTurn.start();
        _ticks.setInterval(10);
        QObject::connect(&_ticks, &QTimer::timeout, [this] { _longest = std::max(_longest, _sinceTurn.restart()); });
        _ticks.start();
    }

    // The time since the last tick counts too; otherwise a block would be missed when this is
    // called before the timer could fire again.
    qint64 longestGapMs() const { return std::max(_longest, _sinceTurn.elapsed()); }

private:
    QTimer _ticks;
    QElapsedTimer _sinceTurn;
    qint64 _longest = 0;
};

/// Answers every request with the head and the body given, as a body of its length.
LoopbackServer replyServer(const QByteArray& head, const QByteArray& body) {
    // The head must end with a line break, as Content-Length is appended to it. Both parts are
    // captured by value because the handler outlives this call and its arguments.
    return LoopbackServer([head = head + "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n", body](
                              int fd, const LoopbackServer& server) {
        if (server.readRequestHead(fd).isEmpty()) return;
        const QByteArray reply = head + body;
        // One send may take only part of the reply, so it goes on from where the last one ended.
        // It also looks at stopping(), so that a long reply does not keep a server from shutting
        // down.
        for (qsizetype at = 0; at < reply.size() && !server.stopping();) {
            // Without MSG_NOSIGNAL, a client that closes early, as a fetch at its cap does, would
            // raise SIGPIPE and end the whole test process.
            const auto sent = send(fd, reply.constData() + at, size_t(reply.size() - at), MSG_NOSIGNAL);
            if (sent <= 0) return;
            at += sent;
        }
    });
}

/// In the zstd format, as one block stored as it is: a frame whose content size takes one byte.
QByteArray zstdFrame(const QByteArray& bytes) {
    constexpr char MAGIC[] = "\x28\xb5\x2f\xfd", SINGLE_SEGMENT = 0x20;
    constexpr int LAST_BLOCK = 1, SIZE_SHIFT = 3;
    // The size is written as a single byte, so longer bodies cannot be framed here.
    Q_ASSERT(bytes.size() < 256);
    // The size starts at bit 3, above the last-block bit and two type bits that are zero for
    // stored bytes. "hello" gives 5 << 3 | 1 = 41, written as three bytes, the lowest first.
    const auto block = uint32_t(bytes.size() << SIZE_SHIFT | LAST_BLOCK);
    return QByteArray(MAGIC, 4) + SINGLE_SEGMENT + char(bytes.size()) + char(block & 0xff) + char(block >> 8 & 0xff) +
           char(block >> 16) + bytes;
}

// One chunk with its size in hexadecimal, so that 20 bytes are announced as 14, and then the empty
// chunk that ends the body.
QByteArray chunked(const QByteArray& bytes) {
    return QByteArray::number(bytes.size(), 16) + "\r\n" + bytes + "\r\n0\r\n\r\n";
}

/// Gives whatever should not happen the time to.
void linger(int milliseconds) {
    (void)waitUntil([] { return false; }, milliseconds);
}

struct FetchTest : testing::Test {
    // Runs even when an ASSERT has left the test early, so a short stall time or a scratch root
    // does not leak into the next test.
    ~FetchTest() override {
        Fetch::setStallTimeout(Fetch::DEFAULT_STALL_MS);
        setInstalledRoot({});
    }

    // All fetches begun here report into the same list, so an earlier one that is still running
    // would mix its outcome into that of the next.
    Ref<Fetch> start(const QString& url, FetchOptions options = {}) {
        outcomes.clear();
        const auto keep = [this](Result<QByteArray> body) { outcomes.push_back(std::move(body)); };
        const auto fetch = Fetch::start(&owner, url, keep, std::move(options));
        // No outcome may arrive from within Fetch::start(), not even for an address that fails at
        // once. Callers rely on having the returned reference before their handlers run.
        EXPECT_TRUE(outcomes.empty());
        return fetch;
    }

    Result<QByteArray> get(const QString& url, FetchOptions options = {}) {
        start(url, std::move(options));
        EXPECT_TRUE(clock.settle());
        EXPECT_EQ(outcomes.size(), 1u);
        // With no outcome, at() throws and fails the test instead of reading past the end of an
        // empty list.
        return outcomes.at(0);
    }

    /// Says "failed: " and the cause that the user is told, without the address, when it fails.
    QByteArray bodyOrCause(const QString& url, FetchOptions options = {}) {
        const auto outcome = get(url, std::move(options));
        // The address differs from run to run with the server's port. Removing it leaves a fixed
        // text, such as "failed: 文件太大，无法打开：".
        return outcome ? *outcome : "failed: " + QString(outcome.failure().forUser).remove(url).toUtf8();
    }

    /// Only whether it failed, and why.
    QByteArray causeOf(const QString& url, FetchOptions options = {}) {
        // Keeps large bodies out of failure messages. A body that itself begins with "failed: "
        // could not be told from a failure, so tests do not serve one.
        const QByteArray outcome = bodyOrCause(url, std::move(options));
        return outcome.startsWith("failed: ") ? outcome : "succeeded";
    }

    // The root is set first, because the file is written below it. The name is returned as it was
    // given, so that tests can fetch it as a relative address or turn it into a path with
    // localPathOf().
    QString installed(const QString& name, const QByteArray& bytes) {
        setInstalledRoot(scratchPath("installed"));
        putFile(installedRoot() + '/' + name, bytes);
        return name;
    }

    ManualClock clock;
    HttpServer server;
    Object owner;
    // Kept as a list rather than a single value so that a second report from one fetch is noticed.
    std::vector<Result<QByteArray>> outcomes;
};

TEST_F(FetchTest, ReadsWebAndInstalledFilesWithProgress) {
    const QByteArray body = numbered(300'000);
    const QString moved = server.reply("old", {.status = 302, .headers = {{"Location", server.serve("a", body)}}});
    const QString name = installed("皮肤/a b.png", body);
    // The same bytes are reached directly, through a redirect, by an installed name with a space
    // and Chinese characters, by that name with a query, and by its file URL.
    for (const QString& url : {server.url("a"), moved, name, name + "?v=2", fileUrlOf(localPathOf(name))}) {
        SCOPED_TRACE(url.toStdString());
        std::pair<qint64, qint64> progress;
        // Each report overwrites the one before, so the check below sees the last one, which has
        // to be complete.
        const auto note = [&](qint64 done, qint64 total) { progress = {done, total}; };
        EXPECT_TRUE(get(url, {.onProgress = note}).valueOr({}) == body);
        EXPECT_THAT(progress, testing::Pair(300'000, 300'000));
    }
    // An empty file is a success with no bytes; the fallback text would show if it were taken for
    // a failure.
    EXPECT_EQ(get(installed("empty", "")).valueOr("failed"), "");
    EXPECT_EQ(get(server.serve("empty", "")).valueOr("failed"), "");
}

TEST_F(FetchTest, EachFailureReachesTheCallerOnceAndKeepsTheQuerySecret) {
    Fetch::setStallTimeout(500);
    const QByteArray body = numbered(900);
    // This file exists, so a redirect to it can fail only because of where it leads, not because
    // nothing is there.
    const QString local = fileUrlOf(localPathOf(installed("private", "x")));
    // The cases cover lost connections, silent and slow servers, error statuses, a redirect to a
    // local file, bodies of 1001 bytes against a cap of 1000, and names that cannot be fetched.
    // Trickle sends something every 100 ms and must fail all the same: activity alone does not
    // hold off the stall time.
    for (const QString& url : {HttpServer::refusedUrl(), server.reply("cut", {.body = body, .fault = Fault::Cut}),
                               server.reply("stall", {.body = body, .fault = Fault::Stall}),
                               server.reply("silent", {.body = body, .fault = Fault::Silence}),
                               server.reply("trickle", {.body = body, .fault = Fault::Trickle, .trickleMs = 100}),
                               server.reply("error", {.body = body, .status = 500}), server.url("missing"),
                               server.reply("escape", {.status = 302, .headers = {{"Location", local}}}),
                               server.serve("large", numbered(1001)), installed("large", numbered(1001)),
                               QString("missing.png"), QString("/dev/zero"), QString("ftp://127.0.0.1/a")}) {
        SCOPED_TRACE(url.toStdString());
        // Every address gets a query, which must not turn up in the error text.
        const auto outcome = get(url + "?p=secret", {.maxBytes = 1000});
        EXPECT_FALSE(outcome);
        EXPECT_FALSE(outcome.error().contains("secret"));
        // Gives a second report the time to arrive before the outcomes are counted.
        linger(20);
        EXPECT_EQ(outcomes.size(), 1u);
    }
}

TEST_F(FetchTest, AServerSlowerThanAKibibyteASecondOverTheStallTimeFails) {
    Fetch::setStallTimeout(2000);
    const QByteArray body = numbered(4 * Fetch::MIN_STALL_BYTES);
    // Four pieces of the least amount, 400 ms apart, take about 1.6 seconds. That is slow but fast
    // enough to be let through.
    const HttpReply slow{
        .body = body, .fault = Fault::Trickle, .trickleMs = 400, .tricklePiece = Fetch::MIN_STALL_BYTES};
    EXPECT_TRUE(get(server.reply("slow", slow)).valueOr({}) == body);

    // More than a kibibyte in each stall time, but not each second.
    HttpReply slower = slow;
    // 300 bytes every 500 ms make 1200 in the stall time of two seconds. That is past 1024, but
    // short of the 2048 that a kibibyte a second asks for.
    slower.trickleMs = 500;
    slower.tricklePiece = 300;
    EXPECT_EQ(causeOf(server.reply("slower", slower)), "failed: 服务器没有回应：");
}

TEST_F(FetchTest, AReplyThatNeverEndsFailsAtItsCapAndItsConnectionIsClosed) {
    // A stall time of a minute cannot end the fetch within the ten seconds waited below, so only
    // the cap can.
    Fetch::setStallTimeout(60'000);
    using Endless = EndlessServer::Endless;
    for (const auto& [what, reason] :
         {std::pair{Endless::Head, "the head is too long"}, std::pair{Endless::Body, "too large"}}) {
        SCOPED_TRACE(reason);
        EndlessServer endless(what);
        start(endless.url(), {.maxBytes = 1'000'000});
        ASSERT_TRUE(waitUntil([&] { return !outcomes.empty(); }, 10'000));
        EXPECT_THAT(outcomes.at(0).error().toStdString(), testing::HasSubstr(reason));
        // Reporting the failure is not enough: the connection must go too, or the server would
        // keep on sending.
        EXPECT_TRUE(waitUntil([&] { return endless.open() == 0; }, 5000));
        // A second connection would mean that the refused request had been tried again.
        EXPECT_EQ(endless.accepted(), 1);
    }

    EndlessServer endless(Endless::Body);
    qint64 streamed = 0;
    // With a chunk handler and no cap, the endless body keeps flowing until it is cancelled.
    const auto fetch = start(endless.url(), {.onChunk = [&](const QByteArray& chunk) { streamed += chunk.size(); }});
    ASSERT_TRUE(waitUntil([&] { return streamed > 0; }));
    fetch->cancel();
    // Taken right after the cancel, so that the difference below counts only what was sent from
    // then on.
    const qint64 sentBefore = endless.bytesSent();
    EXPECT_TRUE(waitUntil([&] { return endless.open() == 0; }, 5000)) << "a cancelled fetch closes its connection";
    // No more than what the connection's buffers took while it closed; read on, it would be a gibibyte.
    EXPECT_LT(endless.bytesSent() - sentBefore, 64 * limits::MEBIBYTE);
}

TEST_F(FetchTest, AHeadIsRefusedPastSixtyFourKibibytesInformationalHeadsIncludedOrWithLengthsThatDisagree) {
    const auto filler = [](int kibibytes) {
        // Ten characters of name, 1012 of value and two of line end make 1024 bytes, so filler(62)
        // adds exactly 62 KiB.
        return QByteArray("X-Filler: " + QByteArray(1012, 'a') + "\r\n").repeated(kibibytes);
    };
    const QByteArray ok = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n", informational = "HTTP/1.1 100 Continue\r\n";
    // 62 KiB of filler fits and 66 does not. Heads are counted together: 31 + 31 passes, while 40
    // + 30 fails though either would fit alone. A Content-Length given twice is accepted when both
    // agree, refused when they say 2 and 5, and refused when it is not a plain number.
    for (const auto& [reply, outcome] : std::initializer_list<std::pair<QByteArray, QByteArray>>{
             {ok + filler(62) + "\r\nhi", "hi"},
             {ok + filler(66) + "\r\nhi", "failed: 服务器的回复有误："},
             {informational + filler(31) + "\r\n" + ok + filler(31) + "\r\nhi", "hi"},
             {informational + filler(40) + "\r\n" + ok + filler(30) + "\r\nhi", "failed: 服务器的回复有误："},
             {ok + "Content-Length: 2\r\n\r\nhi", "hi"},
             {ok + "Content-Length: 5\r\n\r\nhello", "failed: 服务器的回复有误："},
             {"HTTP/1.1 200 OK\r\nContent-Length: 2x\r\n\r\nhi", "failed: 服务器的回复有误："},
         }) {
        // The replies are too long to print, so their size names the case.
        SCOPED_TRACE(reply.size());
        const RawHttpServer scripted(reply);
        EXPECT_EQ(bodyOrCause(scripted.url()), outcome);
    }
}

TEST_F(FetchTest, ABodyFramedByTheCloseIsWholeOnlyWhenTheConnectionEndsInOrder) {
    const QByteArray body = numbered(100'000);
    // With neither a length nor chunks, only the end of the connection tells where the body ends.
    const QByteArray reply = "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + body;
    // Both servers send the same reply and differ only in how they close. After a reset nobody can
    // tell whether the body was whole, so it must count as a failure.
    const RawHttpServer closed(reply), reset(reply, RawHttpServer::End::Reset);
    EXPECT_TRUE(get(closed.url()).valueOr({}) == body);
    EXPECT_EQ(causeOf(reset.url()), "failed: 服务器断开了连接：");
}

TEST_F(FetchTest, AsksForCompressionAndHandsOnTheDecodedBodyWithinItsCap) {
    const QByteArray text = QByteArray("第一课 分数的加法和减法\n").repeated(2000);
    const QString gzip = server.reply("gzip", {.body = compressed(text), .headers = {{"Content-Encoding", "gzip"}}});
    const QString deflate =
        server.reply("deflate", {.body = compressed(text, false), .headers = {{"Content-Encoding", "deflate"}}});
    // Here the compression belongs to the transfer and not to the content: the body is compressed
    // first and then cut into chunks, so it has to be undone in the reverse order.
    const RawHttpServer encodedForTheWay("HTTP/1.1 200 OK\r\nTransfer-Encoding: gzip, chunked\r\n\r\n" +
                                         chunked(compressed(text)));
    for (const QString& url : {gzip, deflate, encodedForTheWay.url()}) {
        SCOPED_TRACE(url.toStdString());
        EXPECT_TRUE(bodyOrCause(url) == text);
        // The cap is one byte below the decoded size, while the compressed body is far smaller. It
        // fails, so the cap counts decoded bytes.
        EXPECT_EQ(causeOf(url, {.maxBytes = text.size() - 1}), "failed: 文件太大，无法打开：");
    }
    EXPECT_EQ(server.requests().at(0).headers["accept-encoding"], "gzip, deflate");

    // An encoding that was never asked for is not decoded, however the library could.
    for (const auto& [encoding, body] :
         {std::pair{"zstd", zstdFrame("hello")}, std::pair{"gzip, zstd", zstdFrame(compressed("hello"))}}) {
        SCOPED_TRACE(encoding);
        // In the second case gzip lies inside zstd. One layer that was not asked for is enough to
        // refuse the whole reply, even though the other is known.
        const QString other = server.reply("other", {.body = body, .headers = {{"Content-Encoding", encoding}}});
        EXPECT_EQ(bodyOrCause(other), "failed: 服务器的回复有误：");
    }
}

TEST_F(FetchTest, ASmallReplyThatDecodesIntoMuchEndsAtItsCapHoldingAReadsWorthMore) {
    constexpr qint64 DECODED = 256 * limits::MEBIBYTE;
    constexpr qsizetype CAP = 4 * limits::MEBIBYTE;
    // Far less than what the whole would take, and more than what a read of the library decodes into.
    constexpr qint64 MOST_HELD_ABOVE = 48 * limits::MEBIBYTE;
    constexpr qsizetype MOST_IN_A_TURN = limits::MEBIBYTE + 64 * 1024;
    const auto heldAbove = [](const std::function<void()>& work) {
        // The first call only restarts the peak, since its result would still contain earlier
        // work. The second returns what is held now and restarts it again, so the third covers the
        // work alone.
        peakMemorySinceLast();
        const qint64 before = peakMemorySinceLast();
        work();
        return peakMemorySinceLast() - before;
    };
    // Sets the cap whatever the first bytes are, so the limit comes into force only once the body
    // has begun.
    const auto startsAsPicture = [](QByteArrayView) { return qint64(CAP); };
    for (const auto& [layers, encoding] : {std::pair{1, "gzip"}, std::pair{2, "gzip, gzip"}}) {
        SCOPED_TRACE(encoding);
        const LoopbackServer bomb = replyServer("HTTP/1.1 200 OK\r\nContent-Encoding: " + QByteArray(encoding) + "\r\n",
                                                gzippedZeros(DECODED, layers));
        const QString url = bomb.url("bomb");
        for (const auto& [kind, options] : std::initializer_list<std::pair<const char*, FetchOptions>>{
                 {"its cap", {.maxBytes = CAP}},
                 {"the cap that its first bytes set", {.maxBytesByStart = startsAsPicture}},
             }) {
            SCOPED_TRACE(kind);
            QByteArray cause;
            const qint64 held = heldAbove([&] { cause = causeOf(url, options); });
            EXPECT_EQ(cause, "failed: 文件太大，无法打开：");
            // The limit is 4 + 48 = 52 MiB, against the 256 MiB that the body decodes into.
            EXPECT_LT(held, CAP + MOST_HELD_ABOVE);
        }

        // This fetch has no cap of its own, so the budget shared by all fetches has to stop it,
        // and the user is told a different reason.
        Fetch::setBudget(CAP);
        QByteArray cause;
        const qint64 held = heldAbove([&] { cause = causeOf(url); });
        EXPECT_EQ(cause, "failed: 同时下载的文件太多，请稍后再试：");
        EXPECT_LT(held, CAP + MOST_HELD_ABOVE);
        Fetch::setBudget(limits::MAX_FETCHING_BYTES);

        // Saved as it comes, and ended at its cap.
        const QString path = scratchPath("bomb/saved");
        // Stays empty until the handler runs, which tells a download that never reported from one
        // that failed.
        std::optional<Result<>> saved;
        const qint64 heldSaving = heldAbove([&] {
            Fetch::download(&owner, url, path, [&](Result<> outcome) { saved = outcome; }, {.maxBytes = CAP});
            EXPECT_TRUE(clock.settle());
        });
        EXPECT_LT(heldSaving, CAP + MOST_HELD_ABOVE);
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->failure().forUser, "文件太大，无法打开：" + url) << saved->error().toStdString();
        // Neither the target nor a partly written file may stay behind.
        EXPECT_TRUE(listFolder(scratchPath("bomb"))->empty());

        // A stream, which nothing caps, takes a mebibyte a turn; what one read decodes into past what the library
        // holds for it while it waits is too large.
        qsizetype largest = 0;
        const auto piece = [&](const QByteArray& chunk) { largest = std::max(largest, chunk.size()); };
        EXPECT_EQ(causeOf(url, {.onChunk = piece}), layers == 1 ? "succeeded" : "failed: 文件太大，无法打开：");
        EXPECT_LE(largest, MOST_IN_A_TURN);
    }
}

TEST_F(FetchTest, AHostHasAtMostSixConnectionsAndKeepsThemForTheNextFetch) {
    constexpr int PICTURES = 20, MOST_AT_ONCE = 6;
    for (const bool together : {false, true}) {
        SCOPED_TRACE(together ? "together" : "one after another");
        HttpServer kept(HttpServer::Connections::Kept);
        // Slow enough that fetches overlap when they may.
        kept.reply("p*", {.body = numbered(20'000), .fault = Fault::Trickle, .trickleMs = 20, .tricklePiece = 4000});
        int ended = 0;
        for (int index = 0; index < PICTURES; ++index) {
            // Calls Fetch directly, because the fixture's start() would clear the outcomes for
            // each picture. The returned reference is dropped, and the fetch has to go on without
            // it.
            Fetch::start(&owner, kept.url(QString("p%1").arg(index)), [&](Result<QByteArray> body) {
                EXPECT_TRUE(body) << body.error().toStdString();
                ++ended;
            });
            if (!together) {
                // Waiting for each fetch before the next leaves its connection idle and ready, so
                // all twenty must pass over a single one.
                ASSERT_TRUE(waitUntil([&] { return ended == index + 1; }, 5000));
            }
        }
        ASSERT_TRUE(waitUntil([&] { return ended == PICTURES; }, 10'000));
        // One of the pictures stands for the rest: it was asked for once, with no repeat on
        // another connection.
        EXPECT_EQ(kept.count("p7"), 1);
        if (together) {
            EXPECT_LE(kept.connections(), MOST_AT_ONCE);
        } else {
            EXPECT_EQ(kept.connections(), 1);
        }
    }
}

TEST_F(FetchTest, OverHttpsFetchesAtOnceShareOneConnectionWhereTheServerSpeaksHttp2) {
    constexpr int PICTURES = 20;
    const WebNginx web;
    for (int index = 0; index < PICTURES; ++index)
        putFile(web.root() + QString("/%1.png").arg(index), numbered(20'000));
    // The server's own certificate is made the authority, so the connection can be verified.
    Fetch::setCertificateAuthorities(web.certificate());
    // The relay sits between the fetches and the server only to count the connections that pass
    // through it.
    const DelayingRelay counted(web.port(true), 0);
    int fetched = 0;
    for (int index = 0; index < PICTURES; ++index) {
        const QString url = QString("https://127.0.0.1:%1/%2.png").arg(counted.port()).arg(index);
        // Adds one only when the body is right, so reaching the full count also proves that each
        // picture came whole.
        Fetch::start(&owner, url, [&](Result<QByteArray> body) { fetched += body.valueOr({}) == numbered(20'000); });
    }
    EXPECT_TRUE(waitUntil([&] { return fetched == PICTURES; }, 10'000));
    EXPECT_EQ(counted.accepted(), 1);
    Fetch::setCertificateAuthorities({});
}

TEST_F(FetchTest, AHostWhoseFirstAddressIsDeadIsReachedAtItsNextAtOnce) {
    const int port = QUrl(server.url()).port();
    // Takes the same port on the IPv6 loopback, so that the first address accepts no conversation
    // while the second is the working server.
    const DeadListener dead(port);
    if (!dead.valid()) GTEST_SKIP() << "no IPv6 loopback";
    // The dead address is listed first. A fetch that waited for it to fail before turning to the
    // next would not be done within the two seconds below.
    Fetch::setResolvedAddresses({QString("melvix.test:%1:[::1],127.0.0.1").arg(port)});
    server.serve("near", "near");
    start(QString("http://melvix.test:%1/near").arg(port));
    EXPECT_TRUE(waitUntil([&] { return !outcomes.empty(); }, 2000));
    // Gives a readable word instead of indexing an empty list when nothing has arrived.
    EXPECT_EQ(outcomes.empty() ? "none" : outcomes.at(0).valueOr("failed"), "near");
    Fetch::setResolvedAddresses({});
}

TEST_F(FetchTest, ANameSlowToLookUpOrAHostThatNeverAnswersCostsTheEventThreadNothingAndFailsAtTheStallTime) {
    const int port = QUrl(server.url()).port();
    server.serve("near", "near");
    const TurnWatch turns;
    const auto fetch = start(QString("http://cancelled%1:%2/near").arg(SLOW_NAMES).arg(port));
    // Long enough for the lookup to be under way when the cancel comes. Were it done on the event
    // thread, the watch would see a gap close to its whole length.
    linger(1000);
    fetch->cancel();
    linger(200);
    EXPECT_LT(turns.longestGapMs(), 100) << "cancelled while its name is looked up";
    EXPECT_TRUE(outcomes.empty());

    constexpr int STALL_MS = 1000;
    Fetch::setStallTimeout(STALL_MS);
    // Port 0 lets the system choose a free port, which the address below reads back from the
    // listener.
    const DeadListener dead(0, AF_INET);
    for (const QString& url : {QString("http://lesson%1:%2/near").arg(SLOW_NAMES).arg(port),
                               QString("http://127.0.0.1:%1/near").arg(dead.port())}) {
        SCOPED_TRACE(url.toStdString());
        const TurnWatch waiting;
        QElapsedTimer told;
        told.start();
        start(url);
        ASSERT_TRUE(waitUntil([&] { return !outcomes.empty(); }, 5000));
        EXPECT_EQ(outcomes.at(0).failure().forUser, "服务器没有回应：" + url);
        // The stall time covers looking up the name and connecting as well, not only the wait for
        // a reply; half a second is allowed on top.
        EXPECT_LT(told.elapsed(), STALL_MS + 500);
        EXPECT_LT(waiting.longestGapMs(), 100);
    }
}

TEST_F(FetchTest, AnUploadThatTheServerRefusesAtOnceAndClosesIsToldByItsStatus) {
    const QString path = localPathOf(installed("lesson.mp4", numbered(20'000'000)));
    // It reads no more of the body, so that the upload waits for room once the buffers between are full; its close
    // with the body unread is then a reset.
    const LoopbackServer refusing([](int fd, const LoopbackServer& server) {
        if (server.readRequestHead(fd).isEmpty()) return;
        // The pause lets the upload fill the buffers and come to a stop before the answer is sent.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        const QByteArray answer = "HTTP/1.1 413 Payload Too Large\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
        (void)send(fd, answer.constData(), size_t(answer.size()), MSG_NOSIGNAL);
    });
    // Which of the socket's notifiers is told first is left to chance.
    for (int time = 0; time < 10; ++time) {
        SCOPED_TRACE(time);
        const auto outcome = get(refusing.url("up"), {.upload = Upload{path}});
        // The status has to win over the broken connection: "disconnected" would hide from the
        // user why the file was refused.
        EXPECT_EQ(outcome.failure().forUser, "服务器出错（状态 413）：" + refusing.url("up"))
            << outcome.error().toStdString();
    }

    // nginx answers a body past its megabyte at once, and closes once it has read on for a while.
    const WebNginx web;
    putFile(web.root() + "/up", "");
    const QString url = QString("http://127.0.0.1:%1/up").arg(web.port(false));
    EXPECT_EQ(causeOf(url, {.upload = Upload{path}}), "failed: 服务器出错（状态 413）：");
}

TEST_F(FetchTest, ARedirectedPostOrUploadGoesOnAsABrowserWould) {
    const QByteArray content = numbered(300'000);
    const QString path = localPathOf(installed("photo.jpg", content));
    server.serve("to", "arrived");
    const RawPost form{"a=1&b=2", {{"Content-Type", "application/x-www-form-urlencoded"}}};
    for (const int status : {301, 302, 303, 307, 308}) {
        const QString from = server.reply(QString("from%1").arg(status),
                                          {.status = status, .headers = {{"Location", server.url("to")}}});
        // 307 and 308 repeat the request with its method and body; after 301, 302 and 303 it goes
        // on as a plain GET.
        const bool sentAgain = status >= 307;
        for (const bool uploads : {false, true}) {
            SCOPED_TRACE(QString("%1 %2").arg(status).arg(uploads ? "upload" : "post").toStdString());
            FetchOptions options;
            if (uploads) options.upload = Upload{path};
            if (!uploads) options.post = form;
            EXPECT_EQ(bodyOrCause(from, std::move(options)), "arrived");
            const HttpRequest arrived = server.requests().back();
            EXPECT_EQ(arrived.path, "to");
            EXPECT_EQ(arrived.method, sentAgain ? "POST" : "GET");
            if (sentAgain) {
                // An upload travels as a form with the file in the field Filedata, so the file is
                // compared there, while a post is compared as the raw body.
                EXPECT_TRUE(uploads ? arrived.files.value("Filedata").content == content : arrived.body == form.body);
            } else {
                // A GET has no body, so headers that describe one must not be carried over from
                // the first request.
                EXPECT_FALSE(arrived.headers.contains("content-type"));
                EXPECT_FALSE(arrived.headers.contains("content-length"));
            }
        }
    }
}

TEST_F(FetchTest, ARedirectGoesToTheWebTwentyTimesAtMost) {
    server.handle("hop*", [this](const HttpRequest& request) {
        // Each hop leads to the next lower number, and hop0 to the end. Starting at hop19 thus
        // makes twenty redirects, the most allowed, and hop20 makes one too many.
        const int left = request.path.mid(3).toInt();
        const QString next = left == 0 ? server.url("end") : server.url(QString("hop%1").arg(left - 1));
        return HttpReply{.status = 302, .headers = {{"Location", next}}};
    });
    server.serve("end", "end");
    EXPECT_EQ(bodyOrCause(server.url("hop19")), "end");
    EXPECT_EQ(bodyOrCause(server.url("hop20")), "failed: 服务器把请求转到了不能打开的地址：");
    // The first redirect is enough to fail here, because these addresses are not web pages.
    for (const char* target : {"file:///etc/passwd", "data:text/plain,a", "ftp://127.0.0.1/a"}) {
        SCOPED_TRACE(target);
        const QString away = server.reply("away", {.status = 301, .headers = {{"Location", target}}});
        EXPECT_EQ(bodyOrCause(away), "failed: 服务器把请求转到了不能打开的地址：");
    }
}

TEST_F(FetchTest, FindsItsProxyInTheEnvironment) {
    // The server plays the proxy and answers whatever path it is asked for. The name under
    // .invalid can never be resolved, so a reply proves that the proxy was used.
    server.serve("*", "through the proxy");
    server.serve("direct", "direct");
    for (const auto& [proxyVariable, exceptVariable] :
         {std::pair{"http_proxy", "no_proxy"}, {"HTTP_PROXY", "NO_PROXY"}}) {
        SCOPED_TRACE(proxyVariable);
        qputenv(proxyVariable, server.url().toUtf8());
        EXPECT_EQ(bodyOrCause("http://melvix.invalid/lesson"), "through the proxy");
        // The proxy must be told the host that was asked for, not its own.
        EXPECT_EQ(server.requests().back().headers.value("host"), "melvix.invalid");

        // A proxy that cannot be reached is named.
        qputenv(proxyVariable, "http://pupil:secret@" + HttpServer::refusedUrl().mid(7).toUtf8());
        EXPECT_EQ(get("http://melvix.invalid/lesson").failure().forUser,
                  "无法连接代理服务器：" + HttpServer::refusedUrl().chopped(1));

        qputenv(proxyVariable, HttpServer::refusedUrl().toUtf8());
        // The proxy is still unreachable, so the fetch can succeed only by going to the excepted
        // host directly.
        qputenv(exceptVariable, "127.0.0.1");
        EXPECT_EQ(bodyOrCause(server.url("direct")), "direct");
        // Both variables go before the next round; otherwise the lower-case names would hide
        // whether the upper-case ones are read.
        qunsetenv(proxyVariable);
        qunsetenv(exceptVariable);
    }
}

TEST_F(FetchTest, TheBodiesInFlightShareABudget) {
    constexpr qsizetype BUDGET = 1'000'000;
    Fetch::setBudget(BUDGET);
    qint64 firstHolds = 0;
    // The server sends half of the body and then stalls, so this fetch goes on holding 500,000
    // bytes of the budget.
    const auto first =
        Fetch::start(&owner, server.reply("half", {.body = numbered(BUDGET), .fault = Fault::Stall}),
                     [](Result<QByteArray>) {}, {.onProgress = [&](qint64 done, qint64) { firstHolds = done; }});
    ASSERT_TRUE(waitUntil([&] { return firstHolds == BUDGET / 2; }));
    // 666,666 bytes fit the budget alone, but not beside the 500,000 already held.
    const QString second = server.serve("second", numbered(BUDGET * 2 / 3));
    start(second);
    ASSERT_TRUE(waitUntil([&] { return !outcomes.empty(); }));
    EXPECT_THAT(outcomes.at(0).error().toStdString(), testing::HasSubstr("hold too much"));

    first->cancel();
    // The same fetch succeeds once the first is cancelled, so a cancelled fetch gives its share
    // back.
    EXPECT_TRUE(get(second));
    Fetch::setBudget(limits::MAX_FETCHING_BYTES);
}

TEST_F(FetchTest, EndsSilentlyWhenCancelledOrOrphaned) {
    for (const QString& url : {server.reply("a", {.fault = Fault::Silence}), installed("a", "x")}) {
        start(url)->cancel();
        const auto orphan = start(url);
        // Cancelling the owner's callbacks has to end the fetch itself, not only keep its handler
        // from being called.
        owner.cancelCallbacks();
        EXPECT_TRUE(clock.settle(5000));
        EXPECT_FALSE(orphan->active());
        EXPECT_TRUE(outcomes.empty());
    }

    Ref<Fetch> fetch;
    // The handler cancels the fetch and drops the reference kept here while that fetch is still
    // delivering a chunk. The reference is set by then, since nothing is delivered from within
    // start().
    fetch = start(server.serve("b", numbered(2'000'000)), {.onChunk = [&](const QByteArray&) {
                      fetch->cancel();
                      fetch.reset();
                  }});
    EXPECT_TRUE(clock.settle());
    EXPECT_TRUE(outcomes.empty());
}

TEST_F(FetchTest, StreamsFromAnOffsetAndDeliversNothingWhilePaused) {
    const QByteArray body = numbered(3'000'000);
    // The second server ignores ranges and sends the body from its beginning, so the fetch itself
    // has to skip the first 700,001 bytes.
    for (const QString& url :
         {server.serve("a", body), server.reply("b", {.body = body, .knowsRanges = false}), installed("c", body)}) {
        SCOPED_TRACE(url.toStdString());
        QByteArray received;
        Ref<Fetch> fetch;
        const auto take = [&](const QByteArray& chunk) {
            // Pauses from within the first chunk, so anything that was already read must be held
            // back rather than delivered.
            if (received.isEmpty()) fetch->pause();
            received += chunk;
        };
        Fetch::setStallTimeout(1000);
        // The cap of ten bytes must not apply to a stream, which here delivers 3,000,000 - 700,001
        // = 2,299,999 bytes.
        fetch = start(url, {.onChunk = take, .rangeStart = 700'001, .maxBytes = 10});
        ASSERT_TRUE(clock.settle());
        const qsizetype first = received.size();
        // Time spent paused does not count towards the stall time; otherwise this wait would end
        // in a failure.
        linger(2000);  // two stall times
        EXPECT_EQ(received.size(), first);
        EXPECT_TRUE(outcomes.empty());
        // The total is the size of the whole file, not of the part from the offset on.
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
    // Starts below zero, so the check fails if progress is never reported.
    qint64 left = -1;
    const auto note = [&](qint64 sent, qint64 total) { left = total - sent; };
    EXPECT_EQ(
        get(server.serve("up", "stored"), {.onProgress = note, .upload = Upload{path, "照\"片\r\n.jpg"}}).valueOr({}),
        "stored");
    EXPECT_EQ(left, 0);
    const auto file = server.requests().at(0).files["Filedata"];
    // A quote or line break in the name would end the quoted value or the header line that carries
    // it, so each of the three becomes an underscore.
    EXPECT_EQ(file.fileName, "照_片__.jpg");
    EXPECT_TRUE(file.content == content);

    EXPECT_FALSE(get(server.url("up"), {.upload = Upload{path + ".gone"}}));
}

TEST_F(FetchTest, DownloadsWholeOrNotAtAll) {
    const auto download = [this](const QString& url, const QString& path, FetchOptions options = {}) {
        std::optional<bool> saved;
        Fetch::download(
            &owner, url, path, [&](Result<> outcome) { saved = outcome.ok(); }, std::move(options));
        EXPECT_TRUE(clock.settle());
        // Throws when the handler never ran, so a download that says nothing fails the test.
        return saved.value();
    };
    const QString path = scratchPath("downloads/a.txt");
    EXPECT_TRUE(download(server.serve("a", "first"), path));
    // Goes to the path that already holds "first". A download cut short must leave the older file
    // as it was, which is checked at the end.
    EXPECT_FALSE(download(server.reply("b", {.body = "second", .fault = Fault::Cut}), path));
    // The parent of this path is a file, so the folder for it cannot be made.
    EXPECT_FALSE(download(server.url("a"), path + "/below a file"));
    // Past its cap, and a body without end.
    EXPECT_FALSE(download(server.serve("c", numbered(5000)), scratchPath("downloads/c"), {.maxBytes = 1000}));
    const EndlessServer endless(EndlessServer::Endless::Body);
    EXPECT_FALSE(download(endless.url(), scratchPath("downloads/d"), {.maxBytes = 10'000'000}));
    EXPECT_EQ(fileBytes(path), "first");
    // Only the first file is left: the failed downloads leave neither their targets nor any
    // partial files.
    EXPECT_EQ(listFolder(scratchPath("downloads"))->size(), 1u);
}

TEST_F(FetchTest, VerifiesTheServersCertificate) {
    makeCertificate(scratchPath());
    const QString key = scratchPath("key.pem"), certificate = scratchPath("certificate.pem");
    // With -HTTP, openssl sends the file as the whole reply, so it has to contain the status line
    // and headers as well.
    putFile(scratchPath("page"), "HTTP/1.0 200 OK\r\nContent-Length: 2\r\n\r\nhi");
    // Files are served from the working folder, which env -C sets. Port 0 lets the system choose,
    // and the ACCEPT line that the server prints tells the address.
    ChildProcess peer("env", {"-C", scratchPath(), "openssl", "s_server", "-HTTP", "-accept", "127.0.0.1:0", "-key",
                              key, "-cert", certificate});
    const QString url = "https://" + peer.waitForOutput(R"(ACCEPT (\S+)\s)").captured(1) + "/page";
    // Nobody vouches for this certificate yet, so the fetch must fail before any page is read.
    EXPECT_EQ(get(url).failure().forUser, "无法建立安全连接：" + url);

    Fetch::setCertificateAuthorities(certificate);
    EXPECT_EQ(get(url).valueOr("failed"), "hi");
    putFile(scratchPath("moved"),
            "HTTP/1.0 302 Found\r\nLocation: " + server.serve("plain", "plain").toUtf8() + "\r\n\r\n");
    // A redirect from https down to plain http is refused, and the count below shows that the
    // plain address was never even asked.
    EXPECT_EQ(bodyOrCause(QString(url).replace("page", "moved")), "failed: 服务器把请求转到了不能打开的地址：");
    EXPECT_EQ(server.count("plain"), 0);

    // An https proxy is found under either name too.
    for (const char* variable : {"https_proxy", "HTTPS_PROXY"}) {
        SCOPED_TRACE(variable);
        // The page was readable a moment ago, so an error that names the proxy proves that the
        // variable was heeded.
        qputenv(variable, HttpServer::refusedUrl().toUtf8());
        EXPECT_EQ(get(url).failure().forUser, "无法连接代理服务器：" + HttpServer::refusedUrl().chopped(1));
        qunsetenv(variable);
    }
    Fetch::setCertificateAuthorities({});
}

TEST(Urls, OnlyWebAndMediaServersAreOnTheNetwork) {
    // The scheme is matched without regard to case, and a port or path may follow the host.
    for (const char* url : {"http://a/b", "HTTPS://a", "rtmp://a:1935/app"}) EXPECT_TRUE(isNetworkUrl(url)) << url;
    // A scheme alone is not enough: "http:/../../a" names no host, and a leading space is not
    // trimmed away. Paths, relative names and other schemes all count as off the network.
    for (const char* url : {"", "a.png", "/etc/passwd", "file:///etc/passwd", "//a/b", "http:/../../a",
                            " http://a/../b", "ftp://a/b", "concat:a|b"}) {
        EXPECT_FALSE(isNetworkUrl(url)) << url;
    }
}

}  // namespace
}  // namespace melvix::test
