#pragma once

#include <QByteArray>

#include <variant>

#include "net/Callback.h"
#include "platform/core/Limits.h"
#include "platform/core/Xml.h"

namespace melvix::platform {
class BitmapData;
class DisplayObject;
}  // namespace melvix::platform

namespace melvix::net {

/// What a loader can make of a body. Any other text asks for the bytes.
struct ResourceTypes {
    static constexpr auto TYPE_BITMAP = "bitmap";
    static constexpr auto TYPE_SWF = "swf";
    static constexpr auto TYPE_STRING = "string";
    static constexpr auto TYPE_XML = "xml";

    /// A text is a small file; anything else may be as large as any fetch.
    static qsizetype maxBytesOf(const QString& type) {
        return type == TYPE_STRING || type == TYPE_XML ? limits::MAX_SMALL_FILE_BYTES : limits::MAX_FETCHED_BYTES;
    }
};

/// What a loader hands out, or nothing. It is shared with the pool and with other requesters: copy a picture before
/// changing it. Asking for another kind than it holds gives null or empty.
class Resource {
public:
    using Value = std::variant<std::monostate, Ref<BitmapData>, Ref<DisplayObject>, QString, Xml, QByteArray>;

    Resource() = default;
    explicit Resource(Value value) : _value(std::move(value)) {}

    explicit operator bool() const { return _value.index() != 0; }

    Ref<BitmapData> bitmapData() const { return get<Ref<BitmapData>>(); }
    /// Of type "swf": a movie, or a bitmap when the body was a picture.
    Ref<DisplayObject> content() const { return get<Ref<DisplayObject>>(); }
    QString text() const { return get<QString>(); }
    Xml xml() const { return get<Xml>(); }
    QByteArray bytes() const { return get<QByteArray>(); }

    bool isEmptyText() const { return std::holds_alternative<QString>(_value) && text().isEmpty(); }

private:
    template <class T>
    T get() const {
        const T* held = std::get_if<T>(&_value);
        return held ? *held : T();
    }

    Value _value;
};

using LoadCallback = Callback<const Resource&>;

}  // namespace melvix::net
