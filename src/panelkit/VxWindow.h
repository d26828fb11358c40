#pragma once

#include "panelkit/VxComponent.h"
#include "panelkit_core/widgets/SkinnedWindow.h"

namespace melvix::panelkit {

class VxWindow : public panelkit_core::SkinnedWindow, public VxComponent {
public:
    explicit VxWindow(const Ref<BitmapData>& picture = nullptr, const std::optional<QRect>& grid = {}, int width = 0,
                      int height = 0)
        : SkinnedWindow(picture, grid, width, height) {}

    /// For editors: records what `initBg` would load.
    void initBgRes(const QString& file, int x1, int y1, int x2, int y2, const QString& /*nameString*/ = {}) {
        path = file;
        setGridCorners(x1, y1, x2, y2);
    }

protected:
    /// Raises the size to the skin's fixed borders.
    void applySize(int width, int height) override {
        const QSize size = minimumSize().expandedTo({width, height});
        SkinnedWindow::applySize(size.width(), size.height());
    }
};

}  // namespace melvix::panelkit
