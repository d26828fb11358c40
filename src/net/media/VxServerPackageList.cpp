/*
 * Outgoing frames get a running number in front; incoming ones wait in `_pending` until their
 * number is due. `_position` is that due number, and only `gets()` and `giveUp` advance it. The
 * timer runs while a gap holds frames back; `giveUp` then skips one number, and the callback has
 * to fetch what follows.
 */
#include "net/media/VxServerPackageList.h"

#include "platform/core/Log.h"

namespace melvix::net {
namespace {

constexpr int TICK_MS = 100;
constexpr int PATIENCE_TICKS = 30;
constexpr qsizetype NUMBER_BYTES = sizeof(int32_t);

}  // namespace

VxServerPackageList::VxServerPackageList(Action outTimer)
    : _timer(TICK_MS, PATIENCE_TICKS), _outTimer(std::move(outTimer)) {
    _timer.on(Timer::TIMER_COMPLETE, this, &VxServerPackageList::giveUp);
}

void VxServerPackageList::put(ByteBuffer& bytes) {
    ByteBuffer stamped;
    stamped.writeInt32(_key).writeBytes(bytes.bytes());
    stamped.setPosition(bytes.position() + NUMBER_BYTES);
    bytes = std::move(stamped);
    debugLog("VxServerPackageList", "发送-> " + QString::number(_key++));
}

std::vector<ByteBuffer> VxServerPackageList::gets(ByteBuffer bytes) {
    const qsizetype start = bytes.position();
    const int32_t number = bytes.readInt32();
    ByteBuffer frame(bytes.readRest());
    frame.setPosition(start - NUMBER_BYTES);
    // A number below `_position` was handed out or given up before, so a late or repeated frame is
    // dropped.
    if (!bytes.ok() || number < _position) return {};

    _pending.emplace(number, std::move(frame));
    if (number == _position) return gets();
    _timer.start();
    return {};
}

std::vector<ByteBuffer> VxServerPackageList::gets() {
    _timer.reset();
    std::vector<ByteBuffer> inTurn;
    // Ends at the first gap: with 5 due and 6, 7 and 9 waiting, the arrival of 5 yields 5, 6 and
    // 7, and 9 starts a new wait for 8.
    while (auto next = _pending.extract(_position)) {
        inTurn.push_back(std::move(next.mapped()));
        ++_position;
    }
    if (!_pending.empty()) _timer.start();
    return inTurn;
}

void VxServerPackageList::dispose() {
    _timer.off(this);
    _timer.reset();
    _pending.clear();
    _outTimer = {};
}

void VxServerPackageList::giveUp() {
    _timer.reset();
    _pending.erase(_position++);
    // Calls a copy, because the callback may dispose this list, which empties `_outTimer`.
    if (const Action outTimer = _outTimer) outTimer();
}

}  // namespace melvix::net
