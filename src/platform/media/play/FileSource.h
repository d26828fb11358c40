#pragma once

#include "platform/media/play/Demuxer.h"
#include "platform/media/play/MediaSource.h"

namespace melvix::platform {

/// A file that plays while it downloads. It reports what a media server would: the start, seeks, a file that is not
/// found, and a failure when the file is no media or breaks off.
class FileSource : public MediaSource {
public:
    FileSource(Ref<MediaDownload> download, double start);

    std::optional<MediaPacket> next() override;
    double newestTime() const override { return _demuxer->newestTime(); }
    bool complete() const override { return _started && _demuxer->ended() && !_download->failed(); }
    double duration() const override { return _duration; }
    void seek(double seconds) override;

private:
    void reportStart();

    Ref<MediaDownload> _download;
    std::unique_ptr<Demuxer> _demuxer;
    double _duration = 0;
    bool _started = false;
    bool _failed = false;
};

}  // namespace melvix::platform
