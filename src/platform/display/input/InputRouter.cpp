/*
 * Turns raw pointer and key input into events on the display tree. Pressing, moving and releasing
 * first run `track`, which moves a dragged sprite, finds the target and sends the hover events;
 * then their own events go out through `deliver`, and `finishInput` sets the pointer's shape and
 * paints if a listener asked for it. Keys go to the focused object or the stage, and act on text
 * only if no listener cancelled them. Pressed, hovered, dragged and focused objects are held
 * weakly, so the router keeps none of them alive.
 */
#include "platform/display/input/InputRouter.h"

#include <algorithm>

#include "platform/display/Stage.h"
#include "platform/display/input/HitTester.h"
#include "platform/display/input/TextInput.h"

namespace melvix::platform {
namespace {

/// A finger that strays further than this, in stage points, is dragging and not tapping.
constexpr double TAP_SLOP = 20;

// A container's fields come in child order, with those nested in an object before the object
// itself; a hidden object drops out with what it contains.
void collectFields(const Container& container, std::vector<Ref<InteractiveObject>>& fields) {
    if (!container.tabChildren()) return;
    for (const auto& child : container.children()) {
        const auto object = as<InteractiveObject>(child);
        if (!object || !object->visible()) continue;
        if (const auto nested = as<Container>(object)) collectFields(*nested, fields);
        const TextInput* input = object->tabEnabled() ? object->textInput() : nullptr;
        if (input && input->state().editable) fields.push_back(object);
    }
}

}  // namespace

InputRouter::Pointer& InputRouter::pointerFor(int id) {
    // Primary is settled when the entry is made. With fingers 1 and 2 down and 1 lifted, 2 still
    // is not primary, nor is a finger 3 that comes while 2 is down.
    const bool first = std::ranges::none_of(_pointers, [](const auto& entry) { return entry.second.down; });
    return _pointers.try_emplace(id, Pointer{.id = id, .primary = id == MOUSE || first}).first->second;
}

void InputRouter::pointerDown(QPointF position, int id) {
    Pointer& pointer = pointerFor(id);
    const auto target = track(pointer, position);
    pointer.down = true;
    pointer.dragged = false;
    pointer.pressedAt = position;
    pointer.pressed = target;
    if (pointer.primary) setFocus(target->textInput() ? target : nullptr);
    send(TouchEvent::TOUCH_BEGIN, MouseEvent::MOUSE_DOWN, pointer, target);
    finishInput();
}

void InputRouter::pointerMove(QPointF position, int id) {
    Pointer& pointer = pointerFor(id);
    const auto target = track(pointer, position);
    if (pointer.down) sendTouch(TouchEvent::TOUCH_MOVE, pointer, target);
    if (pointer.primary) deliver(MouseEvent(MouseEvent::MOUSE_MOVE), pointer, target);
    finishInput();
}

void InputRouter::pointerUp(QPointF position, int id) {
    Pointer& pointer = pointerFor(id);
    const auto target = track(pointer, position);
    // A release without a press counts for neither tap nor click. A click, unlike a tap, survives
    // a drag: 30 points within one object still click.
    const bool samePlace = std::exchange(pointer.down, false) && pointer.pressed.lock() == target;
    send(TouchEvent::TOUCH_END, MouseEvent::MOUSE_UP, pointer, target);
    if (samePlace && !pointer.dragged) sendTouch(TouchEvent::TOUCH_TAP, pointer, target);
    if (samePlace && pointer.primary) deliver(MouseEvent(MouseEvent::CLICK), pointer, target);
    if (id != MOUSE) {
        changeHover(pointer, nullptr);
        _pointers.erase(id);
    }
    finishInput();
}

void InputRouter::cancelTouches() {
    // Goes over a copy, since entries are erased here and listeners may change the map too. The
    // end goes to the stage, and neither tap nor click follows.
    for (auto [id, pointer] : std::map(_pointers)) {
        if (id == MOUSE) continue;
        _pointers.erase(id);
        pointer.down = false;
        changeHover(pointer, nullptr);
        send(TouchEvent::TOUCH_END, MouseEvent::MOUSE_UP, pointer, refOf(&_stage));
    }
}

void InputRouter::pointerLeave() {
    if (Pointer& mouse = pointerFor(MOUSE); !mouse.down) changeHover(mouse, nullptr);
}

void InputRouter::wheel(QPointF position, int lines) {
    Pointer& mouse = pointerFor(MOUSE);
    MouseEvent event(MouseEvent::MOUSE_WHEEL);
    event.delta = lines;
    deliver(std::move(event), mouse, track(mouse, position));
    finishInput();
}

Ref<InteractiveObject> InputRouter::track(Pointer& pointer, QPointF position) {
    pointer.position = position;
    // Once set, it stays for the rest of the press, even if the pointer returns. From (100, 100)
    // to (112, 116) is exactly 20, still a tap; to (115, 120) is 25, a drag.
    pointer.dragged |= pointer.down && QLineF(pointer.pressedAt, position).length() > TAP_SLOP;
    if (pointer.primary) {
        _position = position;
        // Moves the sprite before the hit test, so the target is found with the sprite in its new
        // place.
        followDrag();
    }
    const bool inside = QRectF(0, 0, _stage.stageWidth(), _stage.stageHeight()).contains(position);
    auto target = inside ? HitTester::targetAt(_stage, position) : refOf(&_stage);
    changeHover(pointer, target);
    return target;
}

void InputRouter::changeHover(Pointer& pointer, const Ref<InteractiveObject>& target) {
    const auto former = pointer.over.lock();
    if (former == target) return;

    pointer.over = target;
    const auto isObject = [&](const auto& object) { return object && object.get() != &_stage; };
    if (isObject(former)) send(TouchEvent::TOUCH_OUT, MouseEvent::MOUSE_OUT, pointer, former, target);
    if (pointer.primary) changeRollOver(pointer, former, target);
    if (isObject(target)) send(TouchEvent::TOUCH_OVER, MouseEvent::MOUSE_OVER, pointer, target, former);
}

// From a child A to its sibling B in panel P, the chains are A, P and B, P: A gets a roll-out, B a
// roll-over, and P nothing. The former chain is the stored one, so an object gets its roll-out
// even if it has since left the tree.
void InputRouter::changeRollOver(Pointer& pointer, const Ref<InteractiveObject>& from,
                                 const Ref<InteractiveObject>& to) {
    std::vector<Ref<InteractiveObject>> before, after;
    for (const auto& weak : pointer.rolledOver) {
        if (auto object = weak.lock()) before.push_back(std::move(object));
    }
    for (auto object = to; object && object.get() != &_stage; object = refOf(object->parent())) after.push_back(object);
    pointer.rolledOver.assign(after.begin(), after.end());

    for (const auto& object : before) {
        if (!std::ranges::count(after, object)) deliver(MouseEvent(MouseEvent::ROLL_OUT, false), pointer, object, to);
    }
    std::ranges::reverse(after);
    for (const auto& object : after) {
        if (!std::ranges::count(before, object))
            deliver(MouseEvent(MouseEvent::ROLL_OVER, false), pointer, object, from);
    }
}

void InputRouter::send(EventType<TouchEvent> touch, EventType<MouseEvent> mouse, const Pointer& pointer,
                       const Ref<InteractiveObject>& target, const Ref<InteractiveObject>& related) {
    sendTouch(touch, pointer, target, related);
    if (pointer.primary) deliver(MouseEvent(mouse), pointer, target, related);
}

void InputRouter::sendTouch(EventName type, const Pointer& pointer, const Ref<InteractiveObject>& target,
                            const Ref<InteractiveObject>& related) {
    TouchEvent event(type);
    event.touchPointID = pointer.id;
    event.isPrimaryTouchPoint = pointer.primary;
    deliver(std::move(event), pointer, target, related);
}

void InputRouter::deliver(PointerEvent&& event, const Pointer& pointer, const Ref<InteractiveObject>& target,
                          const Ref<InteractiveObject>& related) {
    const QPointF local = target->globalToLocal(pointer.position);
    static_cast<Modifiers&>(event) = _modifiers;
    event.stageX = pointer.position.x();
    event.stageY = pointer.position.y();
    event.localX = local.x();
    event.localY = local.y();
    event.buttonDown = pointer.down;
    event.relatedObject = related;
    target->dispatchEvent(event);
    _paintsAtOnce |= event.paintsAtOnce;
}

void InputRouter::finishInput() {
    const bool paints = std::exchange(_paintsAtOnce, false);
    Screen* screen = _stage.screen();
    if (!screen) return;

    auto shape = _pointerVisible ? PointerShape::Arrow : PointerShape::Hidden;
    // The innermost object with a shape other than the arrow decides, so one that gives the arrow
    // inside a sprite in button mode shows the hand.
    for (auto object = pointerFor(MOUSE).over.lock(); object && shape == PointerShape::Arrow;
         object = refOf(object->parent())) {
        shape = object->pointerShapeAt(object->mousePosition());
    }
    screen->setPointerShape(shape);
    if (paints) _stage.render();
}

void InputRouter::setPointerVisible(bool visible) {
    _pointerVisible = visible;
    finishInput();
}

void InputRouter::startDrag(const Ref<Sprite>& sprite, bool lockCenter, std::optional<QRectF> bounds) {
    // The offset keeps the grip: with the sprite at 50 and the pointer at 62 it is -12, so a
    // pointer at 80 puts the sprite at 68. The sprite must have a parent, which one on the stage
    // has.
    const QPointF offset = lockCenter ? QPointF() : sprite->position() - sprite->parent()->mousePosition();
    // Normalized, since `std::clamp` needs the lower limit first.
    _drag = Drag{sprite, offset, bounds ? std::optional(bounds->normalized()) : std::nullopt};
    if (lockCenter) followDrag();
}

void InputRouter::stopDrag(const Sprite* sprite) {
    if (_drag && _drag->sprite.lock().get() == sprite) _drag.reset();
}

void InputRouter::followDrag() {
    const auto sprite = _drag ? _drag->sprite.lock() : nullptr;
    // A sprite that died or left the stage ends the drag for good; coming back does not resume it.
    if (!sprite || sprite->stage() != &_stage) return _drag.reset();

    QPointF position = sprite->parent()->mousePosition() + _drag->offset;
    if (const auto& bounds = _drag->bounds) {
        position = {std::clamp(position.x(), bounds->left(), bounds->right()),
                    std::clamp(position.y(), bounds->top(), bounds->bottom())};
    }
    sprite->setPosition(position);
}

Ref<InteractiveObject> InputRouter::focus() const {
    return _focus.lock();
}

void InputRouter::setFocus(const Ref<InteractiveObject>& object) {
    // The stage itself, or an object that is not on it, counts as no focus.
    const auto next = object && object->stage() == &_stage && object.get() != &_stage ? object : nullptr;
    const auto former = focus();
    if (next != former) {
        _focus = next;
        _focusWatch.cancelCallbacks();
        if (next) next->on(Event::REMOVED_FROM_STAGE, &_focusWatch, [this] { setFocus(nullptr); });
        if (next) next->textInput();  // wakes a field's editor, which must hear of the focus
        if (former) former->dispatchEvent(FocusEvent(FocusEvent::FOCUS_OUT, next));
        // A listener to the focus-out may have moved the focus on; then this object is not told
        // that it has it.
        if (next && focus() == next) next->dispatchEvent(FocusEvent(FocusEvent::FOCUS_IN, former));
    }
    // Runs even if the focus stays, so a second press in a field tells the screen again.
    updateTextInput();
}

TextInput* InputRouter::textInput() const {
    const auto object = focus();
    return object ? object->textInput() : nullptr;
}

void InputRouter::updateTextInput() {
    const TextInput* input = textInput();
    if (Screen* screen = _stage.screen()) screen->updateTextInput(input && input->state().editable);
}

Ref<InteractiveObject> InputRouter::keyTarget() const {
    const auto object = focus();
    return object ? object : refOf(&_stage);
}

void InputRouter::keyDown(int keyCode, int charCode, const QString& text) {
    const auto target = keyTarget();
    KeyEvent event(KeyEvent::KEY_DOWN, keyCode, charCode, _modifiers);
    if (!target->dispatchEvent(event)) return;

    if (keyCode == key::BACK) return _stage.exit();
    if (keyCode == key::TAB) return tabToNextField();
    // A listener may have moved the focus during the key-down; then the key edits neither field.
    TextInput* input = target == focus() ? target->textInput() : nullptr;
    if (!input) return;

    // Control with Alt is how some keyboards type their third characters.
    const bool types =
        !text.isEmpty() && text.front() >= ' ' && keyCode != key::DELETE && _modifiers.ctrlKey == _modifiers.altKey;
    // Control characters, such as the carriage return of Enter, and keys with Control or Alt alone
    // go on as key presses.
    types ? input->commit(text) : input->pressKey(event);
}

void InputRouter::keyUp(int keyCode, int charCode) {
    keyTarget()->dispatchEvent(KeyEvent(KeyEvent::KEY_UP, keyCode, charCode, _modifiers));
}

void InputRouter::tabToNextField() {
    std::vector<Ref<InteractiveObject>> fields;
    collectFields(_stage, fields);
    if (fields.empty()) return;

    if (_modifiers.shiftKey) std::ranges::reverse(fields);
    const auto current = std::ranges::find(fields, focus());
    // With fields A, B, C, C leads to A; with Shift the list is C, B, A, so B leads to A. Without
    // a focused field it starts at the front.
    setFocus(current == fields.end() || current + 1 == fields.end() ? fields.front() : current[1]);
}

}  // namespace melvix::platform
