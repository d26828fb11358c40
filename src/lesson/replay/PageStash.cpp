/*
 * Hands stored drawings back by taking them out of the map, so restoring a page twice without
 * storing between adds nothing the second time.
 */
#include "lesson/replay/PageStash.h"

namespace melvix::lesson {

void PageStash::restore(int page, Container& surface) {
    const auto stored = _pages.extract(page);
    if (!stored) return;
    for (const auto& drawing : std::as_const(stored.mapped())) surface.addChild(drawing);
}

Container::Children PageStash::takeAll() {
    Container::Children all;
    for (const auto& [page, drawings] : std::exchange(_pages, {})) all += drawings;
    return all;
}

}  // namespace melvix::lesson
