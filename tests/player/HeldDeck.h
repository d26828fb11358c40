#pragma once

#include <condition_variable>
#include <mutex>

#include "player/deck/PageContainer.h"

namespace melvix::test {

/// Holds the unpacking of every deck before a page, until the test lets it go on. All goes on once it ends.
class HeldDeck {
public:
    /// Lets this many pages of each deck out.
    explicit HeldDeck(qsizetype pages) {
        allow(pages);
        player::PageContainer::holdBeforeEachPage([gate = _gate](qsizetype pagesOut) {
            std::unique_lock lock(gate->mutex);
            gate->changed.wait(lock, [&] { return pagesOut < gate->allowed; });
        });
    }
    HeldDeck(const HeldDeck&) = delete;
    ~HeldDeck() {
        allow(std::numeric_limits<qsizetype>::max());
        player::PageContainer::holdBeforeEachPage({});
    }

    void allow(qsizetype pages) {
        const std::scoped_lock lock(_gate->mutex);
        _gate->allowed = pages;
        _gate->changed.notify_all();
    }

private:
    /// Shared with the workers, which may outlive the test.
    struct Gate {
        std::mutex mutex;
        std::condition_variable changed;
        qsizetype allowed = 0;
    };
    const Ref<Gate> _gate = make<Gate>();
};

}  // namespace melvix::test
