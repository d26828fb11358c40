#pragma once

#include "devserver/vorn/Table.h"

namespace melvix::devserver {

/// The classroom web service: classes, who enrolled in them, and whether they have begun.
class ClassCatalogue {
public:
    explicit ClassCatalogue(const QString& file) : _classes(file, "classes") {}

    QJsonObject answer(const QJsonObject& request);

private:
    QJsonArray classesOf(const QJsonValue& pupil);

    Table _classes;
};

}  // namespace melvix::devserver
