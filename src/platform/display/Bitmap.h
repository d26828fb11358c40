#pragma once

#include "platform/display/BitmapData.h"
#include "platform/display/DisplayObject.h"

namespace melvix::platform {

/// Shows a `BitmapData`, one unit to a pixel. Unless it is rotated, its edges snap to the screen's pixels, so
/// neighbouring bitmaps meet without a seam. Its whole rectangle is hit, also where it is transparent.
class Bitmap : public DisplayObject, private BitmapData::Watcher {
public:
    explicit Bitmap(Ref<BitmapData> bitmapData = nullptr);
    /// Stretches the pixels over `size` units: a picture decoded smaller than it is keeps its place and size.
    Bitmap(Ref<BitmapData> bitmapData, QSizeF size);
    ~Bitmap() override;

    const Ref<BitmapData>& bitmapData() const { return _bitmapData; }
    void setBitmapData(Ref<BitmapData> bitmapData);

    /// On at first, because the stage is scaled on nearly every screen.
    bool smoothing() const { return _smoothing; }
    void setSmoothing(bool smoothing);

protected:
    QRectF contentBounds() const override;
    void paintContent(Canvas& canvas) const override;
    std::optional<QRectF> contentRectangle() const override { return contentBounds(); }

private:
    void pixelsChanged(const BitmapData& bitmap, const QRect& area) override;

    Ref<BitmapData> _bitmapData;
    QSizeF _size;  ///< empty: a unit to a pixel
    bool _smoothing = true;
};

}  // namespace melvix::platform
