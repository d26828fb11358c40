#pragma once

#include <map>

#include "platform/display/Container.h"

namespace melvix::lesson {

/// The drawings of the pages that do not show.
class PageStash {
public:
    void store(int page, Container::Children drawings) { _pages[page] = std::move(drawings); }
    /// Moves what is stored for `page` into `surface`, in its order.
    void restore(int page, Container& surface);
    /// Empties the stash.
    Container::Children takeAll();

private:
    std::map<int, Container::Children> _pages;
};

}  // namespace melvix::lesson
