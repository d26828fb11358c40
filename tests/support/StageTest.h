#pragma once

#include <QImage>

#include "platform/display/Stage.h"
#include "platform/display/input/InputRouter.h"
#include "support/Pictures.h"
#include "support/Test.h"

namespace melvix::test {

/// A white stage under a manual clock, and a user to act on it. Points are in stage coordinates.
class StageTest : public testing::Test {
public:
    explicit StageTest(int width = 750, int height = 1250) : stage(make<Stage>(width, height)) {}

    void moveTo(QPointF point) { stage->input().pointerMove(point); }
    void press(QPointF point);
    void release(QPointF point) { stage->input().pointerUp(point); }
    void click(QPointF point);
    /// At the middle of what the object draws.
    void click(const DisplayObject& object) { click(object.getBounds(nullptr).center()); }
    /// Press, `steps` moves a frame apart, and release.
    void drag(QPointF from, QPointF to, int steps = 8);

    void pressKey(int keyCode, Modifiers modifiers = {});
    /// Key by key.
    void type(const QString& text);
    /// As an input method does: shows `spelling`, then commits `text`.
    void typeComposed(const QString& spelling, const QString& text);

    /// Lets loads end and deferred redraws run, over a few frames.
    void settle(int frames = 3);

    /// What the user sees. Only dirty regions are repainted, as on a real screen.
    QImage snapshot() { return stage->render(); }
    Rgb pixel(int x, int y) { return stage->render().pixel(x, y) & 0xFFFFFF; }
    /// Writes build/test-output/NAME.png, to be looked at.
    void saveSnapshot(const QString& name) { snapshot().save(outputPath(name + ".png")); }

    ManualClock clock;
    Ref<Stage> stage;
    /// Owns the test's own listeners.
    Object owner;
};

}  // namespace melvix::test
