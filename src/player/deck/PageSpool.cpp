#include "player/deck/PageSpool.h"

namespace melvix::player {

PageSpool::PageSpool() {
    if (_file.open()) _path = _file.fileName();
}

PageSpool::Span PageSpool::append(QByteArrayView page) {
    if (!_file.isOpen()) return {};
    if (_file.write(page.data(), page.size()) != page.size() || !_file.flush()) {
        _file.close();  // what follows would land in the wrong place
        return {};
    }
    const Span span{_size, page.size()};
    _size += page.size();
    return span;
}

QByteArray PageSpool::read(Span span) const {
    // A reader of its own, so that it does not move the writer.
    QFile file(_path);
    if (span.length <= 0 || _path.isEmpty() || !file.open(QIODevice::ReadOnly) || !file.seek(span.offset)) return {};
    QByteArray bytes = file.read(span.length);
    return bytes.size() == span.length ? bytes : QByteArray();
}

}  // namespace melvix::player
