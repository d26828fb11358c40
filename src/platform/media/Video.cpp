/*
 * Paints the source's live picture or a kept still, as `_following` says. Attaching freezes what
 * is shown, and the new source takes over with its first picture.
 */
#include "platform/media/Video.h"

#include "platform/display/paint/Canvas.h"

namespace melvix::platform {

Video::Video(double width, double height)
    : _bounds(0, 0, width > 0 ? width : DEFAULT_WIDTH, height > 0 ? height : DEFAULT_HEIGHT) {}

Video::~Video() {
    if (_source) _source->removeViewer();
}

void Video::attach(Ref<PictureSource> source) {
    if (source == _source) return;
    // Must come before the exchange, since `picture` asks the old source while following it.
    _still = picture();
    _following = false;
    if (const auto before = std::exchange(_source, std::move(source))) {
        before->off(this);
        before->removeViewer();
    }
    if (!_source) return;

    _source->on(PictureSource::PICTURE, this, &Video::followSource);
    _source->addViewer();
    // A source that already has a picture size is shown without waiting for its next `PICTURE`.
    if (!_source->pictureSize().isEmpty()) followSource();
}

void Video::followSource() {
    _following = true;
    _still = {};
    contentChanged(_bounds);
}

void Video::clear() {
    // The source stays attached, so its next `PICTURE` fills the rectangle again.
    _following = false;
    _still = {};
    contentChanged(_bounds);
}

void Video::setSmoothing(bool smoothing) {
    _smoothing = smoothing;
    contentChanged(_bounds);
}

void Video::paintContent(Canvas& canvas) const {
    const QImage image = picture();
    if (image.isNull()) return;
    canvas.drawImage(image, _bounds, _smoothing ? Canvas::Sampling::Fleeting : Canvas::Sampling::Nearest);
}

}  // namespace melvix::platform
