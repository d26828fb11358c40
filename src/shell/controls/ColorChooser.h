#pragma once

#include "platform/display/input/InputEvents.h"
#include "shell/controls/Control.h"

namespace melvix::shell {

/// A patch of colour. A click on it opens a palette above it, which the next click anywhere closes. It sends
/// `Event::CHANGE` when a colour has been picked.
class ColorChooser : public Control {
public:
    static constexpr QSizeF SIZE{48, 24};

    explicit ColorChooser(Rgb value = 0);

    Rgb value() const { return _value; }
    void setValue(Rgb value);
    bool isOpen() const { return contains(_palette); }
    void openTip(const QString& title, const QString& text);

private:
    void buildPalette();
    void toggle();
    void close();

    Rgb _value = 0;
    const Ref<Sprite> _patch = emplaceChild<Sprite>();
    const Ref<Sprite> _palette = make<Sprite>();
    Object _watching;  ///< owns the listener on the stage
};

}  // namespace melvix::shell
