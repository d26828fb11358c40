#pragma once

#include "platform/core/Timer.h"
#include "platform/display/MovieClip.h"

namespace melvix::platform {
namespace swf {
class Library;
class MovieFile;
class TimelineClip;
}  // namespace swf

/// A loaded SWF movie. It fills the rectangle from the origin to its declared size, whatever a frame holds, and shows
/// nothing outside it. Only the frame that shows is decoded, and it is kept as pixels until it changes.
///
/// It plays from the start, round and round at its own rate, but only while it is on the stage. Stopping it leaves
/// the sprites within the frame running.
class Movie : public MovieClip {
public:
    explicit Movie(const Ref<const swf::MovieFile>& file);

    int currentFrame() const override;
    int totalFrames() const override;
    void gotoAndStop(int frame) override;
    void play() override;
    void stop() override;

    QRectF localBounds() const override { return _frame; }
    /// How often one of its shapes, texts or bitmaps had to be decoded.
    int decodeCount() const;

protected:
    void created() override;
    void paintContent(Canvas& canvas) const override;

private:
    void tick();
    void updateTimer();

    Ref<swf::Library> _library;
    Ref<swf::TimelineClip> _root;
    QRectF _frame;
    Timer _timer;
};

}  // namespace melvix::platform
