#pragma once

#include "platform/display/MovieClip.h"

namespace melvix::player {

/// A loudspeaker and a line whose length is the volume.
class VxSoundController : public MovieClip {
public:
    /// A press has ended.
    static constexpr EventType<Event> UPDATE_SOUND{"updateSound"};

    VxSoundController();

    /// Takes the volume from the pointer.
    void update();

    const Ref<Sprite> line = make<Sprite>();
    double w = 0;    ///< the line's full width
    double v = NAN;  ///< from 0 to 1, after the first press

private:
    void beginAdjusting();
    void endAdjusting();
};

}  // namespace melvix::player
