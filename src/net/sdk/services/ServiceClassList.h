#pragma once

#include "net/sdk/Operation.h"
#include "net/sdk/records/ClassRecords.h"

namespace melvix::net {

/// Classes, as the service host keeps them. `getbuylist` and `getinfo` queue their calls; the others refuse a call
/// while their last one is pending.
class ServiceClassList : public Service {
public:
    static constexpr auto SERVICE = "Ketang/";

    /// The classes that a teacher created.
    void getlist(const ClassListData& data, const Back<ClassListBack>& back);
    /// The pupils who enrolled in a class and paid.
    void getbuylist(int32_t class_id, const Back<ClassBuyListBack>& back, ErrorBack error = {});
    /// `filter` names the keys to send, or with a `filterMode` of 0 those to leave out.
    void getinfo(int32_t class_id, const Back<ClassInfoBack>& back, ErrorBack error = {}, const KeyFilter& filter = {},
                 int32_t filterMode = 1);
    void join(int32_t uid, int32_t ktid, const Back<ClassJoinBack>& back, ErrorBack error = {});
    /// Leaves a class, with settlement.
    void logoOff(int32_t uid, int32_t ktid, const Back<ClassLogoBack>& back, ErrorBack error = {});
    void start(int32_t ktid, const Back<ClassStartBack>& back, ErrorBack error = {});
    void end(int32_t ktid, const Back<ClassEndBack>& back, ErrorBack error = {});
    /// The classes that a pupil enrolled in.
    void getstulist(int32_t uid, const Back<ClassStuListBack>& back, ErrorBack error = {});

private:
    using enum Operation::Policy;

    Operation _getlist{"ServiceClassList.getlist", SERVICE, Refuse};
    Operation _getbuylist{"ServiceClassList.getbuylist", SERVICE, Queue};
    Operation _getinfo{"ServiceClassList.getinfo", SERVICE, Queue};
    Operation _join{"ServiceClassList.join", SERVICE, Refuse};
    Operation _logoOff{"ServiceClassList.logoOff", SERVICE, Refuse};
    Operation _start{"ServiceClassList.start", SERVICE, Refuse};
    Operation _end{"ServiceClassList.end", SERVICE, Refuse};
    Operation _getstulist{"ServiceClassList.getstulist", SERVICE, Refuse};
};

}  // namespace melvix::net
