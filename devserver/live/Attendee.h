#pragma once

#include <optional>

#include "devserver/rtmp/Peer.h"

namespace melvix::devserver {

class LiveClass;

/// A user on the command channel. Who that is comes from the connection, never from a command.
struct Attendee {
    void send(uint32_t code, const QVariantList& data) const;
    QString stream() const { return QString("pupil_%1").arg(uid); }

    Peer* peer;
    uint32_t uid;
    QString name;

    // While in a class
    LiveClass* attending = nullptr;
    int request = 0;  ///< the id of a talk request that waits for the teacher
    bool hasFloor = false;
    std::optional<bool> vote;
};

}  // namespace melvix::devserver
