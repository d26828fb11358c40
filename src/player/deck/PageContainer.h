#pragma once

#include <QByteArray>

#include <atomic>
#include <deque>

#include "platform/core/BytePipe.h"
#include "platform/core/Limits.h"
#include "platform/core/Object.h"
#include "platform/core/Result.h"
#include "player/deck/PageSpool.h"

namespace melvix::player {

/// Opens a deck of the container form: LZMA data that holds a header text, and then each page behind its length.
///
/// The pages come out one after the other on a worker, as the deck's bytes arrive, into a spool, and those that the
/// budget for checks allows are checked on workers as they come; the others are decoded when they are shown. A page
/// that fails its check is emptied. So the first page can be shown long before the last is out.
class PageContainer : public Object {
public:
    /// What the opening tells, each on the event thread and never inside `open`.
    struct Handlers {
        /// Each page as it comes out, in order.
        std::function<void(PageSpool::Span page)> out;
        /// A page that came out, from 0, shows nothing after all.
        std::function<void(qsizetype index)> emptied;
        /// Once: as soon as a page is out that can be shown, or with why none can. Pages may come out after it.
        std::function<void(Result<> outcome)> opened;
        /// Once, after `opened` succeeded: no page comes out after it.
        std::function<void()> ended;
    };

    /// Its workers stop soon after.
    ~PageContainer() override;

    /// Reads the pages into `spool` and hands each to `out`, until the end of the data or until `abandoned`. Fails
    /// when the data is damaged, or holds no page or too many. Any thread may call these three.
    static Result<> unpack(Ref<BytePipe> deck, PageSpool& spool, const std::atomic<bool>& abandoned,
                           const std::function<void(PageSpool::Span page, qint64 cost)>& out);
    /// Whether a page can be shown: it decodes, into no more than a page may. With `waitedFor`, the deck's opening
    /// waits for it, so it is checked as fast as it can be; else in as little memory.
    static Result<> check(const QByteArray& page, bool waitedFor = false);
    /// What checking a page costs: the bytes that it decodes into, as far as its header tells.
    static qint64 checkingCost(const QByteArray& page);

    /// For tests: runs on the unpacking's worker before each page is read, with the number of pages out before it.
    static void holdBeforeEachPage(std::function<void(qsizetype pagesOut)> hold);

    /// Call it once. The deck's bytes may still be arriving.
    void open(Ref<BytePipe> deck, Ref<PageSpool> spool, Handlers handlers);

private:
    void arrive(PageSpool::Span page, qint64 cost);
    void checkNext();
    void checked(qsizetype index, const Result<>& outcome);
    void unpacked(const Result<>& outcome);
    void settle();
    void finish();

    const Ref<std::atomic<bool>> _abandoned = make<std::atomic<bool>>(false);
    Ref<BytePipe> _deck;
    Ref<PageSpool> _spool;
    Handlers _handlers;
    std::deque<std::pair<qsizetype, PageSpool::Span>> _toCheck;
    qint64 _budgetLeft = limits::MAX_DECK_CHECK_BYTES;
    qsizetype _pages = 0;
    int _busyCheckers = 0;
    bool _usable = false;  ///< a page is out that passed its check or needs none
    bool _opened = false;
    std::optional<Result<>> _unpacked;
};

}  // namespace melvix::player
