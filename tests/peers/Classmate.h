#pragma once

#include "net/media/codec/CommandCodec.h"
#include "net/media/codec/CommandCodes.h"
#include "platform/rtmp/NetConnection.h"

namespace melvix::test {

/// Another pupil, who has a connection and no screen: he sends what the test says, and keeps what he hears.
class Classmate : public Object {
public:
    Classmate(const QString& url, uint32_t uid, const QString& name);

    /// The user id is put in front of `arguments`. Let the server settle between connecting and sending.
    void send(uint32_t code, const QVariantList& arguments = {});
    /// The codes heard since the last call.
    std::vector<uint32_t> takeCodes();
    /// The latest command with that code; empty when there was none.
    QVariantList last(uint32_t code) const;

    const Ref<NetConnection> connection = make<NetConnection>();
    uint32_t uid;
    std::vector<net::Command> heard;

private:
    size_t _taken = 0;
};

}  // namespace melvix::test
