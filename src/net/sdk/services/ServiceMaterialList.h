#pragma once

#include "net/sdk/Operation.h"
#include "net/sdk/records/MaterialRecords.h"

namespace melvix::net {

/// Teaching materials, recorded lessons among them. `getplayinfo` and `getinfo` queue their calls; the others refuse
/// a call while their last one is pending.
class ServiceMaterialList : public Service {
public:
    static constexpr auto SERVICE = "MaterialList/";

    void getlist(const MaterialListData& data, const Back<MaterialListBack>& back) { _getlist.call(data, back); }
    void getplayinfo(int32_t material_id, const Back<MaterialPlayInfoBack>& back) {
        _getplayinfo.call(MaterialPlayInfoData{material_id}, back);
    }
    void getinfo(int32_t material_id, const Back<MaterialInfoBack>& back) {
        _getinfo.call(MaterialInfoData{material_id}, back);
    }
    void setinfo(const MaterialSetInfoData& data, const Back<MaterialSetInfoBack>& back) { _setinfo.call(data, back); }

private:
    using enum Operation::Policy;

    Operation _getlist{"ServiceMaterialList.getlist", SERVICE, Refuse};
    Operation _getplayinfo{"ServiceMaterialList.getplayinfo", SERVICE, Queue};
    Operation _getinfo{"ServiceMaterialList.getinfo", SERVICE, Queue};
    Operation _setinfo{"ServiceMaterialList.setinfo", SERVICE, Refuse};
};

}  // namespace melvix::net
