#pragma once

#include "recorder/transform/controls/Control.h"
#include "recorder/transform/cursors/Cursor.h"

namespace melvix::recorder {

/// A control that the user drags. A derived class overrides `activeMouseMove`: it calls this class's, then one of the
/// changes, then `calculateAndUpdate(false)`. Every change is measured from the press, so no error adds up.
class ControlInteractive : public Control {
public:
    /// A press nearer than this to the registration point, along an axis of the target, is no measure for a scale.
    static constexpr double MIN_SCALE_BASE = 0.1;

    explicit ControlInteractive(Ref<Cursor> cursor = nullptr);

    /// Shown while the pointer is over the control; several controls may share one.
    const Ref<Cursor>& cursor() const { return _cursor; }
    void setCursor(Ref<Cursor> cursor);

    void redraw() override;

protected:
    virtual void setupCursor();
    virtual void cleanupCursor();
    void setupTool() override;
    void cleanupTool() override;
    void targetChanged() override { cleanupActiveMouse(); }
    /// Hears the tool's `RESTRICT` during a drag.
    virtual void restrict(Event& /*event*/) {}

    /// Makes `area` a place where the control can be grabbed, until `area.off(this)`.
    void listenTo(EventDispatcher& area);
    virtual void rollOver(const MouseEvent& event);
    virtual void rollOut();
    virtual void mouseDown(const MouseEvent& event);
    virtual void mouseUp(const MouseEvent& event) { rollOver(event); }
    virtual void activeMouseMove(const MouseEvent& event);
    virtual void activeMouseUp(const MouseEvent& event);
    void setupActiveMouse();
    /// Ends a drag without a commit.
    void cleanupActiveMouse();

    void updateBaseReferences();
    void updateBaseMouse();
    void updateActiveMouse();
    void updateMousePositions(const MouseEvent& event);
    void calculateAndUpdate(bool commit = true, bool enforceNegativeScaling = true);

    // The changes.
    void move();
    void moveRegistration();
    void skewXAxis();
    void skewYAxis();
    void scaleXAxis() { tool()->preTransform().scale(scaleFactors().x(), 1); }
    void scaleYAxis() { tool()->preTransform().scale(1, scaleFactors().y()); }
    void scale() { tool()->preTransform().scale(scaleFactors().x(), scaleFactors().y()); }
    void uniformScale();
    void rotate();

    std::optional<MouseEvent> activeMouseEvent;  ///< the drag's latest
    QPointF offsetMouse;                         ///< added to the pointer
    QPointF mouse, localMouse;
    QPointF baseRegistration, baseLocalRegistration;
    Matrix baseLocalMatrixInverted;
    // From the registration point to the pointer and its offset, at the press and at the latest move: in the parent,
    // and in the target's coordinates as of the press.
    double baseX = 0, baseY = 0, baseLocalX = 0, baseLocalY = 0;
    double activeX = 0, activeY = 0, activeLocalX = 0, activeLocalY = 0;

private:
    void keepEvent(const MouseEvent& event);
    void reach(double& x, double& y, double& localX, double& localY);
    QPointF scaleFactors() const;

    Ref<Cursor> _cursor;
    Object _drag;  ///< owns the listeners of the drag
    bool _dragging = false;
    bool _pressSelected = false;  ///< the drag began with the press that selected the target
    QPointF _targetAtPress;
};

}  // namespace melvix::recorder
