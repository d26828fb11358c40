/*
 * Receives what the server invokes and logs it; only `call` carries commands on, to
 * `Vxcode::decode`. Frames reach `call` either directly by name or in batches from the package
 * list, whose timeout callback drains `gets()`.
 */
#include "net/media/MyClient.h"

#include "net/media/ChannelLog.h"
#include "net/media/Vxcode.h"
#include "net/media/codec/CommandCodec.h"

namespace melvix::net {

MyClient::MyClient() {
    using Arguments = const QVariantList&;
    // In all five handlers `value(n)` yields an empty value for an argument the server left out,
    // where plain indexing would run past the list.
    expose("call", [this](Arguments given) { call(given.value(0).toByteArray()); });
    expose("comeIn", [this](Arguments given) { comeIn(given.value(0), given.value(1).toString()); });
    expose("leaveOut", [this](Arguments given) { leaveOut(given.value(0), given.value(1).toString()); });
    expose("post", [this](Arguments given) { post(given.value(0)); });
    expose("onMetaData", [this](Arguments given) { onMetaData(given.value(0).toMap()); });
    _responder.status = [](const QVariantMap& info) { ChannelLog::print("status", info["code"]); };
}

void MyClient::setPackageList(const Ref<VxServerPackageList>& list) {
    // The callback holds a plain pointer, because a Ref stored in the list's own callback would
    // keep the list alive for ever.
    list->registerTimeout(guard([this, list = list.get()] {
        for (const ByteBuffer& frame : list->gets()) call(frame.bytes());
    }));
}

// Four bytes of code come first, then the body. A frame of 3 bytes is dropped; one of exactly 4 is
// decoded with an empty body.
void MyClient::call(const QByteArray& bytes) {
    ByteReader frame(bytes);
    const uint32_t code = frame.readUint32();
    if (!frame.ok()) return ChannelLog::print("a frame without a code is dropped");
    ChannelLog::print("接收<=", hexOf(code));
    Vxcode::decode(code, ByteReader(frame.readRest()));
}

void MyClient::comeIn(const QVariant& uid, const QString& uname) {
    ChannelLog::print("comeIn", uid, uname);
}

void MyClient::leaveOut(const QVariant& uid, const QString& uname) {
    ChannelLog::print("leaveOut", uid, uname);
}

void MyClient::post(const QVariant& msg) {
    ChannelLog::print("post", msg);
}

void MyClient::onMetaData(const QVariantMap& data) {
    ChannelLog::print("duration", data["duration"]);
}

}  // namespace melvix::net
