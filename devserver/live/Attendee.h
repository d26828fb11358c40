#pragma once

#include "devserver/rtmp/Peer.h"

namespace melvix::devserver {

class LiveClass;

/// A user on the command channel. Who that is comes from the connection, never from a command.
struct Attendee {
    void send(uint32_t code, const QVariantList& data) const;

    Peer* peer;
    uint32_t uid;
    QString name;
    LiveClass* attending = nullptr;
};

}  // namespace melvix::devserver
