#pragma once

#include <QTemporaryDir>

#include "platform/core/Result.h"

namespace melvix::platform {

/// The place in `folder` of a relative name from outside, in which either kind of slash separates. It fails for a
/// name that climbs out of the folder, and for one whose way leads through a link.
Result<QString> pathWithin(const QString& folder, QString name);

/// A fresh folder inside the private one, which goes with this object.
class TemporaryFolder {
public:
    TemporaryFolder();

    /// Empty when it could not be made.
    QString path() const { return _folder.isValid() ? _folder.path() : QString(); }

private:
    QTemporaryDir _folder;
};

}  // namespace melvix::platform
