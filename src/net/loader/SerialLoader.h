#pragma once

#include <QHash>

#include <deque>

#include "net/loader/LoaderToken.h"
#include "net/loader/Resource.h"
#include "net/loader/ResourceDecoder.h"
#include "platform/core/EventDispatcher.h"

namespace melvix::net {

/// Fetches URLs strictly one after another, decodes each body by the type asked for, and keeps results in a pool.
/// The loaders of `older`, `web` and `upload` are this design, each with a queue and a pool of its own.
///
/// A body that cannot be decoded counts as a failed fetch. A URL without a scheme is an installed file.
class SerialLoader : public Object, public ResourceTypes, protected LoaderToken {
public:
    struct Entry {
        QString url;
        LoadCallback complate;
        bool isPool = false;
        QString type;
        Callback<> error;
    };

    Resource getResByUrl(const QString& url) const { return _pool.value(url); }
    /// A pooled empty text does not count.
    bool isInPool(const QString& url) const;
    /// Forgets the resource. A picture's pixels go with their last holder.
    void deleteRes(const QString& url) { _pool.remove(url); }

    /// Appends without starting anything, unless the URL is empty, queued or pooled. "noType" goes by the extension.
    void addLoadX(const QString& url, LoadCallback complete, bool isPool = false, const QString& type = "noType");
    void startLoad();

    /// The live queue; its first entry is the one in flight.
    std::deque<Entry>& waitList() { return _waitList; }
    const QHash<QString, Resource>& pool() const { return _pool; }
    /// Sends `CHANGE` for each body that arrives, and `COMPLETE` whenever there is nothing to start.
    EventDispatcher& dispatcher() { return _dispatcher; }

protected:
    /// What becomes of the other entries for a URL that has just been loaded.
    enum class Repeats { FetchedAgain, AnsweredTogether };

    SerialLoader(const void* passwd, Repeats repeats) : LoaderToken(passwd), _repeats(repeats) {}

    /// A pooled URL is answered before this returns. Throws for an empty one.
    void request(Entry entry);

private:
    void loadNext();
    void decode(const QByteArray& body);
    void decoded(const Result<Resource>& resource);
    void finishHead(const Resource& resource);
    void answerRepeats(const QString& url, const Resource& resource);
    void failHead(const QString& reason);
    /// False when the live queue was emptied from outside meanwhile.
    bool headInFlight() const;
    void dropHead();
    void goOn();

    const Repeats _repeats;
    std::deque<Entry> _waitList;
    QHash<QString, Resource> _pool;
    EventDispatcher _dispatcher;
    ResourceDecoder _decoder;
    QString _inFlight;
};

}  // namespace melvix::net
