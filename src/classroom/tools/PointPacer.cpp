/*
 * Queues a gesture's points and passes them to a callback by timer, or at once when unpaced or
 * past the queue's cap.
 */
#include "classroom/tools/PointPacer.h"

#include "classroom/PeerLimits.h"

namespace melvix::classroom {

PointPacer::PointPacer(int interval, Step step) : _step(std::move(step)), _timer(interval), _paced(interval > 0) {
    _timer.on(Timer::TIMER, this, &PointPacer::tick);
}

void PointPacer::append(const PointList& points) {
    for (const GesturePoint& point : points) {
        // Whatever follows the ending point is ignored, in this call and later ones.
        if (_complete) break;
        _pointList.push_back(point);
        _complete = point.ends;
    }
    _paced&& _pointList.size() <= peer_limits::MAX_QUEUED_POINTS ? _timer.start() : catchUp();
}

void PointPacer::catchUp() {
    const auto self = refOf(this);
    while (!_pointList.empty()) tick();
    _timer.stop();
}

void PointPacer::tick() {
    if (_pointList.empty()) return _timer.stop();
    const GesturePoint point = _pointList.front();
    // Removed first, as the callback may drop the pacer.
    _pointList.pop_front();
    _step(point);
}

}  // namespace melvix::classroom
