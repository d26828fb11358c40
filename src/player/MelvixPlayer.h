#pragma once

#include "lesson/IMelvix.h"
#include "net/media/MyNetStream.h"
#include "platform/display/Shape.h"
#include "platform/display/input/InputEvents.h"
#include "platform/media/Video.h"
#include "platform/rtmp/NetStatusEvent.h"
#include "player/PlayerSettings.h"
#include "player/StallRecovery.h"
#include "player/controls/ControlBar.h"
#include "player/controls/Notice.h"
#include "player/controls/VxBackground.h"

namespace melvix::player {

class LessonLoader;

/// Plays one recorded lesson: the teacher's sound, and the board in step with it over the slides. It loads when it
/// first comes onto the stage, and is not shown again once it has left.
class MelvixPlayer : public Sprite, public lesson::IMelvix {
public:
    /// The full-view button was clicked. Scaling is up to the host.
    static constexpr EventType<Event> FULL{"full"};
    static constexpr int realWidth = 891;
    static constexpr int realHeight = 667;

    /// Read when a player begins to load.
    static inline PlayerSettings settings;

    /// `conf` is the Base64 of the path of the lesson's configuration.
    MelvixPlayer(QString uid, QString classID, QString teachID, QString conf);
    ~MelvixPlayer() override;

    static QString secondToDate(double seconds) { return ControlBar::timeText(seconds); }

    /// A toggle. It does nothing before the connection and after the end.
    void pause();
    /// Jumps there with an empty board. (`goto` is a keyword.)
    void goTo(uint32_t seconds);
    /// Does nothing: the recorded camera pauses with the sound.
    void pauseVide() {}
    /// Stops all that loads or plays. A second call is harmless.
    void dispose();

    const Ref<ControlBar>& getUI() const { return _bar; }
    const Ref<Notice>& getMask() const { return _notice; }
    /// Null until the connection.
    const Ref<Video>& rVideo() const { return _video; }
    /// "normal" or "fullScreen".
    const QString& displayState() const { return _displayState; }
    void setDisplayState(const QString& state) { _displayState = state; }

    // The player is the host of its replayer.
    Stage* melvixStage() override { return stage(); }
    MovieClip* ppt() override;
    void clearScreen() override;
    NetStream* ns() override { return _stream.get(); }
    void pauseRecoder(bool) override {}
    void playend(lesson::MouseActionPlayer& replayer) override;
    void closeMsgMask() override { _notice->close(); }
    void sendMsg(const QString&) override {}
    uint32_t classId() override;
    void startRVideo(int) override { addChild(_video); }
    void moveRVideo(double x, double y, int width, int height, int lessonWidth, int lessonHeight) override;
    void stopRVideo(int) override { removeChild(_video); }
    bool deckPageArriving(int page) override;
    void awaitDeckPage(int page, Action arrived) override;

private:
    void load();
    void leaveStage();
    void beginPlayback();
    void buildScreen();
    StallRecovery::Playback recoveryHooks();

    void openStream(double resumeTime);
    void closeStream();
    void followConnection(const NetStatusEvent& event);
    /// The stream has run dry, or stands: it is tried again while the connection lasts.
    void stalled();
    /// The stream or its connection cannot go on: the board stands, and the pupil is told.
    void cannotGoOn(const QString& text);
    void takeLength(const QVariant& seconds);
    void followStream(const NetStatusEvent& event);
    void startReplay();
    void bufferFilled();
    void followTime();
    void seekToHandle();
    void applyVolume();
    void end(const QString& text);

    void showNotice(const QString& text);
    void showPause();
    void awaitClick();
    void ignoreClicks();
    void handleClick(MouseEvent& event);

    QString _uid;
    QString _classId;
    QString _teacherId;
    QString _conf;
    QString _displayState = "normal";

    const Ref<Sprite> _board = make<Sprite>();
    const Ref<Shape> _boardArea = make<Shape>();  ///< masks the board: nothing of a lesson shows outside it
    const Ref<ControlBar> _bar = make<ControlBar>(realWidth);
    const Ref<VxBackground> _background = make<VxBackground>(QSizeF(realWidth, realHeight));
    const Ref<Notice> _notice = make<Notice>();

    Ref<LessonLoader> _loader;
    Ref<net::MyNetStream> _stream;
    Ref<Video> _video;
    Ref<lesson::MouseActionPlayer> _replayer;
    StallRecovery _recovery{recoveryHooks()};
    double _length = 0;  ///< seconds; 0 while the server has not said
    bool _firstStart = true;
    bool _replayStarted = false;
    bool _pausedByUser = false;
    bool _streamEnded = false;  ///< it has said that all of it was heard
    bool _connectionLost = false;
    bool _ended = false;
};

}  // namespace melvix::player
