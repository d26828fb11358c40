#pragma once

#include <QByteArray>

#include <atomic>

namespace melvix::platform {

/// A file in the temporary folder that has no name from the start, so that it goes with its process however that ends.
/// Reads and writes name their offset and move nothing, so any thread may read what was written before.
class UnnamedFile {
public:
    UnnamedFile();
    UnnamedFile(const UnnamedFile&) = delete;
    UnnamedFile& operator=(const UnnamedFile&) = delete;
    ~UnnamedFile();

    /// False when the temporary folder would not take it, or after a failed write.
    bool isOpen() const { return _handle >= 0 && !_failed; }
    /// False, and no more is written, when the disk does not take all of it: what followed would land in the wrong
    /// place. What was written before can still be read.
    bool write(qint64 offset, QByteArrayView bytes);
    /// Fewer, or none, past the end.
    QByteArray read(qint64 offset, qint64 count) const;

private:
    /// Stays open for as long as the object, so that a reader on another thread never holds a handle that was reused.
    const int _handle;
    std::atomic<bool> _failed = false;
};

}  // namespace melvix::platform
