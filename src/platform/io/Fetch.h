#pragma once

#include <QByteArray>

#include <optional>

#include "platform/core/Background.h"
#include "platform/core/Limits.h"
#include "platform/core/Result.h"

namespace melvix::platform {

/// A local file, posted as a multipart form without being read into memory.
struct Upload {
    QString path;
    QString fileName;  ///< the name that the server sees; the file's own when empty
    QString fieldName = "Filedata";
};

/// Bytes that are posted as they are.
struct RawPost {
    QByteArray body;
    std::vector<std::pair<QByteArray, QByteArray>> headers;  ///< names and values, without line breaks
};

struct FetchOptions {
    /// The bytes received so far, or those sent when there is an upload, and their total (0 when not known).
    std::function<void(qint64 done, qint64 total)> onProgress;
    /// Takes the body piece by piece. It is then not kept, nor capped unless `capsChunks`, and the outcome holds no
    /// bytes.
    std::function<void(const QByteArray& chunk)> onChunk;
    /// A body taken piece by piece fails too once it passes `maxBytes`.
    bool capsChunks = false;
    /// The body begins at this byte of the resource, also when the server knows no ranges.
    qint64 rangeStart = 0;
    qint64 maxBytes = limits::MAX_FETCHED_BYTES;
    /// Judges a kept body that is fetched from its start by its first `Fetch::START_BYTES`, or all of a shorter one,
    /// as soon as they have come: the most bytes that a body that begins so may hold, or 0 to refuse it there and then.
    std::function<qint64(QByteArrayView start)> maxBytesByStart;
    /// Either makes the request a POST.
    std::optional<Upload> upload;
    std::optional<RawPost> post;
};

/// The reading of one URL: http, https (verified), a file URL, or an installed file when there is no scheme. Check a
/// URL from a file or a peer with `isNetworkUrl` first.
///
///     Fetch::start(this, url, [this](Result<QByteArray> body) { ... });
///
/// It runs until it ends, is cancelled or its owner ends, whether or not its reference is kept. The outcome comes
/// exactly once, and never inside `start`. A status outside 2xx, a cut body and a stalled server are failures, whose
/// text never holds the URL's query. A web fetch stalls when it moves less than `MIN_STALL_BYTES` a second over the
/// stall time-out, or makes no connection in it, so a server that trickles fails too. The bodies that fetches keep hold
/// at most a budget together
/// (`limits::MAX_FETCHING_BYTES`): a fetch that would pass it fails. It counts as `PendingWork` unless it is paused.
class Fetch : public Object {
public:
    using Done = std::function<void(Result<QByteArray> body)>;

    static constexpr int DEFAULT_STALL_MS = 15'000;
    static constexpr qint64 MIN_STALL_BYTES = 1024;
    static constexpr qsizetype START_BYTES = 8;

    static Ref<Fetch> start(const Object* owner, const QString& url, Done done, FetchOptions options = {});
    /// Saves the body at `path`, whole or not at all; a body of more than the options' `maxBytes` fails.
    static Ref<Fetch> download(const Object* owner, const QString& url, const QString& path,
                               std::function<void(Result<>)> done, FetchOptions options = {});

    /// How long, in real time, a server may stay silent or send less than `MIN_STALL_BYTES` a second; counted in whole
    /// seconds once a connection is made. For every fetch that starts afterwards.
    static void setStallTimeout(int milliseconds);
    /// What the bodies of all fetches may hold together. For every fetch of the process.
    static void setBudget(qsizetype bytes);
    /// Trusts only the certificate authorities of this PEM file, in place of the system's; empty for the system's.
    /// For every web fetch that starts afterwards.
    static void setCertificateAuthorities(const QString& pemFile);
    /// Addresses that host names resolve to before any lookup, as "host:port:address[,address...]", IPv6 addresses
    /// in brackets and tried in the order given. For every web fetch that starts afterwards.
    static void setResolvedAddresses(const QStringList& entries);

    /// Lets every web fetch that starts afterwards go out only after `leastMs` to `mostMs` of the event loop's time, as
    /// if its server were that far away, each address always as late; 0 and 0 for none. `late` may choose the
    /// addresses. It does not count as `PendingWork` until then. For trying what waits for fetches.
    static void setLatency(int leastMs, int mostMs, std::function<bool(const QString& url)> late = {});

    /// Nothing is called after it. Any callback may call it.
    void cancel();
    /// Back-pressure: while paused nothing is delivered, little is buffered, and the server cannot stall.
    void pause();
    void resume();

    bool active() const { return _active; }
    bool paused() const { return _paused; }
    /// The size of the whole resource, whatever the range; 0 when not known. Known from the first chunk on.
    qint64 totalBytes() const { return _totalBytes; }

protected:
    static int stallTimeout();

    virtual void begin(const QString& url) = 0;
    /// Goes on after a pause.
    virtual void proceed() = 0;
    virtual void release() {}

    const FetchOptions& options() const { return _options; }
    /// Cancels when the owner has ended, and says whether the fetch goes on.
    bool stillWanted();
    /// The same, without cancelling: for code that may not end the fetch where it runs.
    bool ownerAlive() const { return _owner.alive(); }
    /// Fails when that is more than may be kept.
    void expect(qint64 totalBytes);
    struct Refusal {
        QString reason, forUser;  ///< `forUser` still without the address
    };
    /// Counts bytes of the body as they come, before they are handed on: they are judged against the fetch's cap, by
    /// its first bytes, and held against the budget where they are kept. Bytes that it refuses end the fetch. It may
    /// be called where nothing may be ended, as inside a library's callback, since it only counts.
    std::optional<Refusal> admit(QByteArrayView bytes);
    qint64 admitted() const { return _admitted; }
    /// Hands the body on; what was not admitted yet is admitted first.
    void receive(const QByteArray& chunk);
    void reportProgress(qint64 done, qint64 total);
    void finish();
    /// `forUser` is said in the user's language, and ends with the address where that helps.
    void fail(const QString& reason, const QString& forUser);
    void failLater(const QString& reason, const QString& forUser);
    /// Where it fetches from, without what its query may hold.
    const QString& loggableUrl() const { return _loggableUrl; }

private:
    void end(Result<QByteArray> outcome);
    /// The smaller cap that the body's first bytes may set; nothing when they are refused.
    std::optional<Refusal> judgeStart();
    bool hold(qsizetype bytes);
    void letGo();

    Lifeline _owner;
    QString _loggableUrl;
    Done _done;
    FetchOptions _options;
    std::optional<PendingWork> _pending;
    QByteArray _body;
    qint64 _received = 0;
    qint64 _admitted = 0;  ///< of the body: counted against its cap, and held when it is kept
    QByteArray _start;     ///< the first bytes of a body fetched from its start, until they are judged
    qint64 _totalBytes = 0;
    qsizetype _held = 0;  ///< of the budget of all fetches
    bool _judged = false;
    bool _active = false;
    bool _paused = false;
    bool _late = false;  ///< not yet gone out
};

}  // namespace melvix::platform
