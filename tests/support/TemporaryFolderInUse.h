#pragma once

#include <QDir>
#include <QTemporaryDir>

#include "support/Paths.h"

namespace melvix::test {

/// While it lasts, temporary files go to a folder of its own, so that a test can see what lies there.
class TemporaryFolderInUse {
public:
    TemporaryFolderInUse() : _before(qgetenv("TMPDIR")) { qputenv("TMPDIR", _folder.path().toUtf8()); }
    TemporaryFolderInUse(const TemporaryFolderInUse&) = delete;
    ~TemporaryFolderInUse() { qputenv("TMPDIR", _before); }

    QStringList entries() const {
        return QDir(_folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }

private:
    QByteArray _before;
    QTemporaryDir _folder{scratchPath("temporary-XXXXXX")};
};

}  // namespace melvix::test
