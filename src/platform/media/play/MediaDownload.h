#pragma once

#include "platform/core/EventDispatcher.h"
#include "platform/media/play/Spool.h"

namespace melvix::platform {

class Fetch;

/// A media file that can be read while it arrives. It sends `Event::CHANGE` when it has grown or ended, and then
/// `Event::COMPLETE` or `ErrorEvent::IO_ERROR`. Always made by `make`.
class MediaDownload : public EventDispatcher {
public:
    explicit MediaDownload(const QString& url);
    ~MediaDownload() override;

    /// Ends it where it is, as if the file ended there.
    void close();

    Spool& bytes() { return _bytes; }
    /// The size that it will have; 0 when not known.
    qint64 totalBytes() const;
    bool ended() const { return !_fetch; }
    bool failed() const { return _failed; }

private:
    void receive(const QByteArray& chunk);
    void fail(const QString& reason);

    Spool _bytes;
    Ref<Fetch> _fetch;
    bool _failed = false;
};

}  // namespace melvix::platform
