#include "platform/media/play/FileSource.h"

#include "platform/media/play/PictureTrack.h"
#include "platform/rtmp/NetStatusEvent.h"

namespace melvix::platform {

using Status = NetStatusEvent;

/// Read from the latest beat of the pictures at or before the start, since its picture is the first to show.
FileSource::FileSource(Ref<MediaDownload> download, double start)
    : _download(std::move(download)), _demuxer(std::make_unique<Demuxer>(_download, pictureBeatAt(start))) {
    _download->on(Event::CHANGE, this, [this] { handlers().arrived(); });
}

std::optional<MediaPacket> FileSource::next() {
    auto packet = _demuxer->next();
    if (!_started && _demuxer->opened()) reportStart();
    if (!packet && _demuxer->ended() && !complete() && !std::exchange(_failed, true)) {
        const bool missing = _download->failed() && _download->bytes().size() == 0;
        handlers().status(Status::error(missing ? Status::STREAM_NOT_FOUND : Status::PLAY_FAILED));
    }
    return packet;
}

void FileSource::seek(double seconds) {
    // The reader may be waiting, deep inside FFmpeg, for bytes that are no longer wanted.
    _demuxer = std::make_unique<Demuxer>(_download, pictureBeatAt(seconds));
    _failed = false;
    handlers().status(Status::status(Status::SEEK_NOTIFY));
}

void FileSource::reportStart() {
    _started = true;
    _duration = _demuxer->metadata().value("duration").toDouble();
    handlers().status(Status::status(Status::PLAY_START));
    handlers().data("onMetaData", {_demuxer->metadata()});
}

}  // namespace melvix::platform
