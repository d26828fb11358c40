/*
 * Turns a press, moves and a release into changes of the tool's two modifiers. The press stores
 * the inverted base matrix, the registration point and the pointer's distance from it; each move
 * measures that distance anew, and a change method compares the two. The calculation then consumes
 * the modifiers, and the release commits the result. Listeners can take away the tool or end the
 * drag during any update, which is why both are checked again after such calls.
 */
#include "recorder/transform/controls/ControlInteractive.h"

namespace melvix::recorder {
namespace {

bool isMeasure(double distance) {
    return std::abs(distance) >= ControlInteractive::MIN_SCALE_BASE;
}

/// The upper limit wins when there is no room between the two.
double confine(double middle, double size, double lowerLimit, double upperLimit) {
    // With limits 0 and 100, a size of 20 and a middle of 5, this gives 10, so the near edge
    // touches 0. A size of 120 gives 40, so the far edge stays at 100.
    return std::min(std::max(middle, lowerLimit + size / 2), upperLimit - size / 2);
}

}  // namespace

ControlInteractive::ControlInteractive(Ref<Cursor> cursor) : _cursor(std::move(cursor)) {
    std::swap(fillColor, lineColor);
    lineThickness = 2;
    listenTo(*this);
}

void ControlInteractive::listenTo(EventDispatcher& area) {
    area.on(MouseEvent::ROLL_OVER, this, &ControlInteractive::rollOver);
    area.on(MouseEvent::ROLL_OUT, this, &ControlInteractive::rollOut);
    area.on(MouseEvent::MOUSE_DOWN, this, &ControlInteractive::mouseDown);
    area.on(MouseEvent::MOUSE_UP, this, &ControlInteractive::mouseUp);
}

void ControlInteractive::setCursor(Ref<Cursor> cursor) {
    cleanupCursor();
    _cursor = std::move(cursor);
    setupCursor();
}

void ControlInteractive::setupCursor() {
    if (_cursor) _cursor->setTool(tool());
}

void ControlInteractive::cleanupCursor() {
    if (_cursor) _cursor->setTool(nullptr);
}

void ControlInteractive::setupTool() {
    // The cursor needs its tool first, because the base class redraws at once and that redraws the
    // cursor too.
    setupCursor();
    Control::setupTool();
}

void ControlInteractive::cleanupTool() {
    cleanupActiveMouse();
    Control::cleanupTool();
}

void ControlInteractive::redraw() {
    if (_cursor) _cursor->redraw();
}

void ControlInteractive::rollOver(const MouseEvent& event) {
    // During a drag the cursor stays that of the dragging control, whatever the pointer passes
    // over.
    if (_cursor && tool() && !tool()->isActive) tool()->setCursor(_cursor, &event);
}

void ControlInteractive::rollOut() {
    if (_cursor && tool() && !tool()->isActive && !_dragging) tool()->setCursor(nullptr);
}

void ControlInteractive::keepEvent(const MouseEvent& event) {
    activeMouseEvent = event;
    activeMouseEvent->relatedObject = nullptr;
}

void ControlInteractive::mouseDown(const MouseEvent& event) {
    if (!tool() || !tool()->target()) return;
    _targetAtPress = tool()->target()->position();
    // This compares addresses, not contents: it holds when the tool's own stored event is handed
    // on, as `ControlMove` does.
    _pressSelected = &event == tool()->targetEvent();
    // The event must be kept before the references are taken, since `reach` reads it.
    keepEvent(event);
    updateBaseReferences();
    setupActiveMouse();
}

void ControlInteractive::updateBaseReferences() {
    // A collapsed axis would leave the base without an inverse, which every local measure below
    // depends on.
    if (tool()->normalizeBase()) {
        calculateAndUpdate();
    } else if (!_pressSelected) {
        tool()->update();
    }
    if (!tool() || !activeMouseEvent) return;  // a listener has ended the drag

    baseLocalMatrixInverted = tool()->baseMatrix();
    baseLocalMatrixInverted.invert();
    baseLocalRegistration = tool()->localRegistration();
    baseRegistration = tool()->baseMatrix().transformPoint(baseLocalRegistration);
    updateBaseMouse();
}

void ControlInteractive::setupActiveMouse() {
    Container* source = pointerSource();
    if (!source || !tool() || !activeMouseEvent) return;

    // Listeners left from an earlier drag would handle each move twice.
    _drag.cancelCallbacks();
    _dragging = tool()->isActive = true;
    const auto release = guard([this](const MouseEvent& event) { activeMouseUp(event); });
    source->on(MouseEvent::MOUSE_MOVE, &_drag, guard([this](const MouseEvent& event) { activeMouseMove(event); }));
    // The capturing listener hears a release over something inside the source, the other one a
    // release on the source itself.
    source->on(MouseEvent::MOUSE_UP, &_drag, release, {.capture = true});
    source->on(MouseEvent::MOUSE_UP, &_drag, release);
    // Without a stage, a release outside the source would go unheard, so leaving it ends the drag.
    if (!stage()) source->on(MouseEvent::ROLL_OUT, &_drag, release);
    tool()->on(TransformTool::RESTRICT, &_drag, [this](Event& event) { restrict(event); });
}

void ControlInteractive::cleanupActiveMouse() {
    _drag.cancelCallbacks();
    activeMouseEvent.reset();
    const bool dragged = std::exchange(_dragging, false);
    if (!tool()) return;
    // Every control runs this when the target changes, so one that wasn't dragging must leave
    // another's drag alone.
    if (dragged) tool()->isActive = false;
    if (_cursor && tool()->cursor() == _cursor) tool()->setCursor(nullptr);
}

void ControlInteractive::activeMouseMove(const MouseEvent& event) {
    keepEvent(event);
    updateActiveMouse();
}

void ControlInteractive::activeMouseUp(const MouseEvent& event) {
    // The capturing listener has already dealt with this release.
    if (event.eventPhase() == Event::Phase::Bubbling) return;
    // This must come first, because `commitTarget` does nothing while the tool is active.
    cleanupActiveMouse();
    if (tool()) tool()->commitTarget();
}

void ControlInteractive::updateMousePositions(const MouseEvent& event) {
    const auto target = tool()->target();
    const Container* space = target ? target->parent() : nullptr;
    mouse = space ? space->globalToLocal(event.stagePosition()) : event.stagePosition();
    // The inverse is that of the press, so a target that follows the drag doesn't shift its own
    // measure.
    localMouse = baseLocalMatrixInverted.transformPoint(mouse);
}

void ControlInteractive::reach(double& x, double& y, double& localX, double& localY) {
    updateMousePositions(*activeMouseEvent);
    const QPointF inParent = mouse + offsetMouse - baseRegistration;
    // The offset is a distance, so it goes through the matrix without the translation.
    const QPointF local = localMouse + baseLocalMatrixInverted.deltaTransformPoint(offsetMouse) - baseLocalRegistration;
    std::tie(x, y, localX, localY) = std::tuple(inParent.x(), inParent.y(), local.x(), local.y());
}

void ControlInteractive::updateBaseMouse() {
    reach(baseX, baseY, baseLocalX, baseLocalY);
}

void ControlInteractive::updateActiveMouse() {
    reach(activeX, activeY, activeLocalX, activeLocalY);
}

void ControlInteractive::calculateAndUpdate(bool commit, bool enforceNegativeScaling) {
    // A listener may detach the tool during the calculation, and the reference keeps it alive for
    // the update.
    const auto held = refOf(tool());
    held->calculateTransform(true, enforceNegativeScaling);
    held->update(commit);
}

void ControlInteractive::move() {
    // From 100, a drag from 10 to 35 leads to 125. With a width of 40 and a right limit of 130,
    // `confine` makes that 110, and the translation is 10.
    QPointF place = _targetAtPress + QPointF(activeX - baseX, activeY - baseY);
    if (const auto target = tool()->target(); target && tool()->bounds) {
        const QRectF& bounds = *tool()->bounds;
        place = {confine(place.x(), target->width(), bounds.x(), bounds.width()),
                 confine(place.y(), target->height(), bounds.y(), bounds.height())};
    }
    tool()->postTransform().translate(place - _targetAtPress);
}

void ControlInteractive::moveRegistration() {
    tool()->localRegistration() = localMouse;
    tool()->saveRegistration();
}

void ControlInteractive::skewXAxis() {
    // The shift is divided by the height at which it was grabbed: 10 units at a height of 50 give
    // 0.2.
    if (isMeasure(baseLocalY)) tool()->preTransform().c = (activeLocalX - baseLocalX) / baseLocalY;
}

void ControlInteractive::skewYAxis() {
    if (isMeasure(baseLocalX)) tool()->preTransform().b = (activeLocalY - baseLocalY) / baseLocalX;
}

QPointF ControlInteractive::scaleFactors() const {
    // Grabbed at 50 and dragged to 75, an axis gets 1.5; dragged past the registration point to
    // -25, it gets -0.5 and is mirrored.
    return {isMeasure(baseLocalX) ? activeLocalX / baseLocalX : 1,
            isMeasure(baseLocalY) ? activeLocalY / baseLocalY : 1};
}

void ControlInteractive::uniformScale() {
    const QPointF factors = scaleFactors();
    const double smaller = std::min(std::abs(factors.x()), std::abs(factors.y()));
    // Factors of 2 and -1.5 become 1.5 and -1.5, so each axis keeps its own direction.
    tool()->preTransform().scale(std::copysign(smaller, factors.x()), std::copysign(smaller, factors.y()));
}

void ControlInteractive::rotate() {
    // From (10, 0) to (0, 10) the angle grows by a quarter turn, whatever the distance.
    tool()->postTransform().rotate(std::atan2(activeY, activeX) - std::atan2(baseY, baseX));
}

}  // namespace melvix::recorder
