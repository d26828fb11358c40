#include "platform/media/play/Demuxer.h"

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/avstring.h>
}

#include <QScopeGuard>

#include "platform/core/Limits.h"
#include "platform/media/codec/Decoder.h"

namespace melvix::platform {
namespace {

constexpr auto FORMATS = "flv,mov,mp3,aac,wav";
constexpr int INPUT_BYTES = 16 * 1024;
constexpr int BATCH_PACKETS = 32;
/// Tries at finding a key frame whose picture shows by the start, each one key frame further back.
constexpr int MAX_SEEKS = 3;
/// Less than any picture's span.
constexpr double KEY_FRAME_STEP_SECONDS = 0.001;

double durationOf(const AVFormatContext& file) {
    double seconds = file.duration > 0 ? double(file.duration) / AV_TIME_BASE : 0;
    for (const AVStream* stream : std::span(file.streams, file.nb_streams)) {
        seconds = std::max(seconds, double(stream->duration) * av_q2d(stream->time_base));
    }
    return boundedTime(seconds);
}

QVariantMap metadataOf(const AVFormatContext& file) {
    QVariantMap metadata{{"duration", durationOf(file)}};
    for (const AVStream* stream : std::span(file.streams, file.nb_streams)) {
        const AVCodecParameters& codec = *stream->codecpar;
        if (codec.width > 0) metadata.insert({{"width", codec.width}, {"height", codec.height}});
    }
    return metadata;
}

}  // namespace

Demuxer::Demuxer(Ref<MediaDownload> download, double start)
    : _download(std::move(download)), _start(start), _reader([this] { run(); }) {}

std::optional<MediaPacket> Demuxer::next() {
    if (_packets.empty() || _start > 0) _reader.resume();
    if (_packets.empty() || _start > 0) return {};
    MediaPacket packet = std::move(_packets.front());
    _packets.pop_front();
    return packet;
}

void Demuxer::run() {
    av::silenceLog();
    const auto read = [](void* self, uint8_t* buffer, int count) {
        return static_cast<Demuxer*>(self)->readBytes(buffer, count);
    };
    const auto seek = [](void* self, int64_t offset, int whence) {
        return static_cast<Demuxer*>(self)->seekBytes(offset, whence);
    };
    auto* buffer = static_cast<uint8_t*>(av_malloc(INPUT_BYTES));
    AVIOContext* input = avio_alloc_context(buffer, INPUT_BYTES, 0, this, read, nullptr, seek);
    readFile(*input);
    av_freep(&input->buffer);
    avio_context_free(&input);
}

void Demuxer::readFile(AVIOContext& input) {
    const AVInputFormat* format = nullptr;
    if (av_probe_input_buffer2(&input, &format, "", nullptr, 0, 0) < 0) return;
    // Only MP4 must look at a file's end; the others would, given the chance, and so wait for the whole download.
    input.seekable = _download->ended() || av_match_name("mov", format->name) ? AVIO_SEEKABLE_NORMAL : 0;

    AVFormatContext* file = avformat_alloc_context();
    file->pb = &input;
    file->format_whitelist = av_strdup(FORMATS);
    file->io_open = [](AVFormatContext*, AVIOContext**, const char*, int, AVDictionary**) { return AVERROR(EPERM); };
    if (avformat_open_input(&file, "", format, nullptr) < 0) return;
    const auto close = qScopeGuard([&] { avformat_close_input(&file); });

    // The first packets bring the tracks and their codec headers, also when playing begins elsewhere.
    bool more = readBatch(*file);
    if (_start > 0 && more && !input.seekable) {
        more = readOnTo(*file);
    } else if (_start > 0 && more) {
        more = seekTo(*file, more);
    }
    _start = 0;
    if (!_packets.empty()) _newestTime = _packets.back().time;
    while (more && (_packets.empty() || _reader.yield())) more = readBatch(*file);
}

bool Demuxer::seekTo(AVFormatContext& file, bool more) {
    // FFmpeg seeks by the time at which a key frame is decoded, but its picture may show only after the start; then
    // the key frame before it is the one that the start needs, and it is decoded before that one.
    double target = _start;
    for (int tries = 0; tries < MAX_SEEKS; ++tries) {
        if (av_seek_frame(&file, -1, int64_t(target * AV_TIME_BASE), AVSEEK_FLAG_BACKWARD) < 0) return more;
        _packets.clear();
        more = readBatch(file);
        if (beginsWithKeyFrame()) return more;
        const auto first = std::ranges::find_if(_packets, &MediaPacket::isVideo);
        if (first == _packets.end() || !first->isKeyFrame || first->time >= target) break;
        target = first->time - KEY_FRAME_STEP_SECONDS;
    }
    // Near the end of some files the seek lands past the key frame that the start needs; reading on from the
    // beginning finds it.
    if (av_seek_frame(&file, -1, 0, AVSEEK_FLAG_BACKWARD) < 0) return more;
    _packets.clear();
    return readOnTo(file);
}

bool Demuxer::beginsWithKeyFrame() const {
    if (!_tracks.contains(AVMEDIA_TYPE_VIDEO)) return true;
    const auto first = std::ranges::find_if(_packets, &MediaPacket::isVideo);
    return first != _packets.end() && first->isKeyFrame && first->presentationTime() <= _start;
}

bool Demuxer::readOnTo(AVFormatContext& file) {
    // FFmpeg would seek here by reading on as well, but one that fails leaves the reader past the key frame it needs.
    bool more = true;
    while (true) {
        const bool video = _tracks.contains(AVMEDIA_TYPE_VIDEO);
        const auto key = std::find_if(_packets.rbegin(), _packets.rend(), [&](const MediaPacket& packet) {
            return packet.isKeyFrame && packet.isVideo == video && packet.presentationTime() <= _start;
        });
        if (key != _packets.rend()) _packets.erase(_packets.begin(), std::next(key).base());
        if (!more || (!_packets.empty() && _packets.back().time > _start)) return more;
        more = readBatch(file);
    }
}

bool Demuxer::readBatch(AVFormatContext& file) {
    const av::Owned<AVPacket> packet(av_packet_alloc());
    qint64 bytes = 0;
    for (int count = 0; count < BATCH_PACKETS && bytes < limits::MAX_SPOOL_MEMORY_BYTES; ++count) {
        if (av_read_frame(&file, packet.get()) < 0) return false;
        keep(*file.streams[packet->stream_index], *packet);
        if (!_metadata && !_packets.empty()) _metadata = metadataOf(file);
        bytes += packet->size;
        av_packet_unref(packet.get());
    }
    return true;
}

void Demuxer::keep(const AVStream& stream, const AVPacket& packet) {
    const AVCodecParameters& codec = *stream.codecpar;
    if (!Decoder::knows(codec.codec_id)) return;
    const auto [entry, isNew] = _tracks.try_emplace(codec.codec_type, Track{stream.index});
    Track& track = entry->second;
    if (track.index != stream.index) return;

    if (isNew) {
        track.codec = {codec.codec_id, codec.sample_rate, codec.ch_layout.nb_channels,
                       av::bytesOf(codec.extradata, codec.extradata_size)};
    }
    size_t headerBytes = 0;
    if (const uint8_t* header = av_packet_get_side_data(&packet, AV_PKT_DATA_NEW_EXTRADATA, &headerBytes)) {
        track.codec.header = av::bytesOf(header, qsizetype(headerBytes));
    }
    if (packet.dts != AV_NOPTS_VALUE) {
        const double time = double(packet.dts) * av_q2d(stream.time_base);
        track.time = std::clamp(time, -MediaPacket::MAX_SECONDS, MediaPacket::MAX_SECONDS);
    }
    double delay = 0;
    if (packet.pts != AV_NOPTS_VALUE && packet.dts != AV_NOPTS_VALUE && packet.pts > packet.dts) {
        delay = std::min(double(packet.pts - packet.dts) * av_q2d(stream.time_base), MediaPacket::MAX_SECONDS);
    }
    _packets.push_back({codec.codec_type == AVMEDIA_TYPE_VIDEO, (packet.flags & AV_PKT_FLAG_KEY) != 0, track.time,
                        track.codec, av::bytesOf(packet.data, packet.size), delay});
    if (_start == 0) _newestTime = std::max(_newestTime, track.time);
}

int Demuxer::readBytes(uint8_t* buffer, int count) {
    while (_position >= _download->bytes().size()) {
        if (_download->ended() || !_reader.yield()) return AVERROR_EOF;
    }
    const QByteArray bytes = _download->bytes().read(_position, count);
    std::ranges::copy(bytes, buffer);
    _position += bytes.size();
    return bytes.isEmpty() ? AVERROR(EIO) : int(bytes.size());
}

int64_t Demuxer::seekBytes(int64_t offset, int whence) {
    if (whence == AVSEEK_SIZE && _download->totalBytes() > 0) return _download->totalBytes();
    if (whence != SEEK_SET || offset < 0) return AVERROR(ENOSYS);
    return _position = offset;
}

}  // namespace melvix::platform
