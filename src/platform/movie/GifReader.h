#pragma once

#include <QByteArray>
#include <QImage>
#include <QRect>

#include <array>
#include <optional>
#include <vector>

#include "platform/core/Result.h"
#include "platform/movie/GifCanvas.h"

namespace melvix::platform {

/// Decodes a GIF's frames one after the other into one canvas of its logical screen: each frame draws only its own
/// rectangle, and what it leaves behind is disposed of as the file says when the next one comes. Its size is checked
/// against `limits::fitsPicture` before any pixel is allocated; a frame cut short shows what arrived of it, and the
/// frames end there. Any thread may use one; one at a time.
class GifReader {
public:
    explicit GifReader(QByteArray bytes);

    /// Empty when the file can be shown, otherwise why not.
    const QString& refusal() const { return _refusal; }
    QSize size() const { return _size; }
    /// How often the frames repeat after their first run; -1 is for ever.
    int repeatCount() const { return _repeatCount; }
    /// Whether a frame is still to come, how long it stays in milliseconds, and whether another follows it.
    bool hasMore() const { return _coming.has_value(); }
    int nextDelay() const { return _coming ? _coming->delay : 0; }
    bool moreAfterNext() const { return _following.has_value(); }

    /// Draws the next frame into the canvas. False after the last one. A frame that will not be shown may be passed
    /// over without unpacking its pixels when what follows leaves nothing of them.
    bool readFrame(bool shown = true);
    /// How long the frame read last stays, in milliseconds; a file's delay of none or a hundredth of a second, and a
    /// frame without a delay of its own, is a tenth, as browsers show it.
    int delay() const { return _read ? _read->delay : 0; }
    /// The canvas as it shows after the frame read last, as browsers compose it: transparent where no frame has drawn
    /// or a frame was cleared away, and without an alpha channel while nothing is. In a format that paints fast, in
    /// pixels of its own; made smaller where it is larger than `most`.
    QImage image(QSize most = {});
    /// Where the picture that `image` gave last differs from the one it gave before, in the picture's pixels.
    QRect imageChanged() const { return _canvas.imageChanged(); }
    /// Back to before the first frame, keeping the canvas's memory.
    void rewind();

private:
    enum class Disposal { Keep, Background, Previous };
    struct FrameInfo {
        qsizetype at = 0;   ///< of its image descriptor
        qsizetype end = 0;  ///< of its pixels' blocks
        QRect area;
        int delay = 0;
        int transparent = -1;
        Disposal disposal = Disposal::Keep;
    };
    using Palette = std::array<QRgb, 256>;

    std::optional<FrameInfo> findFrame(qsizetype from) const;
    void readRepeatCount();
    void dispose();
    void setComing(std::optional<FrameInfo> frame);
    bool leavesNothingOf(const FrameInfo& frame) const;
    void decode(const FrameInfo& frame, bool pixels);

    QByteArray _bytes;
    QString _refusal;
    QSize _size;
    int _repeatCount = 0;
    Palette _global{};
    qsizetype _firstFrameAt = 0;

    GifCanvas _canvas;
    std::optional<FrameInfo> _coming;     ///< the frame to read next
    std::optional<FrameInfo> _following;  ///< the one after it
    std::optional<FrameInfo> _read;       ///< the frame read last
    QRect _drawn;                         ///< by the frame read last, within the canvas
    /// Since the canvas last showed all that it has read: the frames whose pixels were passed over because the one
    /// after each covers it, in order.
    std::vector<FrameInfo> _passedOver;
};

}  // namespace melvix::platform
