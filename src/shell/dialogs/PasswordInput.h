#pragma once

#include "platform/display/Sprite.h"
#include "platform/display/text/TextField.h"

namespace melvix::shell {

/// Asks for a class's password over the dimmed stage. Enter confirms; a click beside the box gives up.
class PasswordInput : public Sprite {
public:
    static constexpr EventType<Event> PASSWORD{"password"};

    explicit PasswordInput(int w = 750, int h = 1250);

    QString password;

private:
    Ref<TextField> addField();
    void open();
    void confirmOnEnter(KeyEvent& event);
    void click(MouseEvent& event);

    Ref<Sprite> _tfbg;
    Ref<TextField> _ttf;
    Ref<TextField> _tf;
};

}  // namespace melvix::shell
