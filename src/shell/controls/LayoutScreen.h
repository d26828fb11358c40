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

    /// Builds "ui/vxui/config/NAME.vxui" with the newer kit, or with the older one. A field stays null when the
    /// layout has no such element.
    void loadLayout(const QString& name, Action built);
    void loadOlderLayout(const QString& name, Action built);
};

QString layoutPath(const QString& name);

}  // namespace melvix::shell
