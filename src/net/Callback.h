#pragma once

#include <any>

#include "platform/core/Object.h"

namespace melvix::net {

/// A function bound to its owner, with which it ends. Write it in braces: `{this, &Screen::onLoaded}` or
/// `{this, [this](...) { ... }}`; `{}` is none. The function may also take no arguments.
template <class... Arguments>
class Callback {
public:
    Callback() = default;

    template <class Owner, class Handler>
    Callback(Owner* owner, Handler handler) : _owner(owner), _lifeline(owner->lifeline()) {
        if constexpr (std::is_member_function_pointer_v<Handler>) {
            _method = handler;
            _isMethod = [handler](const std::any& other) {
                return other.type() == typeid(Handler) && std::any_cast<Handler>(other) == handler;
            };
            _call = adapt(std::bind_front(handler, owner));
        } else {
            _call = adapt(std::move(handler));
        }
    }

    explicit operator bool() const { return bool(_call); }

    bool alive() const { return _lifeline.alive(); }
    /// Bound to an owner that has ended since, so that calling it would do nothing.
    bool hasEnded() const { return _call && !_lifeline.alive(); }
    bool isOwnedBy(const Object* owner) const { return _owner == owner; }

    /// Does nothing when there is none, or its owner has ended.
    void operator()(Arguments... arguments) const {
        const auto call = _call;  // it may replace this very callback
        if (const auto hold = _lifeline.hold()) call(arguments...);
    }

    /// The same method of the same living owner. A lambda has no identity.
    bool sameAs(const Callback& other) const {
        return _owner == other._owner && _isMethod && _isMethod(other._method) && _lifeline.alive() &&
               other._lifeline.alive();
    }

private:
    template <class Function>
    static std::function<void(Arguments...)> adapt(Function function) {
        if constexpr (std::is_invocable_v<Function&, Arguments...>) {
            return function;
        } else {
            return [function = std::move(function)](Arguments...) mutable { function(); };
        }
    }

    const Object* _owner = nullptr;
    Lifeline _lifeline;
    std::function<void(Arguments...)> _call;
    std::any _method;
    std::function<bool(const std::any&)> _isMethod;
};

}  // namespace melvix::net
