#pragma once

#include "net/sdk/Operation.h"
#include "net/sdk/records/HanziRecords.h"

namespace melvix::net {

/// The stroke descriptions of Chinese characters. Calls are answered in turn.
class ServiceHanziVector : public Service {
public:
    static constexpr auto SERVICE = "HanziVector.aspx/";

    void getHanzi(const HanziData& data, const Back<HanziBack>& back, ErrorBack error = {}) {
        _getHanzi.call(data, back, std::move(error));
    }

private:
    Operation _getHanzi{"ServiceHanziVector.getHanzi", SERVICE, Operation::Policy::Queue};
};

}  // namespace melvix::net
