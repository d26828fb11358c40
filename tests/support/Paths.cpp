/*
 * Resolves the places that tests read from and write to, against the source and build folders
 * fixed at compile time, and moves whole files in and out of memory.
 */
#include "support/Paths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <stdexcept>

namespace melvix::test {
namespace {

QString withFolders(const QString& path) {
    // absolutePath leaves out the last part of the path, so only the folders above the file are
    // made.
    QDir().mkpath(QFileInfo(path).absolutePath());
    return path;
}

}  // namespace

QString sourcePath(const QString& relative) {
    return SOURCE_DIR "/" + relative;
}

QString dataPath(const QString& relative) {
    return sourcePath("tests/data/" + relative);
}

QString binPath(const QString& relative) {
    return BINARY_DIR "/bin/" + relative;
}

QString scratchPath(const QString& relative) {
    // Made at the first call and shared by all later ones; as a static it is destroyed, and its
    // folder removed, at normal process exit.
    static const QTemporaryDir folder(QDir::tempPath() + "/melvix-test-XXXXXX");
    return relative.isEmpty() ? folder.path() : folder.filePath(relative);
}

QString outputPath(const QString& relative) {
    return withFolders(BINARY_DIR "/test-output/" + relative);
}

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("cannot read " + path.toStdString());
    return file.readAll();
}

void putFile(const QString& path, const QByteArray& bytes) {
    QFile file(withFolders(path));
    // A short write counts as a failure too.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        throw std::runtime_error("cannot write " + path.toStdString());
    }
}

}  // namespace melvix::test
