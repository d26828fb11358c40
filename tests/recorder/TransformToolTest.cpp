/*
 * Drives the transform tool with real pointer input and compares the target's matrix with the one
 * expected. select() gives the target a matrix and attaches the tool, pull() drags one of its
 * handles to a point named in the target's own coordinates, and targetIs() checks the outcome.
 * Since the parent is scaled and shifted, a mix-up of local, parent and stage coordinates shows as
 * a wrong matrix. Further tests cover the limits, the registration point, the order of events, the
 * setters and the cursors.
 */
#include <QtMath>

#include "platform/core/UncaughtErrors.h"
#include "recorder/transform/controls/ControlConnector.h"
#include "recorder/transform/controls/ControlSetNorm.h"
#include "recorder/transform/controls/ControlUV.h"
#include "recorder/transform/cursors/ControlCursor.h"
#include "recorder/transform/cursors/CursorMove.h"
#include "recorder/transform/cursors/CursorRegistration.h"
#include "recorder/transform/cursors/CursorRotate.h"
#include "recorder/transform/cursors/CursorScale.h"
#include "support/StageTest.h"

namespace melvix::recorder {
namespace {

/// The places of some controls in the usual set.
enum Handle { ROTATE = 3, TOP = 4, RIGHT = 6, TOP_RIGHT = 10, BOTTOM_RIGHT = 11, CURSOR_LAYER = 12 };

/// A handle that makes one of the changes which the usual set has no control for.
class SpecialHandle : public ControlUV {
public:
    using ControlUV::moveRegistration, ControlUV::skewXAxis, ControlUV::skewYAxis;

    void draw() override { drawKnob(); }
    void activeMouseMove(const MouseEvent& event) override {
        // The base class goes first so that `change` works with the current pointer position; the
        // tool is recalculated after it.
        ControlUV::activeMouseMove(event);
        change();
        calculateAndUpdate(false);
    }

    // Set it before the first drag, since each move calls it unchecked.
    Action change;
};

/// A target of 200 by 100 around its origin, at (400, 300) in a parent that is itself moved and scaled.
class Transform : public test::StageTest {
public:
    Transform() : StageTest(1000, 800) {
        // The target's place (400, 300) thus lies at (480, 385) on the stage: 400 * 1.25 - 20 and
        // 300 * 1.25 + 10.
        parent->setMatrix({1.25, 0, 0, 1.25, -20, 10});
        target->graphics().beginFill(0x9CC7F5).drawRect(-100, -50, 200, 100);
        target->setPosition(400, 300);
        for (const auto type :
             {TransformTool::CURSOR_CHANGED, TransformTool::TARGET_CHANGED, TransformTool::TRANSFORM_CHANGED,
              TransformTool::TARGET_TRANSFORMED, TransformTool::REDRAW, TransformTool::RESTRICT, TransformTool::COMMIT})
            tool->on(type, &owner, [this, type] { _events << type.text(); }, {.priority = 1});
    }

    static QTransform placed(double degrees, double sx, double sy, QPointF at = {400, 300}) {
        // QTransform applies the step added last first: a point is scaled, then turned, then
        // moved.
        return QTransform::fromTranslate(at.x(), at.y()).rotate(degrees).scale(sx, sy);
    }
    void select(const QTransform& matrix) {
        // Letting go first makes the tool take the target up afresh, with the new matrix as its
        // start.
        tool->setTarget(nullptr);
        target->setMatrix(matrix);
        tool->setTarget(target);
    }
    testing::AssertionResult targetIs(const QTransform& expected) const {
        // Three points not on one line settle an affine matrix completely, so shear and mirroring
        // are covered as well.
        for (const QPointF point : {QPointF(0, 0), QPointF(100, 0), QPointF(0, 100)}) {
            if ((target->matrix().map(point) - expected.map(point)).manhattanLength() > 1e-6)
                return testing::AssertionFailure() << QDebug::toString(target->matrix()).toStdString();
        }
        return testing::AssertionSuccess();
    }

    QPointF at(int handle) const { return tool->getChildAt(handle)->localToGlobal({}); }
    /// To where a point of the target's coordinates is at the press. The handle is grabbed beside its middle.
    void pull(int handle, QPointF local, QPointF grip = {2, -3}) {
        // The same grip is added at both ends, so the result must not depend on where the knob is
        // held. The end point is worked out before the drag starts to change the matrix.
        drag(at(handle) + grip, target->localToGlobal(local) + grip);
    }
    void holdShift() { stage->input().setModifiers({.shiftKey = true}); }
    // Hands over the events gathered so far and clears them, so each check sees what came since
    // the last one.
    QString takeEvents() { return std::exchange(_events, {}).join(u' '); }

