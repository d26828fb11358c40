#pragma once

#include <memory>
#include <type_traits>
#include <utility>

#include "platform/core/Basics.h"

namespace melvix::platform {

class Object;

/// A weak link to an object, through which work done on its behalf learns that it is no longer wanted.
class Lifeline {
public:
    /// True when the object is there; a shared object then stays there for as long as the hold does.
    struct Hold {
        bool alive = false;
        Ref<const Object> keep;
        explicit operator bool() const { return alive; }
    };

    Lifeline() = default;

    Hold hold() const;
    bool alive() const { return hold().alive; }

private:
    friend class Object;
    explicit Lifeline(std::weak_ptr<const Object*> anchor) : _anchor(std::move(anchor)) {}

    std::weak_ptr<const Object*> _anchor;
};

/// Anything that can own listeners, timers and pending callbacks: they all end with it.
///
/// An object may be a plain member or live on the stack, but only one made by `make` is kept alive while one of its
/// callbacks runs. Use `make` for whatever a handler might drop.
class Object : public std::enable_shared_from_this<Object> {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    Lifeline lifeline() const;

    /// Wraps a callback so that it does nothing once this object is gone or has called `cancelCallbacks`.
    template <class Function>
    auto guard(Function function) const {
        return [line = lifeline(), function = std::move(function)](auto&&... arguments) {
            if (const auto hold = line.hold()) function(std::forward<decltype(arguments)>(arguments)...);
        };
    }

    /// Ends every listener, tween and pending callback owned so far, as destruction would. New ones work as usual.
    void cancelCallbacks() { _anchor.reset(); }

protected:
    /// Called by `make` after construction, for set-up that needs virtual dispatch or `refOf(this)`.
    virtual void created() {}

private:
    template <class T, class... Arguments>
    friend Ref<T> make(Arguments&&... arguments);

    mutable std::shared_ptr<const Object*> _anchor;
};

/// Makes a shared object. Display objects are always made this way.
template <class T, class... Arguments>
Ref<T> make(Arguments&&... arguments) {
    auto object = std::make_shared<T>(std::forward<Arguments>(arguments)...);
    if constexpr (std::is_base_of_v<Object, T>) static_cast<Object&>(*object).created();
    return object;
}

/// The shared reference to an object; null for null, in its constructor and destructor, and for one not shared.
template <class T>
Ref<T> refOf(T* object) {
    const auto owner = object ? object->weak_from_this().lock() : nullptr;
    return owner ? Ref<T>(owner, object) : nullptr;
}

/// The object as a `T`, or null when it is something else.
template <class T, class From>
Ref<T> as(const Ref<From>& object) {
    return std::dynamic_pointer_cast<T>(object);
}

}  // namespace melvix::platform
