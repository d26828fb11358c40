#pragma once

#include "platform/display/Sprite.h"
#include "recorder/transform/RegistrationManager.h"
#include "recorder/transform/TransformLimits.h"

namespace melvix::recorder {

/// Handles with which the user moves, scales and turns one display object, the target. The tool stands untransformed
/// in the target's parent and is hidden while it has no target. Its children are its controls.
///
/// A control writes a drag into `preTransform` or `postTransform`; the tool combines these with `baseMatrix`, applies
/// the limits, keeps the registration point in place and gives the target the result, `calculatedMatrix`.
class TransformTool : public Sprite, public TransformLimits {
public:
    /// The tool's display name.
    static constexpr auto NAME = "transform";

    static constexpr EventType<Event> CURSOR_CHANGED{"cursorChanged"};
    static constexpr EventType<Event> TARGET_CHANGED{"targetChanged"};
    /// A calculation has given another result.
    static constexpr EventType<Event> TRANSFORM_CHANGED{"transformChanged"};
    /// The result has reached the target, and changed it.
    static constexpr EventType<Event> TARGET_TRANSFORMED{"targetTransformed"};
    static constexpr EventType<Event> REDRAW{"redraw"};
    /// The limits are about to apply; a listener that cancels this replaces them.
    static constexpr EventType<Event> RESTRICT{"restrict"};
    static constexpr EventType<Event> COMMIT{"commit"};

    static constexpr auto TRANSFORM_MATRIX = "matrix";
    /// Through size, rotation and position, which loses skew and mirroring. Each write sends `Event::CHANGE`.
    static constexpr auto TRANSFORM_PROPERTIES = "properties";

    explicit TransformTool(const Children& controls = {}, Ref<RegistrationManager> registrationManager = nullptr);

    Children controls() const { return children(); }
    /// From the bottom up; null entries are passed over.
    void setControls(const Children& controls);

    /// What a control wants shown beside the pointer.
    const Ref<DisplayObject>& cursor() const { return _cursor; }
    void setCursor(Ref<DisplayObject> cursor, const Event* cursorEvent = nullptr);
    /// Like `targetEvent`, a copy of the event that was given, or null.
    const Event* cursorEvent() const { return _cursorEvent.get(); }

    /// Not kept alive.
    Ref<DisplayObject> target() const { return _target.lock(); }
    void setTarget(const Ref<DisplayObject>& target, const Event* targetEvent = nullptr);
    const Event* targetEvent() const { return _targetEvent.get(); }
    std::optional<QPointF> targetEventMouse() const;
    /// Listeners for the tool's siblings, and for the background behind them.
    void select(const Event& event);
    void deselect(const Event& event);

    const Ref<RegistrationManager>& registrationManager() const { return _registrationManager; }
    /// Throws for null.
    void setRegistrationManager(Ref<RegistrationManager> manager);
    /// In the target's coordinates. A change lasts only when it is saved.
    QPointF& localRegistration() { return _localRegistration; }
    void saveRegistration();
    void resetRegistration();

    /// The target's matrix when the gesture began.
    Matrix& baseMatrix() { return _base; }
    /// Applies before the base, along the target's own axes.
    Matrix& preTransform() { return _pre; }
    /// Applies after the base, about the target's origin.
    Matrix& postTransform() { return _post; }
    Matrix& calculatedMatrix() { return _calculated; }

    void fitToTarget();
    /// `reset` makes the two modifiers the identity afterwards.
    void calculateTransform(bool reset = true, bool enforceNegativeScaling = true);
    /// Calculates a result without scale, rotation and skew.
    void resetTransform();
    /// Reopens a collapsed axis of the base to `amount` units, and says whether there was one.
    bool normalizeBase(double amount = 1);
    void restrictScale(bool enforceNegativeScaling = true);
    void restrictRotation() { limitRotation(_calculated); }

    /// Brings the metrics, the target and the controls into line with the result.
    void update(bool commit = true);
    void updateMetrics();
    void updateTarget();
    void updateControls() { dispatch(REDRAW); }
    /// Writes the result and makes it the new base. Nothing happens during a drag.
    void commitTarget();

    // These work on the result unless given another matrix, in radians. The setters ignore not-a-number, and wait for
    // `update`. None of them concerns the tool's own place on the stage.
    bool isPositiveScale(const Matrix* matrix = nullptr) const { return orResult(matrix).isPositive(); }
    bool matrixEquals(const Matrix& m1, const Matrix* m2 = nullptr) const { return m1 == orResult(m2); }
    double getRotation() const { return getRotationX(); }
    double getRotationX(const Matrix* matrix = nullptr) const { return orResult(matrix).rotationX(); }
    double getRotationY(const Matrix* matrix = nullptr) const { return orResult(matrix).rotationY(); }
    double getScaleX(const Matrix* matrix = nullptr) const { return orResult(matrix).scaleX(); }
    double getScaleY(const Matrix* matrix = nullptr) const { return orResult(matrix).scaleY(); }
    double getWidth() const { return content().width() * getScaleX(); }
    double getHeight() const { return content().height() * getScaleY(); }
    void setRotation(double value, Matrix* matrix = nullptr);
    void setScaleX(double value, Matrix* matrix = nullptr);
    void setScaleY(double value, Matrix* matrix = nullptr);
    /// An axis of no length stays as it is.
    void setWidth(double value) override;
    void setHeight(double value) override;

    /// Called for each new target while `autoRaise` is on. This tool leaves the stacking order to its host.
    virtual void raise() {}

    QString transformMethod = TRANSFORM_MATRIX;
    bool cursorHidesMouse = false;
    bool livePreview = true;  ///< off, the target follows only at the release
    bool autoRaise = false;
    bool isActive = false;  ///< during a drag
    /// Confines moves. Its width and height are themselves the right and the bottom limit.
    std::optional<QRectF> bounds;

    // In the parent's coordinates, as of the last `updateMetrics`.
    QPointF registration, topLeft, topRight, bottomLeft, bottomRight;

protected:
    virtual void setupCursor();
    virtual void cleanupCursor() {}
    virtual void setupTarget();
    virtual void cleanupTarget() { saveRegistration(); }
    virtual bool validateTargetMatrix() { return target() != nullptr; }
    /// Says whether the target changed.
    virtual bool applyTransformToTarget();
    virtual void resetTransformModifiers(bool resetBase = true);
    virtual void retrieveRegistration();
    virtual void applyRegistrationOffset();
    virtual void restrict(bool enforceNegativeScaling = true);

private:
    const Matrix& orResult(const Matrix* matrix) const { return matrix ? *matrix : _calculated; }
    /// The target's bounds in its own coordinates; empty without one.
    QRectF content() const;
    bool applyAsProperties(DisplayObject& object);

    Ref<DisplayObject> _cursor;
    Ref<const Event> _cursorEvent;
    std::weak_ptr<DisplayObject> _target;
    Ref<const Event> _targetEvent;
    Ref<RegistrationManager> _registrationManager;
    QPointF _localRegistration;
    Matrix _base, _pre, _post, _calculated;
};

}  // namespace melvix::recorder
