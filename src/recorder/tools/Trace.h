#pragma once

#include "recorder/tools/Gesture.h"

namespace melvix::recorder {

/// A gesture that is recorded point by point, with a stamp for each and one more for the release. One that is too long
/// for a record goes on in another.
class Trace : public Gesture {
public:
    void finish(const MouseEvent* /*release*/) override { closeRecord(); }

protected:
    using Gesture::Gesture;

    void openRecord(QPoint start) {
        _record = _recording.prepare(code());
        _record->addPath(start.x(), start.y());
        std::tie(_lastMousex, _lastMousey) = std::pair(start.x(), start.y());
        recordOpened(*_record, start);
    }
    /// Records the point unless it is too near the last, and says which.
    bool keep(QPoint point) {
        const QPointF step = point - lastKept();
        if (QPointF::dotProduct(step, step) < LEAST_STEP * LEAST_STEP) return false;
        // The point's stamp and the release's must both fit.
        if (std::ssize(_record->timeList) + 2 > Recording::LONGEST || !takeStep(step)) {
            closeRecord();
            openRecord(lastKept());
            takeStep(step);
        }
        _recording.stamp(*_record);
        _record->addPath(point.x(), point.y());
        std::tie(_lastMousex, _lastMousey) = std::pair(point.x(), point.y());
        return true;
    }

    virtual void recordOpened(MouseAction& /*record*/, QPoint /*start*/) {}
    /// Whether the open record has room for this step.
    virtual bool takeStep(QPointF /*step*/) { return true; }

private:
    static constexpr double LEAST_STEP = 4;

    void closeRecord() {
        _recording.stamp(*_record);
        _recording.add(_record);
    }

    QPoint lastKept() const { return {_lastMousex, _lastMousey}; }

    Ref<MouseAction> _record;
    int _lastMousex = 0;
    int _lastMousey = 0;
};

}  // namespace melvix::recorder
