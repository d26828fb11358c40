/*
 * Passes commands and connection statuses to every subscribed dispatcher through `deliver`, and
 * error texts to one reporter. Subscribers are held by plain pointer beside a lifeline, so the
 * departed are weeded out before each use of the list.
 */
#include "net/media/VxDecorder.h"

#include "net/media/Vxcode.h"
#include "platform/core/Log.h"
#include "platform/rtmp/NetStatusEvent.h"

namespace melvix::net {

VxDecorder& VxDecorder::me() {
    static auto& instance = *new VxDecorder;
    return instance;
}

void VxDecorder::Error(int code) {
    const QString text = Vxcode::Error(code);
    debugLog("VxDecorder", QString::number(code) + ' ' + text);
    if (const auto report = me()._reporter) report(text);
}

void VxDecorder::setErrorReporter(ErrorReporter reporter) {
    me()._reporter = std::move(reporter);
}

void VxDecorder::netStatus(const QString& code) {
    using Status = NetStatusEvent;
    if (code == Status::CONNECT_SUCCESS) _connection = true;
    if (code == Status::CONNECT_CLOSED || code == Status::CONNECT_FAILED || code == Status::CONNECT_REJECTED) {
        _connection = false;
    }
    deliver(cmd::STATUS, {status::OK, code});
}

void VxDecorder::deliver(uint32_t cmdcode, const QVariantList& data) {
    forgetDeparted();
    // Walks a copy, since a handler may subscribe others. `hold` is asked again for each owner, as
    // an earlier handler may have ended a later one.
    for (const auto& [owner, lifeline] : std::vector(_subscribers)) {
        if (const auto hold = lifeline.hold()) owner->dispatchEvent(VxnetEvent(VxnetEvent::COMPLETE, cmdcode, data));
    }
}

void VxDecorder::subscribe(EventDispatcher* owner) {
    // Weeding first matters: a new owner at a dead one's address would otherwise pass for already
    // subscribed.
    forgetDeparted();
    if (std::ranges::count(_subscribers, owner, &Subscriber::owner) == 0) {
        _subscribers.push_back({owner, owner->lifeline()});
    }
}

void VxDecorder::forgetDeparted() {
    std::erase_if(_subscribers, [](const Subscriber& subscriber) {
        // The lifeline is tested first, because `owner` may only be followed while it is alive.
        return !subscriber.lifeline.alive() || !subscriber.owner->hasEventListener(VxnetEvent::COMPLETE);
    });
}

}  // namespace melvix::net
