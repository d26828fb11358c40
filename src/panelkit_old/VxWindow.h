#pragma once

#include "panelkit_core/widgets/SkinnedWindow.h"
#include "panelkit_old/VxComponent.h"
#include "platform/core/Log.h"

namespace melvix::panelkit_old {

class VxWindow : public panelkit_core::SkinnedWindow, public VxComponent {
public:
    explicit VxWindow(const Ref<BitmapData>& bmd = nullptr, const std::optional<QRect>& grid = {}, int width = 0,
                      int height = 0)
        : SkinnedWindow(bmd, grid, width, height) {}

protected:
    /// A size below the skin's fixed borders is logged and refused.
    void applySize(int width, int height) override {
        const QSize least = minimumSize();
        if (width >= least.width() && height >= least.height()) return SkinnedWindow::applySize(width, height);

        const auto pair = [](int first, int second) { return QString(" (%1, %2)").arg(first).arg(second); };
        debugLog("VxPanelKitEditor", "不合法的宽度或高度" + pair(least.width(), least.height()) +
                                         pair(leftupPoint->x(), leftupPoint->y()) +
                                         pair(rightdownPoitn->x(), rightdownPoitn->y()));
    }
};

}  // namespace melvix::panelkit_old
