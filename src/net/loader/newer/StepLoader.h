#pragma once

#include <QHash>

#include <deque>

#include "net/loader/LoaderToken.h"
#include "net/loader/Resource.h"
#include "net/loader/ResourceDecoder.h"
#include "platform/core/Event.h"

namespace melvix::platform {
class Fetch;
}  // namespace melvix::platform

namespace melvix::net::newer {

struct VxLoadData {
    QString url;
    LoadCallback callback;
    bool inpool = true;
    QString type;
    ShownSize shown;
};

/// The loader of the newer panel kit: one URL at a time, in the order of first request. One fetch answers all who
/// wait for a URL, the last of them first; the first decides type and pooling. They get nothing when the fetch fails
/// or XML does not parse, and a shared placeholder for a picture or movie that cannot be decoded.
///
/// The queue and the pool belong to the class, so a subclass shares them.
class StepLoader : public Object, public ResourceTypes, protected LoaderToken {
public:
    static constexpr auto OS_MAC = "Mac";
    static constexpr auto OS_WIN = "Win";

    /// The new instance becomes `me`, and its hooks serve every load. The first one makes the decoder.
    /// Throws without `PASSWD`.
    explicit StepLoader(const void* passwd = nullptr);
    ~StepLoader() override;

    static StepLoader& me();
    /// True while the loader is idle, whatever the name says.
    static bool isLoading() { return _isLoading.isEmpty(); }
    static QString os();
    /// Whether it is what stands in for a picture that could not be decoded.
    static bool isPlaceholder(const Resource& resource);
    static bool isPlaceholderPicture(const Ref<BitmapData>& picture);

    /// A pooled URL is answered before this returns; an empty one never. A method that already waits for the URL is
    /// not added again.
    ///
    /// A picture asked for at the size it is `shown` is decoded no larger, and is pooled for that size only while
    /// someone holds it, so that a picture no longer shown is let go.
    void addLoad(const QString& url, LoadCallback complate, bool isPool = true, const QString& type = TYPE_BITMAP,
                 const ShownSize& shown = {});
    Resource getResByUrl(const QString& url, const ShownSize& shown = {}) const;
    /// Forgets what the callbacks of `owner` wait for, unless its fetch has begun. A URL that no one waits for any
    /// longer, this way or because the owners of its callbacks have ended, is not fetched.
    void withdraw(const Object* owner);
    /// Forgets the resource. A picture's pixels go with their last holder.
    void deleteRes(const QString& url) { _pool.remove(url); }

protected:
    /// Starts the first waiting URL, unless one is in flight or the queue is held.
    static void loadNext();

    virtual void onProgress(const ProgressEvent&) {}
    /// Called each time `loadNext` finds nothing to fetch.
    virtual void complate() {}

    static inline QHash<QString, Resource> _pool;
    /// The pictures asked for at a size, by URL and size, while someone holds them.
    static inline QHash<QString, std::weak_ptr<BitmapData>> _shownPool;
    /// A URL is here until its fetch has ended.
    /// By URL, and size for a picture asked for at one.
    static inline QHash<QString, std::vector<VxLoadData>> _waitList;
    /// The URL in flight. A subclass holds the queue by putting any other text here, and frees it by emptying it.
    static inline QString _isLoading;
    /// The fetch of the URL in flight, if any.
    static inline Ref<Fetch> _loader;
    /// Decodes every body with its one content loader, one after another.
    static inline Ref<ResourceDecoder> _imgloader;

private:
    static void decode(const QByteArray& body);
    /// Answers with the placeholder of a picture or movie that cannot be decoded.
    static void reject(const QString& type, const QString& reason);
    static void finish(const Resource& resource);
    static void holdWhileShown(const Resource& resource);
    static void answerAll(const Resource& resource, bool tracesErrors);
    /// Whether someone still waits for the URL of `key`, once the waits of ended owners are let go.
    static bool isAwaited(const QString& key);

    static QString keyOf(const QString& url, const ShownSize& shown);

    static inline StepLoader* _me = nullptr;
    /// Keys in the order first asked for. A key withdrawn stays until it comes up, and is then passed over.
    static inline std::deque<QString> _order;
    /// Apart from `_isLoading`, so that a hold set in mid-fetch cannot lose the fetch.
    static inline QString _inFlight;
};

}  // namespace melvix::net::newer
