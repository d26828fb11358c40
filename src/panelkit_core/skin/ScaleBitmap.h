#pragma once

#include "panelkit_core/Interfaces.h"
#include "platform/display/Bitmap.h"

namespace melvix::panelkit_core {

/// Shows a picture at any size. With a grid, the corners keep their size and the edges and the centre are tiled;
/// without one, the picture is scaled as a whole.
class ScaleBitmap : public Bitmap, public IDisposeable {
public:
    explicit ScaleBitmap(const Ref<BitmapData>& bmpData) : Bitmap(bmpData), _originalBitmap(bmpData->clone()) {}

    const std::optional<QRect>& scale9Grid() const { return _scale9Grid; }
    /// In the source's pixels. Throws for a grid that does not lie within it.
    void setScale9Grid(const std::optional<QRect>& grid);

    /// With a grid it is never smaller than the fixed borders; a size that no picture may have changes nothing.
    void setSize(double width, double height);
    void setWidth(double width) override;
    void setHeight(double height) override;

    /// Takes a new source and shows it at its own size. A grid that no longer fits is dropped.
    void setBitmapData(const Ref<BitmapData>& bmpData);
    const Ref<BitmapData>& getOriginalBitmapData() const { return _originalBitmap; }

    void dispose() override;

private:
    bool fits(const QRect& grid) const;
    void resizeBitmap(double width, double height);

    Ref<BitmapData> _originalBitmap;
    std::optional<QRect> _scale9Grid;
};

}  // namespace melvix::panelkit_core
