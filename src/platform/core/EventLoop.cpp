/*
 * Wraps Qt's event loop and gives other threads, through `post`, a way to run actions on the
 * application object's thread.
 */
#include "platform/core/EventLoop.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTimer>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/core/UncaughtErrors.h"

namespace melvix::platform {
namespace {

/// How often a condition is looked at when no event wakes the loop.
constexpr int POLL_MS = 5;

}  // namespace

int EventLoop::run() {
    return QCoreApplication::exec();
}

void EventLoop::exit(int code) {
    QCoreApplication::exit(code);
}

bool EventLoop::runUntil(const std::function<bool()>& done, int timeoutMs) {
    const QDeadlineTimer deadline(timeoutMs);
    QTimer poll;
    // The ticking timer ends `WaitForMoreEvents`; without it a quiet loop could sleep past the
    // deadline and miss a change in `done`.
    poll.start(POLL_MS);
    while (!done()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        // `processEvents` does not carry out `deleteLater` by itself, so those deletions are made
        // here.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

void EventLoop::post(Action action) {
    auto* application = QCoreApplication::instance();
    // Without an application object there is no loop to run the action, and it is dropped.
    if (!application) return;
    QMetaObject::invokeMethod(
        application, [action = std::move(action)] { runProtected(action); }, Qt::QueuedConnection);
}

void EventLoop::giveMemoryBack() {
#if defined(__GLIBC__)
    static bool posted = false;
    if (std::exchange(posted, true)) return;
    post([] {
        // Cleared before the trim, so that a later call can post the next one.
        posted = false;
        malloc_trim(0);
    });
#endif
}

}  // namespace melvix::platform
