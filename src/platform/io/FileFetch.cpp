/*
 * Reads a local file piece by piece, alternating between `readNext`, which fills `_ready`, and
 * `proceed`, which delivers it and asks for more.
 */
#include "platform/io/FileFetch.h"

#include "platform/core/EventLoop.h"
#include "platform/io/Files.h"
#include "platform/io/Urls.h"

namespace melvix::platform {
namespace {

constexpr qint64 CHUNK_BYTES = 256 * 1024;
/// A file this small, such as a layout, is read sooner than a worker wakes up.
constexpr qint64 READ_AT_ONCE_BYTES = 16 * 1024;

}  // namespace

void FileFetch::begin(const QString& url) {
    _path = localPathOf(url);
    _offset = options().rangeStart;
    if (_path.isEmpty() || options().upload)
        return failLater("not a URL that can serve this request", "无法打开这个地址：" + loggableUrl());

    EventLoop::post(guard([this] {
        // A missing file counts as 0 bytes here; the read that follows reports the failure.
        expect(fileSize(_path).valueOr(0));
        proceed();
    }));
}

void FileFetch::proceed() {
    // While a worker reads, a resume must not start a second read at the same offset.
    if (!stillWanted() || paused() || _reading) return;
    if (!_ready) return readNext();

    const auto chunk = *std::exchange(_ready, std::nullopt);
    if (!chunk) return fail(chunk.error(), "无法读取文件：" + loggableUrl());
    _offset += chunk->size();
    receive(*chunk);
    // If the last chunk's callback pauses, the fetch does not finish here; after the resume a read
    // past the end yields an empty chunk, which does.
    if (chunk->isEmpty() || (_offset >= totalBytes() && !paused())) return finish();
    proceed();
}

void FileFetch::readNext() {
    const qint64 count = options().onChunk ? CHUNK_BYTES : totalBytes();
    // A kept file of 10 KiB is read right here; a streamed one asks for `CHUNK_BYTES` and so goes
    // to a worker.
    if (count > 0 && count <= READ_AT_ONCE_BYTES) {
        _ready = readFilePart(_path, _offset, count);
        return proceed();
    }

    _reading = true;
    computeInBackground(
        this, [path = _path, offset = _offset, count] { return readFilePart(path, offset, count); },
        [this](Result<QByteArray> chunk) {
            _reading = false;
            _ready = std::move(chunk);
            proceed();
        });
}

}  // namespace melvix::platform
