/*
 * Queues pieces under one mutex, and a condition variable wakes the reader when a piece arrives or
 * the pipe ends. A writer can hold itself back with `whenAtMost`, whose action is posted to the
 * event loop and so never runs under the lock.
 */
#include "platform/core/BytePipe.h"

#include "platform/core/EventLoop.h"

namespace melvix::platform {

Ref<BytePipe> BytePipe::of(const QByteArray& bytes) {
    auto pipe = std::make_shared<BytePipe>();
    (void)pipe->write(bytes);
    pipe->close();
    return pipe;
}

bool BytePipe::write(const QByteArray& piece) {
    const std::scoped_lock lock(_mutex);
    if (_abandoned) return false;
    // An empty piece must not be queued, since `read` returning nothing means the end.
    if (piece.isEmpty()) return true;
    _pieces.push_back(piece);
    _waiting += piece.size();
    _changed.notify_one();
    return true;
}

void BytePipe::close() {
    const std::scoped_lock lock(_mutex);
    _closed = true;
    _changed.notify_one();
}

void BytePipe::abandon() {
    const std::scoped_lock lock(_mutex);
    _abandoned = true;
    _pieces.clear();
    _waiting = 0;
    // Releases a writer that waits for room, as no further `read` would bring the count down.
    if (_lowered) EventLoop::post(std::exchange(_lowered, {}));
    _changed.notify_one();
}

QByteArray BytePipe::read() {
    std::unique_lock lock(_mutex);
    _changed.wait(lock, [this] { return _abandoned || _closed || !_pieces.empty(); });
    // After `close`, pieces still queued are handed out first; only an empty queue is the end.
    if (_abandoned || _pieces.empty()) return {};
    QByteArray piece = std::move(_pieces.front());
    _pieces.pop_front();
    _waiting -= piece.size();
    if (_lowered && _waiting <= _lowMark) EventLoop::post(std::exchange(_lowered, {}));
    return piece;
}

qsizetype BytePipe::waitingBytes() {
    const std::scoped_lock lock(_mutex);
    return _waiting;
}

void BytePipe::whenAtMost(qsizetype bytes, Action action) {
    std::unique_lock lock(_mutex);
    if (_waiting > bytes) {
        _lowMark = bytes;
        // There is room for one waiting action: a later call replaces one that has not run.
        _lowered = std::move(action);
        return;
    }
    lock.unlock();
    EventLoop::post(std::move(action));
}

}  // namespace melvix::platform
