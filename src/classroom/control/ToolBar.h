#pragma once

#include "net/Callback.h"
#include "platform/core/Timer.h"
#include "shell/controls/Icon.h"
#include "shell/controls/VBox.h"

namespace melvix::classroom {

/// The buttons at the left edge of a class. The bar slides away when the pointer has rested, and comes back when it
/// moves.
class ToolBar : public shell::VBox {
public:
    /// `pressed` gets the `ID` of the button, which is then the lit one.
    ToolBar(bool isTouch, net::Callback<uint32_t> pressed);

    void dispose();

private:
    void press(shell::Icon& icon);
    void arrived();
    void pointerMoved();
    void slideTo(double x, double alpha);

    net::Callback<uint32_t> _pressed;
    bool _isTouch;
    const Ref<Sprite> _strip = emplaceChild<Sprite>();
    std::vector<Ref<shell::Icon>> _buttons;
    Timer _autoHide;
    qint64 _lastMove = 0;
};

}  // namespace melvix::classroom
