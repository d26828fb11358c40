#pragma once

#include <QString>

#include <exception>
#include <stdexcept>

#include "platform/core/Basics.h"

namespace melvix::platform {

/// Thrown for misuse of an interface, never for bad input.
class Error : public std::logic_error {
public:
    explicit Error(const QString& message) : std::logic_error(message.toStdString()) {}
};

/// Something that no code dealt with. The application goes on after it.
struct UncaughtError {
    enum class Kind { Exception, ErrorEvent, OtherValue };

    Kind kind;
    QString text;
};

using UncaughtErrorHandler = std::function<void(const UncaughtError&)>;

/// Installs the hook and returns the one before. Without a hook, an uncaught error is logged as a warning.
UncaughtErrorHandler setUncaughtErrorHandler(UncaughtErrorHandler handler);

void reportUncaught(const UncaughtError& error);
void reportUncaught(const std::exception_ptr& thrown);

/// Runs application code from a place that an exception must not leave, such as a callback of Qt.
template <class Function>
void runProtected(Function&& function) {
    try {
        function();
    } catch (...) {
        reportUncaught(std::current_exception());
    }
}

}  // namespace melvix::platform
