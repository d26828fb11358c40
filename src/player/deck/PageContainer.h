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

    /// The pages, still encoded. Fails when there is none, or when they are too large together. Any thread may call
    /// these three.
    static Result<QByteArrayList> unpack(const QByteArray& deck);
    /// Whether a page can be shown: it decodes, into no more than a page may.
    static Result<> check(const QByteArray& page);
    /// What checking a page costs: the bytes that it decodes into, as far as its header tells.
    static qint64 checkingCost(const QByteArray& page);

    /// Unpacks the deck and checks its pages on workers, as far as the budget for checks goes; the others are decoded
    /// when they are shown. A page that fails its check is emptied, and the deck fails when all of them do. Call it
    /// once.
    void open(const QByteArray& deck, Done done);

private:
    struct Unpacked;

    void checkAll(const Unpacked& unpacked);
    void finish(Result<QByteArrayList> outcome);

    const Ref<std::atomic<bool>> _abandoned = make<std::atomic<bool>>(false);
    Done _done;
    QByteArrayList _pages;
    qsizetype _failed = 0;
    int _busyWorkers = 0;
};

}  // namespace melvix::player
