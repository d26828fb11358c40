/*
 * Two timers share the work: `_watch` samples the playback time to notice a standstill, and
 * `_timer` paces the tries once `begin` has noted where to resume. `_tries` and `_renewed` outlive
 * a single stall and are reset only by `clear`.
 */
#include "player/StallRecovery.h"

#include "platform/core/Clock.h"

namespace melvix::player {
namespace {

constexpr int PATIENCE_MS = 5000;
constexpr int LOOK_MS = 250;
constexpr int MAX_TRIES = 3;
constexpr double STEP_BACK_SECONDS = 2;

}  // namespace

StallRecovery::StallRecovery(Playback playback) : _playback(std::move(playback)), _timer(PATIENCE_MS), _watch(LOOK_MS) {
    _timer.on(Timer::TIMER, this, &StallRecovery::tryAgain);
    _watch.on(Timer::TIMER, this, &StallRecovery::look);
}

void StallRecovery::begin() {
    _resumeTime = _playback.time();
    _timer.restart();
}

void StallRecovery::clear() {
    _timer.stop();
    _resumeTime = 0;
    _tries = 0;
    _renewed = false;
}

void StallRecovery::watch() {
    _standsSince = Clock::now();
    _watchedTime = _playback.time();
    _watch.restart();
}

void StallRecovery::stop() {
    _watch.stop();
    clear();
}

void StallRecovery::look() {
    const double time = _playback.time();
    const qint64 now = Clock::now();
    // Running tries count as movement, so the watch does not start a second round on top of them.
    if (running() || time != _watchedTime || !_playback.moving()) {
        _watchedTime = time;
        _standsSince = now;
    } else if (now - _standsSince >= PATIENCE_MS) {
        _standsSince = now;
        if (!_playback.stands()) return;
        // It has waited as long as a stall does before its first try.
        begin();
        tryAgain();
    }
}

void StallRecovery::tryAgain() {
    _playback.resume();
    // Ticks 1 to 3 seek, tick 4 reopens and sets `_renewed`. Without a `clear`, the next tick is
    // the fifth and gives up. The exchange must stay behind the count, or an early try would set
    // the flag.
    if (++_tries > MAX_TRIES && std::exchange(_renewed, true)) {
        _timer.stop();
        _playback.giveUp();
    } else if (_tries > MAX_TRIES) {
        _timer.stop();
        _playback.notify("非常抱歉！尝试恢复播放失败，正在重新尝试连接...");
        _playback.reopen(_resumeTime);
    } else if (_playback.time() > _resumeTime) {
        _timer.stop();
    } else {
        _playback.notify(QString("正在第%1次尝试恢复播放，请稍候...").arg(_tries));
        _playback.seek(std::max(0.0, _resumeTime - STEP_BACK_SECONDS));
    }
}

}  // namespace melvix::player
