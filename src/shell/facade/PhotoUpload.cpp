/*
 * Takes a picked photo to the server by way of a private copy, and reports it all through one
 * callback. Progress reports may come while the copy is sent, then one with `info` and `reply`. If
 * picking or copying fails, a single empty report is all the caller gets.
 */
#include "shell/facade/PhotoUpload.h"

#include <QFileInfo>

#include "platform/core/Log.h"
#include "platform/io/Fetch.h"
#include "platform/io/FileDialog.h"
#include "platform/io/Files.h"

namespace melvix::shell {
namespace {

constexpr qint64 LARGEST_PHOTO = 100 * 1024;

/// In a folder of its own, so that no name can replace another private file.
Result<QString> copyPrivately(const QString& path) {
    const auto bytes = readFile(path, LARGEST_PHOTO);
    if (!bytes) return bytes.failure();
    const QString copy = privatePath("photos") + '/' + QFileInfo(path).fileName();
    if (const auto written = writeFile(copy, *bytes); !written) return written.failure();
    return copy;
}

void post(const Object* owner, const QString& url, const QString& path, const PhotoCallback& callback) {
    const QFileInfo file(path);
    // `suffix` is what follows the last dot: "a.b.jpg" gives ".jpg", and a name without a dot
    // gives an empty type, not a lone dot.
    const PhotoReport::Info info{file.suffix().isEmpty() ? QString() : '.' + file.suffix(), file.fileName()};
    // Captures by value, since the reply comes after `post` has returned.
    const auto done = [=](const Result<QByteArray>& body) {
        callback({.info = info, .reply = body ? Result<QString>(QString::fromUtf8(*body)) : body.failure()});
    };
    const auto progress = [=](qint64 sent, qint64 total) {
        callback({.progress = PhotoReport::Progress{sent, total}});
    };
    Fetch::start(owner, url, done, {.onProgress = progress, .upload = Upload{path}});
}

}  // namespace

void uploadPhoto(const Object* owner, const QString& url, const PhotoCallback& callback) {
    FileDialog{.kind = FileDialog::Kind::Photo, .title = "选择照片"}.show(owner, [=](const QString& picked) {
        // No pick is turned into a failure like one of copying, so both take the same way out
        // below.
        const auto copy = picked.isEmpty() ? Failure{"no photo was picked"} : copyPrivately(picked);
        if (copy) return post(owner, url, *copy, callback);
        debugLog("PhotoUpload", copy.error());
        callback({});
    });
}

}  // namespace melvix::shell
