/*
 * Builds the list of controls from the bottom up, ready to be given to a tool. Handles are placed
 * by fractions of the target's bounds, with 0, 0 at the top left and 1, 1 at the bottom right.
 */
#include "recorder/transform/controls/ControlSetNorm.h"

#include "recorder/transform/controls/ControlBorder.h"
#include "recorder/transform/controls/ControlConnector.h"
#include "recorder/transform/controls/ControlMove.h"
#include "recorder/transform/controls/ControlUVRotate.h"
#include "recorder/transform/controls/ControlUVScale.h"
#include "recorder/transform/cursors/ControlCursor.h"
#include "recorder/transform/cursors/CursorMove.h"
#include "recorder/transform/cursors/CursorRotate.h"
#include "recorder/transform/cursors/CursorScale.h"

namespace melvix::recorder {

ControlSetNorm::ControlSetNorm() {
    constexpr QPointF ABOVE_THE_FRAME(0, -20);
    // Handles that scale in the same direction share one cursor, and each takes its scale mode
    // from it.
    const auto upright = make<CursorScale>(ScaleMode::Y_AXIS);
    const auto level = make<CursorScale>(ScaleMode::X_AXIS);
    const auto falling = make<CursorScale>(ScaleMode::BOTH);
    const auto rising = make<CursorScale>(ScaleMode::BOTH, 90);
    const auto handle = [](double u, double v, const Ref<CursorScale>& cursor) {
        return make<ControlUVScale>(u, v, cursor->mode, cursor);
    };

    const auto top = handle(0.5, 0, upright);
    const auto rotation = make<ControlUVRotate>(0.5, 0, make<CursorRotate>());
    // This lifts the rotation handle clear of the top scale handle, which has the same fractions.
    rotation->offset = ABOVE_THE_FRAME;

    append({make<ControlBorder>(), make<ControlConnector>(top), make<ControlMove>(make<CursorMove>()), rotation});
    append({top, handle(0, 0.5, level), handle(1, 0.5, level), handle(0.5, 1, upright)});
    // Corners come after the edge handles, so they lie on top where a small target makes them
    // overlap.
    append({handle(0, 0, falling), handle(0, 1, rising), handle(1, 0, rising), handle(1, 1, falling)});
    append(make<ControlCursor>());
}

}  // namespace melvix::recorder
