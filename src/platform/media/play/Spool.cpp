/*
 * Fills memory first and turns to the file for good, until `clear`, once an append would pass the
 * memory limit. So memory holds the beginning and the file all that follows.
 */
#include "platform/media/play/Spool.h"

#include "platform/core/Limits.h"

namespace melvix::platform {

bool Spool::append(QByteArrayView bytes) {
    if (!_file && size() + bytes.size() <= limits::MAX_SPOOL_MEMORY_BYTES) {
        _memory.append(bytes);
        return true;
    }
    if (size() + bytes.size() > limits::MAX_SPOOL_BYTES) return false;

    if (!_file) _file = std::make_unique<UnnamedFile>();
    if (!_file->write(_fileBytes, bytes)) return false;
    _fileBytes += bytes.size();
    return true;
}

QByteArray Spool::read(qint64 offset, qint64 count) {
    count = std::min(count, size() - offset);
    if (offset < 0 || count <= 0) return {};

    QByteArray bytes = _memory.mid(offset, count);
    if (bytes.size() == count) return bytes;
    // With 100 bytes in memory, reading 30 from 90 takes 10 there and 20 from the file's position
    // 0.
    const qint64 at = offset + bytes.size() - _memory.size();
    return bytes + _file->read(at, count - bytes.size());
}

void Spool::clear() {
    _memory.resize(0);
    _file.reset();
    _fileBytes = 0;
}

}  // namespace melvix::platform
