/*
 * Builds class records from two kinds of row, a positional one for live classes and a named one
 * for lessons, and keeps the participants of a class by uid. School, grade and subject arrive as
 * numbers and are turned into display names by position in fixed lists. The running time is not
 * stored but worked out from a base and the moment it was set.
 */
#include "shell/records/OnlineData.h"

#include "platform/core/Clock.h"
#include "platform/core/Json.h"
#include "platform/core/Numbers.h"

namespace melvix::shell {
namespace {

const QString GENERAL = "通用";
// In this and the next two lists the position is the number used in the rows, so the order must
// not change.
const QStringList SCHOOLS{"小学", "中学", "高中", "中专", "大专", "本科"};
const QStringList GRADES{"一年级", "二年级", "三年级", "四年级", "五年级", "六年级", "七年级", "八年级", "九年级"};
const QStringList SUBJECTS{"其他", "语文", "数学", "英语", "物理", "化学",
                           "科学", "地理", "历史", "政治", "生物", GENERAL};
constexpr uint32_t BEST_QUALITY = 12;

}  // namespace

Ref<OnlineData> OnlineData::fromClassRow(const QVariantList& row) {
    // These are column positions, so their order must match the row. A missing column reads as 0
    // or an empty text, because `QList::value` returns a default past the end.
    enum { ID, SUBJECT, TITLE, WIDTH, HEIGHT, PEOPLE, TIME, TEACHER, CAPACITY, SCHOOL, GRADE, LOCKED, TEACHER_NAME };
    const auto number = [&](int field) { return toInt32(row.value(field).toDouble()); };

    auto record = make<OnlineData>();
    record->classID = record->key = number(ID);
    record->setType(number(SUBJECT));
    record->classTitle = row.value(TITLE).toString();
    record->bwidth = number(WIDTH);
    record->bheight = number(HEIGHT);
    record->numberPeople = number(PEOPLE);
    record->setTime(number(TIME));
    record->teacherID = number(TEACHER);
    record->totalPeople = number(CAPACITY);
    record->setSchool(number(SCHOOL));
    record->setGread(number(GRADE));
    // A negative value counts as no password.
    record->usePassword = std::max(0, number(LOCKED));
    record->teacherName = row.value(TEACHER_NAME).toString();
    record->quality = BEST_QUALITY;
    return record;
}

Ref<OnlineData> OnlineData::fromLessonRow(const QJsonValue& row) {
    auto record = make<OnlineData>();
    record->classID = toUint32(jsonNumber(row["remote_id"]));
    record->classTitle = jsonText(row["title"]);
    record->skin = jsonText(row["skin"]);
    record->price = toInt32(jsonNumber(row["price"]));
    record->teacherName = jsonText(row["uname"]);
    record->teacherID = toUint32(jsonNumber(row["uid"]));
    return record;
}

// After `setTime(60000)`, a clock that has advanced by 5,000 gives 65,000. A time of 0 or less has
// no start and stays as it was set.
int32_t OnlineData::time() const {
    return int32_t(_timeBase + (_timeStart ? Clock::now() - *_timeStart : 0));
}

void OnlineData::setTime(int32_t time) {
    _timeBase = time;
    _timeStart = time > 0 ? std::optional(Clock::now()) : std::nullopt;
}

void OnlineData::setSchool(int index) {
    // A negative or too large index gives `GENERAL`, and so it does for grades and subjects.
    _school = SCHOOLS.value(index, GENERAL);
}

void OnlineData::setGread(int index) {
    _gread = GRADES.value(index, GENERAL);
}

void OnlineData::setType(int index) {
    _type = SUBJECTS.value(index, GENERAL);
    // Text and number fall back differently: index 20 gives the text `GENERAL` but `classType` 0,
    // while index 11 gives the same text and keeps 11.
    classType = index >= 0 && index < SUBJECTS.size() ? index : 0;
}

void OnlineData::addStu(const Ref<StudentData>& participant) {
    // The limit stops new uids only; a participant already listed can still be replaced when the
    // list is full.
    if (!participant || (stulist.size() >= MAX_PARTICIPANTS && !stulist.contains(participant->uid))) return;
    stulist[participant->uid] = participant;
}

Ref<StudentData> OnlineData::getStu(uint32_t uid) const {
    const auto found = stulist.find(uid);
    return found == stulist.end() ? nullptr : found->second;
}

Ref<StudentData> OnlineData::getStuByRadio(const QString& streamName) const {
    // Without this, an empty name would match the first participant whose `radio` is empty. The
    // search reads through each entry, which relies on `addStu` keeping null ones out.
    if (streamName.isEmpty()) return nullptr;
    const auto found = std::ranges::find(stulist, streamName, [](const auto& entry) { return entry.second->radio; });
    return found == stulist.end() ? nullptr : found->second;
}

Ref<OnlineData> OnlineData::clone() const {
    auto copy = make<OnlineData>(*this);
    copy->price = 0;
    copy->skin.clear();
    // The copied map still refers to the same participants, so each is cloned; otherwise changes
    // to one would show in both records.
    for (auto& [uid, participant] : copy->stulist) participant = participant->clone();
    return copy;
}

}  // namespace melvix::shell
