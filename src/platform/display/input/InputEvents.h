#pragma once

#include <QPointF>

#include "platform/core/Event.h"

namespace melvix::platform {

class InteractiveObject;

struct Modifiers {
    bool shiftKey = false;
    bool ctrlKey = false;
    bool altKey = false;
};

/// What mouse and touch events share. A mouse and the first finger both give both kinds, the touch event first.
class PointerEvent : public Event, public Modifiers {
public:
    explicit PointerEvent(EventName type, bool bubbles = true) : Event(type, bubbles) {}

    QPointF stagePosition() const { return {stageX, stageY}; }
    /// Paints at the end of this input, without waiting for the next frame.
    void updateAfterEvent() { paintsAtOnce = true; }

    double stageX = 0;
    double stageY = 0;
    double localX = 0;  ///< in the target's coordinates
    double localY = 0;
    bool buttonDown = false;
    bool paintsAtOnce = false;
    Ref<InteractiveObject> relatedObject;  ///< of over and out: where the pointer comes from, or goes to
};

class MouseEvent : public PointerEvent {
public:
    static constexpr EventType<MouseEvent> MOUSE_DOWN{"mouseDown"};
    /// Goes to what is under the pointer, and to the stage when that has left the window.
    static constexpr EventType<MouseEvent> MOUSE_UP{"mouseUp"};
    static constexpr EventType<MouseEvent> MOUSE_MOVE{"mouseMove"};
    /// Press and release on the same object.
    static constexpr EventType<MouseEvent> CLICK{"click"};
    static constexpr EventType<MouseEvent> MOUSE_OVER{"mouseOver"};
    static constexpr EventType<MouseEvent> MOUSE_OUT{"mouseOut"};
    /// Entering and leaving an object together with its children. These two do not bubble.
    static constexpr EventType<MouseEvent> ROLL_OVER{"rollOver"};
    static constexpr EventType<MouseEvent> ROLL_OUT{"rollOut"};
    static constexpr EventType<MouseEvent> MOUSE_WHEEL{"mouseWheel"};

    using PointerEvent::PointerEvent;

    int delta = 0;  ///< of the wheel, in lines; upwards is positive
};

class TouchEvent : public PointerEvent {
public:
    static constexpr EventType<TouchEvent> TOUCH_BEGIN{"touchBegin"};
    static constexpr EventType<TouchEvent> TOUCH_MOVE{"touchMove"};
    static constexpr EventType<TouchEvent> TOUCH_END{"touchEnd"};
    /// Begin and end on the same object, without a drag between them.
    static constexpr EventType<TouchEvent> TOUCH_TAP{"touchTap"};
    static constexpr EventType<TouchEvent> TOUCH_OVER{"touchOver"};
    static constexpr EventType<TouchEvent> TOUCH_OUT{"touchOut"};

    using PointerEvent::PointerEvent;

    int touchPointID = 0;
    bool isPrimaryTouchPoint = true;
};

/// Key codes. A letter's is its upper-case character, a digit's its character.
namespace key {
inline constexpr int BACKSPACE = 8;
inline constexpr int TAB = 9;
inline constexpr int ENTER = 13;
inline constexpr int SHIFT = 16;
inline constexpr int CONTROL = 17;
inline constexpr int ALT = 18;
inline constexpr int SPACE = 32;
inline constexpr int PAGE_UP = 33;
inline constexpr int PAGE_DOWN = 34;
inline constexpr int END = 35;
inline constexpr int HOME = 36;
inline constexpr int LEFT = 37;
inline constexpr int UP = 38;
inline constexpr int RIGHT = 39;
inline constexpr int DOWN = 40;
inline constexpr int DELETE = 46;
inline constexpr int F1 = 112;
/// The device's Back key, and Escape on a desktop. Unless its key-down is cancelled, it ends the application.
inline constexpr int BACK = 0x01000016;
}  // namespace key

/// Goes to the focus, or to the stage. Cancelling a key-down keeps it from editing text.
class KeyEvent : public Event, public Modifiers {
public:
    static constexpr EventType<KeyEvent> KEY_DOWN{"keyDown"};
    static constexpr EventType<KeyEvent> KEY_UP{"keyUp"};

    KeyEvent(EventName type, int keyCode, int charCode = 0, Modifiers modifiers = {})
        : Event(type, true, true), Modifiers(modifiers), keyCode(keyCode), charCode(charCode) {}

    int keyCode;
    int charCode;  ///< the key's character, also while Control is held; 0 when it has none
};

class FocusEvent : public Event {
public:
    static constexpr EventType<FocusEvent> FOCUS_IN{"focusIn"};
    static constexpr EventType<FocusEvent> FOCUS_OUT{"focusOut"};

    FocusEvent(EventName type, Ref<InteractiveObject> related) : Event(type, true), relatedObject(std::move(related)) {}

    Ref<InteractiveObject> relatedObject;
};

}  // namespace melvix::platform
