#pragma once

#include "platform/core/EventDispatcher.h"
#include "platform/rtmp/wire/RtmpMessage.h"

namespace melvix::platform {

/// Encoded sound or an encoded picture, ready to be published.
class CaptureEvent : public Event {
public:
    static constexpr EventType<CaptureEvent> CAPTURED{"captured"};

    CaptureEvent(RtmpMessage message, double moment) : Event(CAPTURED), message(std::move(message)), moment(moment) {}

    RtmpMessage message;  ///< without stream and time stamp
    double moment;        ///< when it was recorded, by `Clock::seconds`
};

}  // namespace melvix::platform
