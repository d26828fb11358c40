/*
 * Runs the writing as a small state machine: `_position` is the place in the stroke order,
 * `_rectangle` the next rectangle of that stroke, and a `tick` reveals one rectangle under the
 * stroke's mask or closes the stroke. `goOnIn` picks between the periodic `_timer` and the
 * one-shot `_resume`, and `still` parks the remaining wait in `_standing`. Catching up runs the
 * same `tick` in a loop without sound, so it reaches the state that timed ticks would have
 * reached.
 */
#include "lesson/hanzi/FontWritePorcessData.h"

#include "lesson/MouseActionPlayer.h"
#include "lesson/hanzi/FontData.h"
#include "lesson/hanzi/FontDrawer.h"
#include "platform/core/Log.h"
#include "platform/core/Numbers.h"
#include "platform/media/Sound.h"

namespace melvix::lesson {
namespace {

std::vector<uint32_t> numbersOf(const Xml& list) {
    std::vector<uint32_t> numbers;
    for (const Xml& item : list.children("v")) numbers.push_back(toUint32(item.text()));
    return numbers;
}

}  // namespace

FontWritePorcessData::FontWritePorcessData(FontData& fontData) : _fontData(fontData), _timer(FontDrawer::WRITE_SPEED) {
    _timer.on(Timer::TIMER, this, [this] { tick(Pace::Timed); });
    _resume.on(Timer::TIMER, this, [this] {
        // Started before the tick, so that a tick which halts the writing stops this timer too.
        _timer.start();
        tick(Pace::Timed);
    });
}

void FontWritePorcessData::format(const Xml& data) {
    _order = numbersOf(data.child("lk"));
    _types = numbersOf(data.child("bh"));
    _reveals.clear();
    for (const Xml& reveal : data.children("rc")) _reveals.emplace_back().format(reveal);
}

void FontWritePorcessData::setSoundPath(const QString& path, const QString& type) {
    _soundPath = path;
    _soundExtension = type;
}

void FontWritePorcessData::draw(Ref<Container> target) {
    if (running()) return debugLog("FontWriteProcessData", "正在书写中，请勿重复调用");
    _target = std::move(target);
    _stepping = false;
    reset();
    goOnIn(_timer.delay());
}

void FontWritePorcessData::drawStep(Ref<Container> target, uint32_t step) {
    _target = std::move(target);
    _stepping = true;
    // A stroke already under way is finished first. The cap keeps the index in range: step 9 of 5
    // strokes shows all 5.
    while (_position < std::min<size_t>(step, _order.size())) {
        if (!strokeExists()) return halt();
        tick(Pace::CatchingUp);
    }
    // Each stroke that ends in the loop halts the timer, so it is set going again here. A stroke
    // still being written keeps its phase.
    if (!running()) goOnIn(_timer.delay());
}

void FontWritePorcessData::writeAsBy(Ref<Container> target, const std::vector<Request>& requests, double now) {
    stop();
    _target = std::move(target);
    _stepping = false;
    reset();
    // At least 1, because a period of 0 would never carry `due` past the time.
    const double period = std::max(1.0, _timer.delay());
    double due = 0;
    for (const auto& [at, kind] : requests) {
        if (at > now) break;
        tickUntil(at, due, period);
        const bool wasRunning = running();
        switch (kind) {
            case Request::NextStroke: drawStep(_target, 0); break;
            case Request::WholeCharacter: draw(_target); break;
            case Request::Halt: stop(); break;
        }
        // Only a start from rest sets the phase: begun at 1000 with a period of 200, the first
        // tick is due at 1200. A request during the writing leaves `due` alone.
        if (!wasRunning && running()) due = at + period;
    }
    tickUntil(now, due, period);
    if (!running()) return;
    // The timers started in the replay are dropped for the true remaining wait. In the same
    // example, a `now` of 1350 leaves `due` at 1400, so the next tick comes in 50.
    halt();
    goOnIn(due - now);
}

void FontWritePorcessData::tickUntil(double time, double& due, double period) {
    while (running() && due <= time) {
        tick(Pace::CatchingUp);
        // Skips whole periods and keeps the phase: with `due` 1400, period 200 and time 2150 it
        // adds 4 periods, giving 2200.
        due += period;
        // Without strokes it only starts over, tick after tick.
        if (_order.empty() && running() && due <= time) due += (std::floor((time - due) / period) + 1) * period;
    }
}

void FontWritePorcessData::reset() {
    _position = 0;
    _rectangle = 0;
    if (_target) _target->removeChildren();
}

void FontWritePorcessData::stop() {
    halt();
    if (const auto channel = std::exchange(_channel, nullptr)) channel->stop();
}

void FontWritePorcessData::still(bool stilled) {
    if (std::exchange(_stilled, stilled) == stilled) return;
    if (stilled) {
        // Read before the timers stop; from then on `_standing` alone keeps `running` true.
        if (running()) _standing = _timer.running() ? _timer.remaining() : _resume.remaining();
        _timer.stop();
        _resume.stop();
        for (const auto& channel : std::exchange(_earlier, {})) channel->stop();
        if (const auto channel = std::exchange(_channel, nullptr)) channel->stop();
        return;
    }
    if (const auto standing = std::exchange(_standing, std::nullopt)) goOnIn(*standing);
}

void FontWritePorcessData::goOnIn(double milliseconds) {
    if (_stilled) {
        _standing = milliseconds;
    } else if (milliseconds >= _timer.delay()) {
        _timer.start();
    } else {
        _resume.setDelay(milliseconds);
        _resume.restart();
    }
}

void FontWritePorcessData::halt() {
    _timer.stop();
    _resume.stop();
    _standing.reset();
}

bool FontWritePorcessData::strokeExists() const {
    const uint32_t number = _order[_position];
    // A stroke needs both its rectangles and its outline, so the smaller count is the limit: with
    // 6 and 5, number 6 is refused.
    if (number > 0 && number <= std::min(_reveals.size(), _fontData.strokeCount())) return true;
    debugLog("FontWriteProcess", QString("笔迹顺序 %1 所指向的部件 %2 不存在。无法书写").arg(_position).arg(number));
    return false;
}

// The callbacks come last, because they may destroy the animator and this with it.
void FontWritePorcessData::tick(Pace pace) {
    if (_position >= _order.size()) return finishCharacter();
    if (!strokeExists()) return halt();

    const uint32_t number = _order[_position];
    const bool begins = _rectangle == 0;
    const bool hasType = _position < _types.size();
    const uint32_t type = hasType ? _types[_position] : 0;
    if (begins) beginStroke(number);
    if (begins && hasType && pace == Pace::Timed) playSound(type);

    // The end is found by running past it: a stroke of 3 rectangles takes 4 ticks, the last of
    // which moves to the next stroke.
    if (const auto area = _reveals[number - 1].getRect(_rectangle++)) {
        const QRectF wide = area->adjusted(-FontDrawer::FLYX, 0, 0, 0);
        _ink->graphics().beginFill(0).drawRect(wide.x(), wide.y(), wide.width(), wide.height()).endFill();
    } else {
        ++_position;
        _rectangle = 0;
        if (_stepping) halt();
    }
    // Called through a copy, which outlives this object if the listener destroys it. Listeners
    // hear of strokes that are caught up as well, with 0 for a stroke without a type.
    if (const auto onStroke = _onStroke; begins && onStroke) onStroke(type);
}

void FontWritePorcessData::finishCharacter() {
    // Stepping wipes but leaves the timer running, so the next tick begins the first stroke again.
    // Otherwise the finished character stays.
    _stepping ? reset() : halt();
    if (const auto onComplete = _onComplete) onComplete();
}

void FontWritePorcessData::beginStroke(uint32_t number) {
    _ink = _target->emplaceChild<Shape>();
    // The mask is a child of the target as well, so `reset` removes it along with the ink.
    _ink->setMask(_target->addChild(_fontData.drawMask(number)));
}

void FontWritePorcessData::playSound(uint32_t type) {
    const QString name = QString::number(type);
    const QString url = _soundPath.isEmpty() ? MouseActionPlayer::SOUND_URL + name + MouseActionPlayer::SOUND_TYPE
                                             : _soundPath + name + _soundExtension;
    if (const auto earlier = std::exchange(_channel, nullptr)) {
        // Sounds may overlap, so those still playing are kept for `still` to silence, and ended
        // ones are dropped.
        std::erase_if(_earlier, [](const auto& channel) { return !channel->playing(); });
        _earlier.push_back(earlier);
    }
    _channel = make<Sound>(url)->play();
}

}  // namespace melvix::lesson
