#pragma once

#include <deque>
#include <map>

#include "devserver/live/ScriptedTeacher.h"
#include "devserver/rtmp/MediaService.h"
#include "net/media/codec/CommandCodec.h"

namespace melvix::devserver {

/// The server's side of the command channel: it lists the live classes, lets users into them, and hands each class
/// the commands of its pupils.
class ClassService : public MediaService {
public:
    /// Opens the classes of live.json in the content folder, each with its teacher.
    void openAll(MediaServer& media, const QString& contentFolder, const QString& webRoot);
    /// Throws for a class that was opened without one.
    ScriptedTeacher& teacher(uint32_t classId) { return *_teachers.at(classId); }

    /// Tells all who are in no class that the list has changed.
    LiveClass& open(const QJsonObject& description);
    LiveClass* find(uint32_t id);
    /// Of every class, also those opened later (`LiveClass::setMarksHistories`).
    void setMarksHistories(bool marks);

    void connected(Peer& peer) override;
    void disconnected(Peer& peer) override;
    std::optional<QVariant> called(Peer& peer, const QString& method, const QVariantList& arguments) override;

private:
    void run(Attendee& attendee, const net::Command& command);
    void list(const Attendee& attendee, qint64 pageSize, qint64 page) const;

    std::deque<LiveClass> _classes;
    std::map<uint32_t, Ref<ScriptedTeacher>> _teachers;
    std::map<const Peer*, Attendee> _attendees;
    bool _marksHistories = true;
};

}  // namespace melvix::devserver
