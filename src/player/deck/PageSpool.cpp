/*
 * Stores pages end to end in one file and finds them again by span. `_size` grows only after a
 * successful write, so the next page takes a failed one's place.
 */
#include "player/deck/PageSpool.h"

namespace melvix::player {

PageSpool::Span PageSpool::append(QByteArrayView page) {
    if (!_file.write(_size, page)) return {};
    const Span span{_size, page.size()};
    _size += page.size();
    return span;
}

QByteArray PageSpool::read(Span span) const {
    QByteArray bytes = span.length > 0 ? _file.read(span.offset, span.length) : QByteArray();
    return bytes.size() == span.length ? bytes : QByteArray();
}

}  // namespace melvix::player
