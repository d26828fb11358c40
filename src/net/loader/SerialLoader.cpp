/*
 * Works through a queue of URLs one fetch at a time and pools the results. loadNext fetches the
 * head, whose body goes through decode and decoded to finishHead, or to failHead on failure; goOn
 * then frees the slot for the next, and an empty queue dispatches COMPLETE. _inFlight holds the
 * URL being fetched and serves as the lock. Entries from addLoadX wait until startLoad or a
 * request sets the queue going.
 */
#include "net/loader/SerialLoader.h"

#include "net/loader/BodyLimit.h"
#include "net/loader/ResourceDecoder.h"
#include "platform/core/Log.h"
#include "platform/io/Fetch.h"

namespace melvix::net {
namespace {

constexpr auto LOG = "StepLoader";

QString typeByExtension(const QString& url) {
    // Looks for the extension anywhere after the first character, in lower case only, so
    // "a.png?v=2" is a bitmap too. Without a match the type is empty, which asks for plain bytes.
    const auto has = [&](const char* extension) { return url.indexOf(extension, 1) > 0; };
    if (has(".swf")) return ResourceTypes::TYPE_SWF;
    return has(".png") || has(".jpg") || has(".jpeg") ? ResourceTypes::TYPE_BITMAP : "";
}

}  // namespace

bool SerialLoader::isInPool(const QString& url) const {
    const Resource pooled = getResByUrl(url);
    // An empty text counts as not pooled here, so addLoadX queues it again, while request answers
    // with it.
    return pooled && !pooled.isEmptyText();
}

void SerialLoader::addLoadX(const QString& url, LoadCallback complete, bool isPool, const QString& type) {
    if (url.isEmpty() || isInPool(url) || std::ranges::count(_waitList, url, &Entry::url) > 0) return;
    _waitList.push_back({url, std::move(complete), isPool, type == "noType" ? typeByExtension(url) : type});
}

void SerialLoader::startLoad() {
    if (!_waitList.empty()) loadNext();
}

void SerialLoader::request(Entry entry) {
    if (entry.url.isEmpty()) throw Error("[StepLoader] Can not load null address.");
    if (const Resource pooled = getResByUrl(entry.url)) {
        entry.complate(pooled);
    } else {
        _waitList.push_back(std::move(entry));
    }
    // Needed after a pooled answer too: when nothing waits or is in flight, it dispatches COMPLETE
    // before request returns.
    loadNext();
}

void SerialLoader::loadNext() {
    if (!_inFlight.isEmpty()) return;
    if (_waitList.empty()) return _dispatcher.dispatch(Event::COMPLETE);

    _inFlight = _waitList.front().url;
    const BodyLimit limit(_waitList.front().type);
    const auto arrived = [this, limit](const Result<QByteArray>& body) {
        if (body) {
            decode(*body);
        } else if (limit.refusedAsMovie()) {
            decoded(Resource());  // what the movie would have decoded to, without fetching the rest of it
        } else {
            return failHead(body.error());
        }
        // Says that a body has arrived, not that its callback has run, as a picture may still be
        // decoding. A failed fetch does not get here.
        _dispatcher.dispatch(Event::CHANGE);
    };
    Fetch::start(this, _inFlight, arrived, limit.options());
}

void SerialLoader::decode(const QByteArray& body) {
    if (!headInFlight()) {
        debugLog(LOG, "当加载结果返回时，未发现符合条件的处理数据。");
        return goOn();
    }
    _decoder.decode(body, _waitList.front().type, [this](const Result<Resource>& resource) { decoded(resource); });
}

void SerialLoader::decoded(const Result<Resource>& resource) {
    if (!resource) return failHead(resource.error());
    if (headInFlight()) finishHead(*resource);
    goOn();
}

void SerialLoader::finishHead(const Resource& resource) {
    const Entry head = _waitList.front();
    // The slot is still taken, so a request made by this callback joins the queue without starting
    // a second fetch.
    runProtected([&] { head.complate(resource); });
    dropHead();
    if (_repeats == Repeats::AnsweredTogether) answerRepeats(head.url, resource);

    if (!head.isPool) {
        debugLog(LOG, loggable(head.url) + " 未入资源池");
    } else if (resource) {
        _pool[head.url] = resource;
    }
}

void SerialLoader::answerRepeats(const QString& url, const Resource& resource) {
    // The callbacks are collected and their entries erased before the first one runs, so a
    // callback can queue the same URL again without disturbing the loop or losing the new entry.
    std::vector<LoadCallback> waiting;
    for (const Entry& entry : _waitList) {
        if (entry.url == url) waiting.push_back(entry.complate);
    }
    std::erase_if(_waitList, [&](const Entry& entry) { return entry.url == url; });
    for (const auto& complate : waiting) runProtected([&] { complate(resource); });
}

void SerialLoader::failHead(const QString& reason) {
    // If the head is no longer the URL that was fetched, an empty entry stands in and no other
    // entry's error callback runs.
    const Entry head = headInFlight() ? _waitList.front() : Entry();
    runProtected(head.error);
    dropHead();
    debugLog("Vexorin", "StepLoader无法加载资源，请检查URL地址是否正确：" + loggable(head.url) + " (" + reason + ')');
    goOn();
}

bool SerialLoader::headInFlight() const {
    return !_waitList.empty() && _waitList.front().url == _inFlight;
}

void SerialLoader::dropHead() {
    // Checked again because the callback that just ran may have changed the queue, and another
    // entry must not be dropped in place of the head.
    if (headInFlight()) _waitList.pop_front();
}

void SerialLoader::goOn() {
    // Must come first, since loadNext returns at once while a URL is in flight.
    _inFlight.clear();
    loadNext();
}

}  // namespace melvix::net
