/*
 * Turns changes in the display tree into repainted pixels. Changed areas arrive in logical units,
 * are scaled to the screen's pixels and gather in `_dirty`; with a screen, one paint at the end of
 * the frame empties it and presents the result. Focus and pointer matters go to the input router,
 * while the screen's settings are kept here so that a screen attached later still gets them.
 */
#include "platform/display/Stage.h"

#include "platform/core/Frames.h"
#include "platform/display/input/InputRouter.h"
#include "platform/display/paint/Renderer.h"

namespace melvix::platform {

Stage::Stage(int width, int height, Rgb color)
    : _size(width, height), _resolution(_size), _color(color), _input(std::make_unique<InputRouter>(*this)) {
    _stage = this;
    invalidateAll();
}

Stage::~Stage() {
    // What dies with the children must not find a stage that is half gone.
    setStageOf(*this, nullptr);
}

void Stage::setColor(Rgb color) {
    if (std::exchange(_color, color) != color) invalidateAll();
}

Ref<InteractiveObject> Stage::focus() const {
    return _input->focus();
}

void Stage::setFocus(const Ref<InteractiveObject>& object) {
    _input->setFocus(object);
}

void Stage::setAspectRatio(AspectRatio ratio) {
    _aspectRatio = ratio;
    if (_screen) _screen->setAspectRatio(ratio);
}

void Stage::setKeepAwake(bool awake) {
    _keepAwake = awake;
    if (_screen) _screen->setKeepAwake(awake);
}

bool Stage::pointerVisible() const {
    return _input->pointerVisible();
}

void Stage::setPointerVisible(bool visible) {
    _input->setPointerVisible(visible);
}

void Stage::exit(int code) {
    _exitCode = code;
    if (_screen) _screen->exit(code);
}

void Stage::setScreen(Screen* screen) {
    _screen = screen;
    setAspectRatio(_aspectRatio);
    setKeepAwake(_keepAwake);
    invalidateAll();
}

void Stage::setResolution(QSize pixels) {
    if (pixels.isEmpty() || pixels == _resolution) return;
    _resolution = pixels;
    _pixelScale = {double(pixels.width()) / _size.width(), double(pixels.height()) / _size.height()};
    // The areas gathered so far are in pixels of the old resolution; the whole picture is marked
    // instead.
    _dirty.take();
    invalidateAll();
}

const QImage& Stage::render() {
    // A new image has undefined pixels, but a change of resolution has marked it whole, so the
    // repaint below covers it.
    if (_picture.size() != _resolution) _picture = QImage(_resolution, QImage::Format_RGB32);
    if (_dirty.isEmpty()) return _picture;

    const std::vector<QRect> areas = _dirty.take();
    Renderer::repaint(*this, toPixels(), _color, _picture, areas);
    if (_screen) {
        QRegion changed;
        for (const QRect& area : areas) changed += area;
        _screen->present(_picture, changed);
    }
    return _picture;
}

void Stage::invalidate(const QRectF& area) {
    _dirty.add(pixelsTouched(toPixels().mapRect(area), {QPoint(), _resolution}));
    requestPaint();
}

void Stage::invalidateAll() {
    invalidate({QPointF(), _size});
}

void Stage::requestPaint() {
    // The flag is tested last, so it goes up only when a paint is really scheduled; further
    // changes in the frame then join that paint.
    if (!_screen || _dirty.isEmpty() || std::exchange(_paintRequested, true)) return;
    Frames::atFrameEnd(this, [this] {
        _paintRequested = false;
        render();
    });
}

QTransform Stage::toPixels() const {
    return QTransform::fromScale(double(_resolution.width()) / _size.width(),
                                 double(_resolution.height()) / _size.height());
}

}  // namespace melvix::platform
