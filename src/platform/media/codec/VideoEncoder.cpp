/*
 * Turns a picture into an FLV video message by converting its colours to YUV, encoding it and
 * putting a flag byte before the result. The encoder, its frame and the colour converter belong to
 * one picture size and are set up anew when it changes. The way back goes through the FLV unpacker
 * and a decoder with its own state.
 */
#include "platform/media/codec/VideoEncoder.h"

#include "platform/rtmp/wire/FlvTags.h"

namespace melvix::platform {
namespace {

constexpr int PICTURES_PER_KEY_FRAME = 30;
constexpr AVRational NOMINAL_PICTURE_TIME{1, 30};
constexpr int FINEST_QUANTISER = 2;
constexpr int COARSEST_QUANTISER = 31;

// Maps quality linearly and in reverse: 100 gives 2, 50 gives 31 - 1450 / 100 = 17, and 0 gives
// 31.
int quantiserFor(int quality) {
    return COARSEST_QUANTISER - (COARSEST_QUANTISER - FINEST_QUANTISER) * std::clamp(quality, 0, 100) / 100;
}

}  // namespace

RtmpMessage VideoEncoder::encode(const QImage& picture, int quality, bool keyFrame) {
    // `open` stores the size even when it fails, so later pictures of that size give empty
    // messages without another try.
    if (picture.size() != _size) open(picture.size());
    // The encoder may still hold a reference to the last frame's buffers, and then this gives the
    // frame buffers of its own.
    if (!_context || av_frame_make_writable(_frame.get()) < 0) return {};

    const QImage pixels = picture.convertToFormat(QImage::Format_RGB32);
    const uint8_t* const planes[4] = {pixels.constBits()};
    const int strides[4] = {int(pixels.bytesPerLine())};
    sws_scale(_converter.get(), planes, strides, 0, _size.height(), _frame->data, _frame->linesize);
    _frame->quality = quantiserFor(quality) * FF_QP2LAMBDA;
    _frame->pict_type = keyFrame ? AV_PICTURE_TYPE_I : AV_PICTURE_TYPE_NONE;
    // Each picture needs a later time than the one before, in units of `time_base`.
    ++_frame->pts;

    const auto packet = av::encode(*_context, *_frame);
    if (!packet) return {};
    const auto type = packet->flags & AV_PKT_FLAG_KEY ? flv::FrameType::Key : flv::FrameType::Inter;
    // The frame type fills the upper four bits and the codec the lower four.
    const char flags = char(uint8_t(type) << 4 | uint8_t(flv::VideoFormat::H263));
    return {.type = RtmpMessage::Type::Video, .payload = flags + av::bytesOf(packet->data, packet->size)};
}

QImage VideoEncoder::decode(const RtmpMessage& message) {
    const auto packet = FlvUnpacker().unpack(message);
    return packet && _decoder.decode(*packet) ? _decoder.picture() : QImage();
}

void VideoEncoder::open(QSize size) {
    _size = size;
    _context = av::contextFor(avcodec_find_encoder(AV_CODEC_ID_FLV1));
    if (!_context) return;

    _frame.reset(av_frame_alloc());
    _frame->width = _context->width = size.width();
    _frame->height = _context->height = size.height();
    _frame->format = _context->pix_fmt = AV_PIX_FMT_YUV420P;
    _frame->pts = 0;
    _context->time_base = NOMINAL_PICTURE_TIME;
    _context->gop_size = PICTURES_PER_KEY_FRAME;
    // Without this flag the encoder would steer by bit rate and ignore the quality set on each
    // frame.
    _context->flags |= AV_CODEC_FLAG_QSCALE;
    _converter.reset(sws_getContext(size.width(), size.height(), AV_PIX_FMT_RGB32, size.width(), size.height(),
                                    AV_PIX_FMT_YUV420P, SWS_BILINEAR, nullptr, nullptr, nullptr));
    if (!_converter || avcodec_open2(_context.get(), nullptr, nullptr) < 0 ||
        av_frame_get_buffer(_frame.get(), 0) < 0) {
        _context.reset();
    }
}

}  // namespace melvix::platform
