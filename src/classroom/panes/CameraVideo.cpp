/*
 * Stacks a caption layer with a round-cornered frame over a video surface. `resize` fits surface,
 * caption and frame to one size, and the constructor calls it last, once the caption's font is
 * set. The caption is placed anew after each change of name or size.
 */
#include "classroom/panes/CameraVideo.h"

namespace melvix::classroom {
namespace {

constexpr Rgb CAPTION_COLOR = 0x7AA2FB;
constexpr double CAPTION_SIZE = 20;
constexpr double CAPTION_MARGIN = 5;
constexpr double FRAME_CORNER = 2;

}  // namespace

CameraVideo::CameraVideo(uint32_t w, uint32_t h) : _caption(_captionHolder->emplaceChild<panelkit_old::VxText>()) {
    _caption->setMultiline(true);
    setFontSize(CAPTION_SIZE);
    setFontColor(CAPTION_COLOR);
    resize(w, h);
}

void CameraVideo::setVideo(Ref<Video> video) {
    _videoHolder->removeChild(_video);
    _video = _videoHolder->addChild(std::move(video));
}

void CameraVideo::setNickName(const QString& name) {
    _caption->setText(name);
    placeCaption();
}

void CameraVideo::placeCaption() {
    // Has to grow first, as its height decides the position: 28 high in a tile of 240, it starts
    // at 212.
    _caption->autoGrow();
    _caption->setPosition(CAPTION_MARGIN, _size.height() - _caption->height());
}

void CameraVideo::bgBorder(double w, double h, double b, Rgb color) {
    _captionHolder->graphics().clear().lineStyle(b, color).drawRoundRect(0, 0, w, h, FRAME_CORNER);
}

void CameraVideo::resize(uint32_t w, uint32_t h) {
    // Stores the new size even while comparing, because `placeCaption` reads it below.
    if (std::exchange(_size, QSizeF(w, h)) == QSizeF(w, h)) return;
    if (_video) {
        _video->setWidth(w);
        _video->setHeight(h);
    }
    // A tile 100 wide leaves 90 for the name; below 11 the floor of 1 keeps the width positive for
    // the unsigned cast.
    const double room = std::max(1.0, w - 2 * CAPTION_MARGIN);
    _caption->setMaxWidth(uint32_t(room));
    _caption->setWidth(room);
    placeCaption();
    bgBorder(w, h);
}

void CameraVideo::unsetup() {
    _videoHolder->removeChildren();
    _captionHolder->removeChildren();
    _video = nullptr;
    if (const auto caption = std::exchange(_caption, nullptr)) caption->unsetup();
}

}  // namespace melvix::classroom
