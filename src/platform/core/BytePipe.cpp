#include "platform/core/BytePipe.h"

#include "platform/core/EventLoop.h"

namespace melvix::platform {

Ref<BytePipe> BytePipe::of(const QByteArray& bytes) {
    auto pipe = std::make_shared<BytePipe>();
    pipe->write(bytes);
    pipe->close();
    return pipe;
}

void BytePipe::write(const QByteArray& piece) {
    const std::scoped_lock lock(_mutex);
    if (piece.isEmpty() || _abandoned) return;
    _pieces.push_back(piece);
    _waiting += piece.size();
    _changed.notify_one();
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
    _changed.notify_one();
}

QByteArray BytePipe::read() {
    std::unique_lock lock(_mutex);
    _changed.wait(lock, [this] { return _abandoned || _closed || !_pieces.empty(); });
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
        _lowered = std::move(action);
        return;
    }
    lock.unlock();
    EventLoop::post(std::move(action));
}

}  // namespace melvix::platform
