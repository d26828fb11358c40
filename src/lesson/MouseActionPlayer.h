#pragma once

#include "lesson/IMelvix.h"
#include "lesson/file/ActionFile.h"
#include "lesson/props/BoardProps.h"
#include "platform/core/IGetTimer.h"
#include "platform/core/Timer.h"

namespace melvix::lesson {

class Performer;

/// Redraws a recorded lesson on a container, in step with a clock. Always made by `make`.
class MouseActionPlayer : public Object {
public:
    static constexpr uint32_t NORMAL = 0;
    static constexpr uint32_t SUPER = 1;   ///< ten times as fast as the clock
    static constexpr uint32_t ALMOST = 2;  ///< all at once, waiting only for loads; the clock is left alone

    /// The file read last, by whomever; an empty one after a failure.
    static inline Ref<ActionFile> af;
    /// What stands before the locations of pictures, animations and videos, for every replayer.
    static inline QString httpServer;
    /// A stroke's sound is `SOUND_URL`, its type and `SOUND_TYPE`, unless its animator has a path of its own.
    static inline QString SOUND_URL;
    static inline QString SOUND_TYPE = ".mp3";

    /// Null for what is no lesson. A buffer holds the inflated bytes afterwards.
    static Ref<ActionFile> loadByteArray(ByteBuffer& bytes);
    static Ref<ActionFile> loadByteArray(const QByteArray& bytes);
    /// The local date of a Unix time; with `type` 1 also the time of day.
    static QString transDate(double seconds, int type = 0);

    /// `host` may be null. It is not owned: it must outlive the replayer, or dispose it first.
    MouseActionPlayer(Ref<Sprite> container, IMelvix* host, Ref<IGetTimer> clock, int pro = 0);
    ~MouseActionPlayer() override;

    /// Takes each prop that is not null. An action does without a prop that was never given.
    void setProps(const BoardProps& props);
    void setTeachGun(Ref<DisplayObject> pointer) { setProps({.teachGun = std::move(pointer)}); }
    void setTeachPen(Ref<DisplayObject> pen) { setProps({.teachPen = std::move(pen)}); }
    void setBanca(Ref<BitmapData> eraser) { setProps({.banca = std::move(eraser)}); }
    void setBlackBorad(Ref<Container> board) { setProps({.blackBorad = std::move(board)}); }
    void setWhiteBorad(Ref<Container> board) { setProps({.whiteBorad = std::move(board)}); }
    void setRemarkBorad(Ref<Container> board) { setProps({.remarkBorad = std::move(board)}); }
    void setChineseFontBox(const Ref<DisplayObject>& box) { setProps({.chineseFontBox = as<Container>(box)}); }

    /// Before `start`.
    void setPlayMode(uint32_t mode);
    /// Runs on every page change, when `nowpage` is the new page and its drawings are not yet shown.
    const Action& changePageFun() const;
    void setChangePageFun(Action callback);
    /// Follows another clock, which must be running; a replay that is held pauses it. The old one is not disposed.
    void setClock(Ref<IGetTimer> clock);

    /// Scales the container so that the lesson's stage has the given size (0: its own), and plays. Once the replay has
    /// begun, it only scales again.
    void start(const Ref<ActionFile>& file, uint32_t playerWidth = 0, uint32_t playerHeight = 0);
    void play(Ref<ActionList> actions);
    /// A toggle. The clock stands while the replay is paused or waits for a load.
    void pause();
    /// By `pause` or by the lesson's own pause action; a load has no bearing on it.
    bool paused() const { return _paused; }
    /// Whether it moves on: begun, and neither paused, waiting for a load nor ended.
    bool playing() const;
    bool playEnded() const { return _ended; }

    /// Rebuilds pages, boards, ink, shapes and texts as they were at that time, and moves the clock there. A pause
    /// stays, and a replay that had ended goes on.
    void seekPlay(double seconds);
    /// Jumps to the first action that is not earlier, with an empty board. It leaves the clock to `nextStep`.
    void seek(uint32_t seconds, const std::function<void(uint32_t)>& nextStep = {});
    /// Performs everything again at once, up to the clock's time, and plays on from there.
    void seekOld(uint32_t seconds, const std::function<void(uint32_t)>& nextStep = {});

    /// Shows the drawings of a page, counted from 1.
    void gotoAndStop(uint32_t page);
    /// From 0.
    uint32_t nowpage() const;
    /// The lesson's page count; 0 before `start`.
    uint32_t frame() const { return _frames; }
    /// 1 turns the whiteboard's page forward, 0 back.
    void changeWhitePage(int direction);
    int whiteBoardPage() const;
    void cleanAllPlayerList();
    /// Shows the current action's text as the reply on the remark board.
    void remarkPage();
    void closeRemark();

    /// Disposes the clock and all drawings, and empties the lesson's list of actions. Nothing is reported afterwards.
    void dispose();

private:
    MouseAction* current() const;
    bool isDue(const MouseAction& action) const;
    void onPlay();
    void step();
    void perform(MouseAction& action);
    void moveTo(size_t index);
    void tryGotoNext(const MouseAction& traced);
    void rewind();
    bool begun() const { return _index > 0 || _step > 0; }
    /// Whether nothing but the end is left.
    bool atEnd() const;
    /// Walks over what playing had worked off by then; returns when it would work off the next step.
    double redrawUpTo(double seconds);
    /// `end` is the first moment, in milliseconds, that the walk does not reach.
    void redrawPoints(const Ref<MouseAction>& action, double end, double& worked);
    void awaitLoad(MouseAction& action);
    void abandonLoad();
    void endIfDone();
    void playEnd();
    void revive();
    void reportEnd();
    /// Brings clock and tick into line with the state; in the mode `ALMOST` it is the run itself.
    void proceed();

    std::unique_ptr<Performer> _performer;
    Ref<IGetTimer> _clock;
    Ref<ActionList> _actions;
    size_t _index = 0;
    size_t _step = 0;  ///< the next path value of the current action
    std::optional<size_t> _catchUpTarget;
    uint32_t _mode = NORMAL;
    uint32_t _frames = 0;
    Timer _tick;
    Timer _endDelay;
    bool _paused = false;
    bool _loading = false;
    bool _clockHeld = false;
    bool _inRun = false;
    bool _ended = false;
};

}  // namespace melvix::lesson
