#pragma once

#include <QString>

#include <optional>
#include <utility>
#include <variant>

#include "platform/core/Basics.h"

namespace melvix::platform {

/// Why something could not be done, worded for the debug log.
struct Failure {
    QString message;
    /// The same in the user's language, where the cause can reach the user; empty where it is only for the log.
    QString forUser = {};

    /// `forUser`, or `fallback` where there is none.
    QString userText(const QString& fallback) const { return forUser.isEmpty() ? fallback : forUser; }
};

/// A value, or the failure that came in its place.
template <class T = void>
class [[nodiscard]] Result {
public:
    Result(T value) : _outcome(std::move(value)) {}
    Result(Failure failure) : _outcome(std::move(failure)) {}

    bool ok() const { return _outcome.index() == 0; }
    explicit operator bool() const { return ok(); }

    T& operator*() { return std::get<0>(_outcome); }
    const T& operator*() const { return std::get<0>(_outcome); }
    T* operator->() { return &**this; }
    const T* operator->() const { return &**this; }
    T valueOr(T fallback) const { return ok() ? **this : std::move(fallback); }

    const Failure& failure() const { return std::get<1>(_outcome); }
    QString error() const { return ok() ? QString() : failure().message; }

private:
    std::variant<T, Failure> _outcome;
};

template <>
class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Failure failure) : _failure(std::move(failure)) {}

    bool ok() const { return !_failure; }
    explicit operator bool() const { return ok(); }

    const Failure& failure() const { return _failure.value(); }
    QString error() const { return ok() ? QString() : _failure->message; }

private:
    std::optional<Failure> _failure;
};

}  // namespace melvix::platform
