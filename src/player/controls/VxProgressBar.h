#pragma once

#include "platform/display/MovieClip.h"
#include "player/controls/VxseekBarBtn.h"

namespace melvix::player {

/// A track with one frame for each percent, and a handle. After a drag of its own it sends `Event::CHANGE`.
class VxProgressBar : public MovieClip {
public:
    static constexpr int FRAMES = 100;
    // Of the track as it is drawn.
    static constexpr double TRACK_START = 20;
    static constexpr double TRACK_LENGTH = 700;

    VxProgressBar();

    /// In percent. Setting it places the handle, unless that is being dragged.
    double value() const { return _value; }
    void setValue(double value);
    bool isSeek() const { return _seeking; }

    const Ref<VxseekBarBtn> bar = make<VxseekBarBtn>();

private:
    void arrive();
    void beginDrag();
    void endDrag();

    QPointF _start;
    double _value = 0;
    bool _seeking = false;
};

}  // namespace melvix::player
