/*
 * Packs a code and its values into a frame and passes it to the attendee's peer; a frame that
 * cannot be written is logged and dropped.
 */
#include "devserver/live/Attendee.h"

#include "net/media/codec/CommandCodec.h"
#include "platform/core/Log.h"

namespace melvix::devserver {

void Attendee::send(uint32_t code, const QVariantList& data) const {
    const auto frame = net::TO_CLIENT.writeFrame({code, data});
    frame ? peer->call("call", {*frame}) : logWarning("Attendee", frame.error());
}

}  // namespace melvix::devserver
