#include "platform/core/Background.h"
#include "platform/core/Clock.h"
#include "platform/core/Frames.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Timer.h"
#include "platform/core/Tween.h"
#include "support/Test.h"

namespace melvix::test {
namespace {

using testing::ElementsAre;

struct Dial : Object {
    double value() const { return _value; }
    void setValue(double value) { _value = value; }

    double _value = 0;
};

const auto VALUE = TweenProperty::of(&Dial::value, &Dial::setValue);

struct Time : testing::Test {
    ManualClock clock;
    Object owner;
    Dial dial;
};

TEST_F(Time, ATimerCountsStopsAndMayBeDestroyedByItsHandler) {
    const qint64 start = Clock::now();
    std::vector<qint64> ticks;
    Timer timer(10, 3);
    timer.on(Timer::TIMER, &owner, [&] { ticks.push_back(Clock::now() - start); });
    timer.on(Timer::TIMER_COMPLETE, &owner, [&] { ticks.push_back(-1); });
    timer.start();
    clock.advance(5);
    timer.start();
    clock.advance(100);
    EXPECT_THAT(ticks, ElementsAre(10, 20, 30, -1));
    EXPECT_FALSE(timer.running());

    auto doomed = std::make_unique<Timer>(10, 1);
    doomed->on(Timer::TIMER, &owner, [&] { doomed.reset(); });
    doomed->start();
    clock.advance(100);
    EXPECT_EQ(doomed, nullptr);
}

TEST_F(Time, ATimerMakesUpMissedTicksWithinABound) {
    Timer timer(10);
    timer.start();
    clock.advance(1);

    // Stopping the clock afresh jumps to the next whole second, like an event thread that was busy until then.
    Scheduler::instance().setManual(true);
    clock.advance(0);
    EXPECT_EQ(timer.currentCount(), 1 + 26);
    clock.advance(100);
    EXPECT_EQ(timer.currentCount(), 1 + 26 + 10);
}

TEST_F(Time, FramesComeSixtyASecondAndEndActionsFollowTheListeners) {
    EventDispatcher offStage;
    QString order;
    offStage.on(Event::ENTER_FRAME, &owner, [&] {
        order += 'f';
        Frames::atFrameEnd(&owner, [&] { order += 'e'; });
    });
    clock.advance(1000);
    offStage.off(&owner);
    clock.advance(1000);
    EXPECT_EQ(order, QString("fe").repeated(60));
}

TEST_F(Time, DeferredAndBackgroundWorkEndWithTheirOwner) {
    std::vector<int> results;
    auto gone = make<Object>();
    callLater(gone.get(), [&] { results.push_back(-1); });
    callLater(&owner, [&] { results.push_back(1); });
    for (const Object* each : {gone.get(), &owner}) {
        computeInBackground(
            each, [] { return 2; }, [&](int value) { results.push_back(value); });
    }
    gone.reset();
    EXPECT_TRUE(results.empty());

    ASSERT_TRUE(clock.settle());
    EXPECT_THAT(results, ElementsAre(1, 2));
}

TEST_F(Time, ATweenEasesAndANewOneReplacesItWithoutItsEndAction) {
    QStringList ended;
    Tween::start(&dial, 1).to(VALUE, 100).onComplete(&owner, [&] { ended << "first"; });
    clock.advance(500);
    EXPECT_NEAR(dial.value(), 75, 0.01);

    Tween::start(&dial, 0.5).delay(1).to(VALUE, 0).eased(ease::linear).onComplete(&owner, [&] { ended << "second"; });
    clock.advance(1250);
    EXPECT_NEAR(dial.value(), 37.5, 0.01);
    clock.advance(250);
    EXPECT_EQ(dial.value(), 0);
    EXPECT_EQ(ended, QStringList{"second"});
    EXPECT_FALSE(Tween::isTweening(&dial));
}

TEST_F(Time, FinishAllEndsTweensAndDelayedCallsButNotStoppedOnes) {
    Dial stopped;
    int calls = 0;
    Tween::start(&dial, 5).delay(5).to(VALUE, 7).onComplete(&owner, [&] { ++calls; });
    Tween::delayedCall(60, &owner, [&] { ++calls; });
    Tween::start(&stopped, 5).to(VALUE, 7);
    Tween::stop(&stopped);
    Tween::start(make<Dial>().get(), 5).to(VALUE, 7);

    Tween::finishAll();
    EXPECT_EQ(dial.value(), 7);
    EXPECT_EQ(stopped.value(), 0);
    EXPECT_EQ(calls, 2);
}

TEST_F(Time, InertiaStartsAtItsVelocityAndEndsWithinItsBounds) {
    struct Case {
        double from, velocity, end;
        bool passesBound;
    };
    for (const auto& [from, velocity, end, passesBound] :
         {Case{-500, 1000, -340, false}, Case{-20, 3000, 0, true}, Case{80, 0, 0, true}, Case{-500, 0, -500, false}}) {
        SCOPED_TRACE(from);
        dial.setValue(from);
        Tween::inertia(&dial, VALUE, {velocity, 300, -1000, 0, 0.25, 0.8, 1});
        clock.advanceFrames();
        if (!passesBound) {
            EXPECT_NEAR(dial.value() - from, velocity / 60, 1);
        }

        double highest = dial.value();
        for (int frame = 0; frame < 108; ++frame, clock.advanceFrames()) highest = std::max(highest, dial.value());
        EXPECT_FALSE(Tween::isTweening(&dial));
        EXPECT_DOUBLE_EQ(dial.value(), end);
        EXPECT_EQ(highest > 0, passesBound);
    }
}

TEST(RealTime, TheEventLoopWakesForATimer) {
    Timer timer(5, 3);
    timer.start();
    EXPECT_TRUE(waitUntil([&] { return timer.currentCount() == 3; }));
}

}  // namespace
}  // namespace melvix::test
