/*
 * Shows one shared file at a time in a clipped area, where `_viewed` carries the content and takes
 * the dragging and zooming. `show` clears the view and calls `load`, which displays the bytes kept
 * in the notice or fetches them and keeps them there. Before the layout is built `load` does
 * nothing, and `built` calls it again. `display` then sets a text directly or hands a picture to a
 * decoder, and both ways end in `centre`. The callbacks of fetch and decoder belong to `_loading`,
 * so `reset` can cancel them together.
 */
#include "classroom/files/ViewWin.h"

#include "classroom/PeerLimits.h"
#include "platform/core/Log.h"
#include "platform/display/Shape.h"
#include "platform/io/Fetch.h"
#include "platform/io/Urls.h"
#include "platform/movie/ContentLoader.h"

namespace melvix::classroom {
namespace {

constexpr QRectF AREA(8, 33, 434, 310);
constexpr int ZOOM_STEPS = 5;
const QString FAILED = "加载失败";

}  // namespace

void ViewWin::created() {
    bindField("content", content);
    bindField("scaleBtn", scaleBtn);
    bindField("unscaleBtn", unscaleBtn);
    bindField("bar", bar);
    bindField("barbg", barbg);
    bindField("viewText", viewText);
    bindHandler("onScale", &ViewWin::onScale);
    bindHandler("unScale", &ViewWin::unScale);
    bindHandler("onClose", &ViewWin::onClose);
    _viewed->on(MouseEvent::MOUSE_DOWN, this, &ViewWin::startDragging);
    loadOlderLayout("viewWin", [this] { built(); });
}

void ViewWin::built() {
    if (!content || !viewText) return debugLog("ViewWin", "the layout lacks a widget");
    _loaded = true;
    for (const auto& button : {scaleBtn, unscaleBtn}) outlineLabel(button, 0, {1, 2});

    const auto clip = emplaceChild<Shape>();
    clip->graphics().beginFill(0).drawRect(AREA.x(), AREA.y(), AREA.width(), AREA.height()).endFill();
    content->setMask(clip);
    const auto area = content->emplaceChild<Sprite>();
    area->graphics().beginFill(0, 0).drawRect(0, 0, AREA.width(), AREA.height()).endFill();
    area->addChild(_viewed)->addChild(viewText);
    load();
    setPosition(rest());
}

void ViewWin::startDragging() {
    _viewed->startDrag();
    // The release is awaited in both event phases. Whichever listener hears it first ends the drag
    // and takes off both.
    for (const bool capture : {true, false}) {
        const auto drop = [this] {
            _viewed->stopDrag();
            _dragging.cancelCallbacks();
        };
        stage()->on(MouseEvent::MOUSE_UP, &_dragging, drop, {.capture = capture});
    }
}

void ViewWin::show(Ref<TempMsgData> msg) {
    _msg = std::move(msg);
    reset();
    load();
    addChildMe();
}

void ViewWin::reset() {
    // Cancelling comes first, so that no late answer for the previous notice can draw into the
    // emptied view.
    _loading.cancelCallbacks();
    _decoder = nullptr;
    _viewed->removeChildren();
    _viewed->setPosition(0, 0);
    zoomTo(UNZOOMED);
}

void ViewWin::load() {
    if (!_loaded || !_msg) return;
    if (_msg->data) return display(_msg->data->bytes());
    if (_msg->path.isEmpty()) return;
    if (!isWebUrl(_msg->path)) return showProgress(FAILED);

    // Reads `_msg` only when the answer comes. It is still the notice that was asked for, because
    // `show` and `dispose` cancel the fetch whenever they change it.
    const auto arrived = [this](const Result<QByteArray>& body) {
        if (!body) return showProgress(FAILED);
        _msg->data = ByteBuffer(*body);
        display(*body);
    };
    const auto progress = [this](qint64 received, qint64 total) { showProgress("正在加载", received, total); };
    Fetch::start(&_loading, _msg->path, arrived, {.onProgress = progress, .maxBytes = peer_limits::MAX_PREVIEW_BYTES});
}

void ViewWin::display(const QByteArray& bytes) {
    if (_msg->type == TYPE_TEXT) {
        // The limit counts bytes, not characters, and cuts only what is shown; the notice keeps
        // the whole file.
        viewText->setText(QString::fromUtf8(bytes.left(peer_limits::MAX_PREVIEW_TEXT_BYTES)));
        return centre(viewText);
    }
    if (!ContentInfo{ContentInfo::typeOf(bytes)}.isPicture()) return showProgress(FAILED);
    _decoder = make<ContentLoader>();
    // No finer than the area shows it at the largest zoom.
    const QSizeF pixels = _viewed->pixelScale() * ((UNZOOMED + ZOOM_STEPS) / double(UNZOOMED)) / _viewed->scaleX();
    // The largest zoom is (10 + 5) / 10 = 1.5, so with a pixel scale of 1 and no zoom yet the box
    // is 651 by 465.
    _decoder->setShownSize({.box = QSizeF(AREA.width() * pixels.width(), AREA.height() * pixels.height())});
    _decoder->on(Event::COMPLETE, &_loading, [this] { displayPicture(); });
    _decoder->on(ErrorEvent::IO_ERROR, &_loading, [this] { showProgress(FAILED); });
    _decoder->loadBytes(bytes);
}

void ViewWin::displayPicture() {
    const auto picture = _decoder->content();
    if (picture->width() <= 0 || picture->height() <= 0) return;
    // The 1.0 keeps small pictures at their own size. One of 868 by 310 gets min(0.5, 1, 1) = 0.5
    // and fits the width.
    const double scale = std::min({AREA.width() / picture->width(), AREA.height() / picture->height(), 1.0});
    picture->setScale(scale, scale);
    centre(picture);
}

void ViewWin::centre(const Ref<DisplayObject>& object) {
    // The object's middle lies on the origin of `_viewed`, so zooming leaves that middle in place.
    // A picture of 434 by 310 goes to (-217, -155), and `_viewed` to (217, 155).
    _viewed->addChild(object)->setPosition(std::floor(-object->width() / 2), std::floor(-object->height() / 2));
    _viewed->setPosition(AREA.width() / 2, AREA.height() / 2);
    showProgress({});
}

void ViewWin::showProgress(const QString& info, qint64 received, qint64 total) {
    if (!bar || !barbg) return;
    // Without a total there is no share to draw: the bar goes, and the text stays alone or, when
    // empty, goes too.
    if (total <= 0) {
        removeChild(bar);
        return info.isEmpty() ? removeChild(barbg) : addChild(barbg)->setText(info);
    }
    // Receiving more than was announced stays at 100%. For 150 of 600 bytes the bar takes a
    // quarter of the width of `barbg`, and the text ends in 25%.
    const double fraction = double(std::min(received, total)) / double(total);
    addChild(bar)->setSize(std::floor(fraction * barbg->width()), bar->height());
    addChild(barbg)->setText(info + ' ' + QString::number(int(fraction * 100)) + '%');
}

void ViewWin::zoomTo(int tenths) {
    // Counting in whole tenths keeps repeated steps exact. The range of 5 to 15 gives scales from
    // 0.5 to 1.5.
    _tenths = std::clamp(tenths, UNZOOMED - ZOOM_STEPS, UNZOOMED + ZOOM_STEPS);
    _viewed->setScale(_tenths / double(UNZOOMED), _tenths / double(UNZOOMED));
}

void ViewWin::dispose() {
    // Has to come before `_msg` is cleared, since the callbacks it cancels use `_msg` without a
    // check.
    reset();
    _dragging.cancelCallbacks();
    _msg = nullptr;
    FileWindow::dispose();
}

}  // namespace melvix::classroom
