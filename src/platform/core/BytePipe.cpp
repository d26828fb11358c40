#include "platform/core/BytePipe.h"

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
    _changed.notify_one();
}

QByteArray BytePipe::read() {
    std::unique_lock lock(_mutex);
    _changed.wait(lock, [this] { return _abandoned || _closed || !_pieces.empty(); });
    if (_abandoned || _pieces.empty()) return {};
    QByteArray piece = std::move(_pieces.front());
    _pieces.pop_front();
    return piece;
}

}  // namespace melvix::platform
