#pragma once

#include "platform/core/Event.h"

namespace melvix::recorder {

/// What the user has done to a board; it has been recorded by then.
struct MouseActionRecoderEvent {
    static constexpr EventType<Event> BLACKBOARD_DOWN{"blackboard_down"};  ///< never sent
    static constexpr EventType<Event> BLACKBOARD_MOVE{"blackboard_move"};  ///< never sent
    /// Dragged it, and let go.
    static constexpr EventType<Event> BLACKBOARD_UP{"blackboard_up"};
    // Pressed its close button.
    static constexpr EventType<Event> BLACKBOARD_CLOSE{"blackboard_close"};
    static constexpr EventType<Event> WHITEBOARD_CLOSE{"whiteboard_close"};
};

}  // namespace melvix::recorder
