#pragma once

#include <QTemporaryFile>

#include "platform/core/Basics.h"

namespace melvix::player {

/// The pages of a container as they come out, in a file of their own that goes with this object. One thread writes,
/// and any may read what was written before.
class PageSpool {
public:
    /// Where a page lies. An empty one shows nothing.
    struct Span {
        qint64 offset = 0;
        qint64 length = 0;
    };

    PageSpool();
    PageSpool(const PageSpool&) = delete;
    PageSpool& operator=(const PageSpool&) = delete;

    /// Empty when the disk cannot take it. Only the unpacking calls it.
    Span append(QByteArrayView page);
    /// Empty when it cannot be read.
    QByteArray read(Span span) const;

private:
    QTemporaryFile _file;
    /// Read once, on the thread that made it: the file's own name is worked out lazily and must not be asked for from
    /// several threads at once.
    QString _path;
    qint64 _size = 0;
};

}  // namespace melvix::player
