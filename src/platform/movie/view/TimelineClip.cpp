/*
 * Turns the placements of the current frame into child objects. `showFrame` seeks the display
 * list, drops the instances that do not go on, then lets `arrange` create or update the others and
 * put them in order of depth. Clip layers become nested containers, tracked on a stack while the
 * depths are walked upwards.
 */
#include "platform/movie/view/TimelineClip.h"

namespace melvix::platform::swf {
namespace {

/// A container that is being filled, from the bottom up, with the depths up to `lastDepth`.
struct OpenLayer {
    Container* container;
    int lastDepth;
    int filled;

    // An object already in its place is left alone, so an unchanged frame does not touch the
    // children.
    void append(const Ref<DisplayObject>& object) {
        if (container->getChildAt(filled) != object) container->addChildAt(object, filled);
        ++filled;
    }
};

}  // namespace

TimelineClip::TimelineClip(Ref<Library> library, DisplayList list, Ancestry ancestry)
    : _library(std::move(library)), _list(std::move(list)), _ancestry(std::move(ancestry)), _share(_library->budget()) {
    _share.set(_list.weight());
}

void TimelineClip::showFrame(int frame) {
    const int before = currentFrame();
    _list.seek(frame);
    if (currentFrame() == before) return;
    // Must come before `arrange`, whose `try_emplace` would keep an old instance at a depth that
    // now shows something else.
    dropEnded();
    arrange();
}

void TimelineClip::advance() {
    // Inner clips go first, so that those which appear now begin with their first frame.
    for (const auto& [depth, instance] : _instances) {
        if (instance.clip()) instance.clip()->advance();
    }
    // Frames count from 1: of 10 frames, 3 leads to 4 and 10 back to 1.
    if (_playing) showFrame(currentFrame() % _list.frameCount() + 1);
}

bool TimelineClip::moves() const {
    const auto innerMoves = [](const auto& entry) { return entry.second.clip() && entry.second.clip()->moves(); };
    return (_playing && _list.frameCount() > 1) || std::ranges::any_of(_instances, innerMoves);
}

void TimelineClip::dropEnded() {
    std::erase_if(_instances, [this](const auto& entry) {
        const auto placement = _list.placements().find(entry.first);
        return placement == _list.placements().end() || !entry.second.continuesAs(placement->second);
    });
}

void TimelineClip::arrange() {
    // The clip itself is the bottom layer; with INT_MAX as its last depth it is never popped. A
    // mask at depth 2 with clip depth 5 takes in depths 3 to 5, and depth 6 closes its layer.
    std::vector<OpenLayer> layers{{this, INT_MAX, 0}};
    Ancestry ancestry = _ancestry;
    for (const auto& [depth, placement] : _list.placements()) {
        while (layers.back().lastDepth < depth) layers.pop_back();
        ancestry.levels = _ancestry.levels + layers.size() - 1;
        const bool tooDeep = placement.clipDepth != 0 && ancestry.levels >= limits::MAX_NESTING_DEPTH;
        if (tooDeep) _instances.erase(depth);
        // Once the budget is spent, instances that exist are still updated, but no new ones are
        // made.
        if (tooDeep || (_library->budget().spent() && !_instances.contains(depth))) continue;

        Instance& instance = _instances.try_emplace(depth, _library, placement, ancestry).first->second;
        instance.update(placement);
        layers.back().append(instance.outermost());
        // Filling starts at 1, because child 0 is the mask.
        if (instance.layer()) layers.push_back({instance.layer().get(), placement.clipDepth, 1});
    }
}

}  // namespace melvix::platform::swf
