#pragma once

#include <QVariantList>

#include "platform/core/Timer.h"
#include "platform/display/Sprite.h"
#include "platform/media/Video.h"

namespace melvix::lesson {

class SlidingBar;
class VedioTransform;
class VideoController;

/// A video clip on the board, with a media connection of its own.
///
/// Until playback has started, `pause`, `resume`, `seek` and `close` are held, the latest of each kind; a clip stands
/// still at its start unless a resume was held. It pauses when it leaves the stage. With controls, it sends
/// `Event::CHANGE` after each action of the user, which `Evts` names.
class MyVideo : public Sprite {
public:
    explicit MyVideo(uint32_t w = 320, uint32_t h = 240, bool showCtrl = true);
    ~MyVideo() override;

    /// `command` is the address of a media server's application, or empty to play a file from the web.
    void connect(const QString& command = {}, const QVariantList& arguments = {});
    /// Plays now, or as soon as it is connected. Times in seconds.
    void play(const QString& name, double start = NetStream::LIVE_OR_RECORDED, double length = NetStream::TO_THE_END);
    void replay();
    void pause();
    void resume();
    /// Not held.
    void togglePause();
    /// While stilled the clip stands, whatever it is asked; afterwards it plays or not as it was last asked. Its owner
    /// stills it while the time that the clip keeps pace with stands.
    void still(bool stilled);
    /// Sent again every half second until the stream confirms it, for ten seconds at most.
    void seek(double offset);
    void close();

    /// Whether the control bar follows a running stream; false without one.
    bool playing() const { return _progress.running(); }
    /// Whether playback has started.
    bool played() const;
    double time() const { return played() ? _stream->time() : 0; }
    double seekTime() const { return _seekTime; }
    /// In seconds, once the stream has said, or once it has played to its end.
    std::optional<double> duration() const { return _duration > 0 ? _duration : _endedAt; }
    /// Whether it has played to its end.
    bool ended() const { return _endedAt.has_value(); }
    /// Shows `picture` over its own, as its last, without a stream.
    void showPicture(const Ref<BitmapData>& picture);

    void setPos(double px, double py) { setPosition(px, py); }
    QPointF getPos() const { return position(); }
    /// The size at which the picture shows.
    void setScaleSize(double w, double h);
    QSizeF getScaleSize() const;

    /// The panel that holds the picture.
    const Ref<Sprite>& content() const { return _panel; }
    /// Null without a bar.
    Ref<VideoController> control() const;
    /// Null once disposed.
    const Ref<Video>& video() const { return _video; }
    void showController(bool value);

    /// Closes stream and connection, and leaves the parent.
    void dispose();

    int32_t id;
    QString Evts;  ///< "pause", "play", "replay", "seek", "move" or "scale"

    // Free for the owner.
    QString vname;
    QString vpath;
    double realwidth = 0;
    double realheight = 0;

    /// Called once: when playback has started and shows its first picture, or when it cannot.
    Action onSettled;
    /// Called when its connection fails or is lost, or its stream reports an error.
    Action onFailed;

private:
    void settle();
    void fail();
    enum class Request { Close, Pause, Resume, Seek };
    struct Source {
        QString name;
        double start;
        double length;
    };

    void makeBar();
    void makeFrame();
    void watchStageClicks();
    void dropFrame();
    void connectionReported(const NetStatusEvent& event);
    void streamReported(const NetStatusEvent& event);
    void receiveMetadata(const QVariantMap& metadata);
    void playSource();
    void playbackStarted();
    /// Holds the request and returns true, unless playback has started.
    bool holds(Request request);
    void showRunning(bool running);
    void sendSeek(double seconds);
    void userActed(const QString& action, bool onBar);
    void release();

    QSizeF _size;
    const Ref<Sprite> _panel = make<Sprite>();
    Ref<Video> _video;
    Ref<NetConnection> _connection = make<NetConnection>();
    Ref<NetStream> _stream;
    Ref<SlidingBar> _bar;
    Ref<VedioTransform> _frame;
    std::optional<Source> _source;
    std::optional<double> _duration;
    std::optional<double> _endedAt;
    std::vector<Request> _held;
    double _requestedSeek = 0;
    double _seekTime = 0;
    int _seekRetries = 0;
    Timer _seekRetry;
    Timer _pictureWait;  ///< for the first picture, before `onSettled`
    Timer _progress;
    Object _stageWatch;
    bool _started = false;
    bool _stilled = false;
    bool _runs = false;           ///< as it was last asked, whether or not it is stilled
    bool _startExpected = false;  ///< a server also reports a start after each seek
};

}  // namespace melvix::lesson
