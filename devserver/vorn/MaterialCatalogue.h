/*
 * Holds a table of materials from a JSON file and answers requests on it by their action.
 */
#pragma once

#include "devserver/vorn/Table.h"

namespace melvix::devserver {

/// The material web service.
class MaterialCatalogue {
public:
    explicit MaterialCatalogue(const QString& file) : _materials(file, "materials") {}

    QJsonObject answer(const QJsonObject& request);

private:
    Table _materials;
};

}  // namespace melvix::devserver
