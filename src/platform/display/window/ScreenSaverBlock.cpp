#include "platform/display/window/ScreenSaverBlock.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusPendingCallWatcher>

namespace melvix::platform {
namespace {

QDBusPendingCall askScreenSaver(const QString& method, const QVariantList& arguments) {
    const QString service = "org.freedesktop.ScreenSaver";
    auto message = QDBusMessage::createMethodCall(service, "/org/freedesktop/ScreenSaver", service, method);
    message.setArguments(arguments);
    return QDBusConnection::sessionBus().asyncCall(message);
}

}  // namespace

ScreenSaverBlock::ScreenSaverBlock()
    : _cookie(askScreenSaver("Inhibit", {QCoreApplication::applicationName(), QString("Showing lessons")})) {}

ScreenSaverBlock::~ScreenSaverBlock() {
    // The cookie may still be on its way: then the screen saver is let go as soon as it comes.
    const auto letGo = [](const QDBusPendingReply<uint>& cookie) {
        if (cookie.isValid()) askScreenSaver("UnInhibit", {cookie.value()});
    };
    if (_cookie.isFinished()) {
        letGo(_cookie);
        return;
    }
    auto* const watcher = new QDBusPendingCallWatcher(_cookie);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, [letGo](QDBusPendingCallWatcher* answer) {
        letGo(*answer);
        answer->deleteLater();
    });
}

}  // namespace melvix::platform