    Ref<Sprite> parent = stage->emplaceChild<Sprite>();
    Ref<Sprite> target = parent->emplaceChild<Sprite>();
    // A sibling of the target, so the tool's corner points and the target's matrix share the
    // parent's coordinates.
    Ref<TransformTool> tool = parent->emplaceChild<TransformTool>(ControlSetNorm());

private:
    QStringList _events;
};

TEST_F(Transform, HandlesScaleARotatedTargetAlongItsOwnAxes) {
    struct Case {
        Handle handle;
        QPointF to;
        bool shift;
        double sx, sy;
    };
    // The edges sit at 100 and 50 from the centre, so a pull to (150, 60) means 1.5 and 1.2. RIGHT
    // ignores the 33 in y and TOP the 40 in x. With shift both axes take the smaller size, 1.2,
    // and keep their own signs, as the mirrored last case shows.
    for (const auto& [handle, to, shift, sx, sy] :
         {Case{RIGHT, {150, 33}, false, 1.5, 1}, Case{TOP, {40, -25}, false, 1, 0.5},
          Case{BOTTOM_RIGHT, {150, 60}, false, 1.5, 1.2}, Case{BOTTOM_RIGHT, {150, 60}, true, 1.2, 1.2},
          Case{BOTTOM_RIGHT, {-150, 60}, true, -1.2, 1.2}}) {
        SCOPED_TRACE(testing::PrintToString(to));
        select(placed(30, 1.5, 0.8));
        // Nothing lets go of shift again within the test, so the cases with shift have to come
        // last.
        if (shift) holdShift();
        pull(handle, to);
        EXPECT_TRUE(targetIs(placed(30, 1.5 * sx, 0.8 * sy)));
    }
}

TEST_F(Transform, TheRegistrationPointStaysPutAndOutlivesTheSelection) {
    // Makes the top left corner the fixed point instead of the centre.
    tool->registrationManager()->defaultUV = QPointF(0, 0);
    select(placed(30, 1.5, 0.8));
    const QPointF corner = tool->topLeft;
    pull(BOTTOM_RIGHT, {0, 150});
    // Measured from the corner (-100, -50), the pull to (0, 150) leaves 100 of 200 in width and
    // makes 200 of 100 in height. So 1.5 is halved to 0.75 and 0.8 doubled to 1.6.
    EXPECT_TRUE(targetIs(placed(30, 0.75, 1.6, corner).translate(100, 50)));

    tool->setTarget(nullptr);
    // Without the default, the corner can only come back from what was remembered for this target.
    tool->registrationManager()->defaultUV.reset();
    tool->setTarget(target);
    EXPECT_EQ(tool->localRegistration(), QPointF(-100, -50));
    tool->resetTransform();
    tool->update();
    // The reset drops rotation and scale but keeps the corner in place, so the origin ends up
    // (100, 50) away from it.
    EXPECT_TRUE(targetIs(placed(0, 1, 1, corner + QPointF(100, 50))));

    tool->registrationManager()->setEnabled(false);
    tool->saveRegistration();
    EXPECT_FALSE(tool->registrationManager()->contains(target));
    EXPECT_THROW(tool->setRegistrationManager(nullptr), Error);

    const std::weak_ptr<Sprite> dropped = target;
    // Gives up the test's own reference and the parent's. The target can expire only if neither
    // the tool nor the manager owns it.
    std::exchange(target, nullptr)->removeFromParent();
    EXPECT_TRUE(dropped.expired());
}

TEST_F(Transform, RotationSnapsWithShiftAndKeepsToItsRange) {
    const auto turn = [this](double degrees) {
        select(placed(20, 1.5, 0.8));
        const QPointF middle = target->localToGlobal({});
        // Swings the grabbed point around the target's middle. The target starts at 20 degrees, so
        // the pointer turns by the difference: 150 degrees for turn(170).
        drag(at(ROTATE), middle + QTransform().rotate(degrees - 20).map(at(ROTATE) - middle));
    };
    tool->negativeScaling = false;
    tool->minWidth = 50;
    tool->minRotation = 90;
    turn(170);
    EXPECT_TRUE(targetIs(placed(170, 1.5, 0.8)));
    holdShift();
    turn(50);
    // Shift rounds 50 to 45. That is below minRotation, which has no effect here while maxRotation
    // is not set.
    EXPECT_TRUE(targetIs(placed(45, 1.5, 0.8)));
    tool->minRotation = -10;
    tool->maxRotation = 30;
    turn(50);
    // The range is applied after the snap: 50 becomes 45 and is then held at 30.
    EXPECT_TRUE(targetIs(placed(30, 1.5, 0.8)));

    tool->minWidth = TransformTool::UNSET;
    // A minimum above the maximum means the range that runs through 180 degrees, so 150 is inside
    // it. An angle outside goes to the nearer end, and 0, equally far from both, goes to 90.
    tool->minRotation = 90;
    tool->maxRotation = -90;
    for (const auto& [from, to] : {std::pair(10, 90), {-10, -90}, {0, 90}, {150, 150}}) {
        select(placed(from, 1, 1));
        EXPECT_TRUE(targetIs(placed(to, 1, 1))) << from;
    }
}

TEST_F(Transform, LimitsHoldSizeAndForbidMirroring) {
    tool->negativeScaling = false;
    select(placed(0, 1, 1));
    pull(RIGHT, {-50, 0});
    // The pointer is past the centre, 50 away from it on the far side. The size follows that
    // distance, 50 of 100, without the mirroring.
    EXPECT_TRUE(targetIs(placed(0, 0.5, 1)));
    select(placed(0, -1, 1));
    // Selecting is enough to apply the rule. The mirrored x is matched by a flipped y, which
    // amounts to a half turn.
    EXPECT_TRUE(targetIs(placed(0, -1, -1)));

    tool->minWidth = 50;
    tool->maxScaleX = -2;
    // A width of 50 is 0.25 of 200, so a pull to 10 stops there, and so does one across the
    // centre. The pull to 300 stops at 2: the sign of maxScaleX does not matter.
    for (const auto& [x, scale] : {std::pair(10, 0.25), {-150, 0.25}, {300, 2}}) {
        select(placed(30, 1, 1));
        pull(RIGHT, QPointF(x, 0));
        EXPECT_TRUE(targetIs(placed(30, scale, 1))) << x;
    }
    tool->minScaleX = 0.5;
    // Even a target squeezed to no width is brought back, to the larger of the two minimums: 0.5
    // rather than 50 / 200.
    select(placed(0, 0, 1));
    EXPECT_TRUE(targetIs(placed(0, 0.5, 1)));
}

TEST_F(Transform, MovesStayWithinTheBounds) {
    tool->bounds = QRectF(30, 30, 900, 580);
    // The near edges stop the target's own edges: x ends at 30 + 100 = 130 and y at 30 + 50 = 80.
    // At five times its width the target is 1000 wide, more than the 900 of the bounds, and does
    // not move at all.
    for (const auto& [width, by, end] : {std::tuple(1.0, QPointF(-500, 10), QPointF(130, 310)),
                                         {1, {600, 600}, {800, 530}},
                                         {1, {0, -600}, {400, 80}},
                                         {5, {-100, 0}, {400, 300}}}) {
        select(placed(0, width, 1));
        drag(target->localToGlobal({}), parent->localToGlobal(target->position() + by));
        EXPECT_TRUE(targetIs(placed(0, width, 1, end)));
    }
}

TEST_F(Transform, DerivedControlsSkewAndMoveTheRegistration) {
    const auto handle = make<SpecialHandle>();
    // U and V of 1 put the handle on the bottom right corner.
    handle->setU(1);
    handle->setV(1);
    const auto line = make<ControlConnector>(handle, make<Sprite>());
    // Empty entries are dropped, so the handle ends up at index 1, which the pulls below rely on.
    tool->setControls({nullptr, line, nullptr, handle});
    EXPECT_EQ(tool->controls(), (Container::Children{line, handle}));

    // Captures a bare pointer: the handle owns this function, and a counted reference to itself
    // would keep it alive for good.
    handle->change = [special = handle.get()] { special->skewXAxis(), special->skewYAxis(); };
    select(placed(30, 1.5, 0.8));
    pull(1, {125, 70}, {});
    // The corner moves from (100, 50) to (125, 70). That is 25 over a height of 50, or 0.5, and 20
    // over a width of 100, or 0.2.
    EXPECT_TRUE(targetIs(placed(30, 1.5, 0.8).shear(0.5, 0.2)));
    // The other end of the line is a plain sprite at the origin, so a point at 99 percent of the
    // way to the corner lies on it.
    EXPECT_TRUE(line->hitTestPoint(parent->localToGlobal(tool->bottomRight * 0.99), true));

    handle->change = [special = handle.get()] { special->moveRegistration(); };
    select(placed(30, 1.5, 0.8));
    pull(1, {20, 10}, {});
    EXPECT_LT((tool->localRegistration() - QPointF(20, 10)).manhattanLength(), 1e-6);
    // Moving the registration point changes the centre of later changes, not the target itself.
    EXPECT_TRUE(targetIs(placed(30, 1.5, 0.8)));
}

TEST_F(Transform, EventsComeInOrderAndWithoutPreviewTheTargetWaits) {
    tool->setTarget(target);
    EXPECT_EQ(takeEvents(), "restrict transformChanged commit redraw targetChanged");
    tool->livePreview = false;
    press(at(RIGHT));
    EXPECT_EQ(takeEvents(), "cursorChanged commit redraw");
    moveTo(target->localToGlobal({200, 0}));
    // During a drag without preview this call is held back: no commit event follows and the target
    // keeps its scale of 1. The release then writes the 2.
    tool->commitTarget();
    EXPECT_EQ(takeEvents(), "restrict transformChanged redraw");
    EXPECT_TRUE(targetIs(placed(0, 1, 1)));
    release(at(RIGHT));
    EXPECT_EQ(takeEvents(), "cursorChanged targetTransformed commit cursorChanged");
    EXPECT_TRUE(targetIs(placed(0, 2, 1)));

    press(at(RIGHT));
    moveTo({900, 400});
    // Taking the tool away in the middle of a drag ends the drag, so the release that follows must
    // write nothing.
    tool->removeFromParent();
    release({900, 400});
    EXPECT_FALSE(tool->isActive);
    EXPECT_TRUE(targetIs(placed(0, 2, 1))) << "no commit";
}

TEST_F(Transform, ThePressThatSelectsAlsoDrags) {
    target->on(MouseEvent::MOUSE_DOWN, tool.get(), &TransformTool::select);
    // The press on the target bubbles on to the stage, so both listeners get it. The selection has
    // to survive that, while a press on the empty stage ends it.
    stage->on(MouseEvent::MOUSE_DOWN, tool.get(), &TransformTool::deselect);
    drag(parent->localToGlobal({410, 300}), parent->localToGlobal({450, 380}));
    // The drag starts 10 beside the middle, and that distance is kept: the target moves by (40,
    // 80) to (440, 380).
    EXPECT_TRUE(targetIs(placed(0, 1, 1, {440, 380})));
    EXPECT_TRUE(tool->visible());
    click({5, 5});
    EXPECT_FALSE(tool->visible());
}

TEST_F(Transform, SettersWorkOnTheResultAndPropertiesCarryItOver) {
    tool->transformMethod = TransformTool::TRANSFORM_PROPERTIES;
    select(placed(30, 1, 1));
    tool->setRotation(qDegreesToRadians(60.0));
    // The sign is dropped and 300 / 200 gives a scale of 1.5. The NAN below leaves the height at 2
    // * 100.
    tool->setWidth(-300);
    tool->setScaleY(2);
    tool->setHeight(NAN);
    EXPECT_DOUBLE_EQ(tool->getHeight(), 200);
    // The setters change the tool's result; the target follows with update().
    EXPECT_TRUE(targetIs(placed(30, 1, 1)));
    tool->update();
    EXPECT_TRUE(targetIs(placed(60, 1.5, 2)));

    select(placed(0, 0, 1));
    EXPECT_TRUE(tool->normalizeBase());
    // A width of zero cannot be scaled up again, so the base gets a width of one unit: 1 / 200 of
    // the 200.
    EXPECT_DOUBLE_EQ(tool->baseMatrix().a, 1 / 200.0);
}

TEST_F(Transform, CursorsTurnWithTheFrameAndFollowThePointer) {
    const auto layer = as<ControlCursor>(tool->getChildAt(CURSOR_LAYER));
    tool->cursorHidesMouse = true;
    select(placed(30, 1.5, 1.5));
    moveTo(target->localToGlobal({}));
    EXPECT_TRUE(as<CursorMove>(layer->cursor()));
    moveTo({5, 5});
    EXPECT_FALSE(layer->cursor());
    EXPECT_TRUE(stage->pointerVisible());

    moveTo(at(TOP_RIGHT));
    ASSERT_TRUE(as<CursorScale>(layer->cursor()));
    // The target's 30 degrees plus 135 for this corner.
    EXPECT_NEAR(layer->cursor()->rotation(), 165, 1e-6);
    EXPECT_LT((layer->position() - tool->topRight - QPointF(20, 28)).manhattanLength(), 1e-6);
    EXPECT_FALSE(stage->pointerVisible());

    const std::vector<Ref<Cursor>> gallery{make<CursorMove>(), make<CursorScale>(), make<CursorRotate>(),
                                           make<CursorRegistration>()};
    // Sets the cursors side by side at x = 150, 300, 450 and 600, six times their size. The
    // registration cursor is the last, so its middle is at (600, 700).
    for (double x = 0; const auto& cursor : gallery) stage->addChild(cursor)->setMatrix({6, 0, 0, 6, x += 150, 700});
    saveSnapshot("transform-tool");
    EXPECT_EQ(pixel(600, 700), 0xFFFFFFU) << "the ring's hole";
    // 13 pixels are a little over 2 units at this size, which falls on the black ring.
    EXPECT_EQ(pixel(613, 700), 0U);
    gallery[0]->emplaceChild<Sprite>();
    EXPECT_TRUE(gallery[0]->graphics().isEmpty()) << "a skin replaces the drawing";
}

}  // namespace

}  // namespace melvix::recorder
