#pragma once

#include <QByteArray>
#include <QStringList>

#include "platform/core/Limits.h"
#include "platform/core/Result.h"

/// Local files, by path. Everything here is done at once; `Fetch` reads a file in the background.
namespace melvix::platform {

/// True for a regular file only.
bool fileExists(const QString& path);
bool folderExists(const QString& path);
Result<qint64> fileSize(const QString& path);

Result<QByteArray> readFile(const QString& path, qint64 maxBytes = limits::MAX_FETCHED_BYTES);
/// Up to `count` bytes from `offset` on; fewer, or none, at the end of the file.
Result<QByteArray> readFilePart(const QString& path, qint64 offset, qint64 count);

/// Replaces the file whole or not at all, and makes the folders on the way.
Result<> writeFile(const QString& path, QByteArrayView bytes);
Result<> appendToFile(const QString& path, QByteArrayView bytes);
Result<> removeFile(const QString& path);

/// Makes the folders on the way too.
Result<> makeFolder(const QString& path);

struct FolderEntry {
    QString name;
    QString path;
    bool isFolder = false;
    bool isLink = false;
};

/// By name, hidden entries included.
Result<std::vector<FolderEntry>> listFolder(const QString& path);

/// The application's own folder, which only its user can enter. It is made on first use.
QString privateFolder();
/// A file directly in that folder. `name` may come from outside: it cannot lead anywhere else.
QString privatePath(const QString& name);

}  // namespace melvix::platform
