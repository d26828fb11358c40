#pragma once

#include <map>

#include "platform/movie/swf/Placement.h"
#include "platform/movie/swf/Timeline.h"

namespace melvix::platform::swf {

/// What stands at each depth in one frame of a timeline. Seeking only follows the placing tags, so the frames on the
/// way cost next to nothing.
class DisplayList {
public:
    explicit DisplayList(const Timeline& timeline);
    /// The one frame of a button at rest.
    static DisplayList ofButton(const Tag& button);

    int frameCount() const { return _timeline.frameCount; }
    /// The work and memory of seeking, in the unit of `Drawing::weight`.
    qint64 weight() const;
    int frame() const { return _frame; }
    /// Frames count from 1; one out of range counts as the nearest.
    void seek(int frame);
    const std::map<int, Placement>& placements() const { return _placements; }

private:
    void apply(const Tag& tag);
    void place(const Tag& tag);
    void placeOrChange(const Tag& tag);

    Timeline _timeline;
    qsizetype _position = 0;
    int _frame = 0;
    std::map<int, Placement> _placements;
};

}  // namespace melvix::platform::swf
