#pragma once

#include <QByteArrayView>

namespace melvix::player {

struct CRC32 {
    /// Of `len` bytes from `start`, as far as there are any; a `len` of 0 means up to the end.
    static uint32_t getCRC32(QByteArrayView data, size_t start = 0, size_t len = 0);
};

}  // namespace melvix::player
