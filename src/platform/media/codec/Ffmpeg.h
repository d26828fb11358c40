#pragma once

extern "C" {
#include <libavcodec/avcodec.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <QByteArray>

#include "platform/core/Basics.h"

/// Owners of FFmpeg's handles.
namespace melvix::platform::av {

struct Release {
    void operator()(AVCodecContext* context) const { avcodec_free_context(&context); }
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
    void operator()(AVPacket* packet) const { av_packet_free(&packet); }
    void operator()(SwrContext* context) const { swr_free(&context); }
    void operator()(SwsContext* context) const { sws_freeContext(context); }
};

template <class T>
using Owned = std::unique_ptr<T, Release>;

/// FFmpeg would print its complaints about damaged media.
inline void silenceLog() {
    av_log_set_level(AV_LOG_QUIET);
}

/// Null for null.
inline Owned<AVCodecContext> contextFor(const AVCodec* codec) {
    silenceLog();
    return Owned<AVCodecContext>(codec ? avcodec_alloc_context3(codec) : nullptr);
}

/// Feeds an encoder one frame, and gives the packet that comes of it, if any.
inline Owned<AVPacket> encode(AVCodecContext& encoder, const AVFrame& frame) {
    Owned<AVPacket> packet(av_packet_alloc());
    if (avcodec_send_frame(&encoder, &frame) < 0 || avcodec_receive_packet(&encoder, packet.get()) < 0) return nullptr;
    return packet;
}

inline QByteArray bytesOf(const uint8_t* data, qsizetype size) {
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace melvix::platform::av
