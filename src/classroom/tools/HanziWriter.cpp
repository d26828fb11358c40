/*
 * Queues commands for a character until its description is in and the drawer is idle, then runs
 * them in order of arrival. lookedUp, command and the watch timer all lead to runHeld, which
 * decides whether anything may run.
 */
#include "classroom/tools/HanziWriter.h"

#include "classroom/PeerLimits.h"
#include "net/sdk/TavoSDK2SWF.h"
#include "platform/core/Log.h"

namespace melvix::classroom {
namespace {

/// The end of a single stroke sends no event, so it is watched for.
constexpr int WATCH_MS = 50;

}  // namespace

HanziWriter::HanziWriter(Action remove) : _remove(std::move(remove)), _watch(WATCH_MS) {
    _watch.on(Timer::TIMER, this, &HanziWriter::runHeld);
}

Ref<lesson::FontDrawer> HanziWriter::show(const QString& hanzi, int borderColor) {
    _drawer = make<lesson::FontDrawer>(borderColor);
    const auto answered = [this](const net::Answer<net::HanziBack>& answer) {
        lookedUp(answer.record ? answer.record->xml : Xml());
    };
    // No record and a failed lookup both reach lookedUp with an empty description, so held
    // commands are released either way.
    net::TavoSDK2SWF::hanzi().getHanzi({hanzi}, {this, answered}, {this, [this] { lookedUp({}); }});
    return _drawer;
}

void HanziWriter::lookedUp(const Xml& description) {
    if (const auto taken = _drawer->initData(description); !taken) debugLog("ToolShower", taken.error());
    _ready = true;
    runHeld();
}

void HanziWriter::command(int type, int step, bool isTeacher) {
    // Past the cap, a new command is dropped and those waiting stay.
    if (_fontCache.size() < peer_limits::MAX_HELD_CHARACTER_COMMANDS) _fontCache.push_back({type, step, isTeacher});
    runHeld();
}

void HanziWriter::runHeld() {
    const auto self = refOf(this);
    // _ready is tested first, since _drawer is null until show.
    while (_ready && !_drawer->running() && !_fontCache.empty()) {
        // Copied out, because HANZI_REMOVE empties the queue while it runs.
        const Held next = _fontCache.front();
        _fontCache.pop_front();
        run(next);
    }
    _ready && !_fontCache.empty() ? _watch.start() : _watch.stop();
}

void HanziWriter::run(const Held& command) {
    if (command.type == HANZI_FREE_CHOICE) _fontControl = true;
    if (!command.isTeacher && !_fontControl) return;
    switch (command.type) {
        case HANZI_STEP: return _drawer->writeStep(false, uint32_t(std::max(0, command.step)));
        case HANZI_WHOLE: return _drawer->autoWrite();
        case HANZI_REMOVE: _fontCache.clear(); return _remove();
    }
}

}  // namespace melvix::classroom
