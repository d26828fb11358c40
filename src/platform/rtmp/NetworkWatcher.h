#pragma once

#include <QStringList>

#include "platform/core/Timer.h"

namespace melvix::platform {

/// Sends `Event::CHANGE` when the device gains or loses a network address.
class NetworkWatcher : public EventDispatcher {
public:
    /// Lets a test stand in for the system's list of addresses; an empty function brings that back.
    static void setAddressSource(std::function<QStringList()> source);

    NetworkWatcher();

private:
    void check();

    Timer _timer;
    QStringList _addresses;
};

}  // namespace melvix::platform
