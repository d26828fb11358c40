#pragma once

#include "platform/media/PictureSource.h"
#include "platform/rtmp/NetConnection.h"

namespace melvix::platform {

class Camera;
class Microphone;
class MediaSource;
class Playout;
class Publisher;

/// A stream that is played from, or published to, the server of a connection; on a connection without a server it
/// plays a file while that downloads. Always made by `make`, and it may be made before the connection is open.
///
/// It sends `NetStatusEvent::NET_STATUS` and calls its client's "onMetaData" and "onPlayStatus" with a `QVariantMap`,
/// never within a call to it.
class NetStream : public PictureSource {
public:
    static constexpr double LIVE_OR_RECORDED = -2;
    static constexpr double LIVE_ONLY = -1;
    static constexpr double TO_THE_END = -1;

    explicit NetStream(Ref<NetConnection> connection);
    ~NetStream() override;

    /// Ends what the stream does, and moves it to `connection`.
    void attach(Ref<NetConnection> connection);

    /// Plays a stream of the server, or the file at an http or https URL, in place of what went before; it is not
    /// paused afterwards. `start` and `length` are seconds.
    void play(const QString& name, double start = LIVE_OR_RECORDED, double length = TO_THE_END, bool reset = true);
    void pause();
    void resume();
    void togglePause();
    bool paused() const;
    /// `time` is the target at once. A paused stream stays paused; one that has ended plays on from there.
    void seek(double seconds);

    /// The position of the sound that is being heard, in seconds. It stands still in a stall, a pause and after
    /// `close`, and at the end it is no less than the stream's length. Without a sound device, and under a
    /// `ManualClock`, it follows `Clock`.
    double time() const;
    /// The seconds that must have arrived for playing to start or go on, and those that have.
    double bufferTime() const;
    double bufferLength() const;

    /// From 0 to 1.
    double volume() const { return _volume; }
    void setVolume(double volume);

    /// Sends what is attached, now or later, under `name`.
    void publish(const QString& name, const QString& type = "live");
    /// Null detaches.
    void attachAudio(Ref<Microphone> microphone);
    void attachCamera(Ref<Camera> camera);

    /// Ends playing or publishing and reports `STREAM_CLOSED`. The stream can be used again.
    void close();
    /// Closes without a report, and lets go of the devices and the last picture.
    void dispose();

    const Ref<RemoteClient>& client() const { return _client; }
    void setClient(Ref<RemoteClient> client) { _client = std::move(client); }

    QImage picture() override;
    QSize pictureSize() const override;

protected:
    void viewersChanged() override;

private:
    void stop();
    void startPlayout(Ref<MediaSource> source, double start);
    void report(const QVariantMap& info);
    void reportLater(const Object* owner, const QVariantMap& info);
    void callClient(const QString& method, const QVariantList& arguments);

    Ref<NetConnection> _connection;
    Ref<RemoteClient> _client;
    Ref<Playout> _playout;
    Ref<Publisher> _publisher;
    Ref<Microphone> _microphone;
    Ref<Camera> _camera;
    Object _activity;  ///< owns the reports of the present playing or publishing
    QImage _lastPicture;
    double _lastTime = 0;
    double _volume = 1;
};

}  // namespace melvix::platform
