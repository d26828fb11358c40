#pragma once

#include <QVariantList>

#include "net/media/codec/CommandCodes.h"
#include "platform/core/Event.h"

namespace melvix::net {

/// One command of the media server. `data` begins with the status; with one of 0 or less it holds nothing else, and
/// otherwise it has been checked against the command's layout (docs/protocol.md). `cmd::VIDEO_STATE` has no status.
class VxnetEvent : public Event {
public:
    static constexpr EventType<VxnetEvent> COMPLETE{"complete"};

    VxnetEvent(EventName type, uint32_t cmdcode, QVariantList data = {}, bool bubbles = false, bool cancelable = false)
        : Event(type, bubbles, cancelable), _cmdcode(cmdcode), _data(std::move(data)) {}

    uint32_t cmdcode() const { return _cmdcode; }
    const QVariantList& data() const { return _data; }

private:
    uint32_t _cmdcode;
    QVariantList _data;
};

}  // namespace melvix::net
