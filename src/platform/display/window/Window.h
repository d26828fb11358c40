#pragma once

#include <QString>

#include "platform/display/Stage.h"

namespace melvix::platform {

/// Shows a stage to the user and feeds it the user's input, for as long as it exists. On a phone or with
/// `fullscreen` it is the whole display. On a desktop it is a resizable window of the stage's proportions that fits
/// the display and swaps its sides for landscape. Closing it ends the application with code 0.
class Window {
public:
    Window(Ref<Stage> stage, const QString& title, bool fullscreen = false);
    ~Window();

private:
    class Native;
    std::unique_ptr<Native> _native;
};

}  // namespace melvix::platform
