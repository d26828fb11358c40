/*
 * Stores posted files in a table that two routes share, one to fill it and one to read from it.
 * The table lives as long as either route holds it.
 */
#include "devserver/cloud/SharedFiles.h"

#include <QFileInfo>
#include <QRegularExpression>

#include "platform/core/Json.h"

namespace melvix::devserver {
namespace {

constexpr int NOT_FOUND = 404;

}  // namespace

void addSharedFiles(WebServer& web) {
    const auto files = std::make_shared<QHash<QString, QByteArray>>();
    web.route("", [files](const WebRequest& request) -> WebReply {
        if (!request.form.contains("Filedata")) return {.status = NOT_FOUND};
        const auto& file = request.form["Filedata"];
        // The client chooses this name, so only word characters of its extension enter the path.
        const QString extension = QFileInfo(file.fileName).suffix().remove(QRegularExpression("\\W"));
        // Nothing is removed from the table, so its size gives a new number: a first photo.jpg
        // becomes shared/1.jpg.
        const QString path = QString("shared/%1.%2").arg(files->size() + 1).arg(extension);
        files->insert(path, file.bytes);
        return {writeJson(QJsonObject{{"data", QJsonObject{{"slyd", path}}}})};
    });
    web.route("shared/", [files](const WebRequest& request) -> WebReply {
        if (!files->contains(request.path)) return {.status = NOT_FOUND};
        return {files->value(request.path), "application/octet-stream"};
    });
}

}  // namespace melvix::devserver
