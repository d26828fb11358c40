#pragma once

#include <QVariant>

#include "platform/core/Event.h"

namespace melvix::player {

class ZipEvent : public Event {
public:
    /// The message is a map of `bytesLoaded` and `bytesTotal`.
    static constexpr EventType<ZipEvent> PROGRESS{"progress"};
    /// All bytes of a URL have come, and are about to be read.
    static constexpr EventType<ZipEvent> LOADED{"loaded"};
    /// An archive has been read to its end.
    static constexpr EventType<ZipEvent> INIT{"init"};
    /// The message is a text.
    static constexpr EventType<ZipEvent> ERROR{"error"};

    explicit ZipEvent(EventName type, QVariant message = {}, bool bubbles = false, bool cancelable = false)
        : Event(type, bubbles, cancelable), message(std::move(message)) {}

    QString toString() const {
        return QString("[ZipEvent type=\"%1\" message=\"%2\"]").arg(type().text(), message.toString());
    }

    QVariant message;
};

}  // namespace melvix::player
