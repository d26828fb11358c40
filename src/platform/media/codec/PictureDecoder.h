#pragma once

#include <QImage>

#include "platform/media/codec/Decoder.h"

namespace melvix::platform {

/// Decodes video and holds the newest picture, which is turned into pixels only when it is asked for.
class PictureDecoder {
public:
    /// These two say whether there is a new picture.
    bool decode(const MediaPacket& packet);
    bool finish();
    /// Forgets the packets so far, and keeps the picture.
    void reset() { _decoder.reset(); }

    QSize size() const { return {_newest->width, _newest->height}; }
    QImage picture();

private:
    void keep(AVFrame& frame);
    void convert();

    Decoder _decoder;
    av::Owned<AVFrame> _newest{av_frame_alloc()};
    av::Owned<SwsContext> _converter;
    QImage _picture;
    bool _changed = false;
    bool _converted = true;
};

}  // namespace melvix::platform
