/*
 * Answers mobile.php by the number in `do`: schools and grades from its own file, lessons from the
 * LessonCatalogue it is given, which must outlive it. A school lists its teachers and a grade its
 * lessons, so search lets the catalogue find by category first and then strikes out what the
 * chosen groups do not list.
 */
#include "devserver/cloud/SchoolCatalogue.h"

#include "platform/core/Json.h"
#include "platform/io/Files.h"

namespace melvix::devserver {
namespace {

enum Request { SCHOOLS = 0, CATEGORIES = 1, FILTERED_LESSONS = 9, ALL_LESSONS = 11 };

/// Whether the group of that id lists `member` under `key`. The id 0 stands for any group.
bool lists(const QJsonArray& groups, int id, const char* key, const QJsonValue& member) {
    // A group id that does not exist lists nothing, so a search by it comes back empty.
    return id == 0 || std::any_of(groups.begin(), groups.end(), [&](const QJsonValue& group) {
               return group["id"] == id && group[key].toArray().contains(member);
           });
}

}  // namespace

SchoolCatalogue::SchoolCatalogue(const QString& file, const LessonCatalogue& lessons) : _lessons(lessons) {
    const QJsonValue content = parseJson(readFile(file).valueOr({})).valueOr({});
    _schools = content["schools"].toArray();
    _grades = content["grades"].toArray();
}

WebReply SchoolCatalogue::answer(const WebRequest& request) const {
    // A missing or unreadable `do` reads as 0 and so gets the schools. Numbers not named here go
    // to openLesson, which has its own check of `do`.
    switch (request.parameter("do").toInt()) {
        case SCHOOLS: return {writeJson(schools())};
        case CATEGORIES: return {writeJson(categoriesOf(request.parameter("parent").toInt()))};
        case FILTERED_LESSONS:
        case ALL_LESSONS: return {writeJson(search(request))};
        default: return _lessons.openLesson(request);
    }
}

QJsonArray SchoolCatalogue::schools() const {
    QJsonArray rows;
    for (const QJsonValue school : _schools)
        rows.append(QJsonObject{{"NAME", school["name"]}, {"REALSCHOOLID", school["id"]}});
    return rows;
}

QJsonArray SchoolCatalogue::categoriesOf(int parent) const {
    QJsonArray rows;
    for (const QJsonArray& kind : {_lessons.allCategories(), _grades}) {
        for (const QJsonValue entry : kind) {
            // An entry without a parent is not taken for a top one, because a missing value does
            // not equal 0.
            if (entry["parent"] == parent) rows.append(QJsonObject{{"id", entry["id"]}, {"_title", entry["title"]}});
        }
    }
    return rows;
}

QJsonObject SchoolCatalogue::search(const WebRequest& request) const {
    // The places in `type`, parted by hyphens: "3-1-12-0" asks for school 3, type 1, subject 12
    // and any grade.
    enum { SCHOOL, SCHOOL_TYPE, SUBJECT, GRADE };
    const auto id = [&](int place) { return request.parameter("type").section('-', place, place).toInt(); };
    // A subject is narrower than its type, so the type counts only when no subject is chosen. With
    // both at 0 the search starts from all lessons.
    auto found = _lessons.find(id(SUBJECT) != 0 ? id(SUBJECT) : id(SCHOOL_TYPE), {});
    found.removeIf([&](const QJsonObject& lesson) {
        return !lists(_schools, id(SCHOOL), "teachers", lesson["teacherId"]) ||
               !lists(_grades, id(GRADE), "lessons", lesson["id"]);
    });

    const qint64 size = std::max(0, request.parameter("per").toInt());
    QJsonArray rows;
    for (const QJsonObject& lesson : found.mid((std::max(1, request.parameter("page").toInt()) - 1) * size, size)) {
        rows.append(QJsonObject{{"id", lesson["id"]},
                                {"showname", lesson["title"]},
                                {"uname", lesson["teacher"]},
                                {"cost", 0},
                                {"skin", "covers/" + jsonText(lesson["id"]) + "-card.png"}});
    }
    // The total is taken before paging: with 45 found and 20 to a page, page 3 has 5 rows and
    // still says 45.
    return {{"max", found.size()}, {"list", rows}};
}

}  // namespace melvix::devserver
