#pragma once

#include "platform/media/codec/FlvUnpacker.h"
#include "platform/media/codec/PictureDecoder.h"

namespace melvix::platform {

/// Encodes pictures as H.263 video messages. It may run on any one thread at a time.
class VideoEncoder {
public:
    /// `quality` from 1 to 100. The message is empty when the picture cannot be encoded.
    RtmpMessage encode(const QImage& picture, int quality, bool keyFrame);
    /// What a receiver sees of the messages that it is given, from a key frame on.
    QImage decode(const RtmpMessage& message);

private:
    void open(QSize size);

    QSize _size;
    av::Owned<AVCodecContext> _context;
    av::Owned<AVFrame> _frame;
    av::Owned<SwsContext> _converter;
    PictureDecoder _decoder;
};

}  // namespace melvix::platform
