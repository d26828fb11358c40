#include "net/sdk/services/ServiceClassList.h"

namespace melvix::net {
namespace {

void letThrough(QStringList& filter, int32_t filterMode, const QString& key) {
    if (filterMode == 0) {
        filter.removeOne(key);
    } else if (!filter.contains(key)) {
        filter << key;
    }
}

}  // namespace

void ServiceClassList::getlist(const ClassListData& data, const Back<ClassListBack>& back) {
    _getlist.call(data, back);
}

void ServiceClassList::getbuylist(int32_t class_id, const Back<ClassBuyListBack>& back, ErrorBack error) {
    _getbuylist.call(ClassBuyListData{class_id}, back, std::move(error));
}

void ServiceClassList::getinfo(int32_t class_id, const Back<ClassInfoBack>& back, ErrorBack error,
                               const KeyFilter& filter, int32_t filterMode) {
    const auto query = [=] {
        if (filter) {
            letThrough(*filter, filterMode, "action");
            letThrough(*filter, filterMode, "id");
        }
        return makeQueryWithFilter(toJson(ClassInfoData{class_id}), filter, filterMode);
    };
    _getinfo.callWith(query, back, std::move(error));
}

void ServiceClassList::join(int32_t uid, int32_t ktid, const Back<ClassJoinBack>& back, ErrorBack error) {
    _join.call(ClassJoinData{uid, ktid}, back, std::move(error));
}

void ServiceClassList::logoOff(int32_t uid, int32_t ktid, const Back<ClassLogoBack>& back, ErrorBack error) {
    _logoOff.call(ClassLogoData{uid, ktid}, back, std::move(error));
}

void ServiceClassList::start(int32_t ktid, const Back<ClassStartBack>& back, ErrorBack error) {
    _start.call(ClassStartData{ktid}, back, std::move(error));
}

void ServiceClassList::end(int32_t ktid, const Back<ClassEndBack>& back, ErrorBack error) {
    _end.call(ClassEndData{ktid}, back, std::move(error));
}

void ServiceClassList::getstulist(int32_t uid, const Back<ClassStuListBack>& back, ErrorBack error) {
    _getstulist.call(ClassStuListData{uid}, back, std::move(error));
}

}  // namespace melvix::net
