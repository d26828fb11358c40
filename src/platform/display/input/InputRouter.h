#pragma once

#include <map>
#include <optional>

#include "platform/display/Sprite.h"

namespace melvix::platform {

/// Turns what the user does into the events of a stage's objects. Positions are in stage coordinates.
class InputRouter {
public:
    /// The pointer id of the mouse; fingers have any other.
    static constexpr int MOUSE = 0;

    explicit InputRouter(Stage& stage) : _stage(stage) {}

    void pointerDown(QPointF position, int id = MOUSE);
    void pointerMove(QPointF position, int id = MOUSE);
    void pointerUp(QPointF position, int id = MOUSE);
    /// The system has taken the fingers away: each ends on the stage, without a tap or a click.
    void cancelTouches();
    /// The mouse has left the window.
    void pointerLeave();
    void wheel(QPointF position, int lines);

    void setModifiers(Modifiers modifiers) { _modifiers = modifiers; }
    /// `text` is what the key types, if anything.
    void keyDown(int keyCode, int charCode = 0, const QString& text = {});
    void keyUp(int keyCode, int charCode = 0);
    /// That of the focus, for the input method.
    TextInput* textInput() const;

    QPointF pointerPosition() const { return _position; }
    Ref<InteractiveObject> focus() const;
    void setFocus(const Ref<InteractiveObject>& object);
    /// Tells the screen where text is being typed.
    void updateTextInput();
    bool pointerVisible() const { return _pointerVisible; }
    void setPointerVisible(bool visible);

    void startDrag(const Ref<Sprite>& sprite, bool lockCenter, std::optional<QRectF> bounds);
    void stopDrag(const Sprite* sprite);

private:
    using WeakTarget = std::weak_ptr<InteractiveObject>;

    struct Pointer {
        int id = MOUSE;
        bool primary = true;
        bool down = false;
        bool dragged = false;
        QPointF position;
        QPointF pressedAt;
        WeakTarget over;
        WeakTarget pressed;
        std::vector<WeakTarget> rolledOver;  ///< from the innermost outwards
    };
    struct Drag {
        std::weak_ptr<Sprite> sprite;
        QPointF offset;
        std::optional<QRectF> bounds;
    };

    Pointer& pointerFor(int id);
    Ref<InteractiveObject> track(Pointer& pointer, QPointF position);
    void changeHover(Pointer& pointer, const Ref<InteractiveObject>& target);
    void changeRollOver(Pointer& pointer, const Ref<InteractiveObject>& from, const Ref<InteractiveObject>& to);
    void send(EventType<TouchEvent> touch, EventType<MouseEvent> mouse, const Pointer& pointer,
              const Ref<InteractiveObject>& target, const Ref<InteractiveObject>& related = nullptr);
    void sendTouch(EventName type, const Pointer& pointer, const Ref<InteractiveObject>& target,
                   const Ref<InteractiveObject>& related = nullptr);
    void deliver(PointerEvent&& event, const Pointer& pointer, const Ref<InteractiveObject>& target,
                 const Ref<InteractiveObject>& related = nullptr);
    void finishInput();
    void followDrag();
    void tabToNextField();
    Ref<InteractiveObject> keyTarget() const;

    Stage& _stage;
    std::map<int, Pointer> _pointers;
    QPointF _position;
    Modifiers _modifiers;
    WeakTarget _focus;
    Object _focusWatch;
    std::optional<Drag> _drag;
    bool _pointerVisible = true;
    bool _paintsAtOnce = false;
};

}  // namespace melvix::platform
