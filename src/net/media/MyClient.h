#pragma once

#include "net/media/VxServerPackageList.h"
#include "platform/rtmp/RemoteClient.h"
#include "platform/rtmp/Responder.h"

namespace melvix::net {

/// The client object of a media-server connection: what the server may invoke. Always made by `make`.
class MyClient : public RemoteClient {
public:
    MyClient();

    /// For outgoing commands: it ignores results and logs failures.
    const Responder& responder() const { return _responder; }
    void setPackageList(const Ref<VxServerPackageList>& list);

    /// Takes one frame. One that is too short, unknown or malformed is dropped.
    void call(const QByteArray& bytes);
    /// These four are only logged.
    void comeIn(const QVariant& uid, const QString& uname = {});
    void leaveOut(const QVariant& uid, const QString& uname = {});
    void post(const QVariant& msg);
    void onMetaData(const QVariantMap& data);

    void dispose() { _responder = {}; }

private:
    Responder _responder;
};

}  // namespace melvix::net
