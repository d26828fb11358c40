/*
 * Fits pictures of any size to a slot by stretching them onto one reusable canvas, with a skin and
 * a count badge as further children. Pictures reach the screen through setLogoData, directly or by
 * way of fit, and draw then hands the canvas to the bitmap. Size and padding shape the canvas only
 * when it is made, so a later change of either leaves its pixels alone until disposeLogoData has
 * dropped it.
 */
#include "panelkit_core/widgets/ImageSlot.h"

#include "platform/core/Limits.h"
#include "platform/core/Log.h"

namespace melvix::panelkit_core {

namespace {

constexpr Rgb BADGE_COLOR = 0xD4CC75;
constexpr int BADGE_SIDE = 20;
constexpr Rgb PLACEHOLDER_COLOR = 0xFF0000;
constexpr Filter heightLightFilter{.color = 0x9DC2A1, .blurX = 4, .blurY = 5, .strength = 3, .quality = 3};

}  // namespace

ImageSlot::ImageSlot(Callback callback, int width, int height, bool isAlpha)
    : _callback(std::move(callback)), _isAlpha(isAlpha) {
    _width = width;
    _height = height;
    setMouseChildren(false);
}

void ImageSlot::setLogo(const QString& url) {
    if (url.isEmpty()) return removeChild(_logoImg);
    // Both are stored before the load starts, so an arrival finds them set. An arrival is dropped
    // if _url has been emptied meanwhile.
    _url = _requestedUrl = url;
    loadLogo(url, latestOnly([this](const Ref<BitmapData>& picture) {
                 if (!_url.isEmpty()) logoArrived(picture);
             }));
}

// The picture must not be null here. In a slot of 60 by 60 a picture of 40 by 30 gets half of the
// spare 20 as padding, thus 10; one of 40 by 80 fills the height and gets 0.
void ImageSlot::fit(const Ref<BitmapData>& picture) {
    const bool fills = picture->width() >= _width || picture->height() >= _height;
    _padding = fills ? 0 : halved(_width - picture->width());
    setLogoData(picture);
}

void ImageSlot::setLogoData(const Ref<BitmapData>& picture) {
    // prepareCanvas wipes the canvas, so a caller that passes the canvas itself would lose its
    // pixels without this copy.
    const auto source = picture && picture == _canvas ? picture->clone() : picture;
    if (!prepareCanvas()) return debugLog("VxImageBox:非法的宽度和高度", loggable(_requestedUrl));
    if (!source || source->isNull()) return canvasCleared();

    // Each axis scales on its own, so proportions may change: a picture of 28 by 112 on a canvas
    // of 56 by 56 is scaled by 2 across and 0.5 down.
    const double scaleX = _canvas->width() / double(source->width());
    const double scaleY = _canvas->height() / double(source->height());
    _canvas->draw(*source, QTransform::fromScale(scaleX, scaleY), true);
    _hasLogoData = true;
    draw();
}

bool ImageSlot::prepareCanvas() {
    if (_width == 0 || _height == 0) return false;
    if (!_canvas) {
        // The sum is done in 64 bits so that doubling a large padding cannot overflow. A slot of
        // 60 with padding 2 gives 56.
        const qint64 width = qint64(_width) - 2 * qint64(_padding);
        const qint64 height = qint64(_height) - 2 * qint64(_padding);
        if (!limits::fitsPicture(width, height)) return false;
        _canvas = make<BitmapData>(width, height);
    }
    // A reused canvas still holds the last picture, which would show through the transparent parts
    // of the next one.
    _canvas->fillRect(_canvas->rect(), _isAlpha ? 0 : OPAQUE_BLACK);
    return true;
}

void ImageSlot::disposeLogoData() {
    _canvas = nullptr;
    if (_logoImg) _logoImg->setBitmapData(nullptr);
}

void ImageSlot::draw() {
    if (_skin) _skin->setSize(_width, _height);
    if (!_logoImg) _logoImg = make<Bitmap>();
    _logoImg->setBitmapData(_canvas);
    addChild(_logoImg)->setPosition(_padding, _padding);
    // The badge goes in after the picture, so that the picture does not cover it.
    if (_showNum) buildNumShower();
    if (_callback) on(MouseEvent::CLICK, this, &ImageSlot::clicked);
    Widget::draw();
}

void ImageSlot::clicked(MouseEvent& event) {
    // The copy keeps the function alive while it runs, even if it calls unsetup, which clears the
    // member.
    if (const Callback callback = _callback) callback(event);
}

void ImageSlot::setSelected(bool selected) {
    if (_skin) _skin->setFilters(selected ? std::vector{heightLightFilter} : std::vector<Filter>());
}

void ImageSlot::setShowNum(bool show) {
    _showNum = show;
    if (show && !_numShower) buildNumShower();
    if (!show) removeChild(std::exchange(_numShower, nullptr));
}

void ImageSlot::setNum(uint32_t num) {
    _num = num;
    if (_numShower) _numShower->setText(QString::number(num));
}

void ImageSlot::buildNumShower() {
    if (!_numShower) {
        _numShower = makeBadge("0", BADGE_COLOR);
        _numShower->setFontBorder(BLACK);
        _numShower->setAlign(TextWidget::RIGHT);
        _numShower->setSize(BADGE_SIDE, BADGE_SIDE);
    }
    // The badge sits in the bottom right corner: at (40, 40) in a slot of 60 by 60.
    addChild(_numShower)->setPosition(_width - BADGE_SIDE, _height - BADGE_SIDE);
}

void ImageSlot::insertChild(Ref<DisplayObject> child, int index) {
    const auto skin = as<MirrorBox>(child);
    Widget::insertChild(std::move(child), index);
    // Adding the present skin again must stop here, or it would be removed and torn down as its
    // own predecessor.
    if (!skin || skin == _skin) return;

    if (const auto before = std::exchange(_skin, skin)) {
        removeChild(before);
        before->unsetup();
    }
    skin->setSize(_width, _height);
}

void ImageSlot::applySize(int width, int height) {
    Widget::applySize(width, height);
    // Only the skin and the placeholder follow a new size; the canvas keeps its own.
    if (contains(_skin)) _skin->setSize(width, height);
    paintPlaceholder();
}

void ImageSlot::unsetup() {
    Widget::unsetup();
    _callback = nullptr;
    disposeLogoData();
    removeChild(std::exchange(_logoImg, nullptr));
    // Each member is emptied before its part is torn down, so nothing called on the way finds a
    // half-dismantled skin or badge.
    for (const Ref<Widget>& part :
         {Ref<Widget>(std::exchange(_skin, {})), Ref<Widget>(std::exchange(_numShower, {}))}) {
        if (part) part->unsetup();
        removeChild(part);
    }
}

void ImageSlot::setEditorMode() {
    // After clearVirtualBackground there is no placeholder left, and editor mode then changes
    // nothing.
    if (!_placeholder) return;
    paintPlaceholder();
    addChildAt(_placeholder, 0);
    bgShapeFlg = 1;
}

void ImageSlot::clearVirtualBackground() {
    removeChild(std::exchange(_placeholder, nullptr));
    bgShapeFlg = 0;
}

void ImageSlot::paintPlaceholder() {
    if (!_placeholder) return;
    _placeholder->graphics().clear().beginFill(PLACEHOLDER_COLOR).drawRect(0, 0, _width, _height).endFill();
}

Ref<Widget> ImageSlot::copiedInto(const Ref<ImageSlot>& copy) const {
    copy->data = data;
    copy->setSize(_width, _height);
    return copy;
}

WrittenElement ImageSlot::describe() {
    WrittenElement element(className());
    element.text("name", name()).number("width", _width).number("height", _height).number("x", x()).number("y", y());
    element.number("shownum", _showNum);
    if (contains(_skin)) {
        element.text("bg", _skin->data.toString()).number("cutx", _skin->cutX()).number("cuty", _skin->cutY());
    }
    return element.withEndTag();
}

}  // namespace melvix::panelkit_core
