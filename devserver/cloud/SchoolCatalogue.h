#pragma once

#include "devserver/cloud/LessonCatalogue.h"

namespace melvix::devserver {

/// The requests that the landscape catalogue and its category panel make of mobile.php. Schools and grades come from
/// schools.json; a school type is a top-level category of the lessons, and a subject one below it.
class SchoolCatalogue {
public:
    SchoolCatalogue(const QString& file, const LessonCatalogue& lessons);

    WebReply answer(const WebRequest& request) const;

private:
    QJsonArray schools() const;
    QJsonArray categoriesOf(int parent) const;
    QJsonObject search(const WebRequest& request) const;

    const LessonCatalogue& _lessons;
    QJsonArray _schools;
    QJsonArray _grades;
};

}  // namespace melvix::devserver
