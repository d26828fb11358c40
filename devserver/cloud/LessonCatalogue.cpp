/*
 * Reads the categories and lessons from one JSON file when constructed and answers requests from
 * those two arrays. Categories form a tree through their parent numbers, which isWithin climbs.
 * find joins that test with the keyword, and search cuts a page from the result and reshapes its
 * rows.
 */
#include "devserver/cloud/LessonCatalogue.h"

#include "platform/core/Json.h"
#include "platform/io/Files.h"

namespace melvix::devserver {
namespace {

constexpr int NOT_FOUND = 404;

// The first match wins. The comparison minds the JSON type, so a row whose id is text is not found
// by number.
QJsonObject withId(const QJsonArray& rows, int id) {
    const auto found = std::find_if(rows.begin(), rows.end(), [&](const QJsonValue& row) { return row["id"] == id; });
    return found == rows.end() ? QJsonObject() : found->toObject();
}

QJsonObject searchRow(const QJsonObject& lesson) {
    return {{"remote_id", lesson["id"]},
            {"title", lesson["title"]},
            {"skin", "covers/" + jsonText(lesson["id"]) + ".png"},
            {"uname", lesson["teacher"]},
            {"uid", lesson["teacherId"]},
            {"price", 0}};
}

}  // namespace

LessonCatalogue::LessonCatalogue(const QString& file) {
    // A file that is absent or does not parse leaves both arrays empty, and requests then find
    // nothing.
    const QJsonValue catalogue = parseJson(readFile(file).valueOr({})).valueOr({});
    _categories = catalogue["categories"].toArray();
    _lessons = catalogue["lessons"].toArray();
}

void LessonCatalogue::addRoutes(WebServer& web) const {
    web.route("search_ke.php", [this](const WebRequest& request) { return WebReply{search(request)}; });
    web.route("classify.php", [this](const WebRequest&) { return WebReply{categories()}; });
}

QJsonObject LessonCatalogue::lesson(int id) const {
    return withId(_lessons, id);
}

bool LessonCatalogue::isWithin(int category, int ancestor) const {
    // Climbs from parent to parent until it meets the ancestor or the root, 0. With 7 below 3 and
    // 3 below 0, isWithin(7, 3) takes one step. A chain cannot be longer than the list, so the
    // step count ends the climb when parents form a circle.
    for (auto steps = _categories.size(); category != ancestor && category != 0 && steps > 0; --steps) {
        category = withId(_categories, category)["parent"].toInt();
    }
    return category == ancestor;
}

QList<QJsonObject> LessonCatalogue::find(int category, const QString& keyword) const {
    QList<QJsonObject> found;
    for (const QJsonValue lesson : _lessons) {
        // The line breaks keep a keyword from matching across the end of one field and the start
        // of the next.
        const QString words =
            lesson["title"].toString() + '\n' + lesson["teacher"].toString() + '\n' + jsonText(lesson["id"]);
        if (isWithin(lesson["category"].toInt(), category) && words.contains(keyword, Qt::CaseInsensitive)) {
            found.append(lesson.toObject());
        }
    }
    return found;
}

QByteArray LessonCatalogue::search(const WebRequest& request) const {
    // A missing or unreadable page counts as 1, and such a size as 0, which gives no rows. The 64
    // bits keep the product below from overflowing.
    const qint64 page = std::max(1, request.parameter("page").toInt());
    const qint64 size = std::max(0, request.parameter("ps").toInt());
    // The category is what follows the first hyphen: "5-12" gives 12. Without a hyphen it is 0,
    // which means all.
    const auto found = find(request.parameter("type").section('-', 1).toInt(), request.parameter("k"));

    QJsonArray rows;
    for (const QJsonObject& lesson : found.mid((page - 1) * size, size)) rows.append(searchRow(lesson));
    return writeJson(rows);
}

QByteArray LessonCatalogue::categories() const {
    QJsonArray rows;
    for (const QJsonValue category : _categories) {
        // The order is the number of rows so far, hence 0 for the first.
        rows.append(QJsonObject{{"id", category["id"]},
                                {"_title", category["title"]},
                                {"_parent", category["parent"]},
                                {"_order", rows.size()}});
    }
    return writeJson(rows);
}

WebReply LessonCatalogue::openLesson(const WebRequest& request) const {
    const QJsonObject found = lesson(request.parameter("id").toInt());
    if (request.parameter("do") != "10" || found.isEmpty()) return {.status = NOT_FOUND};

    const QString id = jsonText(found["id"]);
    // This leads the player back to get_conf.php with the same id, which
    // DevServer::lessonConfiguration answers.
    const QByteArray conf = ("get_conf.php?id=" + id).toUtf8().toBase64();
    return {QString("classid=%1&uid=%2&conf=%3").arg(id, jsonText(found["teacherId"]), conf).toUtf8()};
}

}  // namespace melvix::devserver
