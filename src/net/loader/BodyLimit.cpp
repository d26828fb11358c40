/*
 * Builds the fetch options for a type: a fixed byte limit and, for pictures and movies, a check of
 * the first bytes whose result is kept to explain a refusal.
 */
#include "net/loader/BodyLimit.h"

#include "net/loader/ResourceDecoder.h"

namespace melvix::net {

BodyLimit::BodyLimit(QString type) : _type(std::move(type)) {}

FetchOptions BodyLimit::options() const {
    FetchOptions options{.maxBytes = ResourceTypes::maxBytesOf(_type)};
    if (!isContentType(_type)) return options;
    // Captures the type and the shared result instead of this, so it works even after this object
    // is gone.
    options.maxBytesByStart = [type = _type, seen = _seen](QByteArrayView start) -> qint64 {
        *seen = ContentInfo::typeOf(start);
        if (*seen == ContentType::Movie && type == ResourceTypes::TYPE_BITMAP) return 0;
        return ContentInfo::maxFileBytes(**seen);
    };
    return options;
}

}  // namespace melvix::net
