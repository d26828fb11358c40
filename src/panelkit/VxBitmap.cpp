/*
 * Loads a picture, fits it to the widget and draws it, with an optional button behaviour on top. A
 * picture found by init passes through arrived, which settles the size, then setBitmapData, which
 * works out the scale, and then draw. In ZOOM_NO and ZOOM_AUTO draw writes the logical size from
 * the picture, while in ZOOM_FIX it reads it. The button part works through alpha alone, and
 * bitmaps with global click share one weak reference to the last of them clicked.
 */
#include "panelkit/VxBitmap.h"

#include "net/loader/newer/StepLoader.h"

namespace melvix::panelkit {

namespace {

constexpr double HOVER_DIMMING = 0.8;
constexpr double LEADING_SHARE_OF_CROP = 0.2;

}  // namespace

void VxBitmap::init(const QString& res, const QString& nameString) {
    _src = withoutProjectPath(res);
    _nameString = nameString;
    // The picture asked for before is not wanted any more: a tile that shows another lesson, or none, has its old
    // cover left out of the queue rather than fetched and decoded for nothing.
    net::newer::StepLoader::me().withdraw(this);
    findSkin(res, nameString, projectPath() + res, latestOnly([this](const panelkit_core::Skin& skin) {
                 // A picture that could not be read, such as one too large to unpack, leaves what shows, as a missing
                 // one does, rather than the loader's black stand-in.
                 if (skin.picture && !net::newer::StepLoader::isPlaceholderPicture(skin.picture)) arrived(skin.picture);
             }));
}

void VxBitmap::initResName(QString res, const QString& nameString) {
    _src = res.replace(u'\\', u'/');
    _nameString = nameString;
}

void VxBitmap::arrived(const Ref<BitmapData>& picture) {
    // Without a size the widget takes the picture's. With one, ZOOM_NO has to give way, since draw
    // would otherwise replace the given size with the picture's. Drawing comes before COMPLETE, so
    // that listeners read the final size.
    if (_width == 0) {
        setSize(picture->width(), picture->height());
    } else if (_zoomMode == ZOOM_NO) {
        _zoomMode = ZOOM_AUTO;
    }
    setBitmapData(picture);
    invalidate();
    dispatch(Event::COMPLETE);
}

void VxBitmap::setBitmapData(Ref<BitmapData> picture) {
    _picture = picture && !picture->isNull() ? std::move(picture) : nullptr;
    if (_picture && _zoomMode != ZOOM_NO) {
        // The scale is taken from the size held before this picture: 100 wide with a picture of 50
        // gives 2, and draw then arrives at 50 * 2 = 100 again.
        _zoomX = _width / _picture->width();
        _zoomY = _height / _picture->height();
    }
    draw();
}

ShownSize VxBitmap::shownSize() const {
    if (_zoomMode == ZOOM_NO || _width <= 0 || _height <= 0) return {};
    const QSizeF pixels = pixelScale();
    return {.box = QSizeF(_width * pixels.width(), _height * pixels.height()), .covers = true};
}

void VxBitmap::setZoom(double zoom) {
    if (_zoomX == zoom && _zoomY == zoom) return;
    _zoomX = _zoomY = zoom;
    invalidate();
}

void VxBitmap::draw() {
    graphics().clear();
    if (!_picture) return;

    QTransform matrix;
    if (_zoomMode == ZOOM_AUTO) matrix.scale(_zoomX, _zoomY);
    if (_zoomMode == ZOOM_NO || _zoomMode == ZOOM_AUTO) {
        _width = _picture->width() * matrix.m11();
        _height = _picture->height() * matrix.m22();
    } else {
        matrix = coverMatrix();
    }
    if (_width != 0 && _height != 0) {
        graphics().beginBitmapFill(_picture, matrix, false, true).drawRect(0, 0, _width, _height).endFill();
    }
    dispatch(Event::CHANGE);
}

QTransform VxBitmap::coverMatrix() const {
    // The larger ratio leaves no gap on either side. A 200 x 100 picture in a 100 x 100 widget
    // gets max(0.5, 1) = 1, overflows by 100 across, and is moved left by a fifth of that, 20.
    const double scale = std::max(_width / _picture->width(), _height / _picture->height());
    const QSizeF cut = (QSizeF(_picture->size()) * scale - QSizeF(_width, _height)) * LEADING_SHARE_OF_CROP;
    return {scale, 0, 0, scale, -std::round(cut.width()), -std::round(cut.height())};
}

void VxBitmap::setBeButton(bool beButton) {
    _beButton = beButton;
    if (beButton) {
        on(MouseEvent::MOUSE_OVER, this, &VxBitmap::dim);
        on(MouseEvent::MOUSE_OUT, this, &VxBitmap::undim);
        if (answersClicks()) on(MouseEvent::CLICK, this, &VxBitmap::clicked);
    } else {
        off(MouseEvent::MOUSE_OVER, this, &VxBitmap::dim);
        off(MouseEvent::MOUSE_OUT, this, &VxBitmap::undim);
    }
}

void VxBitmap::dim() {
    // An alpha equal to the click alpha marks a clicked bitmap, whose look hovering must not
    // change. With alphas 1 and 0.5, hovering gives 0.8 and leaving gives 1, but after a click it
    // stays 0.5.
    if (alpha() != _clickAlpha) setAlpha(_defaultAlpha * HOVER_DIMMING);
}

void VxBitmap::undim() {
    if (alpha() != _clickAlpha) setAlpha(_defaultAlpha);
}

void VxBitmap::clicked() {
    runScriptIfAny(_scrpit_String);
    if (_clickAlpha == _defaultAlpha) return;
    if (_globalClick) {
        // The bitmap clicked before may be this one, so the click alpha is set last, after the
        // default has been restored.
        if (const auto before = std::exchange(globalClicker, refOf(this)).lock())
            before->setAlpha(before->_defaultAlpha);
    }
    setAlpha(_clickAlpha);
}

// The copy looks its picture up again from the path. Size, zoom, alphas and script are not carried
// over.
Ref<panelkit_core::Widget> VxBitmap::clone() {
    const auto copy = make<VxBitmap>();
    copy->init(_src, _nameString);
    return copy;
}

panelkit_core::WrittenElement VxBitmap::describe() {
    auto element = placedElement(className()).skin("src", _src).number("alpha", _defaultAlpha);
    element.number("click_alpha", _clickAlpha).number("global_click", _globalClick).number("zoom", _zoomX);
    return element.number("buttonMode", _beButton).text("script", _scrpit_String);
}

}  // namespace melvix::panelkit
