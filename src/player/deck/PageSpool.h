#pragma once

#include "platform/core/Basics.h"
#include "platform/core/UnnamedFile.h"

namespace melvix::player {

/// The pages of a container as they come out, in a nameless file of their own that goes with this object, and with
/// the process however it ends. One thread writes, and any may read what was written before.
class PageSpool {
public:
    /// Where a page lies. An empty one shows nothing.
    struct Span {
        qint64 offset = 0;
        qint64 length = 0;
    };

    PageSpool() = default;
    PageSpool(const PageSpool&) = delete;
    PageSpool& operator=(const PageSpool&) = delete;

    /// Empty when the disk cannot take it. Only the unpacking calls it.
    Span append(QByteArrayView page);
    /// Empty when it cannot be read.
    QByteArray read(Span span) const;

private:
    UnnamedFile _file;
    qint64 _size = 0;
};

}  // namespace melvix::player
