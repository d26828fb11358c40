/*
 * Exercises the display tree: which events adding, moving and removing objects sends, how
 * positions and sizes combine down the tree, and how a clip swaps its frames. Sprites from
 * watched() append "+name" or "-name" to a shared list when they enter or leave the stage. Tests
 * read that list with takeHeard(), which also empties it, so each check covers what happened since
 * the last one.
 */
#include "platform/core/UncaughtErrors.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Shape.h"
#include "support/StageTest.h"

namespace melvix::test {
namespace {

struct Tree : StageTest {
    Ref<Sprite> watched(const QString& name) {
        auto sprite = make<Sprite>();
        sprite->setName(name);
        for (const auto type : {Event::ADDED_TO_STAGE, Event::REMOVED_FROM_STAGE}) {
            // The raw pointer avoids a cycle: a sprite whose own listener held a Ref to it would
            // never be freed.
            sprite->on(type, &owner, [this, type, object = sprite.get()] {
                // Holds for leaving too: the event is sent while the object still has its stage.
                EXPECT_EQ(object->stage(), stage.get());
                heard << (type == Event::ADDED_TO_STAGE ? '+' : '-') + object->name();
            });
        }
        return sprite;
    }
    QString takeHeard() { return std::exchange(heard, {}).join(' '); }

    QStringList heard;
};

TEST_F(Tree, StageEventsReachDescendantsAndRaisingSendsNone) {
    const auto parent = watched("parent");
    const auto first = parent->addChild(watched("first"));
    const auto second = parent->addChild(watched("second"));
    EXPECT_EQ(takeHeard(), "");

    stage->addChild(parent);
    EXPECT_EQ(takeHeard(), "+parent +first +second");
    // Adding a child again to the same parent moves it to the top, without leaving the stage.
    parent->addChild(first);
    EXPECT_EQ(takeHeard(), "");
    EXPECT_EQ(parent->getChildAt(1), first);

    stage->addChild(second);
    EXPECT_EQ(takeHeard(), "-second +second");
    parent->removeFromParent();
    EXPECT_EQ(takeHeard(), "-parent -first");
    EXPECT_EQ(first->stage(), nullptr);
    EXPECT_EQ(parent->getChildByName("first"), first);
    EXPECT_THROW(first->addChild(parent), Error);
}

TEST_F(Tree, HandlersMayRemoveOrMoveWhatIsLeaving) {
    const auto parent = stage->addChild(watched("parent"));
    const auto child = parent->addChild(watched("child"));
    // Removing the parent again from its own handler must not report it or its child twice.
    parent->on(Event::REMOVED_FROM_STAGE, &owner, [&] { parent->removeFromParent(); });
    takeHeard();
    stage->removeChildren();
    EXPECT_EQ(takeHeard(), "-parent -child");
    EXPECT_EQ(stage->numChildren(), 0);

    stage->addChild(parent);
    parent->on(Event::REMOVED, &owner, [&] { stage->addChild(child); });
    takeHeard();
    parent->removeFromParent();
    // REMOVED comes before the parent leaves the stage, so the child has already moved away and is
    // not reported with it.
    EXPECT_EQ(takeHeard(), "-child +child -parent");
    EXPECT_EQ(child->stage(), stage.get());
}

TEST_F(Tree, AClickHandlerMayDestroyItsOwnObject) {
    struct SelfClosing : Sprite {
        SelfClosing() {
            graphics().beginFill(0).drawRect(0, 0, 50, 50);
            on(MouseEvent::MOUSE_DOWN, this, &SelfClosing::close);
        }
        void close() {
            parent()->removeFromParent();
            // By now the tree has dropped its last reference, so the event dispatch must keep the
            // object alive until this handler returns.
            setName("still here");
        }
    };
    const std::weak_ptr<Sprite> box = stage->emplaceChild<Sprite>()->emplaceChild<SelfClosing>();
    click({10, 10});
    EXPECT_TRUE(box.expired());
    EXPECT_EQ(pixel(10, 10), 0xFFFFFFu);
}

TEST_F(Tree, BoundsCountChildrenAndStrokesAndAssigningASizeScales) {
    const auto parent = stage->emplaceChild<Sprite>();
    const auto line = parent->emplaceChild<Shape>();
    line->graphics().lineStyle(10).moveTo(0, 0).lineTo(90, 0);
    line->setPosition(5, 5);
    // The stroke reaches 5 beyond the line on all sides, covering -5 to 95 by -5 to 5 before the
    // shift by 5.
    EXPECT_EQ(parent->localBounds(), QRectF(0, 0, 100, 10));

    parent->setWidth(50);
    parent->setRotation(450);
    parent->setX(200);
    EXPECT_EQ(parent->scaleX(), 0.5);
    EXPECT_EQ(parent->rotation(), 90);
    // Halving the width gives 50 by 10; turned by 90 degrees about x = 200, it extends 10 to the
    // left and 50 down.
    EXPECT_EQ(line->getBounds(nullptr), QRectF(190, 0, 10, 50));
    EXPECT_EQ(line->globalToLocal(line->localToGlobal({3, 4})), QPointF(3, 4));

    // Neither a zero scale nor NAN may lose the rotation: the point 10 along x still ends up 10
    // below the origin.
    parent->setScale(0, 0);
    parent->setScale(1, NAN);
    parent->setScale(1, 1);
    EXPECT_EQ(parent->localToGlobal({10, 0}), QPointF(200, 10));
}

TEST_F(Tree, AMirroredSkewedMatrixSurvivesBeingTakenApart) {
    // The determinant is 1 * -4 - 2 * 3 = -10, hence mirrored, and the axes are not perpendicular,
    // hence skewed.
    const QTransform matrix(1, 2, 3, -4, 5, 6);
    const auto shape = make<Shape>();
    shape->setMatrix(matrix);
    shape->setRotation(shape->rotation());
    EXPECT_TRUE(qFuzzyCompare(shape->matrix(), matrix));
}

TEST_F(Tree, AClipShowsOneFrameAtATime) {
    const auto clip = stage->emplaceChild<MovieClip>();
    for (const Rgb color : {0xFF0000, 0x00FF00, 0x0000FF}) {
        const auto frame = make<Shape>();
        frame->graphics().beginFill(color).drawRect(0, 0, 9, 9);
        clip->addFrame(frame);
    }
    EXPECT_EQ(pixel(5, 5), 0xFF0000u);
    // Frames count from 1, and 7 is cut to the last, 3. Two steps on, playing has wrapped through
    // 1 to 2.
    clip->gotoAndPlay(7);
    EXPECT_EQ(pixel(5, 5), 0x0000FFu);
    clock.advanceFrames(2);
    EXPECT_EQ(pixel(5, 5), 0x00FF00u);
    // Stepping back to frame 1 also stops the clip, so advancing the clock no longer moves it.
    clip->prevFrame();
    clock.advanceFrames(2);
    EXPECT_EQ(clip->currentFrame(), 1);
    EXPECT_EQ(clip->numChildren(), 1);
}

}  // namespace
}  // namespace melvix::test
