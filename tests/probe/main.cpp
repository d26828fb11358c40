// The smallest real window: a field that prints what is typed, and a band that turns the device. It also prints
// when the application comes and goes. Arguments: [--fullscreen] [TITLE].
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
    // The flag moves the title by one place: "--fullscreen Demo" reads argv[2], "Demo" alone reads
    // argv[1]. Without a title, "Probe" stands in, so argv is not read past its end.
    const char* const title = argc > 1 + int(fullscreen) ? argv[1 + int(fullscreen)] : "Probe";
    const Application application(Application::Screen::Real);
    const auto stage = make<Stage>(750, 1250, 0xF1F1F1);
    stage->setKeepAwake(true);

    const auto field = stage->emplaceChild<TextField>();
    field->setPosition(100, 100);
    field->setWidth(550);
    field->setBackground(0xFFFFFF);
    field->setType(TextField::Type::Input);
    field->setDefaultTextFormat({.size = 60, .color = 0x222222});
    const auto say = [](const QString& line) {
        std::printf("%s\n", qUtf8Printable(line));
        // Into a pipe, stdout is buffered in blocks, so without the flush a program that reads the
        // lines would get them late.
        std::fflush(stdout);
    };
    // The handlers hold references to say, field and stage, which are locals of main and live
    // until EventLoop::run() returns.
    field->on(Event::CHANGE, stage.get(), [&] { say("text " + field->text()); });
    stage->on(Event::ACTIVATE, stage.get(), [&] { say("activate"); });
    stage->on(Event::DEACTIVATE, stage.get(), [&] { say("deactivate"); });

    const auto band = stage->emplaceChild<Sprite>();
    // The band spans y 850 to 1150 of the 1250 high stage, clear of the field near the top.
    band->graphics().beginFill(0x1E7BE6).drawRect(0, 850, 750, 300);
    band->on(MouseEvent::CLICK, stage.get(), [&] { stage->setAspectRatio(AspectRatio::Landscape); });

    const Window window(stage, title, fullscreen);
    return EventLoop::run();
}
