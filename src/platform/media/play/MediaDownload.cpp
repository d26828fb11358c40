/*
 * Gathers a fetched file chunk by chunk and tells listeners as it grows. Success, failure and an
 * early stop all go through `close`, which drops the fetch; having no fetch is what counts as
 * ended.
 */
#include "platform/media/play/MediaDownload.h"

#include "platform/io/Fetch.h"

namespace melvix::platform {

MediaDownload::MediaDownload(const QString& url) {
    const auto done = [this](const Result<QByteArray>& outcome) {
        if (!outcome) return fail(outcome.error());
        close();
        dispatch(Event::COMPLETE);
    };
    _fetch = Fetch::start(this, url, done, {.onChunk = guard([this](const QByteArray& chunk) { receive(chunk); })});
}

MediaDownload::~MediaDownload() {
    if (_fetch) _fetch->cancel();
}

void MediaDownload::close() {
    if (!_fetch) return;
    // Cleared before the event goes out, so listeners already see `ended`, and a second `close`
    // does nothing.
    std::exchange(_fetch, nullptr)->cancel();
    dispatch(Event::CHANGE);
}

qint64 MediaDownload::totalBytes() const {
    return _fetch ? _fetch->totalBytes() : _bytes.size();
}

void MediaDownload::receive(const QByteArray& chunk) {
    if (!_bytes.append(chunk)) return fail("there is no room for the file");
    dispatch(Event::CHANGE);
}

void MediaDownload::fail(const QString& reason) {
    // Set before `close`, whose event lets listeners ask whether it failed.
    _failed = true;
    close();
    dispatchEvent(ErrorEvent(ErrorEvent::IO_ERROR, reason));
}

}  // namespace melvix::platform
