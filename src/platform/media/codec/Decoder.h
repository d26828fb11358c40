#pragma once

#include "platform/media/codec/MediaPacket.h"

namespace melvix::platform {

/// Decodes one track, whose codec may change on the way. A damaged packet, or one of a codec that streams and sound
/// files do not use, gives no frames.
class Decoder {
public:
    /// It may take the frame's content.
    using Receiver = std::function<void(AVFrame&)>;

    static bool knows(AVCodecID id);

    void decode(const MediaPacket& packet, const Receiver& receive);
    /// Gives the frames that were held back, and resets.
    void finish(const Receiver& receive);
    /// Forgets the packets so far.
    void reset();

private:
    void open(const CodecSetup& setup);
    void send(const AVPacket* packet, const Receiver& receive);

    CodecSetup _setup;
    av::Owned<AVCodecContext> _context;
    av::Owned<AVPacket> _packet{av_packet_alloc()};
    av::Owned<AVFrame> _frame{av_frame_alloc()};
};

}  // namespace melvix::platform
