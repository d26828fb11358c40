/*
 * Shows the tool's current cursor and moves it with the pointer. Tool events lead to setCursor,
 * which swaps the child; having a cursor starts the listening for mouse moves, and clearing it
 * ends that. Both the target event and the mouse moves end in placeAt, which turns a stage
 * position into the tool's coordinates and adds the offset.
 */
#include "recorder/transform/cursors/ControlCursor.h"

namespace melvix::recorder {

ControlCursor::ControlCursor(QPointF offset) : offset(offset) {
    setMouseEnabled(false);
    setMouseChildren(false);
    serveParentOnStage();
}

void ControlCursor::setupTool() {
    tool()->on(TransformTool::CURSOR_CHANGED, this, &ControlCursor::cursorChanged);
    tool()->on(TransformTool::TARGET_CHANGED, this, &ControlCursor::targetChanged);
}

void ControlCursor::removedFromStage() {
    ToolPart::removedFromStage();
    setCursor(nullptr);
}

void ControlCursor::setCursor(Ref<DisplayObject> cursor) {
    if (cursor == _cursor) return;
    cleanupCursor();
    _cursor = std::move(cursor);
    setupCursor();
}

void ControlCursor::setupCursor() {
    if (!_cursor) return cleanupActiveMouse();
    addChild(_cursor);
    setupActiveMouse();
    if (tool()) placeAt(tool()->cursorEvent());
}

void ControlCursor::targetChanged() {
    // setCursor ignores an equal cursor, so without this clearing a new target with the same
    // cursor would keep the old pointer listener.
    setCursor(nullptr);
    cursorChanged();
    placeAt(tool()->targetEvent());
}

void ControlCursor::setupActiveMouse() {
    Container* source = pointerSource();
    if (mouseActive() || !source) return;
    _activeTarget = refOf(source);
    // Ahead of the drag, which may take a while to calculate.
    source->on(MouseEvent::MOUSE_MOVE, this, &ControlCursor::activeMouseMove, {.priority = 1});
}

void ControlCursor::cleanupActiveMouse() {
    if (const auto source = std::exchange(_activeTarget, {}).lock()) source->off(MouseEvent::MOUSE_MOVE, this);
}

void ControlCursor::activeMouseMove(MouseEvent& event) {
    placeAt(&event);
    event.updateAfterEvent();
}

void ControlCursor::placeAt(const Event* event) {
    const auto* mouse = dynamic_cast<const MouseEvent*>(event);
    // An event that is not a mouse event leaves the cursor where it was.
    if (mouse && tool()) setPosition(tool()->globalToLocal(mouse->stagePosition()) + offset.value_or(QPointF()));
}

}  // namespace melvix::recorder
