/*
 * Runs a class by itself in reply to the events of `LiveClass`. OPEN starts the class, the
 * recorded voice and the script, and CLOSE drops them and sets the script back to its first step.
 * Each step schedules the one after it, round after round. Every delayed call is owned by
 * `_lesson`, so cancelling its callbacks stops the script and the pending answers at once.
 */
#include "devserver/live/ScriptedTeacher.h"

#include "devserver/rtmp/MediaServer.h"
#include "net/media/codec/CommandCodes.h"
#include "platform/core/Clock.h"

namespace melvix::devserver {
namespace {

using namespace net;

/// How long the teacher takes to notice something.
constexpr double REACTION_MS = 1500;

}  // namespace

ScriptedTeacher::ScriptedTeacher(LiveClass& liveClass, MediaServer& media, TeacherScript script)
    : _class(liveClass), _media(media), _script(std::move(script)) {
    _class.on(Event::OPEN, this, &ScriptedTeacher::begin);
    _class.on(Event::CLOSE, this, &ScriptedTeacher::end);
    _class.on(PupilEvent::COMMAND, this, &ScriptedTeacher::answer);
}

void ScriptedTeacher::setAutomatic(bool automatic) {
    _automatic = automatic;
    if (!automatic) _lesson.cancelCallbacks();
}

void ScriptedTeacher::begin() {
    if (!_automatic) return;
    // A class that is already running, as when pupils return to it, is taken up without the delay.
    callAfter(_class.running() ? 0 : REACTION_MS, &_lesson, [this] {
        _class.start();
        runScript();
    });
}

void ScriptedTeacher::end() {
    _lesson.cancelCallbacks();
    _broadcast.reset();
    _next = 0;
}

void ScriptedTeacher::runScript() {
    const QString stream = _class.teacherStream();
    if (auto voice = _media.recording(stream)) _broadcast = make<Broadcast>(_media.channel(stream), std::move(*voice));
    _roundStart = Clock::seconds();
    if (!_script.steps.empty()) scheduleStep();
}

void ScriptedTeacher::scheduleStep() {
    if (_next == _script.steps.size()) {
        _next = 0;
        _roundStart += _script.length;
    }
    // Due times count from the start of the round, not from the step before, so small delays do
    // not add up. With a length of 60, a step at 5 comes 65 seconds after the first start in the
    // second round.
    callAfter((_roundStart + _script.steps[_next].at - Clock::seconds()) * 1000, &_lesson, [this] {
        step();
        scheduleStep();
    });
}

bool ScriptedTeacher::step() {
    if (_next >= _script.steps.size()) return false;
    const auto& [code, fields] = _script.steps[_next++].command;
    switch (code) {
        case cmd::PAGE_TURN: _class.turnTo(fields.value(0).toInt()); break;
        case cmd::VOTE_BEGINS: _class.beginVote(); break;
        default: _class.teach(code, fields);
    }
    return true;
}

void ScriptedTeacher::answer(PupilEvent& event) {
    const auto& [code, values] = event.command;
    if (!_automatic || (code != cmd::TALK_REQUEST && code != cmd::FILE_OFFERED)) return;
    // The event is only a reference here, so the callback keeps its own copies for the time of the
    // delay.
    callAfter(REACTION_MS, &_lesson, [this, uid = event.uid, code = code, values = values] {
        if (code == cmd::TALK_REQUEST) return _class.answerRequest(uid, true);
        _class.publishFile(uid, values[2].toInt(), values[3].toString(), values[4].toString());
    });
}

}  // namespace melvix::devserver
