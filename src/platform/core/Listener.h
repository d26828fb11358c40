#pragma once

#include <array>
#include <cstring>
#include <type_traits>

#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace melvix::platform {

struct ListenOptions {
    bool capture = false;  ///< hears events on their way down to a descendant, and no others
    int priority = 0;      ///< higher runs first; equals run in the order of registration
};

/// A handler bound to its owner. A method has identity: registering it again for the same owner changes nothing.
/// A lambda has none, and is removed through its owner.
class Listener {
public:
    /// `handler` is a method of `owner` or any callable; it takes the event, or nothing.
    template <class E, class Owner, class Handler>
    static Listener of(Owner* owner, Handler handler, ListenOptions options = {}) {
        Listener listener(owner, options);
        if constexpr (std::is_member_function_pointer_v<Handler>) listener._method = keyOf(handler);
        listener._call = [owner, handler = std::move(handler)](Event& event) mutable {
            auto* typed = dynamic_cast<E*>(&event);
            if (!typed) return;
            if constexpr (!std::is_member_function_pointer_v<Handler>) {
                (void)owner;
                invoke(handler, *typed);
            } else {
                invoke(handler, *typed, owner);
            }
        };
        return listener;
    }

    /// Runs the handler, unless its owner is gone.
    void operator()(Event& event) const {
        if (const auto hold = _lifeline.hold()) _call(event);
    }

    const ListenOptions& options() const { return _options; }
    bool alive() const { return _lifeline.alive(); }
    bool belongsTo(const Object* owner) const { return _owner == owner; }
    bool sameAs(const Listener& other) const {
        return _owner == other._owner && _method != MethodKey{} && _method == other._method &&
               _options.capture == other._options.capture;
    }

private:
    using MethodKey = std::array<uintptr_t, 2>;

    Listener(const Object* owner, ListenOptions options)
        : _owner(owner), _lifeline(owner->lifeline()), _options(options) {}

    template <class Method>
    static MethodKey keyOf(Method method) {
        static_assert(sizeof(Method) <= sizeof(MethodKey));
        MethodKey key{};
        std::memcpy(key.data(), &method, sizeof method);
        return key;
    }

    template <class Handler, class E, class... Self>
    static void invoke(Handler& handler, E& event, Self*... self) {
        if constexpr (std::is_invocable_v<Handler&, Self*..., E&>) {
            std::invoke(handler, self..., event);
        } else {
            std::invoke(handler, self...);
        }
    }

    const Object* _owner;
    Lifeline _lifeline;
    ListenOptions _options;
    MethodKey _method{};
    std::function<void(Event&)> _call;
};

}  // namespace melvix::platform
