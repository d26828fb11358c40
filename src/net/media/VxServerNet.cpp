/*
 * Drives one media-server connection with its streams, video surfaces and capture devices.
 * Commands leave through `callWith`, and statuses of the connection and of each stream come back
 * through `onStatus` to the decoder in `Vxcode::callback`. Streams and surfaces are kept by name,
 * and `dispose` ends it all by nulling `_connection`, which most methods test first.
 */
#include "net/media/VxServerNet.h"

#include "net/media/MyStreamClient.h"
#include "net/media/Vxcode.h"

namespace melvix::net {
namespace {

void shut(const Ref<MyNetStream>& stream) {
    if (!stream) return;
    stream->attachAudio(nullptr);
    stream->attachCamera(nullptr);
    stream->close();
}

}  // namespace

VxServerNet::VxServerNet(IServerDecorder& decoder) {
    _latest = this;
    // This callback is shared by all instances, so the newest one's decoder hears the statuses of
    // older ones too.
    Vxcode::callback = &decoder;
    _client->setPackageList(_packageList);
    _connection->on(NetStatusEvent::NET_STATUS, this, &VxServerNet::onStatus);
    _connection->setClient(_client);
}

void VxServerNet::connectWith(const QString& serverAddress, const QVariantList& arguments) {
    if (_connection) _connection->connect(serverAddress, arguments);
}

void VxServerNet::unconnect() {
    if (connected()) _connection->close();
}

void VxServerNet::onStatus(const NetStatusEvent& event) {
    print(event.code);
    if (Vxcode::callback) Vxcode::callback->netStatus(event.code);
}

void VxServerNet::callWith(int32_t code, const QVariantList& arguments) {
    if (!connected()) return print("连接断开");
    printSent(code, arguments);
    ByteBuffer frame;
    frame.writeInt32(code);
    // The frame is the four-byte code followed by the encoded arguments, the layout
    // `MyClient::call` reads. Nothing is sent when `encode` returns false.
    if (Vxcode::encode(code, frame, arguments)) _connection->call("call", _client->responder(), {frame.bytes()});
}

Ref<MyNetStream> VxServerNet::makeStream() {
    const auto stream = make<MyNetStream>(_connection);
    stream->setClient(make<MyStreamClient>());
    stream->on(NetStatusEvent::NET_STATUS, this, &VxServerNet::onStatus);
    return stream;
}

Ref<MyNetStream> VxServerNet::publish(const QString& name, const QString& type) {
    if (!_connection) return nullptr;
    if (!_publishStream) _publishStream = makeStream();
    // One stream serves every published name, so closing any of these names shuts it for all.
    _streams[name] = _publishStream;
    // Without a connection the caller still gets the stream, but nothing is published until
    // `publish` is called again.
    if (connected()) {
        _publishStream->attachAudio(microhone());
        _publishStream->publish(name, type);
    }
    return _publishStream;
}

Ref<MyNetStream> VxServerNet::play(const QString& name, double start, double len, bool reset) {
    if (!_connection) return nullptr;
    // A name already published yields the publishing stream here, not a second one.
    auto& stream = _streams[name];
    if (!stream) stream = makeStream();
    if (connected()) stream->play(name, start, len, reset);
    return stream;
}

void VxServerNet::close() {
    if (!_publishStream) return;
    _publishStream->attachAudio(nullptr);
    // The stream stays in `_publishStream` and under its names, and the next `publish` uses it
    // again.
    _publishStream->close();
}

void VxServerNet::close(const QString& name) {
    name.isEmpty() ? closeAll() : shut(_streams.take(name));
}

void VxServerNet::closeAll() {
    // The map is emptied before any stream is closed, so code that runs during a close cannot
    // disturb the loop.
    for (const auto& stream : std::exchange(_streams, {})) shut(stream);
}

Ref<Video> VxServerNet::surface(const QString& name, uint32_t w, int32_t h) {
    auto& video = _videos[name];
    // A name keeps its Video object; later calls only resize it, so a surface already on display
    // stays valid.
    if (!video) return video = make<Video>(w, h);
    video->setWidth(w);
    video->setHeight(h);
    return video;
}

Ref<Video> VxServerNet::publishCamera(const QString& name, uint32_t w, int32_t h) {
    const auto video = playLocalcamera(name, w, h);
    // The camera goes to the publishing stream whatever `name` is; the name only picks the
    // surface.
    if (_publishStream) _publishStream->attachCamera(camera());
    return video;
}

Ref<Video> VxServerNet::playLocalcamera(const QString& name, uint32_t w, int32_t h) {
    if (!_connection) return nullptr;
    const auto video = surface(name, w, h);
    video->attachCamera(camera());
    return video;
}

Ref<Video> VxServerNet::playCamera(const QString& name, uint32_t w, int32_t h) {
    const auto stream = _streams.value(name);
    if (!stream) return nullptr;
    const auto video = surface(name, w, h);
    video->attachNetStream(stream);
    return video;
}

void VxServerNet::closePublishCamera(const QString& name) {
    if (const auto stream = _streams.value(name)) stream->attachCamera(nullptr);
}

Ref<Video> VxServerNet::closeCamera(const QString& name) {
    closePublishCamera(name);
    const auto video = _connection ? getVideo(name) : nullptr;
    if (video) video->attachCamera(nullptr);
    return video;
}

void VxServerNet::closeCameras() {
    if (!_connection) return;
    closeAll();
    emptySurfaces();
    _videos.clear();
}

void VxServerNet::emptySurfaces() {
    for (const auto& video : std::as_const(_videos)) {
        if (video) video->attachCamera(nullptr);
    }
}

void VxServerNet::dispose() {
    if (!_connection) return;
    cancelCallbacks();
    std::exchange(_client, nullptr)->dispose();
    // A newer instance may have put its own decoder in `Vxcode`, which the end of an older one
    // must leave alone.
    if (_latest == this) {
        _latest = nullptr;
        Vxcode::dispose();
    }
    _connection->setClient(nullptr);
    // Nulled before the close, so a call that arrives meanwhile finds the object already disposed,
    // and a second `dispose` returns at once.
    std::exchange(_connection, nullptr)->close();
    // `close(name)` may have taken this stream out of `_streams`, where `closeAll` would no longer
    // find it.
    shut(std::exchange(_publishStream, nullptr));
    closeAll();
    emptySurfaces();  // they stay, but must not keep the camera running
    // Comes last, and bars the getters from taking a device again.
    releaseDevices();
}

}  // namespace melvix::net
