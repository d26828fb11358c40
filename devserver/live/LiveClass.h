#pragma once

#include <QJsonObject>

#include "devserver/live/Attendee.h"
#include "devserver/live/BoardHistory.h"
#include "platform/core/EventDispatcher.h"

namespace melvix::devserver {

/// A command of a pupil that the teacher may want to answer.
class PupilEvent : public Event {
public:
    static constexpr EventType<PupilEvent> COMMAND{"pupilCommand"};

    PupilEvent(uint32_t uid, net::Command command) : Event(COMMAND), uid(uid), command(std::move(command)) {}

    uint32_t uid;
    net::Command command;
};

/// One live class: who is in it, who has the floor, and what is on the board. The teacher is not connected, but is
/// whoever calls the operations for him: `ScriptedTeacher`, or a test.
///
/// It sends OPEN when the first pupil has come, CLOSE when the last has gone, and a `PupilEvent` for each command
/// that it has accepted.
class LiveClass : public EventDispatcher {
public:
    static constexpr int BOARD_WIDTH = 920;
    static constexpr int BOARD_HEIGHT = 600;

    /// From an entry of live.json.
    explicit LiveClass(QJsonObject description);

    uint32_t id() const { return _description["id"].toInt(); }
    uint32_t teacherId() const { return _description["teacherId"].toInt(); }
    QString teacherStream() const { return QString("teacher_%1").arg(id()); }
    Attendee* attendee(uint32_t uid) const;
    bool running() const { return _startedAt.has_value(); }
    const BoardHistory& board() const { return _board; }
    /// Whether a history begins with its own code, which other servers do not send. It always ends with its answer.
    void setMarksHistories(bool marks) { _marksHistories = marks; }
    /// Its row of the class list.
    QVariantList row() const;

    // What pupils do

    void join(Attendee& attendee, const QString& password);
    void leave(Attendee& attendee);
    void receive(Attendee& sender, const net::Command& command);

    // What the teacher does

    /// A board or camera command, with the fields that follow the author (docs/protocol.md).
    void teach(uint32_t code, const QVariantList& fields = {}) { publish(teacherId(), code, fields); }
    /// Of the whiteboard while that is open, else of the slides.
    void turnTo(int page);
    void start();
    void answerRequest(uint32_t uid, bool granted);
    void endFloor(uint32_t uid) { endFloor(teacherId(), uid); }
    void publishFile(uint32_t uploader, int kind, const QString& name, const QString& url, bool popUp = true);
    void beginVote();
    /// The pupils go home when they hear of it.
    void dismiss();

private:
    int refusalOf(const Attendee& attendee, const QString& password) const;
    int people() const { return int(_attendees.size()) + 1; }  // with the teacher
    int elapsedMs() const;
    QVariantList speakerStreams() const;
    QVariantMap participant(const Attendee& attendee) const;
    QVariantMap teacher() const;

    bool answerQuestion(const Attendee& sender, const net::Command& command);
    void sendRoster(const Attendee& to) const;
    void sendHistory(const Attendee& to, int page, int surface) const;
    void sendVideoState(const Attendee& to, int page, int video) const;
    bool manageFloor(Attendee& sender, const net::Command& command);
    bool relay(const Attendee& sender, const net::Command& command);
    void endFloor(uint32_t author, uint32_t speaker);

    void publish(uint32_t author, uint32_t code, const QVariantList& fields);
    void tellAll(uint32_t code, const QVariantList& data) const;

    const QJsonObject _description;
    std::optional<qint64> _startedAt;
    std::vector<Attendee*> _attendees;
    BoardHistory _board;
    QMap<QString, QVariantList> _cameras;  ///< the command that showed each, by stream
    int _lastRequest = 0;
    bool _marksHistories = true;
};

}  // namespace melvix::devserver
