#pragma once

#include <QByteArrayList>

#include <atomic>

#include "platform/core/Object.h"
#include "platform/core/Result.h"

namespace melvix::player {

/// Opens a deck of the container form: LZMA data that holds a header text, and then each page behind its length.
class PageContainer : public Object {
public:
    using Done = std::function<void(Result<QByteArrayList> pages)>;

    /// Its workers stop soon after.
    ~PageContainer() override { *_abandoned = true; }

    /// The pages, still encoded. Fails when there is none. Any thread may call these two.
    static Result<QByteArrayList> unpack(const QByteArray& deck);
    /// Whether a page can be shown.
    static Result<> check(const QByteArray& page);

    /// Unpacks the deck and checks every page, on workers. Call it once.
    void open(const QByteArray& deck, Done done);

private:
    void checkAll(const QByteArrayList& pages);
    void finish(Result<QByteArrayList> outcome);

    const Ref<std::atomic<bool>> _abandoned = make<std::atomic<bool>>(false);
    Done _done;
    int _busyWorkers = 0;
};

}  // namespace melvix::player
