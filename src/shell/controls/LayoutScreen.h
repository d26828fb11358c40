#pragma once

#include "panelkit_core/layout/LayoutHost.h"
#include "platform/display/Sprite.h"

namespace melvix::shell {

/// A screen or window that is built from a layout file, and reports its design size whatever it draws.
class LayoutScreen : public Sprite, public panelkit_core::LayoutHost {
public:
    double width() const override { return _realWidth; }
    double height() const override { return _realHeight; }

protected:
    LayoutScreen(double width, double height) : LayoutHost(width, height) {}

    /// Builds "ui/vxui/config/NAME.vxui" with the newer kit. A field stays null when the
    /// layout has no such element.
    void loadLayout(const QString& name, Action built);
    /// The same with the older kit, whose layouts lie in several folders: this takes a whole path, or else a name.
    void loadOlderLayout(const QString& path, Action built);
};

QString layoutPath(const QString& name);

/// Sets the text of a layout's element, if the layout has it.
template <class Text>
void showText(const Ref<Text>& element, const QString& text) {
    if (element) element->setText(text);
}

}  // namespace melvix::shell
