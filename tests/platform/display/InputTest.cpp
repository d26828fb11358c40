#include "platform/display/Shape.h"
#include "platform/display/input/TransformGesture.h"
#include "platform/display/text/TextField.h"
#include "platform/display/window/Screen.h"
#include "support/StageTest.h"

namespace melvix::test {
namespace {

struct Input : StageTest {
    Ref<Sprite> disc(const QString& name, QPointF center, Container* parent = nullptr) {
        auto sprite = (parent ? parent : stage.get())->emplaceChild<Sprite>();
        sprite->setName(name);
        sprite->setPosition(center);
        sprite->graphics().beginFill(0, 0).drawCircle(0, 0, 50);
        return sprite;
    }

    template <class... Types>
    void record(EventDispatcher& source, Types... types) {
        const auto note = [this](Event& event) {
            heard << event.type().text() + ':' + static_cast<DisplayObject*>(event.target())->name();
        };
        (source.on(types, &owner, note), ...);
    }
    QString takeHeard() { return std::exchange(heard, {}).join(' '); }

    QString targetAt(QPointF point) {
        stage->setName("stage");
        record(*stage, MouseEvent::MOUSE_DOWN);
        click(point);
        stage->off(&owner);
        return takeHeard().section(':', 1);
    }

    QStringList heard;
};

TEST_F(Input, HitsFollowShapesMasksAndBothSwitches) {
    const auto below = disc("below", {100, 100});
    const auto parent = disc("parent", {150, 100});
    const auto child = disc("child", {50, 0}, parent.get());
    EXPECT_EQ(targetAt({125, 100}), "parent");
    EXPECT_EQ(targetAt({55, 55}), "stage");
    EXPECT_EQ(targetAt({230, 100}), "child");

    parent->setMouseEnabled(false);
    EXPECT_EQ(targetAt({125, 100}), "below");
    EXPECT_EQ(targetAt({230, 100}), "child");
    parent->setMouseChildren(false);
    EXPECT_EQ(targetAt({230, 100}), "stage");
    parent->setMouseEnabled(true);
    EXPECT_EQ(targetAt({230, 100}), "parent");

    parent->setMask(disc("mask", {-60, 0}, parent.get()));
    EXPECT_EQ(targetAt({230, 100}), "stage");
    parent->setVisible(false);
    EXPECT_EQ(targetAt({125, 100}), "below");

    below->emplaceChild<Shape>()->graphics().lineStyle(10).moveTo(0, 100).lineTo(100, 200);
    EXPECT_EQ(targetAt({150, 254}), "below");
    EXPECT_EQ(targetAt({150, 262}), "stage");
}

TEST_F(Input, AMouseAndAFingerGiveTheSameEvents) {
    const auto button = disc("b", {100, 100});
    record(*button, MouseEvent::MOUSE_OVER, TouchEvent::TOUCH_BEGIN, MouseEvent::MOUSE_DOWN, TouchEvent::TOUCH_END,
           MouseEvent::MOUSE_UP, TouchEvent::TOUCH_TAP, MouseEvent::CLICK, MouseEvent::MOUSE_OUT);
    for (const int id : {InputRouter::MOUSE, 7}) {
        stage->input().pointerDown({100, 100}, id);
        stage->input().pointerUp({102, 100}, id);
        stage->input().pointerLeave();
        EXPECT_EQ(takeHeard(),
                  "mouseOver:b touchBegin:b mouseDown:b touchEnd:b mouseUp:b touchTap:b click:b mouseOut:b");
    }

    drag({70, 100}, {130, 100});
    EXPECT_EQ(takeHeard(), "mouseOver:b touchBegin:b mouseDown:b touchEnd:b mouseUp:b click:b");
    drag({100, 100}, {-300, 100});
    EXPECT_EQ(takeHeard(), "touchBegin:b mouseDown:b mouseOut:b");
}

TEST_F(Input, RollEventsIgnoreMovesAmongChildren) {
    const auto parent = disc("p", {100, 100});
    disc("c", {50, 0}, parent.get());
    record(*parent, MouseEvent::ROLL_OVER, MouseEvent::ROLL_OUT, MouseEvent::MOUSE_OUT);
    for (const double x : {60, 180, 400}) moveTo({x, 100});
    EXPECT_EQ(takeHeard(), "rollOver:p mouseOut:p mouseOut:c rollOut:p");
}

TEST_F(Input, ADraggedSpriteKeepsItsGripAndItsBounds) {
    const auto parent = stage->emplaceChild<Sprite>();
    parent->setScale(2, 2);
    const auto handle = disc("h", {50, 50}, parent.get());
    press({110, 100});
    handle->startDrag(false, QRectF(0, 50, 100, 0));
    moveTo({150, 300});
    EXPECT_EQ(handle->position(), QPointF(70, 50));
    moveTo({700, 0});
    handle->stopDrag();
    moveTo({0, 0});
    EXPECT_EQ(handle->position(), QPointF(100, 50));
}

TEST_F(Input, KeysGoToTheFocusAndBackExitsUnlessCancelled) {
    const auto focused = disc("f", {100, 100});
    stage->setName("stage");
    record(*stage, KeyEvent::KEY_DOWN, FocusEvent::FOCUS_OUT);
    stage->setFocus(focused);
    pressKey('A');
    focused->removeFromParent();
    pressKey('A');
    EXPECT_EQ(takeHeard(), "keyDown:f focusOut:f keyDown:stage");

    stage->on(KeyEvent::KEY_DOWN, &owner, [](KeyEvent& event) { event.preventDefault(); });
    pressKey(key::BACK);
    EXPECT_FALSE(stage->exitCode());
    stage->off(&owner);
    pressKey(key::BACK);
    EXPECT_EQ(stage->exitCode(), 0);
}

TEST_F(Input, ThePointerIsAHandOverButtonsAndLinksABarInTextAndMayBeHidden) {
    struct : Screen {
        void present(const QImage&, const QRegion&) override {}
        void setPointerShape(PointerShape shape) override { shown = shape; }
        PointerShape shown = PointerShape::Arrow;
    } screen;
    stage->setScreen(&screen);
    const auto button = disc("button", {100, 100});
    button->setButtonMode(true);
    disc("inside", {20, 0}, button.get());
    const auto field = stage->emplaceChild<TextField>();
    field->setPosition(300, 80);
    field->setDefaultTextFormat({.size = 30});
    field->setHtmlText(R"(<a href="event:go">go</a> and stay)");
    field->setSelectable(true);

    const std::pair<QPointF, PointerShape> places[] = {{{100, 100}, PointerShape::Hand},
                                                       {{125, 100}, PointerShape::Hand},
                                                       {{310, 95}, PointerShape::Hand},
                                                       {{390, 95}, PointerShape::Text},
                                                       {{600, 600}, PointerShape::Arrow}};
    for (const auto& [point, shape] : places) {
        moveTo(point);
        EXPECT_EQ(screen.shown, shape) << point.x();
    }
    stage->setPointerVisible(false);
    EXPECT_EQ(screen.shown, PointerShape::Hidden);
    moveTo({100, 100});
    EXPECT_EQ(screen.shown, PointerShape::Hidden);
    stage->setPointerVisible(true);
    EXPECT_EQ(screen.shown, PointerShape::Hand);
    stage->setScreen(nullptr);
}

TEST_F(Input, TwoFingersPanPinchAndTurn) {
    TransformGesture gesture(disc("picture", {100, 100}).get());
    double scale = 1, rotation = 0;
    QPointF offset;
    int ends = 0;
    gesture.on(TransformGesture::ENDED, &owner, [&] { ++ends; });
    gesture.on(TransformGesture::CHANGED, &owner, [&] {
        scale *= gesture.scale();
        rotation += gesture.rotation();
        offset += {gesture.offsetX(), gesture.offsetY()};
    });

    auto& input = stage->input();
    input.pointerDown({80, 100}, 1);
    input.pointerDown({120, 100}, 2);
    input.pointerMove({300, 220}, 2);
    input.pointerMove({300, 100}, 1);
    input.pointerUp({300, 100}, 1);
    input.cancelTouches();
    EXPECT_NEAR(scale, 3, 1e-9);
    EXPECT_NEAR(rotation, M_PI / 2, 1e-9);
    EXPECT_EQ(offset, QPointF(200, 60));
    EXPECT_EQ(ends, 1);
}

}  // namespace
}  // namespace melvix::test
