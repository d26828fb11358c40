#pragma once

#include "panelkit_old/VxComponent.h"

namespace melvix::panelkit_old {

/// Shows one picture at a zoom. It sends COMPLETE when a loaded picture arrives and CHANGE after each draw, but never
/// RESIZE. Its logical size is that of the last draw.
class VxBitmap : public VxComponent {
public:
    struct NSEditor {
        QString src;  ///< as the layout wrote it
    };

    /// Loads a picture, which is drawn at the frame after its arrival.
    void setSrc(const QString& path);
    const Ref<BitmapData>& bitmapData() const { return _bitmapdata; }
    /// Draws at once.
    void setBitmapData(const Ref<BitmapData>& picture);
    double zoom() const { return _zoom; }
    void setZoom(double zoom);

    /// Rebuilds the picture as a bar of `width` from its left part: a cap of `mirrosize`, `loopsize` columns that are
    /// tiled on both sides of the middle, and the cap mirrored. Does nothing when there is no room for that.
    void resize(uint32_t width, uint32_t mirrosize, uint32_t loopsize = 0);

    QString className() const override { return "VxBitmap"; }
    panelkit_core::WrittenElement describe() override;

    NSEditor editor;

protected:
    /// Beyond the picture, its edge pixels go on outwards.
    void applySize(int width, int height) override;
    void draw() override;

private:
    void adopt(const Ref<BitmapData>& picture);

    Ref<BitmapData> _bitmapdata;
    QSizeF _unzoomedSize;
    double _zoom = 1;
};

}  // namespace melvix::panelkit_old
