/*
 * Connects peers with live classes. connected makes an attendee from the connection, called
 * unpacks a frame, and run either answers it here or passes it to the class the attendee is in.
 * Classes and attendees hold each other's addresses, so both are kept in containers whose elements
 * do not move when others are added.
 */
#include "devserver/live/ClassService.h"

#include "net/media/codec/CommandCodes.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/io/Files.h"

namespace melvix::devserver {

using namespace net;

void ClassService::openAll(MediaServer& media, const QString& contentFolder, const QString& webRoot) {
    const auto json = [&](const QString& name) {
        // An absent or unreadable file gives an empty value: without live.json no class opens.
        return parseJson(readFile(contentFolder + '/' + name).valueOr({})).valueOr({});
    };
    const QJsonObject characters = json("vorn/strokes.json")["characters"].toObject();
    for (const QJsonValue description : json("live.json").toArray()) {
        LiveClass& opened = open(description.toObject());
        auto script = TeacherScript::read(json(description["script"].toString()).toObject(), characters, webRoot);
        _teachers[opened.id()] = make<ScriptedTeacher>(opened, media, std::move(script));
    }
}

LiveClass& ClassService::open(const QJsonObject& description) {
    // The reference stays good while more classes are added, because a deque does not move its
    // elements when it grows at the end.
    LiveClass& opened = _classes.emplace_back(description);
    opened.setMarksHistories(_marksHistories);
    for (const auto& [peer, attendee] : _attendees) {
        if (!attendee.attending) attendee.send(cmd::CLASS_LIST_CHANGED, {status::OK});
    }
    return opened;
}

LiveClass* ClassService::find(uint32_t id) {
    const auto found = std::ranges::find(_classes, id, &LiveClass::id);
    return found == _classes.end() ? nullptr : &*found;
}

void ClassService::setMarksHistories(bool marks) {
    _marksHistories = marks;
    for (LiveClass& each : _classes) each.setMarksHistories(marks);
}

void ClassService::connected(Peer& peer) {
    enum { USER_ID = 0, USER_NAME = 3 };
    // Missing arguments read as user 0 and an empty name.
    _attendees.emplace(
        &peer, Attendee{&peer, peer.arguments().value(USER_ID).toUInt(), peer.arguments().value(USER_NAME).toString()});
}

void ClassService::disconnected(Peer& peer) {
    // Extracting takes the entry out of the map without moving the attendee. Its address is still
    // the one that the class holds, which leave needs to find it.
    const auto gone = _attendees.extract(&peer);
    if (gone && gone.mapped().attending) gone.mapped().attending->leave(gone.mapped());
}

std::optional<QVariant> ClassService::called(Peer& peer, const QString& method, const QVariantList& arguments) {
    if (method != "call" || !_attendees.contains(&peer)) return std::nullopt;
    const auto command = TO_SERVER.readFrame(arguments.value(0).toByteArray());
    // A frame that cannot be read is logged, and the caller still gets an empty reply.
    command ? run(_attendees.at(&peer), *command) : debugLog("ClassService", command.error());
    return QVariant();
}

void ClassService::run(Attendee& attendee, const Command& command) {
    const QVariantList& values = command.values;
    if (command.code == cmd::CLASS_LIST) return list(attendee, values[2].toInt(), values[3].toInt());
    // Outside a class only the list and joining are open to an attendee; other commands are logged
    // and dropped.
    if (command.code != cmd::JOIN) {
        return attendee.attending ? attendee.attending->receive(attendee, command)
                                  : debugLog("ClassService", "a command from outside any class");
    }

    LiveClass* wanted = find(values[1].toUInt());
    wanted ? wanted->join(attendee, values[2].toString()) : attendee.send(cmd::JOIN, {status::NO_SUCH_CLASS});
}

void ClassService::list(const Attendee& attendee, qint64 pageSize, qint64 page) const {
    // Pages count from 1.
    if (pageSize <= 0 || page <= 0) return attendee.send(cmd::CLASS_LIST, {status::BAD_REQUEST});

    QVariantList rows;
    const qint64 end = std::min<qint64>(page * pageSize, std::ssize(_classes));
    // Page 2 of 10 rows with 14 classes runs from index 10 to 13. A page past the end gives no
    // rows but still the total. Wrapping the row in a QVariant adds it as one element; bare, its
    // fields would be spliced in one by one.
    for (qint64 index = (page - 1) * pageSize; index < end; ++index) rows.append(QVariant(_classes[index].row()));
    attendee.send(cmd::CLASS_LIST, {status::OK, int(_classes.size()), int(rows.size()), rows});
}

}  // namespace melvix::devserver
