#pragma once

#include "net/media/codec/CommandCodes.h"
#include "net/media/codec/ValueType.h"

namespace melvix::net {

/// What one command carries in each direction.
struct CommandLayout {
    uint32_t code;
    ValueTypes arguments;  ///< to the server, the sender's user id first; empty when the client never sends it
    ValueTypes fields;     ///< to the client, behind the status
    std::optional<int> shortFields;  ///< a second form has only this many
    bool hasStatus = true;
};

const std::vector<CommandLayout>& commandTable();
/// Null for an unknown code.
const CommandLayout* layoutOf(uint32_t code);

}  // namespace melvix::net
