#pragma once

#include <deque>

#include "platform/display/Bitmap.h"
#include "platform/movie/GifDecoder.h"

namespace melvix::platform {

/// A GIF that moves, with the file's delays and as often as the file says. Its frames are decoded ahead on workers,
/// a few at a time, and each shows when its moment of play has come; one that would come too late is passed over,
/// so a GIF too large to decode at its own pace shows fewer frames and keeps time. Play time runs only while it is
/// on the stage and not stilled. Decoded frames reach it as events: `ManualClock::settle` waits for the one of the
/// moment. It sends CHANGE when a frame has shown, and when the file turns out to have no more.
class GifAnimation : public Bitmap {
public:
    /// Frames decoded and waiting for their moment: at most this many, and no more than `BYTES_AHEAD` together. A GIF
    /// whose frames are larger has each decoded only once its moment has come, and shows it as soon as it is there.
    static constexpr size_t FRAMES_AHEAD = 3;
    static constexpr qint64 BYTES_AHEAD = 32 * 1024 * 1024;

    struct Statistics {
        qint64 shown = 0;        ///< frames shown, the first one included
        qint64 passedOver = 0;   ///< frames whose moment had passed before they could show
        size_t mostWaiting = 0;  ///< the most frames that were decoded before their moment, at once
    };

    /// Shows `first`, which `decoder` has just given.
    GifAnimation(Ref<GifDecoder> decoder, const GifDecoder::Frame& first);

    /// The size of the pictures that the workers make of its frames, or none for the GIF's own: a GIF larger than the
    /// screen that shows smaller has them made, smooth, at the size it shows in the screen's pixels, so that painting
    /// has little to scale; a GIF that fits on the screen, or shows at its size or larger, has them as they are.
    QSize frameSize() const;

    /// Milliseconds of play.
    qint64 time() const;
    /// Moves play to `milliseconds`; the frame of that moment shows once it has been decoded.
    void setTime(qint64 milliseconds);
    /// Whether it shows the frame of its moment of play, or all that the file has up to then.
    bool showsItsMoment() const;
    /// While stilled, play time stands, on the stage or off it, and the frame shown stays; a frame that `setTime` asks
    /// for still shows once it has been decoded.
    void still(bool stilled);
    const Statistics& statistics() const { return _statistics; }

protected:
    QRectF contentBounds() const override { return QRectF(QPointF(), _size); }

private:
    struct Decoding;
    using Frame = GifDecoder::Frame;
    struct Arrival {
        std::optional<Frame> frame;  ///< the next one to show, or none after the last
        qint64 passedOver = 0;       ///< before it, because their moment had passed
    };

    void pixelsChanged(const BitmapData& bitmap, const QRect& area) override;
    void update();
    void decodeAhead();
    void arrive(const Ref<Decoding>& decoding, Arrival arrival);
    void show(Frame frame);
    void wakeAt(qint64 start);
    void rest();
    void restart();

    QSize _size;
    size_t _framesAhead;
    Ref<Decoding> _decoding;
    std::deque<Frame> _waiting;  ///< in order of play
    QRect _unshownChange;        ///< of the frames made after the one shown and passed over, in their pictures
    bool _ended = false;         ///< the decoder has no more frames
    qint64 _shownNumber = 0;
    qint64 _shownStart = 0;
    qint64 _shownEnd = 0;
    qint64 _played = 0;                   ///< up to `_onStageSince`
    std::optional<qint64> _onStageSince;  ///< and not stilled
    bool _stilled = false;
    Object _wake;  ///< owns the call at the next frame's moment
    Statistics _statistics{.shown = 1};
};

}  // namespace melvix::platform
