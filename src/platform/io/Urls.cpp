/*
 * Sorts URLs by scheme and turns those that name local files into paths, counted from one root
 * folder shared by the whole process. A network URL needs a host besides its scheme, so
 * `http:a.txt` is none.
 */
#include "platform/io/Urls.h"

#include <QDir>
#include <QRegularExpression>
#include <QUrl>

#include "platform/core/Application.h"

namespace melvix::platform {
namespace {

QString chosenRoot;

/// In lower case; empty when there is none. A single letter is a drive.
QString schemeOf(const QString& url) {
    static const QRegularExpression scheme("^([A-Za-z][A-Za-z0-9+.-]+):");
    return scheme.match(url).captured(1).toLower();
}

bool hasHost(const QString& url) {
    return !QUrl(url).host().isEmpty();
}

}  // namespace

bool isNetworkUrl(const QString& url) {
    return isWebUrl(url) || (schemeOf(url) == "rtmp" && hasHost(url));
}

bool isWebUrl(const QString& url) {
    const QString scheme = schemeOf(url);
    return (scheme == "http" || scheme == "https") && hasHost(url);
}

QString localPathOf(const QString& url) {
    const QString scheme = schemeOf(url);
    if (scheme == "file") return QUrl(url).toLocalFile();
    if (!scheme.isEmpty() || url.isEmpty()) return {};

    const QDir root(installedRoot());
    // A file whose name really contains `?` is taken as it is. Otherwise `a.txt?x=1` becomes
    // `a.txt`.
    const bool hasQuery = url.contains('?') && !root.exists(url);
    return root.filePath(hasQuery ? url.section('?', 0, 0) : url);
}

QString fileUrlOf(const QString& absolutePath) {
    return QUrl::fromLocalFile(absolutePath).toString();
}

QString installedRoot() {
    return chosenRoot.isEmpty() ? Application::folder() : chosenRoot;
}

void setInstalledRoot(const QString& folder) {
    // `QDir` would turn an empty text into the current folder, so it is stored unchanged and
    // `installedRoot` falls back to its default.
    chosenRoot = folder.isEmpty() ? folder : QDir(folder).absolutePath();
}

}  // namespace melvix::platform
