/*
 * Runs the part of a fetch that web and file fetches share. `start` registers a fetch and hands it
 * to its subclass through `begin`; the subclass brings bytes in through `expect`, `admit` and
 * `receive`, then calls `finish` or `fail`. Both lead to `end`, which goes through `cancel` and so
 * gives back everything held before the outcome is reported. The latency, the stall time-out and
 * the budget are shared by the whole process.
 */
#include "platform/io/Fetch.h"

#include <QFileInfo>
#include <QSaveFile>

#include <set>

#include "platform/core/Clock.h"
#include "platform/core/EventLoop.h"
#include "platform/core/Log.h"
#include "platform/core/UncaughtErrors.h"
#include "platform/io/FileFetch.h"
#include "platform/io/Files.h"
#include "platform/io/HttpFetch.h"
#include "platform/io/Urls.h"

namespace melvix::platform {
namespace {

constexpr auto TOO_LARGE = "the body is too large";
// The user texts that end in a colon get the loggable address appended; `NOT_SAVED_FOR_USER`
// stands alone.
constexpr auto TOO_LARGE_FOR_USER = "文件太大，无法打开：";
constexpr auto NOT_SAVED_FOR_USER = "无法保存下载的文件";
constexpr auto REFUSED = "the body is not of the kind asked for";
constexpr auto REFUSED_FOR_USER = "文件的格式不对：";
constexpr auto OVER_BUDGET = "the fetches in flight hold too much";
constexpr auto OVER_BUDGET_FOR_USER = "同时下载的文件太多，请稍后再试：";
/// A body this large that is dropped is worth giving back to the system at once.
constexpr qsizetype GIVE_BACK_BYTES = 4 * limits::MEBIBYTE;

int stallMs = Fetch::DEFAULT_STALL_MS;
std::pair<int, int> latencyMs{0, 0};
// When empty, the latency applies to every web address.
std::function<bool(const QString&)> isLate;
/// By the bodies of all fetches in flight.
qsizetype heldTogether = 0;
qsizetype budget = limits::MAX_FETCHING_BYTES;

/// Holds every fetch until it ends. Those still running at exit are left as they are.
std::set<Ref<Fetch>>& running() {
    static auto& fetches = *new std::set<Ref<Fetch>>;
    return fetches;
}

/// Calls a copy, because the callback may cancel the fetch that holds it.
template <class Callback, class... Arguments>
void notify(const Lifeline& owner, Callback callback, Arguments&&... arguments) {
    // Does nothing once the owner has ended or when no callback was given, so callers need not
    // check either.
    const auto hold = owner.hold();
    if (hold && callback) runProtected([&] { callback(std::forward<Arguments>(arguments)...); });
}

}  // namespace

Ref<Fetch> Fetch::start(const Object* owner, const QString& url, Done done, FetchOptions options) {
    const auto fetch = isWebUrl(url) ? Ref<Fetch>(make<HttpFetch>()) : make<FileFetch>();
    running().insert(fetch);
    fetch->_active = true;
    fetch->_owner = owner->lifeline();
    fetch->_loggableUrl = loggable(url);
    fetch->_done = std::move(done);
    fetch->_options = std::move(options);
    if (const auto [least, most] = latencyMs; most > 0 && isWebUrl(url) && (!isLate || isLate(url))) {
        fetch->_late = true;
        // The same address always as late, as from the same server.
        const double late = least + double(qHash(url, 0) % uint32_t(most - least + 1));
        callAfter(late, fetch.get(), [fetch = fetch.get(), url] {
            fetch->_late = false;
            // A fetch paused during its delay still begins, but counts as pending only once it is
            // resumed.
            if (!fetch->_paused) fetch->_pending.emplace();
            fetch->begin(url);
        });
        return fetch;
    }
    fetch->_pending.emplace();
    fetch->begin(url);
    return fetch;
}

Ref<Fetch> Fetch::download(const Object* owner, const QString& url, const QString& path,
                           std::function<void(Result<>)> done, FetchOptions options) {
    const auto file = std::make_shared<QSaveFile>(path);
    // Weak, and filled in after `start`: the chunk callback lives in the fetch's own options, so a
    // strong reference there would keep the fetch alive in a cycle.
    const auto started = std::make_shared<std::weak_ptr<Fetch>>();
    options.capsChunks = true;
    options.onChunk = [file, started](const QByteArray& chunk) {
        if (!file->isOpen() || file->write(chunk) != chunk.size())
            started->lock()->fail(file->errorString(), NOT_SAVED_FOR_USER);
    };
    // A file that could not be opened is reported by the first chunk, or by the final `isOpen`
    // check when the body is empty.
    if (makeFolder(QFileInfo(path).absolutePath())) file->open(QFile::WriteOnly);

    const auto keep = [file, done = std::move(done)](const Result<QByteArray>& body) {
        // Without a `commit` the `QSaveFile` drops what was written, and whatever stood at the
        // path stays.
        if (!body) return done(body.failure());
        done(file->isOpen() && file->commit() ? Result<>() : Failure{file->errorString(), NOT_SAVED_FOR_USER});
    };
    const auto fetch = start(owner, url, keep, std::move(options));
    *started = fetch;
    return fetch;
}

void Fetch::setStallTimeout(int milliseconds) {
    stallMs = milliseconds;
}

void Fetch::setLatency(int leastMs, int mostMs, std::function<bool(const QString& url)> late) {
    // Keeps `most` at or above `least` whenever latency is on, so that the modulus in `start` is
    // at least 1.
    latencyMs = {std::max(leastMs, 0), std::max(mostMs, leastMs)};
    isLate = std::move(late);
}

void Fetch::setBudget(qsizetype bytes) {
    budget = bytes;
}

int Fetch::stallTimeout() {
    return stallMs;
}

void Fetch::cancel() {
    // Clearing the flag first makes a second or nested call do nothing.
    if (!std::exchange(_active, false)) return;
    // The extracted entry keeps the fetch alive to the end of this method, even if the set held
    // its last reference.
    const auto self = running().extract(refOf(this));
    cancelCallbacks();
    release();
    _pending.reset();
    _done = {};
    _options = {};
    // Measured before the body is cleared; `finish` has already moved a delivered body out, so
    // only dropped ones count.
    const bool dropsMuch = _body.size() >= GIVE_BACK_BYTES;
    _body = {};
    letGo();
    // The allocator may keep in its heap what large bodies leave there.
    if (dropsMuch) EventLoop::giveMemoryBack();
}

void Fetch::pause() {
    _paused = true;
    _pending.reset();
}

void Fetch::resume() {
    // The pause flag is cleared even when the fetch is late: its timer then begins it as an
    // unpaused one.
    if (!std::exchange(_paused, false) || !active() || _late) return;
    _pending.emplace();
    // Posted, so that delivery does not start inside the caller of `resume`; `proceed` looks at
    // the pause flag again by then.
    EventLoop::post(guard([this] { proceed(); }));
}

bool Fetch::stillWanted() {
    if (!_owner.alive()) cancel();
    return active();
}

void Fetch::expect(qint64 totalBytes) {
    _totalBytes = totalBytes;
    // The cap applies to what follows the range's start: of 1000 bytes from 600 on, 400 count. An
    // unknown total of 0 passes here and is capped by `admit` as bytes come.
    if ((!_options.onChunk || _options.capsChunks) && totalBytes - _options.rangeStart > _options.maxBytes)
        fail(TOO_LARGE, TOO_LARGE_FOR_USER + _loggableUrl);
}

std::optional<Fetch::Refusal> Fetch::admit(QByteArrayView bytes) {
    if (!_active || bytes.isEmpty()) return std::nullopt;
    const bool kept = !_options.onChunk;
    if (kept && !_judged) {
        // Gathers the first 8 bytes across chunks: after a chunk of 5, the next gives at most 3.
        _start += bytes.first(std::min(bytes.size(), START_BYTES - _start.size()));
        if (_start.size() >= START_BYTES) {
            if (auto refusal = judgeStart()) return refusal;
        }
    }
    // Comes after the judging, which may just have lowered `maxBytes`, so this chunk already meets
    // the smaller cap.
    if ((kept || _options.capsChunks) && _admitted + bytes.size() > _options.maxBytes)
        return Refusal{TOO_LARGE, TOO_LARGE_FOR_USER};
    if (kept && !hold(bytes.size())) return Refusal{OVER_BUDGET, OVER_BUDGET_FOR_USER};
    _admitted += bytes.size();
    return std::nullopt;
}

void Fetch::receive(const QByteArray& chunk) {
    if (!stillWanted() || chunk.isEmpty()) return;
    // Only bytes not yet admitted are judged, so none count twice. With 100 received, 120 admitted
    // and a chunk of 50, the last 30 are fresh; a file's chunk, never admitted beforehand, is
    // fresh as a whole.
    if (const qint64 fresh = _received + chunk.size() - _admitted; fresh > 0) {
        if (const auto refusal = admit(QByteArrayView(chunk).last(fresh)))
            return fail(refusal->reason, refusal->forUser + _loggableUrl);
    }
    _received += chunk.size();
    if (_options.onChunk) {
        notify(_owner, _options.onChunk, chunk);
    } else {
        _body += chunk;
    }
    // If the chunk callback cancelled the fetch, its options are empty by now, and so no progress
    // is reported.
    if (!_options.upload && !_options.post) reportProgress(_options.rangeStart + _received, _totalBytes);
}

void Fetch::reportProgress(qint64 done, qint64 total) {
    notify(_owner, _options.onProgress, done, total);
}

void Fetch::finish() {
    // A body shorter than `START_BYTES` has not been judged until here.
    if (!_judged && !_options.onChunk) {
        if (const auto refusal = judgeStart()) return fail(refusal->reason, refusal->forUser + _loggableUrl);
    }
    end(std::move(_body));
}

std::optional<Fetch::Refusal> Fetch::judgeStart() {
    _judged = true;
    const QByteArray start = std::exchange(_start, {});
    // The first bytes of a range are not the start of the resource and say nothing of its kind.
    if (!_options.maxBytesByStart || _options.rangeStart > 0) return std::nullopt;
    const qint64 cap = _options.maxBytesByStart(start);
    if (cap <= 0) return Refusal{REFUSED, REFUSED_FOR_USER};
    _options.maxBytes = std::min(_options.maxBytes, cap);
    // `expect` checked the announced total against the older cap, so it is compared again with the
    // smaller one.
    if (_admitted <= _options.maxBytes && _totalBytes <= _options.maxBytes) return std::nullopt;
    return Refusal{TOO_LARGE, TOO_LARGE_FOR_USER};
}

bool Fetch::hold(qsizetype bytes) {
    // Filling the budget exactly is allowed. A refusal counts nothing, so `letGo` returns just
    // what was taken.
    if (heldTogether + bytes > budget) return false;
    heldTogether += bytes;
    _held += bytes;
    return true;
}

void Fetch::letGo() {
    heldTogether -= std::exchange(_held, 0);
}

void Fetch::fail(const QString& reason, const QString& forUser) {
    end(Failure{_loggableUrl + ": " + reason, forUser});
}

void Fetch::failLater(const QString& reason, const QString& forUser) {
    // For failures found in `begin`, which can run inside `start`, where the outcome must not come
    // yet.
    EventLoop::post(guard([this, reason, forUser] { fail(reason, forUser); }));
}

void Fetch::end(Result<QByteArray> outcome) {
    const auto self = refOf(this);
    // Taken out before `cancel` empties it. A second `end` finds it empty and reports nothing, and
    // the callback meets a fetch that is inactive and out of the budget.
    Done done = std::exchange(_done, {});
    cancel();
    notify(_owner, std::move(done), std::move(outcome));
}

}  // namespace melvix::platform
