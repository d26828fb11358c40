#include "devserver/live/LiveClass.h"

#include "net/media/codec/CommandCodes.h"
#include "platform/core/Clock.h"

namespace melvix::devserver {
namespace {

using namespace net;

constexpr int BOARD_WIDTH = 920;
constexpr int BOARD_HEIGHT = 600;

}  // namespace

LiveClass::LiveClass(QJsonObject description) : _description(std::move(description)), _startedAt(Clock::now()) {}

int LiveClass::elapsedMs() const {
    return _description["running"].toBool() ? int(std::max<qint64>(1, Clock::now() - _startedAt)) : 0;
}

QVariantList LiveClass::row() const {
    const auto number = [this](const char* key) { return _description[key].toInt(); };
    const int locked = !_description["password"].toString().isEmpty();
    return {id(),
            number("subject"),
            _description["title"].toString(),
            BOARD_WIDTH,
            BOARD_HEIGHT,
            people(),
            elapsedMs(),
            number("teacherId"),
            number("capacity"),
            number("school"),
            number("grade"),
            locked,
            _description["teacher"].toString()};
}

int LiveClass::refusalOf(const Attendee& attendee, const QString& password) const {
    if (attendee.attending) return status::ALREADY_IN_CLASS;
    if (password != _description["password"].toString()) return status::WRONG_PASSWORD;
    return people() >= _description["capacity"].toInt() ? status::CLASS_FULL : status::OK;
}

void LiveClass::join(Attendee& attendee, const QString& password) {
    if (const int refusal = refusalOf(attendee, password); refusal != status::OK)
        return attendee.send(cmd::JOIN, {refusal});

    tellAll(cmd::JOIN, {status::OK, attendee.uid, people() + 1});
    _attendees.push_back(&attendee);
    attendee.attending = this;
    attendee.send(cmd::JOIN,
                  {status::OK, attendee.uid, people(), elapsedMs(), teacherStream(), _description["deck"].toString(),
                   _description["lesson"].toString(), 1, QVariantList(), QVariant(), 0, false});
}

void LiveClass::leave(Attendee& attendee) {
    std::erase(_attendees, &attendee);
    attendee.attending = nullptr;
    tellAll(cmd::LEFT, {status::OK, attendee.uid, people(), QString()});
}

void LiveClass::tellAll(uint32_t code, const QVariantList& data) const {
    for (const Attendee* attendee : _attendees) attendee->send(code, data);
}

}  // namespace melvix::devserver
