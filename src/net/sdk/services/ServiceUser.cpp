#include "net/sdk/services/ServiceUser.h"

#include "platform/core/Md5.h"

namespace melvix::net {

QString ServiceUser::digestOf(const QString& password) {
    return Md5::ofText(Md5::ofText(Md5::ofText(password)));
}

void ServiceUser::login(const QString& u, const QString& p, const Back<UserLoginBack>& back) {
    _login.call(UserLoginData{u, digestOf(p)}, back);
}

void ServiceUser::loginout(int32_t uid, const Back<UserLoginoutBack>& back) {
    _loginout.call(UserLoginoutData{uid}, back);
}

void ServiceUser::reg(const QString& u, const QString& p, const QString& m, const Back<UserRegBack>& back) {
    _reg.call(UserRegData{u, digestOf(p), m}, back);
}

void ServiceUser::getInfo(uint32_t uid, const Back<UserInfoData>& back, const KeyFilter& filter, ErrorBack error) {
    const auto query = [uid, filter] {
        UserInfoData request;
        request.uid = uid;
        if (filter && !filter->contains("uid")) filter->append("uid");
        return makeQueryWithFilter(toJson(request), filter);
    };
    _getInfo.callWith(query, back, std::move(error));
}

void ServiceUser::setInfo(UserInfoData& data, const Back<bool>& back) {
    if (!_setInfo.pending()) *data._iaction = "set";
    _setInfo.call(data, back);
}

}  // namespace melvix::net
