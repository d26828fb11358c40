#pragma once

#include <QList>
#include <QString>

#include "platform/core/Object.h"

namespace melvix::shell {

/// One participant of a live class.
struct StudentData {
    /// Without what belongs to the running class: the talk request, the vote and the stream.
    Ref<StudentData> clone() const {
        return make<StudentData>(StudentData{uid, uname, date, password, group, passed, prov, city});
    }

    uint32_t uid = 0;
    QString uname;
    uint32_t date = 0;
    QString password;
    QList<int> group;
    bool passed = false;
    uint32_t prov = 0;
    uint32_t city = 0;
    int32_t request = 0;  ///< the id of the talk request
    int32_t vote = 0;
    QString radio;  ///< the name of the participant's stream
};

}  // namespace melvix::shell
