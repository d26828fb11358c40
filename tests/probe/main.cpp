// The smallest real window: a field that prints what is typed, and a band that turns the device. "--fullscreen"
// shows it on the whole display.
#include <cstdio>
#include <string_view>

#include "platform/core/Application.h"
#include "platform/core/EventLoop.h"
#include "platform/display/Sprite.h"
#include "platform/display/text/TextField.h"
#include "platform/display/window/Window.h"

using namespace melvix;

int main(int argc, char** argv) {
    const bool fullscreen = argc > 1 && std::string_view(argv[1]) == "--fullscreen";
    const Application application(Application::Screen::Real);
    const auto stage = make<Stage>(750, 1250, 0xF1F1F1);
    stage->setKeepAwake(true);

    const auto field = stage->emplaceChild<TextField>();
    field->setPosition(100, 100);
    field->setWidth(550);
    field->setBackground(0xFFFFFF);
    field->setType(TextField::Type::Input);
    field->setDefaultTextFormat({.size = 60, .color = 0x222222});
    field->on(Event::CHANGE, stage.get(), [&] {
        std::printf("text %s\n", qUtf8Printable(field->text()));
        std::fflush(stdout);
    });

    const auto band = stage->emplaceChild<Sprite>();
    band->graphics().beginFill(0x1E7BE6).drawRect(0, 850, 750, 300);
    band->on(MouseEvent::CLICK, stage.get(), [&] { stage->setAspectRatio(AspectRatio::Landscape); });

    const Window window(stage, "Probe", fullscreen);
    return EventLoop::run();
}
