#pragma once

#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Listener.h"
#include "platform/core/Object.h"

namespace melvix::platform {

/// Sends events to listeners. A handler may add, remove or destroy anything: listeners added during a dispatch wait
/// for the next one, and removed ones are not called. An exception from a handler goes to the uncaught-error hook.
class EventDispatcher : public Object {
public:
    ~EventDispatcher() override;

    /// Listens until `off`, or until `owner` ends. `handler` is a method of `owner` or a lambda.
    template <class E, class Owner, class Handler>
    void on(EventType<E> type, Owner* owner, Handler handler, ListenOptions options = {}) {
        addEventListener(type, Listener::of<E>(owner, std::move(handler), options));
    }

    template <class E, class Owner, class Method>
    void off(EventType<E> type, Owner* owner, Method method, ListenOptions options = {}) {
        static_assert(std::is_member_function_pointer_v<Method>, "a lambda is removed with off(type, owner)");
        removeEventListener(type, Listener::of<E>(owner, method, options));
    }
    /// Removes all listeners of `owner` for one type, or for every type.
    void off(EventName type, const Object* owner);
    void off(const Object* owner);

    /// What `on` ends in; override it to redirect listeners.
    virtual void addEventListener(EventName type, Listener listener);
    virtual void removeEventListener(EventName type, const Listener& listener);
    bool hasEventListener(EventName type) const;

    /// Runs the capture, target and bubble phases. Returns false when a listener cancelled the event.
    bool dispatchEvent(Event& event);
    bool dispatchEvent(Event&& event) { return dispatchEvent(event); }
    /// Sends a plain event that neither bubbles nor can be cancelled.
    void dispatch(EventType<Event> type) { dispatchEvent(Event(type)); }

protected:
    /// The next dispatcher on an event's way to the root.
    virtual EventDispatcher* eventParent() const { return nullptr; }

private:
    friend class Frames;

    struct Entry {
        EventName type;
        Listener listener;
        bool removed = false;
    };

    void deliver(Event& event, Event::Phase phase);
    void removeWhere(const std::function<bool(const Entry&)>& matches);

    std::vector<Ref<Entry>> _entries;  ///< by falling priority
    Ref<EventDispatcher*> _frameSlot;  ///< held while `Frames` has this dispatcher on its list
};

}  // namespace melvix::platform
