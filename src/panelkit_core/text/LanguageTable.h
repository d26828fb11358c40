#pragma once

#include <QHash>
#include <QStringList>

#include "platform/core/Basics.h"

namespace melvix::panelkit_core {

/// Display texts by their ids.
class LanguageTable : public QHash<QString, QString> {
public:
    /// Takes lines of the form "id:text ## remark". Those that begin with "#" or hold no colon are skipped.
    void read(const QStringList& lines, QString (*trimRight)(const QString&));
};

}  // namespace melvix::panelkit_core
