#pragma once

#include "recorder/WholeNumbers.h"
#include "recorder/boards/Surfaces.h"

namespace melvix::recorder {

/// What a drawing tool does from a press to its release, which becomes one record. Points are the stage's.
class Gesture {
public:
    virtual ~Gesture() = default;

    /// The tool's action code.
    uint32_t code() const { return _code; }

    virtual void move(const MouseEvent& event) = 0;
    /// Adds the record. `release` is null when something else ends the gesture.
    virtual void finish(const MouseEvent* release) = 0;

protected:
    Gesture(uint32_t code, Recording& recording, Surfaces& surfaces)
        : _recording(recording), _surfaces(surfaces), _code(code) {}

    /// The nearest point that the current surface takes, in its coordinates.
    QPoint onSurface(QPointF point) const {
        return wholePart(_surfaces.realContainer().globalToLocal(_surfaces.clamp(point)));
    }

    Recording& _recording;
    Surfaces& _surfaces;

private:
    uint32_t _code;
};

}  // namespace melvix::recorder
