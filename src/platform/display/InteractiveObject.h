#pragma once

#include "platform/display/DisplayObject.h"
#include "platform/display/input/InputEvents.h"

namespace melvix::platform {

class TextInput;

enum class PointerShape { Arrow, Hand, Text, Hidden };

/// A display object that can be the target of input. A press on any other kind counts for its container, unless
/// an interactive sibling lies there too, even beneath it.
class InteractiveObject : public DisplayObject {
public:
    /// Off lets the pointer through to what lies beneath; a container's children have their own switch.
    bool mouseEnabled() const { return _mouseEnabled; }
    void setMouseEnabled(bool enabled) { _mouseEnabled = enabled; }

    /// Whether the Tab key may bring the focus here. Only input fields ever get it that way.
    bool tabEnabled() const { return _tabEnabled; }
    void setTabEnabled(bool enabled) { _tabEnabled = enabled; }

    virtual PointerShape pointerShapeAt(QPointF /*local*/) const { return PointerShape::Arrow; }
    /// Where typing goes while the object has the focus; null for one that neither edits nor selects text.
    virtual TextInput* textInput() { return nullptr; }

private:
    bool _mouseEnabled = true;
    bool _tabEnabled = true;
};

}  // namespace melvix::platform
