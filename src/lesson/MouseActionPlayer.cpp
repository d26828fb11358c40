#include "lesson/MouseActionPlayer.h"

#include <QDateTime>
#include <QScopedValueRollback>

#include <cmath>
#include <limits>

#include "lesson/file/LessonReader.h"
#include "lesson/replay/Performer.h"
#include "platform/core/Log.h"
#include "platform/core/Numbers.h"
#include "platform/display/Stage.h"

namespace melvix::lesson {
namespace {

constexpr double TICK_MS = 10;
constexpr double END_DELAY_MS = 8000;
constexpr double SUPER_FACTOR = 0.1;

/// A stray last value is no point.
size_t pointValues(const MouseAction& action) {
    return action.mousePath.size() / 2 * 2;
}

/// The tick that finds a step stamped `stamp` due, on the tick's own beat from the lesson's start: the first whose
/// clock has passed the stamp. The clock counts in seconds, so a tick on the stamp itself may read a hair past it.
double tickAfter(int32_t stamp) {
    // Most stamps lie between two ticks, where no rounding can matter: a seek reckons millions of them.
    constexpr int32_t tick = int32_t(TICK_MS);
    if (stamp > 0 && stamp % tick != 0) return double(int64_t(stamp) - stamp % tick + tick);
    const double onOrBefore = stamp > 0 ? double(stamp) : std::floor(stamp / TICK_MS) * TICK_MS;
    return onOrBefore / 1000 * 1000 > stamp ? onOrBefore : onOrBefore + TICK_MS;
}

/// When the tick works off the action's next step, the step before having been worked off at `worked`. The tick works
/// off one step at a time, so steps stamped closer together than a tick fall behind their stamps in play.
double workedOffAt(const MouseAction& action, double worked) {
    // The tick after a stamp comes at most a tick after it, so a step that has fallen behind needs no reckoning.
    const int32_t stamp = action.markTime();
    if (stamp <= worked) return worked + TICK_MS;
    return std::max(tickAfter(stamp), worked + TICK_MS);
}

/// Whether a seek to `seconds` passes a step that the tick works off at `at` milliseconds: what the tick has done by
/// then, and no more. In the clock's seconds, as the tick reads them.
bool walked(double at, double seconds) {
    return at / 1000 <= seconds;
}

/// The first moment in milliseconds that `walked` finds past a seek to `seconds`, so that a walk past millions of
/// steps compares them without dividing each: `walked(at, seconds)` is `at < walkEnd(seconds)`, since the division
/// rounds in order.
double walkEnd(double seconds) {
    constexpr double infinity = std::numeric_limits<double>::infinity();
    double end = seconds * 1000;
    if (!std::isfinite(end)) return end;  // no step, whose moments are finite, lies past it
    while (walked(end, seconds)) end = std::nextafter(end, infinity);
    while (!walked(std::nextafter(end, -infinity), seconds)) end = std::nextafter(end, -infinity);
    return end;
}

}  // namespace

Ref<ActionFile> MouseActionPlayer::loadByteArray(ByteBuffer& bytes) {
    auto file = readLesson(bytes);
    af = file ? file : make<ActionFile>();
    return file;
}

Ref<ActionFile> MouseActionPlayer::loadByteArray(const QByteArray& bytes) {
    ByteBuffer buffer(bytes);
    return loadByteArray(buffer);
}

QString MouseActionPlayer::transDate(double seconds, int type) {
    const auto date = QDateTime::fromSecsSinceEpoch(toUint32(seconds));
    return type == 0 ? date.toString("yyyy/M/d") : type == 1 ? date.toString("yyyy/M/d     H:m:s") : QString();
}

MouseActionPlayer::MouseActionPlayer(Ref<Sprite> container, IMelvix* host, Ref<IGetTimer> clock, int /*pro*/)
    : _performer(std::make_unique<Performer>(std::move(container), host)),
      _clock(std::move(clock)),
      _tick(TICK_MS),
      _endDelay(END_DELAY_MS, 1) {
    if (const Stage* stage = host ? host->melvixStage() : nullptr)
        _performer->board().setSize({stage->stageWidth(), stage->stageHeight()});
    _performer->now = [this] { return _clock ? _clock->time() * 1000 : 0; };
    _tick.on(Timer::TIMER, this, &MouseActionPlayer::onPlay);
    _endDelay.on(Timer::TIMER, this, &MouseActionPlayer::reportEnd);
}

MouseActionPlayer::~MouseActionPlayer() = default;

void MouseActionPlayer::setProps(const BoardProps& props) {
    _performer->setProps(props);
}

void MouseActionPlayer::setPlayMode(uint32_t mode) {
    _mode = mode;
    _performer->typesTexts = mode == NORMAL;
}

const Action& MouseActionPlayer::changePageFun() const {
    return _performer->onPageChange;
}

void MouseActionPlayer::setChangePageFun(Action callback) {
    _performer->onPageChange = std::move(callback);
}

void MouseActionPlayer::setClock(Ref<IGetTimer> clock) {
    if (!_clock) return;
    _clock = std::move(clock);
    _clockHeld = false;
    proceed();
}

void MouseActionPlayer::start(const Ref<ActionFile>& file, uint32_t playerWidth, uint32_t playerHeight) {
    if (!file || !file->actions) return;
    Board& board = _performer->board();
    const QSize recorded(toInt32(file->width), toInt32(file->height));
    board.setSize({recorded.width() > 0 ? recorded.width() : board.size().width(),
                   recorded.height() > 0 ? recorded.height() : board.size().height()});
    const auto scale = [](double player, int lesson) { return player > 0 ? player / lesson : 1; };
    board.container().setScale(scale(playerWidth, board.size().width()), scale(playerHeight, board.size().height()));
    if (begun()) return;

    _frames = file->frames;
    _performer->version = file->version;
    play(file->actions);
}

void MouseActionPlayer::play(Ref<ActionList> actions) {
    if (begun() || !actions || !_clock) return;
    const auto self = refOf(this);
    cleanAllPlayerList();
    _actions = std::move(actions);
    moveTo(0);
    endIfDone();
    proceed();
}

void MouseActionPlayer::pause() {
    debugLog("MouseActionPlayer", "暂停");
    _paused = !_paused;
    proceed();
}

bool MouseActionPlayer::playing() const {
    return _actions && !_ended && !_loading && (!_paused || _catchUpTarget);
}

void MouseActionPlayer::proceed() {
    const auto self = refOf(this);
    if (!_inRun) {
        const QScopedValueRollback running(_inRun, true);
        while (_mode == ALMOST && playing()) step();
    }
    if (_mode == ALMOST || !_clock) return _tick.stop();

    playing() ? _tick.start() : _tick.stop();
    if (const bool held = _paused || _loading; std::exchange(_clockHeld, held) != held) {
        _clock->pause();
        _performer->still(held);
    }
}

MouseAction* MouseActionPlayer::current() const {
    return _actions && _index < _actions->size() ? (*_actions)[_index].get() : nullptr;
}

bool MouseActionPlayer::atEnd() const {
    return !current() || current()->action == MouseAction::ACTION_END;
}

bool MouseActionPlayer::isDue(const MouseAction& action) const {
    return _clock->time() * 1000 > action.markTime() * (_mode == SUPER ? SUPER_FACTOR : 1);
}

void MouseActionPlayer::onPlay() {
    if (!current() || isDue(*current())) step();
}

void MouseActionPlayer::step() {
    if (_index == _catchUpTarget) {
        _catchUpTarget.reset();
        setPlayMode(NORMAL);
    }
    if (!current()) return playEnd();

    // The position moves on first, because the host may seek or dispose from within the action.
    const Ref<MouseAction> action = (*_actions)[_index];
    action->time();
    if (!InkActions::goesByPoints(action->action)) {
        moveTo(_index + 1);
        perform(*action);
    } else {
        if (_step < pointValues(*action)) {
            _performer->ink().trace(*action, _step, _step + 2);
            _performer->ink().showTool(action->action, action->pathPoint(_step));
        }
        _step += 2;
        tryGotoNext(*action);
    }
    endIfDone();
}

void MouseActionPlayer::perform(MouseAction& action) {
    if (action.action == MouseAction::ACTION_END) return playEnd();
    if (_performer->needsLoad(action)) return awaitLoad(action);
    if (action.action != MouseAction::ACTION_PAUSE) return _performer->perform(action);

    if (_catchUpTarget || _paused) return;
    pause();
    if (IMelvix* host = _performer->host()) host->sendMsg("播放暂停!");
}

void MouseActionPlayer::moveTo(size_t index) {
    _index = index;
    _step = 0;
    MouseAction* const next = current();
    if (next) next->reset();
    _performer->ink().putToolsAwayBut(next ? next->action : MouseAction::ACTION_NONE);
}

void MouseActionPlayer::tryGotoNext(const MouseAction& traced) {
    if (_step >= pointValues(traced)) moveTo(_index + 1);
}

void MouseActionPlayer::awaitLoad(MouseAction& action) {
    _loading = true;
    _performer->load(action, guard([this] {
                         _loading = false;
                         endIfDone();
                         proceed();
                     }));
    proceed();
}

void MouseActionPlayer::abandonLoad() {
    _performer->abandonLoad();
    _loading = false;
}

void MouseActionPlayer::endIfDone() {
    if (_actions && !current() && !_loading) playEnd();
}

void MouseActionPlayer::playEnd() {
    if (std::exchange(_ended, true)) return;
    _tick.stop();
    if (std::exchange(_catchUpTarget, std::nullopt)) setPlayMode(NORMAL);
    _mode == ALMOST ? reportEnd() : _endDelay.restart();
}

void MouseActionPlayer::revive() {
    _ended = false;
    _endDelay.reset();
}

void MouseActionPlayer::reportEnd() {
    if (IMelvix* host = _performer->host()) host->playend(*this);
}

void MouseActionPlayer::rewind() {
    abandonLoad();
    if (std::exchange(_catchUpTarget, std::nullopt)) setPlayMode(NORMAL);
    _performer->reset();
    moveTo(0);
}

void MouseActionPlayer::seekPlay(double seconds) {
    if (!_actions) return;
    const auto self = refOf(this);
    seconds = seconds > 0 ? seconds : 0;
    rewind();
    _performer->beginRebuild();
    const double next = redrawUpTo(seconds);
    _performer->endRebuild(seconds * 1000);
    const bool staysEnded = atEnd() && (!current() || walked(next, seconds));
    if (!staysEnded) revive();
    _performer->showDeckPage(_performer->page() + 1);
    if (_clock) _clock->setTimer(seconds);
    proceed();
}

double MouseActionPlayer::redrawUpTo(double seconds) {
    double worked = 0;  ///< when the last step walked over was worked off
    const double end = walkEnd(seconds);
    const auto nextAt = [&] { return workedOffAt(*current(), worked); };
    while (!atEnd() && nextAt() < end) {
        const Ref<MouseAction> action = (*_actions)[_index];
        if (InkActions::goesByPoints(action->action)) {
            redrawPoints(action, end, worked);
        } else {
            worked = nextAt();
            moveTo(_index + 1);
            _performer->redraw(action, worked);
        }
    }
    return current() ? nextAt() : worked;
}

void MouseActionPlayer::redrawPoints(const Ref<MouseAction>& action, double end, double& worked) {
    // A record without points still takes its tick.
    const size_t steps = std::max<size_t>(pointValues(*action), 2);
    for (; _step < steps; _step += 2) {
        const double at = workedOffAt(*action, worked);
        if (!(at < end)) break;
        action->time();
        worked = at;
    }
    _performer->redrawPoints(action, std::min(_step, pointValues(*action)));
    if (_step >= steps) moveTo(_index + 1);
}

void MouseActionPlayer::seek(uint32_t seconds, const std::function<void(uint32_t)>& nextStep) {
    const auto self = refOf(this);
    if (_actions && !_actions->empty()) {
        size_t index = 0;
        int deckPage = 1;
        while (seconds * 1000.0 > (*_actions)[index]->firstStamp() && index + 1 < _actions->size()) {
            if ((*_actions)[++index]->action == MouseAction::ACTION_NEXT) ++deckPage;
        }
        abandonLoad();
        revive();
        moveTo(index);
        _performer->showDeckPage(deckPage);
        _performer->clearScreen();
        proceed();
    }
    if (nextStep) nextStep(seconds);
}

void MouseActionPlayer::seekOld(uint32_t seconds, const std::function<void(uint32_t)>& nextStep) {
    const auto self = refOf(this);
    if (_actions && !_actions->empty()) {
        const double now = _clock->time() * 1000;
        const auto later =
            std::ranges::find_if(*_actions, [&](const auto& action) { return action->firstStamp() > now; });
        rewind();
        revive();
        _catchUpTarget = size_t(std::max<ptrdiff_t>(later - _actions->begin() - 1, 0));
        setPlayMode(ALMOST);
        _performer->clearScreen();
        _performer->showDeckPage(1);
        proceed();
    }
    if (nextStep) nextStep(seconds);
}

void MouseActionPlayer::gotoAndStop(uint32_t page) {
    const auto self = refOf(this);
    if (page > 0) _performer->changePage(int(std::min<uint32_t>(page, INT16_MAX)) - 1);
}

uint32_t MouseActionPlayer::nowpage() const {
    return uint32_t(_performer->page());
}

void MouseActionPlayer::changeWhitePage(int direction) {
    if (direction == 0 || direction == 1)
        _performer->board().turnWhitePageTo(whiteBoardPage() + (direction == 1 ? 1 : -1));
}

int MouseActionPlayer::whiteBoardPage() const {
    return _performer->board().whitePage();
}

void MouseActionPlayer::cleanAllPlayerList() {
    _performer->board().container().removeChildren();
}

void MouseActionPlayer::remarkPage() {
    if (current()) _performer->remarks().showReply(current()->content);
}

void MouseActionPlayer::closeRemark() {
    _performer->remarks().close();
}

void MouseActionPlayer::dispose() {
    _tick.stop();
    _endDelay.stop();
    abandonLoad();
    if (const auto actions = std::exchange(_actions, nullptr)) actions->clear();
    if (const auto clock = std::exchange(_clock, nullptr)) clock->dispose();
    _performer->dispose();
}

}  // namespace melvix::lesson
