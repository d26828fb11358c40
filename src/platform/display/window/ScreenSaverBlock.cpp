/*
 * Asks the desktop over the session bus not to blank the display, and does not wait for the reply.
 * The reply brings a cookie that has to be handed back to lift the block. As it may come before or
 * after the block is destroyed, both sides meet in the shared hold, and whichever comes second
 * gives the cookie back.
 */
#include "platform/display/window/ScreenSaverBlock.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace melvix::platform {
namespace {

QDBusPendingCall askScreenSaver(const QString& method, const QVariantList& arguments) {
    const QString service = "org.freedesktop.ScreenSaver";
    auto message = QDBusMessage::createMethodCall(service, "/org/freedesktop/ScreenSaver", service, method);
    message.setArguments(arguments);
    return QDBusConnection::sessionBus().asyncCall(message);
}

void letGo(uint cookie) {
    askScreenSaver("UnInhibit", {cookie});
}

}  // namespace

ScreenSaverBlock::ScreenSaverBlock() {
    const auto request = askScreenSaver("Inhibit", {QCoreApplication::applicationName(), QString("Showing lessons")});
    auto* const answer = new QDBusPendingCallWatcher(request, QCoreApplication::instance());
    // Captures the shared hold and not `this`, which may be gone by then.
    QObject::connect(answer, &QDBusPendingCallWatcher::finished, answer, [hold = _hold](QDBusPendingCallWatcher* call) {
        const QDBusPendingReply<uint> cookie = *call;
        call->deleteLater();
        if (!cookie.isValid()) return;
        if (hold->ended) {
            letGo(cookie.value());  // the block ended before the answer came
        } else {
            hold->cookie = cookie.value();
        }
    });
}

ScreenSaverBlock::~ScreenSaverBlock() {
    _hold->ended = true;
    if (_hold->cookie) letGo(*_hold->cookie);
}

}  // namespace melvix::platform
