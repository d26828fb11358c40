/*
 * Decodes packets but keeps just the newest frame, and converts it when the picture is asked for,
 * so that frames overtaken before then cost no conversion. `decode` and `finish` say whether they
 * brought a new frame.
 */
#include "platform/media/codec/PictureDecoder.h"

namespace melvix::platform {
namespace {

/// The converter writes whole blocks of pixels, also past the end of a row.
constexpr int SPARE_PIXELS = 32;

}  // namespace

bool PictureDecoder::decode(const MediaPacket& packet) {
    _decoder.decode(packet, [this](AVFrame& frame) { keep(frame); });
    return std::exchange(_changed, false);
}

bool PictureDecoder::finish() {
    _decoder.finish([this](AVFrame& frame) { keep(frame); });
    return std::exchange(_changed, false);
}

void PictureDecoder::keep(AVFrame& frame) {
    // Moving overwrites the target without freeing what it holds, so it is emptied first.
    av_frame_unref(_newest.get());
    av_frame_move_ref(_newest.get(), &frame);
    _changed = true;
    _converted = false;
}

QImage PictureDecoder::picture() {
    if (!std::exchange(_converted, true)) convert();
    return _picture;
}

void PictureDecoder::convert() {
    const auto [width, height] = std::pair(_newest->width, _newest->height);
    const auto format = AVPixelFormat(_newest->format);
    // FFmpeg either returns the converter it is given or frees it and makes another, so ownership
    // must be released to it first.
    _converter.reset(sws_getCachedContext(_converter.release(), width, height, format, width, height, AV_PIX_FMT_RGB32,
                                          SWS_BILINEAR, nullptr, nullptr, nullptr));
    // A width of 100 is rounded up to 128 pixels, which makes 512 bytes a row.
    const int stride = FFALIGN(width, SPARE_PIXELS) * int(sizeof(QRgb));
    auto* pixels = static_cast<uint8_t*>(_converter ? av_malloc(size_t(stride) * (height + 1)) : nullptr);
    if (!pixels) return;

    uint8_t* const planes[4] = {pixels};
    const int strides[4] = {stride};
    sws_scale(_converter.get(), _newest->data, _newest->linesize, 0, height, planes, strides);
    const auto layout = format == AV_PIX_FMT_YUVA420P ? QImage::Format_ARGB32 : QImage::Format_RGB32;
    // The image uses the pixels without copying them, and calls `av_free` once its last copy is
    // gone.
    _picture = QImage(pixels, width, height, stride, layout, av_free, pixels);
}

}  // namespace melvix::platform
