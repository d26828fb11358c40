#pragma once

#include <QJsonArray>
#include <QJsonObject>

#include "devserver/web/WebServer.h"

namespace melvix::devserver {

/// The class cloud's scripts for recorded lessons, answered from catalogue.json of the content folder.
class LessonCatalogue {
public:
    /// Holds the folders of the lessons, in `web/` and in `streams/`.
    static constexpr auto DATE_FOLDER = "20260901";

    explicit LessonCatalogue(const QString& file);

    /// The catalogue must outlive the routes.
    void addRoutes(WebServer& web) const;

    /// Empty when there is none.
    QJsonObject lesson(int id) const;
    /// Those of a category and the categories below it (0 for all) whose title, teacher or number holds `keyword`.
    QList<QJsonObject> find(int category, const QString& keyword) const;
    const QJsonArray& allCategories() const { return _categories; }
    /// What mobile.php says of one lesson.
    WebReply openLesson(const WebRequest& request) const;

private:
    QByteArray search(const WebRequest& request) const;
    QByteArray categories() const;
    bool isWithin(int category, int ancestor) const;

    QJsonArray _categories;
    QJsonArray _lessons;
};

}  // namespace melvix::devserver
