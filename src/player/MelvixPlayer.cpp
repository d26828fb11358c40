/*
 * Plays a recorded lesson by keeping a media stream, a replayer of the teacher's actions and the
 * slide deck together. Entering the stage starts the loader, whose completion leads to
 * `beginPlayback`; from then on the stream's status events start the replay, show buffering and
 * set off the stall recovery, while `followTime` moves the bar on each frame. The stream may be
 * replaced during playback, and the replayer is then given the new one as its clock. `end` is the
 * common way out, and `_ended` keeps later input from acting.
 */
#include "player/MelvixPlayer.h"

#include "lesson/MouseActionPlayer.h"
#include "net/media/MyStreamClient.h"
#include "platform/core/Log.h"
#include "platform/core/Numbers.h"
#include "platform/display/Stage.h"
#include "player/LessonLoader.h"

namespace melvix::player {
namespace {

using lesson::MouseActionPlayer;
using Status = NetStatusEvent;

constexpr QSize DECK_AREA{MelvixPlayer::realWidth, 630};
constexpr Rgb PAPER = 0xFFFFFF;
constexpr auto BUFFERING = "正在缓冲，请稍候...";
constexpr auto CONNECTION_LOST = "与课程服务器的连接已断开，请关闭后重新打开课程";
constexpr auto STREAM_FAILED = "非常抱歉！课程无法继续播放，请关闭后重新打开课程";

double scaleFor(double wanted, double size) {
    // An object without a size keeps scale 1 instead of dividing by zero.
    return size > 0 ? wanted / size : 1;
}

}  // namespace

MelvixPlayer::MelvixPlayer(QString uid, QString classID, QString teachID, QString conf)
    : _uid(std::move(uid)), _classId(std::move(classID)), _teacherId(std::move(teachID)), _conf(std::move(conf)) {
    // The board lies over the deck and only shows ink. It must not become the target of clicks,
    // which `handleClick` compares with the stage.
    _board->setMouseEnabled(false);
    _board->setMouseChildren(false);
    _board->setTabEnabled(false);
    _board->setTabChildren(false);
    on(Event::ADDED_TO_STAGE, this, &MelvixPlayer::load);
    on(Event::REMOVED_FROM_STAGE, this, &MelvixPlayer::leaveStage);
}

MelvixPlayer::~MelvixPlayer() {
    dispose();
}

void MelvixPlayer::dispose() {
    // Unhooked first, so that closing what follows is not taken for a lost connection. As members
    // may be empty here, this can run before loading and again from the destructor.
    if (_loader && _loader->connection()) _loader->connection()->off(this);
    leaveStage();
    cancelCallbacks();
    _recovery.stop();
    // The member is emptied before the call, so code that runs during `dispose` finds no replayer.
    if (const auto replayer = std::exchange(_replayer, nullptr)) replayer->dispose();
    if (_video) _video->attachNetStream(nullptr);
    closeStream();
    removeChildren();
    graphics().clear();
    _video.reset();
    _stream.reset();
    // Released after the stream, which plays over the loader's connection.
    _loader.reset();
    _firstStart = true;
}

void MelvixPlayer::leaveStage() {
    _notice->close();
    ignoreClicks();
}

// Getting ready

void MelvixPlayer::load() {
    // Loading happens once, even if the player is later taken off the stage and put back.
    off(Event::ADDED_TO_STAGE, this);
    addChildAt(_background, 0);
    _loader = make<LessonLoader>(this, settings, _uid);
    _loader->on(LessonLoader::STATUS, this,
                [this](const TextEvent& event) { _background->msger->setText(event.text); });
    _loader->on(Event::COMPLETE, this, &MelvixPlayer::beginPlayback);
    _loader->start(_conf);
}

void MelvixPlayer::beginPlayback() {
    // Takes over from the loader, which dropped its own listener just before it sent the event.
    _loader->connection()->on(Status::NET_STATUS, this, &MelvixPlayer::followConnection);
    buildScreen();
    _video = make<Video>();
    // Needs `_video`, to which it attaches the stream, and has to come before the replayer, which
    // is made with `_stream`.
    openStream(0);

    lesson::BoardProps props = lesson::BoardProps::standard();
    props.remarkBorad = nullptr;
    _replayer = make<MouseActionPlayer>(_board, this, _stream, 0);
    _replayer->setProps(props);

    removeChild(_background);
    on(Event::ENTER_FRAME, this, &MelvixPlayer::followTime);
    _recovery.watch();
}

void MelvixPlayer::buildScreen() {
    // Dark ink needs it where the deck is clear, or has failed.
    graphics().beginFill(PAPER).drawRect(0, 0, DECK_AREA.width(), DECK_AREA.height());
    const auto deck = addChild(_loader->deck());
    // The deck is stretched to the area in each direction by itself, so its proportions may
    // change.
    deck->setScale(scaleFor(DECK_AREA.width(), deck->width()), scaleFor(DECK_AREA.height(), deck->height()));
    addChild(_board);
    _boardArea->graphics().clear().beginFill(0).drawRect(0, 0, DECK_AREA.width(), DECK_AREA.height()).endFill();
    // Cuts off ink that reaches beyond the deck, for instance over the control bar.
    _board->setMask(_boardArea);
    addChild(_bar)->setY(DECK_AREA.height());

    _bar->on(ControlBar::SEEK, this, &MelvixPlayer::seekToHandle);
    _bar->volume->on(VxSoundController::UPDATE_SOUND, this, &MelvixPlayer::applyVolume);
    _bar->fullButton->on(MouseEvent::CLICK, this, &MelvixPlayer::handleClick);
    _bar->pauseButton->on(MouseEvent::CLICK, this, [this](MouseEvent& event) {
        // Without this the same click could travel on to the stage, where `handleClick` would
        // remove the listener that `pause` has just set.
        event.stopPropagation();
        pause();
    });
}

StallRecovery::Playback MelvixPlayer::recoveryHooks() {
    return {
        .time = [this] { return _stream->time(); },
        // A replayer that stands has paused the stream itself, and will toggle it back.
        .resume =
            [this] {
                if (_replayer->playing()) _stream->resume();
            },
        .seek = [this](double seconds) { _stream->seek(seconds); },
        .reopen = [this](double seconds) { openStream(seconds); },
        .notify = [this](const QString& text) { showNotice(text); },
        .moving = [this] { return _replayer && _replayer->playing() && !_streamEnded; },
        .stands =
            [this] {
                // Asking also ends the playback when the connection is gone, as a new stream would
                // need that connection.
                if (_connectionLost) cannotGoOn(CONNECTION_LOST);
                return !_connectionLost;
            },
        .giveUp = [this] { cannotGoOn(_connectionLost ? CONNECTION_LOST : STREAM_FAILED); },
    };
}

// The stream

void MelvixPlayer::openStream(double resumeTime) {
    const QString& name = _loader->configuration()->streamName;
    // The old stream is unhooked before it closes, so its last events do not reach `followStream`
    // as if they came from the new one.
    closeStream();
    _streamEnded = false;
    _stream = make<net::MyNetStream>(_loader->connection());
    _stream->setClient(make<net::MyStreamClient>());
    _stream->on(Status::NET_STATUS, this, &MelvixPlayer::followStream);
    // The volume is set on the stream, so each new one has to be given it again.
    applyVolume();
    _stream->play(name);
    _video->attachNetStream(_stream);
    _loader->connection()->call("vxGetLength", {.result = guard(std::bind_front(&MelvixPlayer::takeLength, this))},
                                {name});
    // Comes after `play`, so a reopened stream goes on from where the old one stood.
    if (resumeTime > 0) _stream->seek(resumeTime);
    // On the first opening there is no replayer yet; later ones would otherwise keep following the
    // closed stream.
    if (_replayer) _replayer->setClock(_stream);
}

void MelvixPlayer::closeStream() {
    if (!_stream) return;
    _stream->off(this);
    _stream->close();
}

void MelvixPlayer::followConnection(const NetStatusEvent& event) {
    if (event.code != Status::CONNECT_CLOSED && event.info.value("level") != "error") return;
    // What the stream has in store still plays.
    _connectionLost = true;
    // Ends at once only if a recovery is under way. Otherwise playback goes on until the buffer
    // runs dry and `stalled` finds the flag.
    if (_recovery.running()) cannotGoOn(CONNECTION_LOST);
}

void MelvixPlayer::stalled() {
    if (_connectionLost) return cannotGoOn(CONNECTION_LOST);
    showNotice(BUFFERING);
    _recovery.begin();
}

void MelvixPlayer::cannotGoOn(const QString& text) {
    // The first ending keeps its text; later failures do not replace it.
    if (_ended) return;
    // `pause` toggles, so calling it on a paused replayer would set it going again.
    if (_replayer && !_replayer->paused()) _replayer->pause();
    _bar->pauseButton->gotoAndStop(VxPauseBtn::PAUSED);
    end(text);
}

void MelvixPlayer::takeLength(const QVariant& seconds) {
    // No lesson lasts longer than a day: what does is no length, and the lesson plays as one of unknown length.
    constexpr double LONGEST = 24 * 3600;
    const double length = seconds.toDouble();
    // Written as a negation so that NaN, for which each comparison is false, is refused too.
    if (!(length > 0 && length <= LONGEST)) return;
    _length = length;
    _bar->showLength(_length);
}

void MelvixPlayer::followStream(const NetStatusEvent& event) {
    debugLog("MelvixPlayer", event.code + " at " + secondToDate(_stream->time()));
    if (event.code == Status::PLAY_START) {
        startReplay();
    } else if (event.code == Status::BUFFER_FULL) {
        bufferFilled();
    } else if (event.code == Status::BUFFER_EMPTY) {
        stalled();
    } else if (event.code == Status::PLAY_RESET || event.code == Status::SEEK_NOTIFY) {
        // After a seek the stream has more to play, even if it had reached its end before.
        _streamEnded = false;
        showNotice(BUFFERING);
    } else if (event.code == Status::PLAY_STOP) {
        // The clock may now stand still without this being a stall; the recovery's `moving` hook
        // reads the flag.
        _streamEnded = true;
    } else if (event.code == Status::PLAY_FAILED || event.code == Status::STREAM_FAILED ||
               event.code == Status::STREAM_NOT_FOUND) {
        // The stream may fail before the connection reports its loss, so the connection itself is
        // asked as well.
        cannotGoOn(_connectionLost || !_loader->connection()->connected() ? CONNECTION_LOST : STREAM_FAILED);
    }
}

void MelvixPlayer::startReplay() {
    // Servers report the start again after a seek.
    if (std::exchange(_replayStarted, true)) return;
    _replayer->start(_loader->actionFile(), DECK_AREA.width(), DECK_AREA.height());
}

void MelvixPlayer::bufferFilled() {
    _recovery.clear();
    // The buffer also fills after a seek made while paused. The pause notice then returns in place
    // of the buffering one.
    if (_pausedByUser) {
        showPause();
    } else {
        _bar->pauseButton->gotoAndStop(VxPauseBtn::PLAYING);
        _notice->close();
    }
    // Cleared last, because `showPause` above still chooses its text by it.
    _firstStart = false;
}

void MelvixPlayer::followTime() {
    const double time = _stream->time();
    // 90 of 120 seconds give 0.75. Without a known length the share stays 0, so the lesson is not
    // ended by time.
    const double share = _length > 0 ? std::min(time / _length, 1.0) : 0;
    _bar->showProgress(time, share);
    if (share < 1) return;
    // `end` removes the frame listener, so this line does not run again with an empty `_replayer`.
    std::exchange(_replayer, nullptr)->dispose();
    end("播放完毕");
}

void MelvixPlayer::playend(MouseActionPlayer&) {
    end("课程已播放完毕，谢谢！");
}

void MelvixPlayer::end(const QString& text) {
    _ended = true;
    off(Event::ENTER_FRAME, this);
    // Otherwise the recovery could reopen the stream that is closed below.
    _recovery.stop();
    _bar->endDrag();
    showNotice(text);
    closeStream();
}

// What the pupil does

void MelvixPlayer::pause() {
    if (!_replayer || _ended) return;
    _replayer->pause();
    // Read back from the replayer, since the call toggles and the outcome depends on the state it
    // was in.
    _pausedByUser = _replayer->paused();
    if (_pausedByUser) return showPause();
    showNotice(BUFFERING);
    // Playback has not begun yet, so a click on the stage must still be able to toggle it.
    if (_firstStart) awaitClick();
}

void MelvixPlayer::showPause() {
    showNotice(_firstStart ? "点击任意位置开始播放" : "播放已暂停，点击任意位置恢复播放");
    _bar->pauseButton->gotoAndStop(VxPauseBtn::PAUSED);
    awaitClick();
}

void MelvixPlayer::showNotice(const QString& text) {
    debugLog("MelvixPlayer", text);
    _notice->show(stage(), text);
}

void MelvixPlayer::awaitClick() {
    // Good for a single click: `handleClick` takes the listener off before it acts. Without a
    // stage there is nothing to listen to.
    if (stage()) stage()->on(MouseEvent::CLICK, this, &MelvixPlayer::handleClick);
}

void MelvixPlayer::ignoreClicks() {
    if (stage()) stage()->off(MouseEvent::CLICK, this);
}

void MelvixPlayer::handleClick(MouseEvent& event) {
    ignoreClicks();
    event.stopPropagation();
    const auto* target = dynamic_cast<const DisplayObject*>(event.target());
    if (target == stage() || _notice->contains(target)) {
        pause();
    } else if (target == _bar->fullButton.get()) {
        _displayState = _displayState == "normal" ? "fullScreen" : "normal";
        dispatch(FULL);
    }
}

void MelvixPlayer::seekToHandle() {
    // Scaled coordinates may fall a hair short of a whole second, or of the end of the track.
    constexpr double ROUNDING = 1e-6;
    // Half of 121 seconds is 60.5 and seeks to 60; a product of 59.9999999 also becomes 60, not
    // 59.
    if (!_ended) _replayer->seekPlay(std::floor(_bar->handleShare() * _length + ROUNDING));
}

void MelvixPlayer::goTo(uint32_t seconds) {
    // The stream moves when the replayer calls back, to the time that it passes.
    if (_replayer && !_ended) _replayer->seek(seconds, [this](uint32_t time) { _stream->seek(time); });
}

void MelvixPlayer::applyVolume() {
    // While the volume is not a number, the stream keeps the one it has.
    if (!std::isnan(_bar->volume->v)) _stream->setVolume(_bar->volume->v);
}

// What the replayer asks for

MovieClip* MelvixPlayer::ppt() {
    // Null before loading, until the deck shows, and after `dispose`.
    return _loader ? _loader->deck().get() : nullptr;
}

bool MelvixPlayer::deckPageArriving(int page) {
    return _loader && _loader->deck() && _loader->deck()->pageOnItsWay(page);
}

void MelvixPlayer::awaitDeckPage(int page, Action arrived) {
    // A page that is not on its way runs the action at once, so the caller is not left waiting for
    // one that is already out or will not come.
    if (!deckPageArriving(page)) return arrived();
    _loader->deck()->whenPageOut(page, std::move(arrived));
}

void MelvixPlayer::clearScreen() {
    // Ink may be child objects or drawn on the board itself, so both are cleared.
    _board->removeChildren();
    _board->graphics().clear();
}

uint32_t MelvixPlayer::classId() {
    // The loaded configuration takes precedence; the id given to the constructor serves until
    // then.
    return toUint32(_loader && _loader->configuration() ? _loader->configuration()->classId : _classId);
}

void MelvixPlayer::moveRVideo(double x, double y, int width, int height, int lessonWidth, int lessonHeight) {
    if (!_video) return;
    // Positions recorded on the lesson's own area are scaled to the deck's: for a lesson 315 high
    // the factor is 2, and y 100 becomes 200.
    const double fx = scaleFor(DECK_AREA.width(), lessonWidth), fy = scaleFor(DECK_AREA.height(), lessonHeight);
    _video->setWidth(width * fx);
    _video->setHeight(height * fy);
    _video->setPosition(x * fx, y * fy);
}

}  // namespace melvix::player
