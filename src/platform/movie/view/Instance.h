#pragma once

#include "platform/display/Container.h"
#include "platform/movie/swf/Placement.h"
#include "platform/movie/view/Library.h"

namespace melvix::platform::swf {

class TimelineClip;

/// What lies around a clip.
struct Ancestry {
    std::vector<CharacterId> characters;  ///< the sprites and buttons
    size_t levels = 0;                    ///< those and the clip layers
};

/// One appearance of a character in a timeline: the display object for it, which leaves its parent with the instance.
class Instance {
public:
    /// A character that is missing, contains itself or lies too deep shows as nothing.
    Instance(const Ref<Library>& library, const Placement& placement, const Ancestry& ancestry);
    Instance(const Instance&) = delete;
    ~Instance();

    bool continuesAs(const Placement& placement) const;
    void update(const Placement& placement);

    /// What the timeline adds as a child.
    Ref<DisplayObject> outermost() const { return _layer ? _layer : _object; }
    /// For a clip layer: the container of what it masks, whose first child is the mask.
    const Ref<Container>& layer() const { return _layer; }
    /// For a sprite or button.
    TimelineClip* clip() const { return _clip; }

private:
    void applyColors();
    void applyFilters();
    qint64 weight() const;

    Library& _library;
    Placement _placement;
    Budget::Share _share;
    Ref<DisplayObject> _object;
    Ref<Container> _layer;
    TimelineClip* _clip = nullptr;
};

}  // namespace melvix::platform::swf
