/*
 * Parses the arguments, puts the shell on a stage in a window and runs the event loop, whose
 * result is the exit code; a failure before that is printed and gives 1.
 */
#include <cstdio>

#include "app/CommandLine.h"
#include "app/Screens.h"
#include "platform/core/Application.h"
#include "platform/core/EventLoop.h"
#include "platform/display/window/Window.h"

using namespace melvix;

namespace {

int fail(const QString& message) {
    std::fprintf(stderr, "%s\n", qUtf8Printable(message));
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    auto line = app::CommandLine::parse(QStringList(argv + 1, argv + argc));
    if (!line) return fail(line.error());
    if (!Application::hasDisplay()) return fail("melvix: there is no display to open a window on");

    const Application application(Application::Screen::Real);
    // Set before the shell is built from `launch` below.
    line->launch.makers = app::screenMakers();
    const auto stage = make<Stage>(shell::MelvixOnlineAir::stageWidth, shell::MelvixOnlineAir::stageHeight);
    stage->emplaceChild<shell::MelvixOnlineAir>(line->launch);
    const Window window(stage, "Melvix", line->fullscreen);
    return EventLoop::run();
}
