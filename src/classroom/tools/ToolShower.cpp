/*
 * Draws one item on a board layer, such as a stroke, erasure, figure, text, picture, video or
 * character. A gesture starts with a Begin method, which sets up a pacer; drawLine then feeds it
 * points, and the ending point leads to dispose. Pictures, videos and characters are placed once
 * and changed afterwards through their Value methods. The cursor in _shower may live in another
 * container, so dispose or the destructor has to take it out.
 */
#include "classroom/tools/ToolShower.h"

#include "classroom/PeerLimits.h"
#include "classroom/panes/CameraVideo.h"
#include "classroom/tools/Figures.h"
#include "classroom/tools/HanziWriter.h"
#include "classroom/tools/PointPacer.h"
#include "lesson/TextPlacement.h"
#include "lesson/VxStepText.h"
#include "lesson/video/MyVideo.h"
#include "platform/core/Log.h"
#include "platform/core/Numbers.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Stage.h"
#include "platform/io/Urls.h"
#include "platform/movie/ContentLoader.h"

namespace melvix::classroom {
namespace {

constexpr QSize ERASER_SIZE(32, 32);

}  // namespace

ToolShower::ToolShower(Ref<DisplayObject> shower, Ref<Container> showerContent)
    : _shower(std::move(shower)), _showerContent(std::move(showerContent)) {}

ToolShower::~ToolShower() {
    if (_shower && _showerContent) _showerContent->removeChild(_shower);
}

void ToolShower::pace(int fps, std::function<void(QPointF)> visit) {
    _pacer = make<PointPacer>(fps, guard([this, visit = std::move(visit)](const GesturePoint& point) {
                                  point.ends ? dispose() : visit(point.at);
                              }));
}

void ToolShower::drawLine(const PointList& points) {
    // The copy keeps the pacer alive, because an ending point makes dispose clear _pacer while
    // append still runs.
    if (const auto pacer = _pacer) pacer->append(points);
}

void ToolShower::catchUp() {
    if (const auto pacer = _pacer) pacer->catchUp();
}

bool ToolShower::awaitsPoints() const {
    return _pacer && _pacer->isOpen();
}

void ToolShower::endPoints() {
    if (awaitsPoints()) drawLine({GesturePoint{.ends = true}});
}

bool ToolShower::isSettled() const {
    // Items that may still change keep this false; a loaded picture does not, as its loader has
    // content.
    return !_pacer && !awaitsPicture() && !_clip && !_camera && !_hanzi && !_typing && !isOwn;
}

void ToolShower::finish() {
    if (const auto text = _typing) text->finishReveal();
    // A gesture still open is left at its pace; one whose end is queued runs out at once.
    if (_pacer && !awaitsPoints()) catchUp();
}

void ToolShower::drawrLineBegin(const Pen& pen, int fps, QPointF start) {
    graphics().lineStyle(pen.thickness, pen.color, pen.alpha).moveTo(start);
    pace(fps, [this](QPointF point) { graphics().lineTo(point); });
}

/// At every point, because a cursor may be shared with an earlier gesture, which takes it away when it ends.
void ToolShower::showCursor(QPointF place) {
    if (!_shower) return;
    _shower->setPosition(place);
    if (!_shower->parent() && _shower->visible()) (_showerContent ? *_showerContent : *this).addChild(_shower);
}

void ToolShower::drawJiaoganBegin(int fps, QPointF start) {
    showCursor(start);
    // An interval of 0 would hand out the points at once, and the cursor would jump to the last
    // one.
    pace(std::max(1, fps), [this](QPointF point) { showCursor(point); });
}

void ToolShower::drawBancaBegin(Container& target, QSize size, int fps, QPointF start) {
    _tempRect = QRect({}, _shower ? QSizeF(_shower->width(), _shower->height()).toSize() : ERASER_SIZE);
    // Taken off before the snapshot, which would otherwise include a cursor that lies on the
    // target.
    if (_shower) _shower->removeFromParent();

    // At the screen's pixels, so that the ink looks as it did.
    const QSize pixels = inkPixels(size, target.stage() ? target.pixelScale() : QSizeF(1, 1));
    // A layer 800 wide drawn into 1200 pixels gives 1.5; an empty layer divides by 1, not 0.
    const QTransform toPixels = QTransform::fromScale(double(pixels.width()) / std::max(1, size.width()),
                                                      double(pixels.height()) / std::max(1, size.height()));
    _tempBD = make<BitmapData>(pixels.width(), pixels.height());
    _tempBD->draw(target, toPixels);
    // Backwards, so that a removal does not shift the children still to be looked at.
    for (int index = target.numChildren() - 1; index >= 0; --index) {
        // A picture on its way is not in the snapshot, and would never show.
        const auto other = as<ToolShower>(target.getChildAt(index));
        if (!other || !other->awaitsPicture()) target.removeChildAt(index);
    }
    target.emplaceChild<Bitmap>(_tempBD, QSizeF(size));

    const bool shifted = _showerContent && target.stage();
    // Cursor places are in _showerContent's coordinates: if the layer's origin lies at (40, 20)
    // there, the point (5, 5) shows at (45, 25).
    const QPointF shift = shifted ? _showerContent->globalToLocal(target.localToGlobal({})) : QPointF();
    const auto erase = [=, this](QPointF point) {
        _tempRect.moveTopLeft(QPoint(toInt32(point.x()), toInt32(point.y())));
        // Rounded outwards to whole pixels: at 1.5, a left edge at 1 maps to 1.5 and clears from
        // pixel 1, so no thin rim of ink stays.
        _tempBD->fillRect(toPixels.mapRect(QRectF(_tempRect)).toAlignedRect(), 0);
        showCursor(point + shift);
    };
    erase(start);
    pace(fps, erase);
}

void ToolShower::drawBancaClean(Container& target, QSize size) {
    if (_shower) _shower->removeFromParent();
    // Unlike drawBancaBegin, this also drops pictures still on their way.
    target.removeChildren();
    _tempBD = make<BitmapData>(size.width(), size.height());
    target.emplaceChild<Bitmap>(_tempBD);
}

void ToolShower::figure(int tool, const Pen& pen, QPointF from, QPointF to) {
    drawFigure(graphics(), tool, pen, from, to);
}

void ToolShower::drawText(const QString& text, Rgb fontColor, int fontSize, QPointF place, double maxWidth,
                          bool isStep) {
    // With maxWidth 800, an x of 600 leaves 200 to wrap in; an x of 900 gives 0, which turns
    // multiline off.
    const int wrapWidth = std::max(0, toInt32(maxWidth - place.x()));
    const lesson::TextStyle style{.size = std::clamp(fontSize, 1, peer_limits::MAX_FONT_SIZE),
                                  .color = fontColor,
                                  .maxWidth = wrapWidth,
                                  .multiline = wrapWidth > 0,
                                  .typewriter = isStep};
    const auto shown = lesson::makeBoardText(text.left(peer_limits::MAX_TEXT_LENGTH), style);
    addChild(shown)->setPosition(place);
    if (!isStep) return;
    // Held until the text completes, so that finish can reveal the rest and isSettled stays false.
    _typing = shown;
    shown->on(Event::COMPLETE, this, [this] { _typing = nullptr; });
}

void ToolShower::drawMC(const QString& url, const QString& sign, QPointF place, QPointF scale) {
    setName(sign);
    _holder = emplaceChild<Sprite>();
    // The holder is placed before the URL is checked, so drawMCValue works while the picture loads
    // or after it fails.
    drawMCValue(place, scale, 0);

    const auto fail = [this] {
        debugLog("ToolShower", "Image URL Not Found");
        _loader = nullptr;
    };
    if (!isWebUrl(url)) return fail();
    _loader = make<ContentLoader>();
    // Decoded no finer than the screen shows it, nor larger than the screen: what lies beyond is cut off.
    _loader->setShownSize(std::function([this] {
        const QSizeF pixels = _holder->pixelScale();
        const Stage* screen = stage();
        // The floor keeps the value above 0 when the holder is scaled to nothing.
        return ShownSize{.box = screen ? QSizeF(screen->resolution()) : QSizeF(),
                         .most = std::max({pixels.width(), pixels.height(), 1e-3})};
    }));
    _loader->on(ErrorEvent::IO_ERROR, this, fail);
    _loader->on(Event::COMPLETE, this, [this] {
        // Centred on the holder's origin in whole units, halves rounded down as the sender rounds them.
        const QSize size = _loader->info().size;
        // A picture of 101 by 50 gives (50, 25), so its corner goes to (-50, -25).
        const QPoint centre(size.width() / 2, size.height() / 2);
        _holder->addChild(_loader)->setPosition(-centre.x(), -centre.y());
    });
    _loader->load(url);
}

bool ToolShower::awaitsPicture() const {
    // fail clears _loader, so a picture that cannot come is no longer awaited.
    return _loader && !_loader->content();
}

void ToolShower::drawMCValue(QPointF place, QPointF scale, double rotation) {
    if (!_holder) return;
    const auto capped = [](double factor) {
        return std::clamp(factor, -peer_limits::MAX_PICTURE_SCALE, peer_limits::MAX_PICTURE_SCALE);
    };
    _holder->setRotation(rotation);
    _holder->setPosition(place);
    _holder->setScale(capped(scale.x()), capped(scale.y()));
}

void ToolShower::drawVideo(int vid, const QString& vname, const QString& vpath, QSize size, QPointF place) {
    setName(videoName(vid));
    // With no path the name must itself be a web address; otherwise the path is what is checked.
    if (vpath.isEmpty() ? !isWebUrl(vname) : !isNetworkUrl(vpath)) {
        return debugLog("ToolShower", "a video that is not on the network was refused");
    }
    _clip = make<lesson::MyVideo>(peer_limits::videoSide(size.width()), peer_limits::videoSide(size.height()), false);
    _clip->id = vid;
    // One that cannot play lets go of its connection, and then shows nothing that changes.
    _clip->onFailed = guard([this] { endVideo(); });
    _clip->connect(vpath);
    _clip->play(vname);
    addChild(_clip)->setPosition(place);
}

void ToolShower::endVideo() {
    if (const auto clip = std::exchange(_clip, nullptr)) {
        // Cleared first, so that disposing cannot call endVideo again.
        clip->onFailed = {};
        clip->dispose();
    }
}

void ToolShower::drawVideoValue(int type, const QString& cont) {
    if (!_clip) return;
    const QStringList parts = cont.split('_');
    const auto part = [&](int index) { return toInt32(parts.value(index)); };
    switch (type) {
        case ToolCodes::TOOL_VIDEO_PAUSE: return _clip->pause();
        case ToolCodes::TOOL_VIDEO_PLAY: return _clip->resume();
        case ToolCodes::TOOL_VIDEO_SEEK:
            if (const double seconds = toNumber(cont); std::isfinite(seconds)) _clip->seek(seconds);
            return;
        case ToolCodes::TOOL_VIDEO_SCALE:
            // The parts are x, y, width and height: 10_20_320_240 sets 320 by 240, then falls
            // through to move to (10, 20).
            if (parts.size() >= 4)
                _clip->setScaleSize(peer_limits::videoSide(part(2)), peer_limits::videoSide(part(3)));
            [[fallthrough]];
        case ToolCodes::TOOL_VIDEO_MOVE:
            if (parts.size() >= 2) _clip->setPos(part(0), part(1));
    }
}

void ToolShower::drawCamera(const Ref<Video>& surface, QPointF place) {
    if (!surface) return;
    // Sized by the first surface; a later one replaces the video in the same object.
    if (!_camera) _camera = make<CameraVideo>(toUint32(surface->width()), toUint32(surface->height()));
    _camera->setVideo(surface);
    addChild(_camera)->setPosition(place);
}

HanziWriter& ToolShower::hanzi() {
    // Made on demand, so a command that comes before drawHanzi is held by the writer.
    if (!_hanzi) {
        _hanzi = make<HanziWriter>(guard([this] {
            setVisible(false);
            removeMe();
        }));
    }
    return *_hanzi;
}

void ToolShower::drawHanzi(const QString& character, QPointF place, int borderColor, const QString& soundPath,
                           const QString& soundType) {
    const auto drawer = addChild(hanzi().show(character, borderColor));
    drawer->setSoundPath(soundPath, soundType);
    drawer->setPosition(place);
}

void ToolShower::drawHanziValue(int type, int step, bool isTeacher) {
    hanzi().command(type, step, isTeacher);
}

void ToolShower::dispose() {
    // Lines already drawn stay, because the graphics are left alone. Without _holder, later
    // drawMCValue calls do nothing.
    _pacer = nullptr;
    _holder = nullptr;
    if (const auto loader = std::exchange(_loader, nullptr)) loader->unload();
    if (const auto clip = std::exchange(_clip, nullptr)) clip->dispose();
    if (const auto shower = std::exchange(_shower, nullptr)) shower->removeFromParent();
    _showerContent = nullptr;
}

void ToolShower::removeMe() {
    removeChildren();
    removeFromParent();
}

}  // namespace melvix::classroom
