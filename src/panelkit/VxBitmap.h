#pragma once

#include "panelkit/VxComponent.h"

namespace melvix::panelkit {

/// Shows one picture, and can act as a simple button. It sends COMPLETE when a loaded picture arrives and CHANGE after
/// each draw, but never RESIZE. `setSize` does not redraw; a size given before the picture arrives is filled by it.
class VxBitmap : public VxComponent {
public:
    enum ZoomMode : int {
        ZOOM_NO,    ///< at the picture's own size
        ZOOM_AUTO,  ///< scaled across and down
        ZOOM_FIX,   ///< covering the logical size; a fifth of the overflow is cut off at the top or left
    };

    /// Of overlapping loads the latest wins; an earlier one that has not begun is not fetched.
    void init(const QString& res, const QString& nameString = {});
    const QString& src() const { return _src; }
    void setSrc(const QString& res) { init(res); }
    /// For editors: records what `init` would load.
    void initResName(QString res, const QString& nameString = {});

    const Ref<BitmapData>& bitmapData() const { return _picture; }
    /// Draws at once; null empties the widget.
    void setBitmapData(Ref<BitmapData> picture);
    /// Counts in `ZOOM_AUTO` only.
    double zoom() const { return _zoomX; }
    void setZoom(double zoom);
    /// Takes effect at the next draw.
    void setZoomMode(int mode) { _zoomMode = mode; }

    /// Dims under the pointer. If it `answersClicks` at this moment, it does so from now on.
    bool beButton() const { return _beButton; }
    void setBeButton(bool beButton);
    bool answersClicks() const { return !_scrpit_String.isEmpty() || _clickAlpha != _defaultAlpha; }
    const QString& script() const { return _scrpit_String; }
    void setScript(const QString& script) { _scrpit_String = script; }
    double defaultAlpha() const { return _defaultAlpha; }
    void setDefaultAlpha(double alpha) { setAlpha(_defaultAlpha = alpha); }
    /// Stays after a click: for good or, with `globalClick`, until another such bitmap is clicked.
    double clickAlpha() const { return _clickAlpha; }
    void setClickAlpha(double alpha) { _clickAlpha = alpha; }
    bool globalClick() const { return _globalClick; }
    void setGlobalClick(bool global) { _globalClick = global; }

    Ref<Widget> clone() override;
    QString className() const override { return "VxBitmap"; }
    panelkit_core::WrittenElement describe() override;

protected:
    void draw() override;
    /// Scaled to a size of its own, the picture is decoded at that size on the screen.
    ShownSize shownSize() const override;

private:
    void arrived(const Ref<BitmapData>& picture);
    QTransform coverMatrix() const;
    void dim();
    void undim();
    void clicked();

    static inline std::weak_ptr<VxBitmap> globalClicker;

    Ref<BitmapData> _picture;
    QString _src;
    QString _nameString;
    QString _scrpit_String;
    int _zoomMode = ZOOM_NO;
    double _zoomX = 1;
    double _zoomY = 1;
    double _defaultAlpha = 1;
    double _clickAlpha = 1;
    bool _beButton = false;
    bool _globalClick = false;
};

}  // namespace melvix::panelkit
