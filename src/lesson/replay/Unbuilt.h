#pragma once

#include "lesson/file/MouseAction.h"
#include "platform/display/DisplayObject.h"

namespace melvix::lesson {

/// Stands on a page in place of drawings that a seek passed over: the actions that make them, in their order. They are
/// made where it stands when the page shows, so that a seek costs only the page that it shows.
class Unbuilt : public DisplayObject {
public:
    /// A clip's control, and when the tick performed it, in milliseconds.
    struct Control {
        Ref<MouseAction> action;
        double at = 0;
    };
    struct Entry {
        Ref<MouseAction> action;
        double stamp = 0;     ///< when the tick performed it, in milliseconds; of ink, the stamp of its first point
        size_t end = 0;       ///< the path values that a stroke had drawn by the seek's time
        bool chalk = false;   ///< the blackboard was open, which turns ink white
        bool goesOn = false;  ///< a stroke that the replay goes on drawing
        std::vector<Control> controls;  ///< of a clip, in their order
    };

    std::vector<Entry> entries;
};

}  // namespace melvix::lesson
