#pragma once

#include "net/sdk/Operation.h"
#include "net/sdk/records/DictionaryRecords.h"

namespace melvix::net {

/// The platform's dictionary tables.
class ServiceComm : public Service {
public:
    static constexpr auto SERVICE = "Common/";

    static constexpr auto DIC_SCHOOL_GRADE = "schoolgrade";
    static constexpr auto DIC_DISCIPLINE = "disciplinestyle";
    static constexpr auto DIC_FILE_TYPE = "materialstyle";
    static constexpr auto DIC_USER_GROUP = "usergroup";
    static constexpr auto DIC_SCHOOL_TYPE = "schoolstyle";
    static constexpr auto DIC_LESSION_VERSION = "teacherver";

    /// Calls may overlap; each gets its own table.
    void getDicList(const QString& type, Back<CommDicListBack> back) {
        _latest = make<Back<CommDicListBack>>(std::move(back));
        const auto forward = [slot = _latest](const Answer<CommDicListBack>& answer) { (*slot)(answer); };
        _getDicList.call(CommDicListData{type}, Back<CommDicListBack>(this, forward));
    }

    /// Write-only: replaces the callback of the latest call, and sends nothing.
    void callback(Back<CommDicListBack> back) {
        if (_latest) *_latest = std::move(back);
    }

private:
    Operation _getDicList{"ServiceComm.getDicList", QString(SERVICE) + CommDicListData::toServer,
                          Operation::Policy::Overlap};
    Ref<Back<CommDicListBack>> _latest;
};

}  // namespace melvix::net
