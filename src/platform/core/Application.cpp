#include "platform/core/Application.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <QApplication>

#include "platform/core/Background.h"
#include "platform/core/Clock.h"

namespace melvix::platform {
namespace {

/// Left to itself, glibc gives each worker thread a heap, which keeps the memory of the pictures decoded there.
void shareOneHeap() {
#ifdef __GLIBC__
    mallopt(M_ARENA_MAX, 1);
#endif
}

}  // namespace

Application::Application(Screen screen) {
    static char name[] = "melvix", option[] = "-platform", offscreen[] = "offscreen";
    static char* arguments[] = {name, option, offscreen, nullptr};
    static int count = 0;

    shareOneHeap();
    Clock::now();  // time counts from here
    QCoreApplication::setApplicationName(name);
    count = screen == Screen::Real ? 1 : 3;
    _application = std::make_unique<QApplication>(count, arguments);
}

Application::~Application() {
    waitForBackgroundWork();
}

bool Application::hasDisplay() {
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

QString Application::folder() {
    return QCoreApplication::applicationDirPath();
}

}  // namespace melvix::platform
