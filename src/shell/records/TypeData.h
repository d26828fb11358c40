#pragma once

#include <QJsonValue>
#include <QString>

#include "platform/core/Basics.h"

namespace melvix::shell {

/// One category of lessons.
struct TypeData {
    static TypeData parse(const QJsonValue& row);
    QString toString() const;

    int32_t id = 0;
    QString title;
    int32_t parent = 0;  ///< 0 at the top level
    int32_t ishot = 0;
    int32_t is_index_show = 0;
    int32_t order = 0;
    int32_t gradeid = 0;
};

}  // namespace melvix::shell
