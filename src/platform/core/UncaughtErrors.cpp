/*
 * Turns whatever was thrown into an `UncaughtError` and gives it to the installed hook, or to the
 * log when there is none. `runProtected` and the reporting functions call each other, so the
 * `reporting` flag stops a failing handler from being called again for its own error.
 */
#include "platform/core/UncaughtErrors.h"

#include <QScopedValueRollback>

#include <utility>

#include "platform/core/Log.h"

namespace melvix::platform {
namespace {

UncaughtErrorHandler hook;
bool reporting = false;

UncaughtError describe(const std::exception_ptr& thrown) {
    try {
        std::rethrow_exception(thrown);
    } catch (const std::exception& exception) {
        return {UncaughtError::Kind::Exception, QString::fromUtf8(exception.what())};
    } catch (const QString& text) {
        return {UncaughtError::Kind::OtherValue, text};
    } catch (const char* text) {
        return {UncaughtError::Kind::OtherValue, QString::fromUtf8(text)};
    } catch (...) {
        return {UncaughtError::Kind::OtherValue, "unknown value"};
    }
}

}  // namespace

UncaughtErrorHandler setUncaughtErrorHandler(UncaughtErrorHandler handler) {
    return std::exchange(hook, std::move(handler));
}

void reportUncaught(const UncaughtError& error) {
    if (!hook || reporting) return logWarning("UncaughtError", error.text);

    const QScopedValueRollback inHook(reporting, true);
    // The copy keeps the handler alive even if it installs another hook while it runs. What it
    // throws comes back here with `reporting` set and is only logged.
    runProtected([&, handler = hook] { handler(error); });
}

void reportUncaught(const std::exception_ptr& thrown) {
    reportUncaught(describe(thrown));
}

}  // namespace melvix::platform
