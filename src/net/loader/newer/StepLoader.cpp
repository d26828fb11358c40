/*
 * Runs one queue of fetches for the whole class. A request is answered from the pool or parked
 * under its key; the front key is fetched, its body decoded, and everyone parked under that key is
 * answered before the next key starts. Queue, pools and the key in flight are static, so the steps
 * capture no instance, and the hooks run on whatever `me` returns at that moment. From `loadNext`
 * to `answerAll`, the steps rely on `_inFlight` naming a list in `_waitList` with at least one
 * load.
 */
#include "net/loader/newer/StepLoader.h"

#include "net/loader/BodyLimit.h"
#include "net/loader/ResourceDecoder.h"
#include "platform/core/Log.h"
#include "platform/display/BitmapData.h"
#include "platform/display/MovieClip.h"
#include "platform/io/Fetch.h"
#include "platform/io/Host.h"
#include "platform/io/Urls.h"

namespace melvix::net::newer {
namespace {

constexpr auto LOG = "stepLoader";
constexpr int PLACEHOLDER_SIDE = 512;
constexpr uint32_t OPAQUE_BLACK = 0xFF000000;

/// The owner of the fetches, which outlast any one instance.
const Object* queueOwner() {
    static const auto* owner = new Object;
    return owner;
}

// Each placeholder is made once and then shared, which lets `isPlaceholderPicture` recognise it by
// pointer.
Resource placeholderFor(const QString& type) {
    if (type == ResourceTypes::TYPE_SWF) {
        static const auto& movie = *new Resource(Ref<DisplayObject>(make<MovieClip>()));
        return movie;
    }
    static const auto& picture = *new Resource(make<BitmapData>(PLACEHOLDER_SIDE, PLACEHOLDER_SIDE, OPAQUE_BLACK));
    return picture;
}

}  // namespace

StepLoader::StepLoader(const void* passwd) : LoaderToken(passwd) {
    if (!_imgloader) _imgloader = make<ResourceDecoder>();
    _me = this;
}

StepLoader::~StepLoader() {
    // A newer instance may have taken over; the end of an older one must not unset it.
    if (_me == this) _me = nullptr;
}

StepLoader& StepLoader::me() {
    if (_me) return *_me;
    // The constructor sets `_me`, so later calls return above. Once a later instance has taken
    // over and ended, `_me` is null and this same base is returned from here.
    static auto& base = *new StepLoader(PASSWD);
    return base;
}

QString StepLoader::os() {
    return systemDescription().startsWith(OS_MAC, Qt::CaseInsensitive) ? OS_MAC : OS_WIN;
}

bool StepLoader::isPlaceholder(const Resource& resource) {
    return isPlaceholderPicture(resource.bitmapData());
}

bool StepLoader::isPlaceholderPicture(const Ref<BitmapData>& picture) {
    return picture && picture == placeholderFor(TYPE_BITMAP).bitmapData();
}

QString StepLoader::keyOf(const QString& url, const ShownSize& shown) {
    return shown.isEmpty() ? url : url + '#' + shown.key();
}

Resource StepLoader::getResByUrl(const QString& url, const ShownSize& shown) const {
    if (shown.isEmpty()) return _pool.value(url);
    const auto held = _shownPool.value(keyOf(url, shown)).lock();
    return held ? Resource(held) : Resource();
}

void StepLoader::addLoad(const QString& url, LoadCallback complate, bool isPool, const QString& type,
                         const ShownSize& shown) {
    if (url.isEmpty()) return;
    // Converted before the key is formed, so queue and pool know the file by its converted
    // address.
    const QString address = url.startsWith('/') && os() == OS_MAC ? fileUrlOf(url) : url;
    const QString key = keyOf(address, shown);
    if (const Resource pooled = getResByUrl(address, shown)) {
        complate(pooled);
        return loadNext();
    }

    auto& waiting = _waitList[key];
    if (std::ranges::any_of(waiting, [&](const VxLoadData& entry) { return entry.callback.sameAs(complate); })) {
        return debugLog(LOG, "res is wating for load.");
    }
    // A request for the URL in flight finds its list filled and shares that fetch's answer. A key
    // withdrawn and asked for again can stand in `_order` twice: it is fetched at the earlier
    // place, and the later copy is passed over once its list is gone.
    if (waiting.empty()) _order.push_back(key);
    waiting.push_back({address, std::move(complate), isPool, type, shown});
    loadNext();
}

void StepLoader::withdraw(const Object* owner) {
    for (auto entry = _waitList.begin(); entry != _waitList.end();) {
        // The list in flight stays whole, because `decode` and `finish` still read its first load
        // with `at(0)`.
        if (entry.key() != _inFlight) {
            std::erase_if(*entry, [owner](const VxLoadData& load) { return load.callback.isOwnedBy(owner); });
        }
        entry = entry->empty() ? _waitList.erase(entry) : std::next(entry);
    }
}

bool StepLoader::isAwaited(const QString& key) {
    const auto entry = _waitList.find(key);
    if (entry == _waitList.end()) return false;
    std::erase_if(*entry, [](const VxLoadData& load) { return load.callback.hasEnded(); });
    if (!entry->empty()) return true;
    _waitList.erase(entry);
    return false;
}

void StepLoader::loadNext() {
    // Two tests, because a subclass may clear `_isLoading` in mid-fetch; `_inFlight` still
    // prevents a second fetch.
    if (!_isLoading.isEmpty() || !_inFlight.isEmpty()) return;
    while (!_order.empty() && !isAwaited(_order.front())) _order.pop_front();
    if (_order.empty()) return me().complate();

    _isLoading = _inFlight = _order.front();
    _order.pop_front();
    const VxLoadData first = _waitList.value(_inFlight).at(0);
    const QString type = first.type;
    const BodyLimit limit(type);
    const auto arrived = [limit, type](const Result<QByteArray>& body) {
        if (body) return decode(*body);
        // Refused by its first bytes: it would not have decoded either.
        limit.refusedAsForeign() ? reject(type, body.error()) : answerAll({}, false);
    };
    FetchOptions options = limit.options();
    options.onProgress = [](qint64 done, qint64 total) { me().onProgress({ProgressEvent::PROGRESS, done, total}); };
    _loader = Fetch::start(queueOwner(), first.url, arrived, std::move(options));
}

void StepLoader::decode(const QByteArray& body) {
    _loader = nullptr;
    const VxLoadData first = _waitList.value(_inFlight).at(0);
    const QString type = first.type;
    _imgloader->decode(
        body, type,
        [type](const Result<Resource>& resource) { resource ? finish(*resource) : reject(type, resource.error()); },
        first.shown);
}

void StepLoader::reject(const QString& type, const QString& reason) {
    debugLog(LOG, "【StepLoader】不支持的资源类型：" + type + " (" + reason + ')');
    // A placeholder is pooled like a real resource when asked for with `inpool` and no size, so
    // the URL is not fetched again until `deleteRes`.
    finish(isContentType(type) ? placeholderFor(type) : Resource());
}

void StepLoader::finish(const Resource& resource) {
    if (const VxLoadData first = _waitList.value(_inFlight).at(0); resource && first.inpool) {
        first.shown.isEmpty() ? void(_pool[_inFlight] = resource) : holdWhileShown(resource);
    }
    debugLog(LOG, "加载 " + loggable(_inFlight));
    answerAll(resource, true);
}

void StepLoader::holdWhileShown(const Resource& resource) {
    const auto picture = resource.bitmapData();
    // The shared placeholder never expires, so holding it here would keep the picture from ever
    // being tried again at this size.
    if (!picture || isPlaceholder(resource)) return;
    for (auto entry = _shownPool.begin(); entry != _shownPool.end();) {
        entry = entry->expired() ? _shownPool.erase(entry) : std::next(entry);
    }
    _shownPool[_inFlight] = picture;
}

void StepLoader::answerAll(const Resource& resource, bool tracesErrors) {
    _loader = nullptr;
    // Taken out before the calls, so a callback that asks for the same URL starts a new list.
    // `_inFlight` stays set meanwhile, so a `loadNext` from within a callback starts nothing.
    const auto waiting = _waitList.take(_inFlight);
    for (auto entry = waiting.rbegin(); entry != waiting.rend(); ++entry) {
        // One throwing callback must not deprive the others of their answer, nor leave `_inFlight`
        // set, which would stall the queue.
        try {
            entry->callback(resource);
        } catch (const std::exception& error) {
            if (tracesErrors) debugLog(LOG, QString("资源加载回叫失败 ") + error.what());
        } catch (...) {
            if (tracesErrors) debugLog(LOG, "资源加载回叫失败");
        }
    }
    // Any other text is a subclass's hold. It stays, and `loadNext` then returns at once.
    if (_isLoading == _inFlight) _isLoading.clear();
    _inFlight.clear();
    loadNext();
}

}  // namespace melvix::net::newer
