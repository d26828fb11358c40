#include "platform/display/window/ScreenSaverBlock.h"

#include <QCoreApplication>
#include <QDBusConnection>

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
    if (_cookie.isFinished() && _cookie.isValid()) askScreenSaver("UnInhibit", {_cookie.value()});
}

}  // namespace melvix::platform
