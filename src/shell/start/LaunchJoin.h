#pragma once

#include "net/media/VxnetEvent.h"
#include "platform/core/EventDispatcher.h"
#include "shell/records/OnlineData.h"

namespace melvix::shell {

/// Connects to the media server and joins the class that the launch parameters name.
class LaunchJoin : public EventDispatcher {
public:
    explicit LaunchJoin(const QMap<QString, QString>& parameters);

private:
    void awaitConnection();
    void receive(net::VxnetEvent& event);
    void giveUp(const QString& why);

    OnlineData _record;
    qint64 _startedAt;
    bool _asked = false;
};

}  // namespace melvix::shell
