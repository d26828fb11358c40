#pragma once

#include "panelkit_core/Widget.h"
#include "panelkit_core/skin/ScaleBitmap.h"

namespace melvix::panelkit_core {

/// A container whose bottom child is a tiled nine-slice skin.
class SkinnedWindow : public virtual Widget, public IVxContainer {
public:
    /// Loads the skin, whose grid has the corners (x1, y1) and (x2, y2).
    void initBg(const QString& path, int x1, int y1, int x2, int y2, const QString& nameString = {});
    /// Does nothing without a picture. Throws, and leaves no background, for a grid that does not fit it.
    void setBG(const Ref<BitmapData>& picture, const std::optional<QRect>& grid);

    void unsetup() override;
    QString className() const override { return "VxWindow"; }
    WrittenElement describe() override;

    QString path;                       ///< only stored
    std::optional<QPoint> leftupPoint;  ///< the grid's corners, in the skin's pixels
    std::optional<QPoint> rightdownPoitn;
    int origWidth = 0;  ///< the skin's size, as the layout states it
    int origHeight = 0;

protected:
    /// A background given here shows at its own size until the next `setSize`.
    SkinnedWindow(const Ref<BitmapData>& picture, const std::optional<QRect>& grid, int width, int height);

    void applySize(int width, int height) override;
    /// The skin's fixed borders; negative when the layout does not state the skin's size.
    QSize minimumSize() const;
    void setGridCorners(int x1, int y1, int x2, int y2);

private:
    std::optional<QRect> grid() const;

    Ref<ScaleBitmap> _bg;
};

}  // namespace melvix::panelkit_core
