#pragma once

#include <QJsonObject>

#include "devserver/live/Attendee.h"

namespace melvix::devserver {

/// One live class, and who is in it.
class LiveClass {
public:
    /// From an entry of live.json.
    explicit LiveClass(QJsonObject description);

    uint32_t id() const { return _description["id"].toInt(); }
    const std::vector<Attendee*>& attendees() const { return _attendees; }
    /// Its row of the class list.
    QVariantList row() const;

    /// Answers the attendee, and tells the others.
    void join(Attendee& attendee, const QString& password);
    void leave(Attendee& attendee);

private:
    int refusalOf(const Attendee& attendee, const QString& password) const;
    int people() const { return int(_attendees.size()) + 1; }  // with the teacher
    int elapsedMs() const;
    QString teacherStream() const { return QString("teacher_%1").arg(id()); }
    void tellAll(uint32_t code, const QVariantList& data) const;

    const QJsonObject _description;
    qint64 _startedAt;
    std::vector<Attendee*> _attendees;
};

}  // namespace melvix::devserver
