#pragma once

#include "platform/display/DisplayObject.h"
#include "platform/media/Camera.h"
#include "platform/media/NetStream.h"

namespace melvix::platform {

/// Shows the pictures of one stream or camera, stretched over its rectangle; before the first it is transparent.
/// It is resized like any display object, by `setWidth` and `setHeight`.
class Video : public DisplayObject {
public:
    /// A side that is not positive takes its default.
    explicit Video(double width = DEFAULT_WIDTH, double height = DEFAULT_HEIGHT);
    ~Video() override;

    /// Either replaces whatever was attached; null detaches it. The last picture stays until `clear`.
    void attachNetStream(Ref<NetStream> stream) { attach(std::move(stream)); }
    void attachCamera(Ref<Camera> camera) { attach(std::move(camera)); }
    const Ref<PictureSource>& source() const { return _source; }
    void clear();

    /// The size of the picture in its own pixels; 0 while there is none.
    int videoWidth() const { return pictureSize().width(); }
    int videoHeight() const { return pictureSize().height(); }

    /// On at first, because the stage is scaled on nearly every screen.
    bool smoothing() const { return _smoothing; }
    void setSmoothing(bool smoothing);

protected:
    QRectF contentBounds() const override { return _bounds; }
    void paintContent(Canvas& canvas) const override;

private:
    static constexpr double DEFAULT_WIDTH = 320;
    static constexpr double DEFAULT_HEIGHT = 240;

    void attach(Ref<PictureSource> source);
    void followSource();
    QImage picture() const { return _following ? _source->picture() : _still; }
    QSize pictureSize() const { return _following ? _source->pictureSize() : _still.size(); }

    QRectF _bounds;
    Ref<PictureSource> _source;
    QImage _still;
    bool _following = false;  ///< shows the source's picture, not the still
    bool _smoothing = true;
};

}  // namespace melvix::platform
