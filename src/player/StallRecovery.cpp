#include "player/StallRecovery.h"

namespace melvix::player {
namespace {

constexpr int PATIENCE_MS = 5000;
constexpr int MAX_TRIES = 3;
constexpr double STEP_BACK_SECONDS = 2;

}  // namespace

StallRecovery::StallRecovery(Playback playback) : _playback(std::move(playback)), _timer(PATIENCE_MS) {
    _timer.on(Timer::TIMER, this, &StallRecovery::tryAgain);
}

void StallRecovery::begin() {
    _resumeTime = _playback.time();
    _timer.restart();
}

void StallRecovery::clear() {
    _timer.stop();
    _resumeTime = 0;
    _tries = 0;
}

void StallRecovery::tryAgain() {
    _playback.resume();
    if (++_tries > MAX_TRIES) {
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
