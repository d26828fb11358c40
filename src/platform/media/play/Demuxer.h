#pragma once

#include <QVariantMap>

#include <deque>
#include <map>
#include <optional>

#include "platform/media/codec/MediaPacket.h"
#include "platform/media/play/Coroutine.h"
#include "platform/media/play/MediaDownload.h"

struct AVFormatContext;
struct AVIOContext;
struct AVStream;

namespace melvix::platform {

/// Reads the packets of an FLV, MP4, MP3, AAC or WAV file as far as it has arrived: those of its first sound track and
/// its first video track. FFmpeg gets the bytes from here, and can open nothing itself.
class Demuxer {
public:
    /// Begins at the last key frame whose picture shows by `start`.
    Demuxer(Ref<MediaDownload> download, double start);

    std::optional<MediaPacket> next();

    /// Whether a first packet has been read: the file is media.
    bool opened() const { return _metadata.has_value(); }
    bool ended() const { return _reader.ended(); }
    /// "duration" in seconds, and "width" and "height" where the file's head gives them. Only once it is opened.
    const QVariantMap& metadata() const { return *_metadata; }
    double newestTime() const { return _newestTime; }

private:
    void run();
    void readFile(AVIOContext& input);
    bool readBatch(AVFormatContext& file);
    /// Reads from the key frame whose picture shows last by `_start`.
    bool seekTo(AVFormatContext& file, bool more);
    /// Whether the packets read begin with the key frame of the start, or there is no picture to begin.
    bool beginsWithKeyFrame() const;
    /// Where the file cannot be sought in: reads on to `_start`, and keeps what follows the key frame before it.
    bool readOnTo(AVFormatContext& file);
    void keep(const AVStream& stream, const AVPacket& packet);
    int readBytes(uint8_t* buffer, int count);
    int64_t seekBytes(int64_t offset, int whence);

    struct Track {
        int index;
        CodecSetup codec;
        double time = 0;
    };

    Ref<MediaDownload> _download;
    double _start;  ///< 0 once it has been sought
    qint64 _position = 0;
    std::map<AVMediaType, Track> _tracks;
    std::deque<MediaPacket> _packets;
    std::optional<QVariantMap> _metadata;
    double _newestTime = -1;
    Coroutine _reader;  ///< last, so that it ends while the rest is there
};

}  // namespace melvix::platform
