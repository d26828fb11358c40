#pragma once

#include "net/sdk/Operation.h"
#include "net/sdk/records/UserRecords.h"

namespace melvix::net {

/// Accounts. Each operation refuses a call while its last one is pending.
class ServiceUser : public Service {
public:
    static constexpr auto SERVICE = "User/";

    /// What travels in a password's place: its MD5, taken three times over.
    static QString digestOf(const QString& password);

    /// `p` is the password. A request that does not get through calls nothing.
    void login(const QString& u, const QString& p, const Back<UserLoginBack>& back);
    void loginout(int32_t uid, const Back<UserLoginoutBack>& back);
    void reg(const QString& u, const QString& p, const QString& m, const Back<UserRegBack>& back);
    void getInfo(uint32_t uid, const Back<UserInfoData>& back, const KeyFilter& filter = {}, ErrorBack error = {});
    /// Answers true, whatever the reply says.
    void setInfo(UserInfoData& data, const Back<bool>& back);

private:
    static Operation operation(const char* tag, const char* endpoint, bool secret = false) {
        return {tag, QString(SERVICE) + endpoint, Operation::Policy::Refuse, {.secret = secret}};
    }

    Operation _login = operation("ServiceUser.login", UserLoginData::toServer, true);
    Operation _loginout = operation("ServiceUser.loginout", UserLoginoutData::toServer);
    Operation _reg = operation("ServiceUser.reg", UserRegData::toServer, true);
    Operation _getInfo = operation("ServiceUser.getInfo", UserInfoData::toServer);
    Operation _setInfo = operation("ServiceUser.setInfo", UserInfoData::toServer);
};

}  // namespace melvix::net
