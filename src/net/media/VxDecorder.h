#pragma once

#include "net/media/IServerDecorder.h"
#include "net/media/VxnetEvent.h"
#include "platform/core/EventDispatcher.h"

namespace melvix::net {

/// Hands each command of the media server, and each status of the connection, to every screen that listens.
class VxDecorder : public IServerDecorder {
public:
    using ErrorReporter = std::function<void(const QString& text)>;

    static VxDecorder& me();

    /// Shows the text of an error status to the user, through the reporter that the application has set.
    static void Error(int code);
    static void setErrorReporter(ErrorReporter reporter);

    /// True from the connection's success until it closes, fails or is disposed.
    bool connection() const { return _connection; }

    /// From now on everything is dispatched on `owner`, once, as `VxnetEvent::COMPLETE`. It stops when the owner
    /// ends, or removes the listener from itself: `off(VxnetEvent::COMPLETE, this, handler)`.
    template <class Handler, class Owner>
    void listenEvent(Handler handler, Owner* owner) {
        owner->on(VxnetEvent::COMPLETE, owner, std::move(handler));
        subscribe(owner);
    }

    /// Delivers `cmd::STATUS` with the list [1, code].
    void netStatus(const QString& code) override;
    /// Reaches those who listen at this moment, in the order in which they began.
    void deliver(uint32_t cmdcode, const QVariantList& data);

private:
    friend class Vxcode;

    struct Subscriber {
        EventDispatcher* owner;
        Lifeline lifeline;
    };

    VxDecorder() = default;

    void subscribe(EventDispatcher* owner);
    void forgetDeparted();

    std::vector<Subscriber> _subscribers;
    ErrorReporter _reporter;
    bool _connection = false;
};

}  // namespace melvix::net
