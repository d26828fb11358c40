#include "platform/core/Application.h"

#include <QApplication>
#include <QThreadPool>

#include "platform/core/Clock.h"

namespace melvix::platform {

Application::Application(Screen screen) {
    static char name[] = "melvix", option[] = "-platform", offscreen[] = "offscreen";
    static char* arguments[] = {name, option, offscreen, nullptr};
    static int count = 0;

    Clock::now();  // time counts from here
    QCoreApplication::setApplicationName(name);
    count = screen == Screen::Real ? 1 : 3;
    _application = std::make_unique<QApplication>(count, arguments);
}

Application::~Application() {
    QThreadPool::globalInstance()->waitForDone();
}

bool Application::hasDisplay() {
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

QString Application::folder() {
    return QCoreApplication::applicationDirPath();
}

}  // namespace melvix::platform
