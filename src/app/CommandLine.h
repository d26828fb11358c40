/*
 * Holds what the program's arguments ask for: the launch settings for the shell, and whether to
 * open in fullscreen.
 */
#pragma once

#include <QStringList>

#include "shell/start/MelvixOnlineAir.h"

namespace melvix::app {

struct CommandLine {
    static constexpr auto USAGE = "usage: melvix [--config FILE] [--fullscreen] [key=value ...]";

    static Result<CommandLine> parse(QStringList arguments);

    shell::Launch launch;
    bool fullscreen = false;
};

}  // namespace melvix::app
