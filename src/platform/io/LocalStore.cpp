/*
 * Each write reads the whole JSON file, lays the new values over the old ones and writes
 * everything back; a read that fails yields an empty object.
 */
#include "platform/io/LocalStore.h"

#include "platform/core/Json.h"
#include "platform/io/Files.h"

namespace melvix::platform {

QJsonObject LocalStore::all() const {
    return parseJson(readFile(path()).valueOr({})).valueOr({}).toObject();
}

Result<> LocalStore::setValues(const QJsonObject& values) {
    QJsonObject stored = all();
    for (const QString& key : values.keys()) stored[key] = values[key];
    return writeFile(path(), writeJson(stored));
}

QString LocalStore::path() const {
    return privatePath(_name + ".json");
}

}  // namespace melvix::platform
