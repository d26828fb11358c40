#pragma once

#include <QString>

#include "platform/core/Basics.h"

class QCoreApplication;

namespace melvix::platform {

/// Brings the platform up for as long as it exists. Every program makes one first.
class Application {
public:
    enum class Screen {
        Real,  ///< windows and dialogs appear on the user's display
        None,  ///< everything can be drawn, nothing is shown, and no display is needed
    };

    explicit Application(Screen screen);
    ~Application();

    /// Whether there is a display that `Screen::Real` could use.
    static bool hasDisplay();
    /// The folder of the program, where `config.vx` and the installed files lie.
    static QString folder();

private:
    std::unique_ptr<QCoreApplication> _application;
};

}  // namespace melvix::platform
