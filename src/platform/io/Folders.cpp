/*
 * Places names from outside within a folder, and makes temporary folders.
 */
#include "platform/io/Folders.h"

#include "platform/io/Files.h"

namespace melvix::platform {

Result<QString> pathWithin(const QString& folder, QString name) {
    // The "./" makes an absolute name relative: "/a/../b" becomes "b", while "../b" keeps its
    // leading ".." and fails below.
    const QString relative = QDir::cleanPath("./" + name.replace('\\', '/'));
    QString path = folder;
    for (const QString& step : relative.split('/', Qt::SkipEmptyParts)) {
        path += '/' + step;
        if (step == ".." || step.contains(QChar::Null) || QFileInfo(path).isSymLink()) {
            return Failure{name + " leads out of its folder"};
        }
    }
    return path;
}

TemporaryFolder::TemporaryFolder() : _folder(privateFolder() + "/unpacked-XXXXXX") {}

}  // namespace melvix::platform
