#pragma once

#include "net/media/codec/CommandCodes.h"
#include "shell/facade/MelvixOnline.h"
#include "shell/records/UserData.h"

namespace melvix::classroom {

namespace cmd = net::cmd;

inline shell::MelvixOnline& application() {
    return shell::MelvixOnline::me();
}

inline uint32_t myUid() {
    return shell::UserData::me().uid;
}

/// Null when the application has never connected.
inline Ref<net::VxServerNet> connection() {
    return application().netOnline();
}

/// Sends a command in the pupil's name. It is dropped while the connection is down.
template <class... Arguments>
void send(uint32_t code, const Arguments&... arguments) {
    if (const auto net = connection()) net->call(int32_t(code), myUid(), arguments...);
}

/// Closes the stream that a peer has named. To the connection, an empty name would mean every stream.
inline void closeStream(const QString& name) {
    if (const auto net = connection(); net && !name.isEmpty()) net->close(name);
}

}  // namespace melvix::classroom
