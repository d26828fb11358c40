#pragma once

#include "platform/movie/swf/DisplayList.h"
#include "platform/movie/view/Instance.h"

namespace melvix::platform::swf {

/// Shows a timeline, one frame at a time. Objects that stay from one frame to the next are kept, so only what
/// changed is repainted and sprites run on.
class TimelineClip : public Container {
public:
    TimelineClip(Ref<Library> library, DisplayList list, Ancestry ancestry);

    int currentFrame() const { return _list.frame(); }
    void showFrame(int frame);

    void setPlaying(bool playing) { _playing = playing; }
    /// Moves this clip, unless it is stopped, and all clips within it one frame on.
    void advance();
    /// Whether `advance` would do anything.
    bool moves() const;

protected:
    void created() override { showFrame(1); }

private:
    void dropEnded();
    void arrange();

    Ref<Library> _library;
    DisplayList _list;
    Ancestry _ancestry;
    Budget::Share _share;
    std::map<int, Instance> _instances;  ///< by depth
    bool _playing = true;
};

}  // namespace melvix::platform::swf
