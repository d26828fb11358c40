/*
 * Hands a slice of the data to zlib's CRC-32 after cutting start and length to what is there; an
 * empty slice gives 0.
 */
#include "player/zip/CRC32.h"

#include <zlib.h>

namespace melvix::player {

uint32_t CRC32::getCRC32(QByteArrayView data, size_t start, size_t len) {
    const QByteArrayView rest = data.sliced(qsizetype(std::min<size_t>(start, data.size())));
    const size_t count = len == 0 ? rest.size() : std::min<size_t>(len, rest.size());
    return uint32_t(crc32_z(0, reinterpret_cast<const Bytef*>(rest.data()), count));
}

}  // namespace melvix::player
