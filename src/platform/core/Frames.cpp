/*
 * Drives `ENTER_FRAME` and the end-of-frame actions from one scheduled `run` at a time. `enrol`
 * and `atFrameEnd` ask for a frame, and `run` asks for the next only while something is left to
 * serve, so an idle program has no frames.
 */
#include "platform/core/Frames.h"

#include <utility>

#include "platform/core/Scheduler.h"
#include "platform/core/UncaughtErrors.h"

namespace melvix::platform {
namespace {

struct FrameState {
    // Each slot is owned by its dispatcher, so it expires when the dispatcher ends.
    std::vector<std::weak_ptr<EventDispatcher*>> listening;
    std::vector<Action> atEnd;
    bool requested = false;
};

FrameState& state() {
    static auto& instance = *new FrameState;
    return instance;
}

}  // namespace

void Frames::atFrameEnd(const Object* owner, Action action) {
    state().atEnd.push_back(owner->guard(std::move(action)));
    request();
}

std::chrono::microseconds Frames::nextFrameTime() {
    constexpr int64_t second = 1'000'000;
    const int64_t next = Scheduler::instance().now().count() * PER_SECOND / second + 1;
    // Rounded up, or the same frame would come twice. At 60 a second and 20000 µs, `next` is 2 and
    // the time 33334; at 33333 the division above would still give frame 1.
    return std::chrono::microseconds((next * second + PER_SECOND - 1) / PER_SECOND);
}

void Frames::enrol(EventDispatcher& dispatcher) {
    if (dispatcher._frameSlot) return;
    dispatcher._frameSlot = std::make_shared<EventDispatcher*>(&dispatcher);
    state().listening.push_back(dispatcher._frameSlot);
    request();
}

void Frames::request() {
    if (!std::exchange(state().requested, true)) Scheduler::instance().schedule(nextFrameTime(), run);
}

void Frames::run() {
    auto& listening = state().listening;
    const auto find = [](const std::weak_ptr<EventDispatcher*>& slot) {
        const auto held = slot.lock();
        return held ? *held : nullptr;
    };

    // By index and only up to the present end: handlers enrol others, whose turn is the next frame.
    for (size_t index = 0, count = listening.size(); index < count; ++index) {
        if (auto* dispatcher = find(listening[index])) {
            const auto keep = refOf(dispatcher);
            // A fresh event for each dispatcher, so that stopping one does not silence the others.
            Event event(Event::ENTER_FRAME);
            event._target = dispatcher;
            dispatcher->deliver(event, Event::Phase::AtTarget);
        }
    }
    // Taken out first, so actions added by these wait for the next frame.
    for (const auto& action : std::exchange(state().atEnd, {})) runProtected(action);

    std::erase_if(listening, [&](const auto& slot) {
        auto* dispatcher = find(slot);
        // Letting go of the slot expires it for the line below and lets `enrol` list the
        // dispatcher again later.
        if (dispatcher && !dispatcher->hasEventListener(Event::ENTER_FRAME)) dispatcher->_frameSlot.reset();
        return slot.expired();
    });
    // Stays true until here, so that requests made by handlers do not schedule a second `run`.
    state().requested = false;
    if (!listening.empty() || !state().atEnd.empty()) request();
}

}  // namespace melvix::platform
