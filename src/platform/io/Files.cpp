/*
 * Wraps Qt's file classes so that reading, writing and listing report failures as a `Result` with
 * the path in its text. Both ways of writing share `writeThrough`, and both ways of reading end in
 * `readFilePart`.
 */
#include "platform/io/Files.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>

namespace melvix::platform {
namespace {

Failure failureOf(const QFileDevice& file) {
    return {file.fileName() + ": " + file.errorString()};
}

Result<> writeThrough(QFileDevice& file, QIODevice::OpenMode mode, QByteArrayView bytes) {
    if (auto made = makeFolder(QFileInfo(file.fileName()).absolutePath()); !made) return made;
    // A short write counts as a failure, and the flush brings out errors that buffering would
    // still hide.
    if (!file.open(mode) || file.write(bytes.data(), bytes.size()) != bytes.size() || !file.flush()) {
        return failureOf(file);
    }
    return {};
}

}  // namespace

bool fileExists(const QString& path) {
    return QFileInfo(path).isFile();
}

bool folderExists(const QString& path) {
    return QFileInfo(path).isDir();
}

Result<qint64> fileSize(const QString& path) {
    const QFileInfo file(path);
    // Folders are refused here too, and so by both reading functions.
    if (!file.isFile()) return Failure{path + ": no such file"};
    return file.size();
}

Result<QByteArray> readFile(const QString& path, qint64 maxBytes) {
    const auto size = fileSize(path);
    if (!size) return size.failure();
    if (*size > maxBytes) return Failure{path + ": too large"};
    return readFilePart(path, 0, *size);
}

Result<QByteArray> readFilePart(const QString& path, qint64 offset, qint64 count) {
    const auto size = fileSize(path);
    if (!size) return size.failure();
    QFile file(path);
    if (!file.open(QFile::ReadOnly)) return failureOf(file);
    // Reading past the end is no failure but gives no bytes, which `FileFetch` takes as the end.
    // It comes after opening, so an unreadable file still fails.
    if (offset < 0 || offset >= *size || count <= 0) return QByteArray();
    if (!file.seek(offset)) return failureOf(file);

    // Of a file of 100 bytes, 50 asked for from 90 on give 10.
    QByteArray bytes = file.read(std::min(count, *size - offset));
    if (file.error() != QFile::NoError) return failureOf(file);
    return bytes;
}

Result<> writeFile(const QString& path, QByteArrayView bytes) {
    QSaveFile file(path);
    // Returning before `commit` leaves the old file untouched.
    if (auto written = writeThrough(file, QFile::WriteOnly, bytes); !written) return written;
    if (!file.commit()) return failureOf(file);
    return {};
}

Result<> appendToFile(const QString& path, QByteArrayView bytes) {
    QFile file(path);
    // Unlike `writeFile`, a failure here may leave part of the bytes appended.
    return writeThrough(file, QFile::Append, bytes);
}

Result<> removeFile(const QString& path) {
    QFile file(path);
    // Removing a file that does not exist is a failure.
    if (!file.remove()) return failureOf(file);
    return {};
}

Result<> makeFolder(const QString& path) {
    // A folder that already exists counts as made.
    if (path.isEmpty() || !QDir().mkpath(path)) return Failure{path + ": cannot make the folder"};
    return {};
}

Result<std::vector<FolderEntry>> listFolder(const QString& path) {
    const QDir folder(path);
    // Checked first, because Qt would give an empty list for a folder it cannot read.
    if (!folderExists(path) || !folder.isReadable()) return Failure{path + ": cannot list the folder"};
    std::vector<FolderEntry> entries;
    for (const auto& entry : folder.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name)) {
        // `isDir` follows links, so a link to a folder has both flags set; check `isLink` before
        // descending.
        entries.push_back({entry.fileName(), entry.absoluteFilePath(), entry.isDir(), entry.isSymLink()});
    }
    return entries;
}

QString privateFolder() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (!folderExists(folder) && makeFolder(folder)) {
        // Permissions are set only when the folder has just been made; an existing one keeps its
        // own.
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    return folder;
}

QString privatePath(const QString& name) {
    // Replaces separators, colons and control characters one by one, and a name that is wholly
    // empty, "." or "..". So "a/b" becomes "a_b" and ".." becomes "_", each a single path step.
    static const QRegularExpression unsafe(R"([/\\:\x00-\x1f]|^\.{0,2}$)");
    return privateFolder() + '/' + QString(name).replace(unsafe, "_");
}

}  // namespace melvix::platform
