/*
 * Opens a temporary file without a name and reads and writes it at explicit offsets. The handle is
 * opened once on construction and closed on destruction. A failed write sets a flag that stops
 * later writes, while reads look only at the handle and go on working.
 */
#include "platform/core/UnnamedFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <QDir>

#include <cerrno>

namespace melvix::platform {
namespace {

constexpr mode_t OWNER_ONLY = 0600;

/// Where the kernel cannot make a nameless file, a named one loses its name at once.
int openNamedAndForget(const QByteArray& folder) {
    QByteArray pattern = folder + "/melvix.XXXXXX";
    const int handle = mkostemp(pattern.data(), O_CLOEXEC);
    // An unlinked file stays usable through its open handle, and the system frees it once that is
    // closed, even after a crash.
    if (handle >= 0) unlink(pattern.constData());
    return handle;
}

int openNameless() {
    const QByteArray folder = QDir::tempPath().toLocal8Bit();
#ifdef O_TMPFILE
    const int handle = ::open(folder.constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, OWNER_ONLY);
    // A failure here, as on a file system without support for `O_TMPFILE`, falls through to the
    // named way.
    if (handle >= 0) return handle;
#endif
    return openNamedAndForget(folder);
}

}  // namespace

UnnamedFile::UnnamedFile() : _handle(openNameless()) {}

UnnamedFile::~UnnamedFile() {
    if (_handle >= 0) ::close(_handle);
}

bool UnnamedFile::write(qint64 offset, QByteArrayView bytes) {
    for (qint64 done = 0; isOpen() && done < bytes.size();) {
        // `pwrite` may take only part: if 4096 of 10000 bytes are written, the next round sends
        // 5904 from `offset + 4096`.
        const ssize_t written =
            ::pwrite(_handle, bytes.data() + done, size_t(bytes.size() - done), off_t(offset + done));
        if (written > 0) {
            done += written;
        } else if (written < 0 && errno == EINTR) {
            continue;
        } else {
            _failed = true;
        }
    }
    return isOpen();
}

QByteArray UnnamedFile::read(qint64 offset, qint64 count) const {
    if (_handle < 0 || offset < 0 || count <= 0) return {};
    QByteArray bytes(count, Qt::Uninitialized);
    qint64 done = 0;
    while (done < count) {
        const ssize_t got = ::pread(_handle, bytes.data() + done, size_t(count - done), off_t(offset + done));
        if (got > 0) {
            done += got;
        } else if (got < 0 && errno == EINTR) {
            continue;
        } else {
            break;
        }
    }
    // At the end of the file or on an error, only the bytes that were read are kept, so no
    // uninitialized ones get out.
    bytes.resize(done);
    return bytes;
}

}  // namespace melvix::platform
