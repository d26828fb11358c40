#pragma once

#include <QHash>

#include "net/media/CaptureDevices.h"
#include "net/media/ChannelLog.h"
#include "net/media/IServerDecorder.h"
#include "net/media/MyClient.h"
#include "net/media/MyNetStream.h"
#include "net/media/codec/CommandCodes.h"
#include "platform/media/Video.h"

namespace melvix::net {

/// The connection to the media server during live classes: its command channel, the streams that it plays, the one
/// that it publishes, and the surfaces that show them. Always made by `make`; any handler may dispose or drop it.
/// After `dispose` every operation does nothing and returns null.
class VxServerNet : public Object, public CaptureDevices, public ChannelLog {
public:
    static constexpr uint32_t VIDEO_WIDTH = 400;
    static constexpr int32_t VIDEO_HEIGHT = 300;

    /// From now on `decoder` hears all status reports, and must live until this is disposed.
    explicit VxServerNet(IServerDecorder& decoder);
    ~VxServerNet() override { dispose(); }

    /// Closes an open connection first. The further arguments go to the server as they are.
    template <class... Arguments>
    void connect(const QString& serverAddress, const Arguments&... args) {
        connectWith(serverAddress, {QVariant(args)...});
    }
    void unconnect();
    bool connected() const { return _connection && _connection->connected(); }
    bool connecting() const { return _connection && _connection->connecting(); }

    /// Sends a command, whose first argument is the own user id. While not connected it is dropped, not queued.
    template <class... Arguments>
    void call(int32_t code, const Arguments&... args) {
        callWith(code, {QVariant(args)...});
    }
    void callWith(int32_t code, const QVariantList& arguments);

    /// Publishes the microphone, when connected. There is one publish stream, whatever its names.
    Ref<MyNetStream> publish(const QString& name = {}, const QString& type = "live");
    /// There is one stream to a name. It plays only when connected.
    Ref<MyNetStream> play(const QString& name, double start = NetStream::LIVE_OR_RECORDED,
                          double len = NetStream::TO_THE_END, bool reset = true);
    /// Stops publishing.
    void close();
    /// Closes and forgets the stream of that name. An empty name means every stream, so test one from a peer first.
    void close(const QString& name);

    /// Shows the own camera, and sends it too when there is a publish stream.
    Ref<Video> publishCamera(const QString& name = {}, uint32_t w = VIDEO_WIDTH, int32_t h = VIDEO_HEIGHT);
    Ref<Video> playLocalcamera(const QString& name, uint32_t w = VIDEO_WIDTH, int32_t h = VIDEO_HEIGHT);
    /// Shows a stream; null when none has that name.
    Ref<Video> playCamera(const QString& name, uint32_t w = VIDEO_WIDTH, int32_t h = VIDEO_HEIGHT);
    /// Stops sending the camera on that stream.
    void closePublishCamera(const QString& name);
    /// The same, and empties the surface of that name, which it returns. The stream goes on.
    Ref<Video> closeCamera(const QString& name);
    /// Closes and forgets every stream and every surface.
    void closeCameras();

    Ref<Video> getVideo(const QString& key) const { return _videos.value(key); }
    void setVideo(const QString& key, Ref<Video> video) { _videos[key] = std::move(video); }

    void dispose();

private:
    void connectWith(const QString& serverAddress, const QVariantList& arguments);
    void onStatus(const NetStatusEvent& event);
    Ref<MyNetStream> makeStream();
    Ref<Video> surface(const QString& name, uint32_t w, int32_t h);
    void closeAll();
    void emptySurfaces();

    /// The one whose decoder the codec has.
    static inline const VxServerNet* _latest = nullptr;

    Ref<NetConnection> _connection = make<NetConnection>();
    Ref<MyClient> _client = make<MyClient>();
    Ref<VxServerPackageList> _packageList = make<VxServerPackageList>();
    Ref<MyNetStream> _publishStream;
    QHash<QString, Ref<MyNetStream>> _streams;
    QHash<QString, Ref<Video>> _videos;
};

}  // namespace melvix::net
