/*
 * Describes the requests and replies about classes as plain structs, whose fields() ties each JSON
 * key to a member or a constant. A request becomes JSON through that table, and its `action`
 * constant names the operation asked for. ClassListData sends a list of conditions instead of its
 * members, and ClassInfoBack can take its details both from the top level of the reply and from
 * the nested `info`.
 */
#pragma once

#include "net/sdk/records/Conditions.h"
#include "net/sdk/records/Record.h"

namespace melvix::net {

// Throughout, `ktid` is the id of a class.

struct ClassListData {
    static constexpr auto action = "getlist";

    SharedList uid = emptyList(), schoolid = emptyList(), gradeid = emptyList(), teachverid = emptyList();
    SharedList disciplineid = emptyList(), status = emptyList();
    SharedObject showname = textCondition("方程", "LIKE"), remark = textCondition("方程", "LIKE");
    SharedObject timelength = rangeCondition("0", "600"), cost = rangeCondition("0", "1000000");
    SharedObject begintime = anyTime(), jointime = anyTime(), createdate = anyTime();
    // Holds copies of the pointers above, so it must stay declared below them. After
    // uid->append(7) the entry travels as {"uid":[7]}, and untouched as {"uid":[]}. Only these
    // three are sent at first; a search by another member, such as `cost`, needs an entry for it
    // here.
    Conditions Condition{{"uid", uid}, {"status", status}, {"begintime", begintime}};

    Fields fields() { return searchFields(action, Condition); }

private:
    /// Year, month, day, hour and minute.
    static SharedObject anyTime() { return rangeCondition("200901010101", "209912121212"); }
};

struct ClassInfoData {
    static constexpr auto action = "get";

    // Both are sent even when they are still 0.
    int32_t id = 0, uid = 0;
    /// Each names a field that the reply is to have.
    QString schoolid = "schoolid", gradeid = "gradeid", teachverid = "teachverid", disciplineid = "disciplineid";
    QString showname = "showname", timelength = "timelength", begintime = "begintime", jointime = "jointime";
    QString cost = "cost", remark = "remark";

    // Left alone, the request names all ten text fields, with pairs such as "cost":"cost".
    Fields fields() {
        return {{"id", &id},
                {"uid", &uid},
                {"schoolid", &schoolid},
                {"gradeid", &gradeid},
                {"teachverid", &teachverid},
                {"disciplineid", &disciplineid},
                {"showname", &showname},
                {"timelength", &timelength},
                {"begintime", &begintime},
                {"jointime", &jointime},
                {"cost", &cost},
                {"remark", &remark},
                {"action", action}};
    }
};

struct ClassBuyListData {
    static constexpr auto action = "getBuyList";

    int32_t ktid = 0;

    Fields fields() { return {{"ktid", &ktid}, {"action", action}}; }
};

struct ClassJoinData {
    static constexpr auto action = "join";

    int32_t uid = 0, ktid = 0;

    Fields fields() { return {{"uid", &uid}, {"ktid", &ktid}, {"action", action}}; }
};

// Sends `logoff`, with the same two ids as ClassJoinData.
struct ClassLogoData {
    static constexpr auto action = "logoff";

    int32_t uid = 0, ktid = 0;

    Fields fields() { return {{"uid", &uid}, {"ktid", &ktid}, {"action", action}}; }
};

struct ClassStartData {
    static constexpr auto action = "start";

    int32_t ktid = 0;

    Fields fields() { return {{"ktid", &ktid}, {"action", action}}; }
};

struct ClassEndData {
    static constexpr auto action = "end";

    int32_t ktid = 0;

    Fields fields() { return {{"ktid", &ktid}, {"action", action}}; }
};

// Asks by `uid` and sends no `ktid`.
struct ClassStuListData {
    static constexpr auto action = "getstulist";

    int32_t uid = 0;

    Fields fields() { return {{"uid", &uid}, {"action", action}}; }
};

struct ClassInfoBack : InfoReply<ClassInfoBack> {
    static constexpr auto NAME = "ClassInfoBack";

    int32_t id = 0, schoolid = 0, gradeid = 0, teachverid = 0, disciplineid = 0, timelength = 0, cost = 0;
    QString showname = "", begintime = "", jointime = "";
    // Keeps the JSON value as it came, with no conversion to text.
    QJsonValue remark;

    // Lists the details beside `info`, so that a reply which has them at its top level fills them
    // too.
    Fields fields() { return with(joined(details(), {{"info", &info}})); }
    // Reads `info`, so that member must be stored first. A value found there replaces the one from
    // the top level, and a key that `info` lacks leaves its member alone: with a cost of 5 outside
    // and 8 inside, `cost` ends as 8.
    void filled(const QJsonValue&) { copyFields(details(), info); }

private:
    // Serves both passes, so a detail added here is looked for in both places. The table is built
    // on each call because its pointers belong to this object and would be wrong for a copy.
    Fields details() {
        return {{"id", &id},
                {"schoolid", &schoolid},
                {"gradeid", &gradeid},
                {"teachverid", &teachverid},
                {"disciplineid", &disciplineid},
                {"showname", &showname},
                {"timelength", &timelength},
                {"begintime", &begintime},
                {"jointime", &jointime},
                {"cost", &cost},
                {"remark", &remark}};
    }
};

struct ClassListBack : ListReply<ClassListBack> {
    static constexpr auto NAME = "ClassListBack";
};

struct ClassBuyListBack : ListReply<ClassBuyListBack> {
    static constexpr auto NAME = "ClassBuyListBack";
};

struct ClassStuListBack : ListReply<ClassStuListBack> {
    static constexpr auto NAME = "ClassStuListBack";
};

struct ClassJoinBack : InfoReply<ClassJoinBack> {
    static constexpr auto NAME = "ClassJoinBack";
};

struct ClassLogoBack : InfoReply<ClassLogoBack> {
    static constexpr auto NAME = "ClassLogoBack";
};

struct ClassStartBack : InfoReply<ClassStartBack> {
    static constexpr auto NAME = "ClassStartBack";
};

struct ClassEndBack : InfoReply<ClassEndBack> {
    static constexpr auto NAME = "ClassEndBack";
};

}  // namespace melvix::net
