#pragma once

#include <deque>

#include "classroom/tools/Ink.h"
#include "platform/core/Timer.h"

namespace melvix::classroom {

/// Hands out the points of one gesture at the pace at which they were drawn. Made by `make`: its callback may drop it.
class PointPacer : public Object {
public:
    using Step = std::function<void(const GesturePoint&)>;

    /// With an `interval` of 0 milliseconds or less, points are handed out as they come.
    PointPacer(int interval, Step step);

    void append(const PointList& points);
    /// Hands out all that waits.
    void catchUp();
    /// Whether the gesture's last point has yet to arrive.
    bool isOpen() const { return !_complete; }

private:
    void tick();

    Step _step;
    std::deque<GesturePoint> _pointList;
    Timer _timer;
    bool _paced;
    bool _complete = false;
};

}  // namespace melvix::classroom
