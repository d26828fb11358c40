/*
 * Holds a working matrix for one target and writes it to the target on an update. The matrix is
 * built from the target's matrix at the last commit, `_base`, with one modifier applied before it
 * and one after, then limited and shifted so that the registration point stays put.
 * `calculateTransform` must come before `update`, which derives the handle points, changes the
 * target and refreshes the controls. A commit reads the target back as the new base, and events
 * tell listeners about each stage.
 */
#include "recorder/transform/TransformTool.h"

#include <QtMath>

#include "platform/core/UncaughtErrors.h"
#include "platform/display/Stage.h"

namespace melvix::recorder {
namespace {

Ref<const Event> copyOf(const Event* event) {
    // The mouse type is tested first, because copying it as a plain `Event` would lose the
    // position that `targetEventMouse` reads.
    const auto* mouse = dynamic_cast<const MouseEvent*>(event);
    if (!mouse) return event ? make<Event>(*event) : nullptr;
    const auto copy = make<MouseEvent>(*mouse);
    copy->relatedObject = nullptr;  // it may be an ancestor, which the tool must not hold
    return copy;
}

}  // namespace

TransformTool::TransformTool(const Children& controls, Ref<RegistrationManager> registrationManager)
    : _registrationManager(registrationManager ? std::move(registrationManager) : make<RegistrationManager>()) {
    setName(NAME);
    setVisible(false);
    setControls(controls);
}

void TransformTool::setControls(const Children& controls) {
    // Counts only the controls that are not null. They fill the indices from 0, and whatever lies
    // behind them afterwards is removed.
    int count = 0;
    for (const auto& control : controls) {
        if (control) addChildAt(control, count++);
    }
    while (numChildren() > count) removeChildAt(count);
}

void TransformTool::setCursor(Ref<DisplayObject> cursor, const Event* cursorEvent) {
    // The event is renewed even if the cursor stays the same, in which case nothing is dispatched.
    _cursorEvent = copyOf(cursor ? cursorEvent : nullptr);
    if (cursor == _cursor) return;
    cleanupCursor();
    _cursor = std::move(cursor);
    setupCursor();
    dispatch(CURSOR_CHANGED);
}

void TransformTool::setupCursor() {
    if (cursorHidesMouse && stage()) stage()->setPointerVisible(!_cursor);
}

void TransformTool::setTarget(const Ref<DisplayObject>& value, const Event* targetEvent) {
    _targetEvent = copyOf(value ? targetEvent : nullptr);
    // The handles may still show around a target that has been destroyed.
    if (value == target() && (value || !visible())) return;
    // Cleaned up while `target()` still gives the old object.
    if (target()) cleanupTarget();
    _target = value;
    setupTarget();
    dispatch(TARGET_CHANGED);
}

void TransformTool::setupTarget() {
    retrieveRegistration();
    setVisible(target() != nullptr);
    if (target() && autoRaise) raise();
    fitToTarget();
}

std::optional<QPointF> TransformTool::targetEventMouse() const {
    const auto* mouse = dynamic_cast<const MouseEvent*>(targetEvent());
    return mouse ? std::optional(mouse->stagePosition()) : std::nullopt;
}

void TransformTool::select(const Event& event) {
    // The object that was listened on goes before the one that was hit. Only a sibling of the tool
    // is accepted, and the first match ends the search.
    for (EventDispatcher* candidate : {event.currentTarget(), event.target()}) {
        auto* object = dynamic_cast<DisplayObject*>(candidate);
        if (object && object != this && object->parent() == parent()) return setTarget(refOf(object), &event);
    }
}

void TransformTool::deselect(const Event& event) {
    // An event that bubbled up from a child is ignored, so only a hit on the listening object
    // itself clears the target.
    if (event.eventPhase() == Event::Phase::AtTarget) setTarget(nullptr);
}

QRectF TransformTool::content() const {
    const auto object = target();
    return object ? object->localBounds() : QRectF();
}

void TransformTool::setRegistrationManager(Ref<RegistrationManager> manager) {
    if (!manager) throw Error("Parameter registrationManager cannot be null");
    _registrationManager = std::move(manager);
    retrieveRegistration();
}

void TransformTool::retrieveRegistration() {
    // With neither a saved point nor a default, the target's own origin is used.
    _localRegistration = _registrationManager->getRegistration(target()).value_or(QPointF());
}

void TransformTool::saveRegistration() {
    _registrationManager->setRegistration(target(), _localRegistration);
}

void TransformTool::resetRegistration() {
    _localRegistration = {};
    // Saving the origin makes it an explicit choice, which goes before the manager's defaults.
    saveRegistration();
    registration = _calculated.translation();
}

void TransformTool::applyRegistrationOffset() {
    retrieveRegistration();
    // Moves the matrix so that the registration point lands where `_base` puts it. With an
    // identity base, a point at (10, 0) and a scale of 2 across, the offset is 10 - 20 = -10, and
    // the point maps to 20 - 10 = 10 again.
    _calculated.translate(_base.deltaTransformPoint(_localRegistration) -
                          _calculated.deltaTransformPoint(_localRegistration));
}

void TransformTool::fitToTarget() {
    if (!target()) return;
    resetTransformModifiers();
    calculateTransform(false);
    update();
}

void TransformTool::resetTransformModifiers(bool resetBase) {
    _pre.identity();
    _post.identity();
    if (!resetBase) return;
    _base.identity();
    // If this fails, the base remains the identity.
    if (!validateTargetMatrix()) return;
    _base = Matrix::of(target()->matrix());

    if (negativeScaling || _base.isPositive()) return;
    const double diagonal = std::atan2(_base.a + _base.c, _base.d + _base.b);
    diagonal<-3 * M_PI_4 || diagonal> M_PI_4 ? _calculated.stretchAxisY(-1) : _calculated.stretchAxisX(-1);
}

void TransformTool::calculateTransform(bool reset, bool enforceNegativeScaling) {
    const Matrix before = std::exchange(_calculated, _pre);
    // `_pre` works in the target's own coordinates and `_post` in those of its parent.
    _calculated.concat(_base);
    const QPointF origin = _calculated.translation();
    _calculated.concat(_post);
    // The linear part of `_post` would also move the origin: a scale of 2 takes an origin at 100
    // to 200. It is put back to 100, and only the translation of `_post` is added.
    _calculated.setTranslation(origin + _post.translation());

    // Limits come before the registration offset, which depends on the final axes.
    restrict(enforceNegativeScaling);
    applyRegistrationOffset();
    if (reset) resetTransformModifiers(false);
    if (_calculated != before) dispatch(TRANSFORM_CHANGED);
}

void TransformTool::restrict(bool enforceNegativeScaling) {
    // A listener that cancels this event switches off both built-in limits for this calculation.
    if (!dispatchEvent(Event(RESTRICT, false, true))) return;
    // Scale goes first, because turning back a mirrored axis can change the angle that the
    // rotation limit checks.
    restrictScale(enforceNegativeScaling);
    restrictRotation();
}

void TransformTool::restrictScale(bool enforceNegativeScaling) {
    limitScale(_calculated, _base, content().size(), enforceNegativeScaling);
}

void TransformTool::resetTransform() {
    if (!target()) return;
    resetTransformModifiers(false);
    // A collapsed base has no inverse, so its empty axes get a small length first.
    normalizeBase();
    _post = _base;
    // Undoes the scale and rotation of the base but not its place. A base of scale 2 at (30, 40)
    // gives a `_post` of 0.5, and the result is scale 1 at (30, 40) before the registration
    // offset.
    _post.invert();
    _post.setTranslation({});
    // Without enforcement, undoing a mirrored base is not taken for mirroring. The modifiers are
    // cleared, but the target changes only at the next `update`.
    calculateTransform(true, false);
}

bool TransformTool::normalizeBase(double amount) {
    const QSizeF size = content().size();
    if (size.isEmpty()) return false;
    const Matrix before = _base;
    // For content 200 wide and an amount of 1, the entry is 0.005, which makes the result 1 wide.
    if (_base.scaleX() == 0) _base.a = amount / size.width();
    if (_base.scaleY() == 0) _base.d = amount / size.height();
    return _base != before;
}

void TransformTool::update(bool commit) {
    if (!target()) return;
    updateMetrics();
    commit ? commitTarget() : updateTarget();
    updateControls();
}

void TransformTool::updateMetrics() {
    const QRectF area = content();
    retrieveRegistration();
    registration = _calculated.transformPoint(_localRegistration);
    topLeft = _calculated.transformPoint(area.topLeft());
    topRight = _calculated.transformPoint(area.topRight());
    bottomRight = _calculated.transformPoint(area.bottomRight());
    bottomLeft = _calculated.transformPoint(area.bottomLeft());
}

void TransformTool::updateTarget() {
    // Without a live preview the target keeps its old matrix until the commit.
    if (livePreview && applyTransformToTarget()) dispatch(TARGET_TRANSFORMED);
}

void TransformTool::commitTarget() {
    // While the tool is active the target is left alone and the modifiers are kept.
    if (isActive) return;
    const bool changed = applyTransformToTarget();
    // The target now contains the modifiers, so they are folded into the base. If a scale of 2
    // stayed in `_post`, the next calculation would give 4. Listeners to the events below already
    // see the new base.
    resetTransformModifiers();
    if (changed) dispatch(TARGET_TRANSFORMED);
    // Sent even when the target did not change.
    dispatch(COMMIT);
}

bool TransformTool::applyTransformToTarget() {
    const auto object = target();
    // An equal matrix is not written again, which also spares the listeners an event.
    if (!object || Matrix::of(object->matrix()) == _calculated) return false;
    if (transformMethod == TRANSFORM_PROPERTIES) return applyAsProperties(*object);
    if (transformMethod != TRANSFORM_MATRIX) return false;
    object->setMatrix(_calculated.toTransform());
    return true;
}

bool TransformTool::applyAsProperties(DisplayObject& object) {
    if (content().isEmpty()) return false;
    const QSizeF size(getWidth(), getHeight());
    // Width and height are set while the object is unrotated, and the angle follows. Only size,
    // angle and position are written, so a skew in the matrix is not carried over.
    object.setRotation(0);
    object.setWidth(size.width());
    object.setHeight(size.height());
    object.setRotation(qRadiansToDegrees(getRotation()));
    object.setPosition(_calculated.translation());
    dispatch(Event::CHANGE);
    return true;
}

void TransformTool::setRotation(double value, Matrix* matrix) {
    // NaN changes nothing, and without a matrix the working one is turned. The translation stays.
    if (!std::isnan(value)) (matrix ? *matrix : _calculated).turnTo(value);
}

void TransformTool::setScaleX(double value, Matrix* matrix) {
    // Sets the length of the axis and keeps its direction, which a negative value reverses.
    if (!std::isnan(value)) (matrix ? *matrix : _calculated).setAxisX(value, getRotationX(matrix));
}

void TransformTool::setScaleY(double value, Matrix* matrix) {
    if (!std::isnan(value)) (matrix ? *matrix : _calculated).setAxisY(value, getRotationY(matrix));
}

void TransformTool::setWidth(double value) {
    // From a width of 50, both 100 and -100 give a factor of 2, so the sign never mirrors. A
    // current width of 0 gives no finite factor, and the call has no effect.
    if (const double factor = std::abs(value) / getWidth(); std::isfinite(factor)) _calculated.stretchAxisX(factor);
}

void TransformTool::setHeight(double value) {
    if (const double factor = std::abs(value) / getHeight(); std::isfinite(factor)) _calculated.stretchAxisY(factor);
}

}  // namespace melvix::recorder
