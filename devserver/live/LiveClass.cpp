/*
 * Runs one class: its pupils, the floor, the cameras and the board. A pupil's command enters
 * through receive, which tries it as a question, then as a matter of the floor, and relays it only
 * for a pupil who has the floor. publish notes a command before telling the class, so that join
 * and sendHistory can bring later pupils up to date. The attendees belong to ClassService and must
 * leave before they are destroyed.
 */
#include "devserver/live/LiveClass.h"

#include "net/media/codec/CommandCodes.h"
#include "platform/core/Clock.h"

namespace melvix::devserver {
namespace {

using namespace net;

constexpr int TEACHER_DUTY = 2;
constexpr int VIDEO_PAUSED = 103;
constexpr int VIDEO_PLAYING = 104;
/// A pupil's command does not say where the blackboard is to be.
constexpr QPoint BLACKBOARD_PLACE(184, 120);

}  // namespace

LiveClass::LiveClass(QJsonObject description) : _description(std::move(description)) {
    // A class described as running counts from now; another waits for start.
    if (_description["running"].toBool()) _startedAt = Clock::now();
}

int LiveClass::elapsedMs() const {
    // At least 1, because 0 stands for a class that has not started.
    return _startedAt ? int(std::max<qint64>(1, Clock::now() - *_startedAt)) : 0;
}

QVariantList LiveClass::row() const {
    const auto number = [this](const char* key) { return _description[key].toInt(); };
    const auto text = [this](const char* key) { return _description[key].toString(); };
    const int locked = !text("password").isEmpty();
    // The fields have no names, so their order is the format. Of the password only its presence is
    // told, as 0 or 1.
    return {id(),           number("subject"), text("title"),      BOARD_WIDTH,      BOARD_HEIGHT,    people(),
            elapsedMs(),    teacherId(),       number("capacity"), number("school"), number("grade"), locked,
            text("teacher")};
}

// Null for somebody who is not in the class. The teacher is not among the attendees either.
Attendee* LiveClass::attendee(uint32_t uid) const {
    const auto found = std::ranges::find(_attendees, uid, &Attendee::uid);
    return found == _attendees.end() ? nullptr : *found;
}

int LiveClass::refusalOf(const Attendee& newcomer, const QString& password) const {
    // Streams and answers go by the user's number, so it may occur only once in a class: two
    // pupils numbered 7 would both be "pupil_7". Being in another class is refused as well.
    if (newcomer.attending || attendee(newcomer.uid) || newcomer.uid == teacherId()) return status::ALREADY_IN_CLASS;
    if (password != _description["password"].toString()) return status::WRONG_PASSWORD;
    // The capacity is looked at last, so a wrong password is reported even when the class is full.
    return people() >= _description["capacity"].toInt() ? status::CLASS_FULL : status::OK;
}

QVariantList LiveClass::speakerStreams() const {
    QVariantList streams;
    for (const Attendee* attendee : _attendees) {
        if (attendee->hasFloor) streams.append(attendee->stream());
    }
    return streams;
}

void LiveClass::join(Attendee& attendee, const QString& password) {
    if (const int refusal = refusalOf(attendee, password); refusal != status::OK)
        return attendee.send(cmd::JOIN, {refusal});

    // The others are told before the newcomer is on the list, who would otherwise get this as well
    // as the fuller reply below. The 1 counts the newcomer already, so both messages give the same
    // number.
    tellAll(cmd::JOIN, {status::OK, attendee.uid, people() + 1});
    _attendees.push_back(&attendee);
    attendee.attending = this;
    attendee.send(cmd::JOIN, {status::OK, attendee.uid, people(), elapsedMs(), teacherStream(),
                              _description["deck"].toString(), _description["lesson"].toString(), _board.page(),
                              speakerStreams(), QVariant(), _board.whitePage(), _board.whiteboardOpen()});
    // Cameras are not part of the board's history, so they are shown to the newcomer one by one.
    for (const QVariantList& camera : std::as_const(_cameras)) attendee.send(cmd::CAMERA_SHOWN, camera);
    // Sent for the first pupil, as leave sends the closing for the last; a class that empties and
    // fills again opens again.
    if (_attendees.size() == 1) dispatch(Event::OPEN);
}

void LiveClass::leave(Attendee& attendee) {
    // Off the list first, so that the one who leaves is sent none of the messages below.
    std::erase(_attendees, &attendee);
    // The floor must be looked at before the reset below clears it.
    if (attendee.hasFloor) tellAll(cmd::TALK_ENDED, {status::OK, attendee.uid, attendee.uid, attendee.stream()});
    _cameras.remove(attendee.stream());
    // Keeps who the user is and sets the rest back: class, request, floor and vote. The user can
    // then join a class again.
    attendee = {attendee.peer, attendee.uid, attendee.name};
    tellAll(cmd::LEFT, {status::OK, attendee.uid, people(), attendee.stream()});
    if (!_attendees.empty()) return;

    // The next pupil finds page 1 and nothing drawn. The starting time stays, so the class goes on
    // counting.
    _board = {};
    _cameras.clear();
    dispatch(Event::CLOSE);
}

void LiveClass::receive(Attendee& sender, const Command& command) {
    // The order matters: questions and requests for the floor work without having it, while a
    // drawing from such a pupil is dropped without a reply. What was accepted goes on as an event.
    if (answerQuestion(sender, command) || manageFloor(sender, command) ||
        (sender.hasFloor && relay(sender, command))) {
        dispatchEvent(PupilEvent(sender.uid, command));
    }
}

bool LiveClass::answerQuestion(const Attendee& sender, const Command& command) {
    const auto number = [&](int index) { return command.values.value(index).toInt(); };
    switch (command.code) {
        case cmd::ROSTER: sendRoster(sender); return true;
        case cmd::HISTORY: sendHistory(sender, number(1), number(2)); return true;
        case cmd::VIDEO_STATE: sendVideoState(sender, number(1), number(2)); return true;
        case cmd::PARTICIPANT: {
            const Attendee* asked = attendee(number(1));
            // For somebody who is not here the reply is still OK, with an empty value.
            sender.send(cmd::PARTICIPANT, {status::OK, asked ? participant(*asked) : QVariant()});
            return true;
        }
        default: return false;
    }
}

QVariantMap LiveClass::participant(const Attendee& attendee) const {
    return {{"uid", attendee.uid},
            {"request", attendee.request},
            {"nickName", attendee.name},
            {"radio", attendee.stream()}};
}

QVariantMap LiveClass::teacher() const {
    return {{"uid", teacherId()},
            {"duty", TEACHER_DUTY},
            {"nickName", _description["teacher"].toString()},
            {"radio", teacherStream()}};
}

void LiveClass::sendRoster(const Attendee& to) const {
    QVariantList roster{QVariant(teacher())};
    for (const Attendee* attendee : _attendees) roster.append(participant(*attendee));
    to.send(cmd::ROSTER, {status::OK, roster});
}

void LiveClass::sendHistory(const Attendee& to, int page, int surface) const {
    // Only the opening mark depends on the setting; the closing one is always sent, even when the
    // page has no history.
    if (_marksHistories) to.send(cmd::HISTORY_BEGINS, {status::OK, page, surface});
    // Past commands go out under their own codes with their first author, just as they did live.
    for (const Command& past : _board.commandsOf(page, surface)) to.send(past.code, past.values);
    to.send(cmd::HISTORY, {status::OK, page, surface});
}

void LiveClass::sendVideoState(const Attendee& to, int page, int video) const {
    const auto [seconds, playing] = _board.videoState(video);
    // The state is found by the video alone; the page is only handed back.
    to.send(cmd::VIDEO_STATE, {page, video, seconds, playing ? VIDEO_PLAYING : VIDEO_PAUSED});
}

bool LiveClass::manageFloor(Attendee& sender, const Command& command) {
    switch (command.code) {
        case cmd::TALK_REQUEST:
            // The count starts above 0, because 0 means no request. A second request replaces the
            // first, whose number is then lost.
            sender.request = ++_lastRequest;
            sender.send(cmd::TALK_REQUEST, {status::OK, sender.uid, teacherId(), sender.request});
            return true;
        case cmd::TALK_WITHDRAWN:
            sender.request = 0;
            sender.send(cmd::TALK_WITHDRAWN, {status::OK});
            return true;
        case cmd::TALK_STARTED:
            // The floor is given by answerRequest; this only announces its use. A refusal returns
            // false, so that no event follows from it.
            sender.hasFloor ? tellAll(cmd::TALK_STARTED, {status::OK, sender.uid, sender.stream()})
                            : sender.send(cmd::TALK_STARTED, {status::NOT_ALLOWED});
            return sender.hasFloor;
        // The class is told even if the pupil did not have the floor.
        case cmd::TALK_ENDED: endFloor(sender.uid, sender.uid); return true;
        case cmd::VOTE: sender.vote = command.values.value(1).toInt() == 1; return true;
        default: return false;
    }
}

bool LiveClass::relay(const Attendee& sender, const Command& command) {
    // The first value is left out because publish puts the status and the author in front.
    QVariantList fields = command.values.mid(1);
    switch (command.code) {
        case cmd::FILE_OFFERED: sender.send(cmd::FILE_OFFERED, {status::OK}); return true;
        case cmd::PEN_POINTS:
        // These go out with an empty field ahead of the pupil's own: values 0, a, b become OK,
        // author, empty, a, b.
        case cmd::POINTER_POINTS: fields.prepend(QVariant()); break;
        case cmd::BLACKBOARD: fields << BLACKBOARD_PLACE.x() << BLACKBOARD_PLACE.y(); break;
        case cmd::CAMERA_SHOWN:
        // The pupil's own stream replaces the one named in the command, so nobody can show or
        // close another's camera.
        case cmd::CAMERA_CLOSED: fields[0] = sender.stream(); break;
        default: break;
    }
    publish(sender.uid, command.code, fields);
    return true;
}

void LiveClass::publish(uint32_t author, uint32_t code, const QVariantList& fields) {
    // With status and author in front, a command's own fields begin at index 2, where BoardHistory
    // looks for them.
    const QVariantList data = QVariantList{status::OK, author} + fields;
    if (code == cmd::CAMERA_SHOWN) {
        // Keyed by stream, so showing a camera again replaces its entry, and it can be taken out
        // when its pupil leaves or loses the floor.
        _cameras[fields.value(0).toString()] = data;
    } else if (code == cmd::CAMERA_CLOSED) {
        _cameras.remove(fields.value(0).toString());
    } else {
        _board.record({code, data});
    }
    tellAll(code, data);
}

void LiveClass::turnTo(int page) {
    // The page that shows now goes along as the second value; it is read before the turn changes
    // it.
    teach(cmd::PAGE_TURN, {page, _board.whiteboardOpen() ? _board.whitePage() : _board.page()});
}

void LiveClass::start() {
    // A second call must not set the clock back.
    if (_startedAt) return;
    _startedAt = Clock::now();
    tellAll(cmd::CLASS_STARTS, {status::OK, people(), teacherStream()});
}

void LiveClass::answerRequest(uint32_t uid, bool granted) {
    Attendee* pupil = attendee(uid);
    // An answer is ignored when the pupil has left, has withdrawn the request or was answered
    // already.
    if (!pupil || pupil->request == 0) return;
    // Clears the request and keeps its number for the reply.
    const int request = std::exchange(pupil->request, 0);
    pupil->hasFloor = granted;
    pupil->send(cmd::TALK_ANSWER, {status::OK, teacherId(), uid, request, int(granted), pupil->stream()});
}

void LiveClass::endFloor(uint32_t author, uint32_t speaker) {
    Attendee* pupil = attendee(speaker);
    if (!pupil) return;
    pupil->hasFloor = false;
    // Somebody who joins later must not be shown this camera. Those present learn of its end from
    // the stream in the message below.
    _cameras.remove(pupil->stream());
    tellAll(cmd::TALK_ENDED, {status::OK, author, speaker, pupil->stream()});
}

void LiveClass::publishFile(uint32_t uploader, int kind, const QString& name, const QString& url, bool popUp) {
    // This is not recorded, so a pupil who joins later is not told of the file.
    tellAll(cmd::FILE_PUBLISHED, {status::OK, teacherId(), uploader, 1, kind, name, url, popUp});
}

void LiveClass::beginVote() {
    // An empty vote means not yet voted, which differs from a no, so the votes of the last round
    // must go.
    for (Attendee* attendee : _attendees) attendee->vote.reset();
    tellAll(cmd::VOTE_BEGINS, {status::OK});
}

void LiveClass::dismiss() {
    // Only a message: the teacher is reported as gone, with one person fewer, while the pupils
    // stay on the list until they leave.
    tellAll(cmd::LEFT, {status::OK, teacherId(), people() - 1, teacherStream()});
}

void LiveClass::tellAll(uint32_t code, const QVariantList& data) const {
    // The author of a relayed command gets it back too.
    for (const Attendee* attendee : _attendees) attendee->send(code, data);
}

}  // namespace melvix::devserver
