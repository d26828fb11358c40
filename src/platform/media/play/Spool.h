#pragma once

#include "platform/core/Basics.h"
#include "platform/core/UnnamedFile.h"

namespace melvix::platform {

/// Bytes that arrive sooner than they are used. The first few stay in memory, and the rest go to a nameless file.
class Spool {
public:
    /// False when it is full, or the disk is.
    [[nodiscard]] bool append(QByteArrayView bytes);
    /// Fewer, or none, at the end.
    QByteArray read(qint64 offset, qint64 count);
    qint64 size() const { return _memory.size() + _fileBytes; }
    void clear();

private:
    QByteArray _memory;
    std::unique_ptr<UnnamedFile> _file;
    qint64 _fileBytes = 0;
};

}  // namespace melvix::platform
