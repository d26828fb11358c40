#pragma once

#include "net/sdk/records/NSTavoSDK.h"
#include "net/sdk/records/Record.h"

namespace melvix::net {

struct UserLoginData {
    static constexpr auto toServer = "Logon.aspx";

    QString u;
    QString p;  ///< the password's digest

    Fields fields() { return {{"u", &u}, {"p", &p}}; }
};

struct UserLoginoutData {
    static constexpr auto toServer = "Logon.aspx";

    int32_t logoutuid = 0;

    Fields fields() { return {{"logoutuid", &logoutuid}}; }
};

struct UserRegData {
    static constexpr auto toServer = "register.aspx";

    QString u;
    QString p;  ///< the password's digest
    QString m;

    Fields fields() { return {{"u", &u}, {"p", &p}, {"m", &m}}; }
};

/// A profile: both the request and the reply.
struct UserInfoData : Reply<UserInfoData> {
    static constexpr auto NAME = "UserInfoData";
    static constexpr auto toServer = "info.aspx";

    uint32_t uid = 0, grade = 0, sex = 0, blood = 0;
    int32_t sta = 0;
    QString name, showname, chsname, engname, birthday, hometown, site, home, telephone, phone, profilestr, headpic;
    QString p2pkey, ret;

    /// The request's kind, "get" or "set", which only the SDK sets.
    NSTavoSDK<QString> _iaction{"get"};

    const QString& iaction() const { return *_iaction; }
    const QString& nickname() const { return showname; }
    /// A table of all keys, for display.
    QString getContent() const;

    Fields fields();
};

struct UserLoginBack : Reply<UserLoginBack> {
    static constexpr auto NAME = "UserLoginBack";

    uint32_t sid = 0;  ///< above 0 after a successful sign-in; a negative one in the reply is a refusal, and reads 0
    uint32_t uid = 0;
    JsonList group;
    QString sn = "nickName";
    QString time = "", uname = "", sign = "";
    QString ret;  ///< the server's words; null unless they were text
    /// False when the reply is no object, or its `sid`, `uid` or `group` is of a kind that holds no number.
    bool recognised = true;

    const QString& nickname() const { return sn; }
    bool isStudent() const { return inGroup(GROUP_STUDENT); }
    bool isTeacher() const { return inGroup(GROUP_TEACHER); }
    bool isManager() const { return inGroup(GROUP_MANAGER); }
    bool isUser() const { return inGroup(GROUP_USER); }
    bool disabled() const { return inGroup(GROUP_CLOSED); }

    Fields fields() {
        return {{"sid", &sid},   {"uid", &uid},     {"group", &group}, {"sn", &sn},
                {"time", &time}, {"uname", &uname}, {"sign", &sign},   {"ret", &ret}};
    }
    void filled(const QJsonValue& reply);

private:
    enum Group { GROUP_STUDENT = 1, GROUP_TEACHER, GROUP_MANAGER, GROUP_USER, GROUP_CLOSED };

    bool inGroup(int id) const { return group && group->contains(id); }
};

struct UserLoginoutBack : StatusReply<UserLoginoutBack> {
    static constexpr auto NAME = "UserLoginoutBack";
};

struct UserRegBack : Reply<UserRegBack> {
    static constexpr auto NAME = "UserRegBack";

    uint32_t sid = 0;  ///< as in `UserLoginBack`
    QString ret;

    Fields fields() { return {{"sid", &sid}, {"ret", &ret}}; }
    void filled(const QJsonValue& reply);
};

}  // namespace melvix::net
