/*
 * Describes the requests and replies about materials, with fields() as the table between JSON keys
 * and members. The search request sends its conditions, and the other requests send their members,
 * each with an `action` constant that names the operation. MaterialPlayInfoBack and
 * MaterialInfoBack read their details in two passes, first from the top level of the reply and
 * then from a nested object, through one shared table.
 */
#pragma once

#include "net/sdk/records/Conditions.h"
#include "net/sdk/records/Record.h"

namespace melvix::net {

// Throughout, `rumid` is the id of a material.

struct MaterialListData {
    static constexpr auto action = "getlist";
    // Texts for the `condition` key of a text condition, which is empty in `materialName` and
    // `remarks` until the caller sets it.
    static constexpr auto CONDITION_EQUAL = "EQUAL";
    static constexpr auto CONDITION_LIKE = "LIKE";

    // Change these through the pointer, as in userID->append(7). A copy of the record shares the
    // same lists, so a change made through the copy shows in the original too.
    SharedList materialStyle = emptyList(), userID = emptyList(), schoolID = emptyList(), schoolGrade = emptyList();
    SharedList schoolStyle = emptyList(), teacherVer = emptyList(), disciplineStyle = emptyList();
    SharedList sellingCategory = emptyList();
    /// Province, city, county and township.
    SharedObject divisions =
        std::make_shared<QJsonObject>(QJsonObject{{"sheng", ""}, {"shi", ""}, {"xian", ""}, {"xiang", ""}});
    // Empty bounds and texts are still sent, as {"from":"","to":""} for a range.
    SharedObject dateRange = rangeCondition("", ""), priceRange = rangeCondition("", "");
    SharedObject materialName = textCondition("", ""), remarks = textCondition("", "");
    // Copies the pointers above, so it must stay declared after them. All thirteen conditions are
    // sent, also those left untouched. The keys differ from the member names in case, and
    // `materialName` travels as `Name`.
    Conditions Condition{{"MaterialStyle", materialStyle},
                         {"UserID", userID},
                         {"SchoolID", schoolID},
                         {"SchoolGrade", schoolGrade},
                         {"SchoolStyle", schoolStyle},
                         {"TeacherVer", teacherVer},
                         {"DisciplineStyle", disciplineStyle},
                         {"Divisions", divisions},
                         {"DateRange", dateRange},
                         {"PriceRange", priceRange},
                         {"SellingCategory", sellingCategory},
                         {"Name", materialName},
                         {"Remarks", remarks}};

    Fields fields() { return searchFields(action, Condition); }
};

struct MaterialPlayInfoData {
    static constexpr auto action = "getplayinfo";

    int32_t rumid = 0;

    Fields fields() { return {{"rumid", &rumid}, {"action", action}}; }
};

struct MaterialInfoData {
    static constexpr auto action = "getinfo";

    int32_t rumid = 0;

    Fields fields() { return {{"rumid", &rumid}, {"action", action}}; }
};

struct MaterialSetInfoData {
    static constexpr auto action = "setinfo";

    // Every member is sent, also one that was not set, which travels as 0 or as empty text. A
    // caller that means to change one value therefore has to fill in the others as well.
    int32_t rumid = 0, SchoolID = 0, GradeID = 0, DisciplineID = 0, MatStyID = 0, TeachVerID = 0, Cost = 0;
    // The key `Pass` is among those whose values maskSecrets replaces, as it compares keys without
    // regard to case.
    QString Name = "", Path = "", Pass = "", Remark = "";

    Fields fields() {
        return {{"rumid", &rumid},       {"SchoolID", &SchoolID},
                {"GradeID", &GradeID},   {"DisciplineID", &DisciplineID},
                {"MatStyID", &MatStyID}, {"TeachVerID", &TeachVerID},
                {"Name", &Name},         {"Cost", &Cost},
                {"Path", &Path},         {"Pass", &Pass},
                {"Remark", &Remark},     {"action", action}};
    }
};

struct MaterialListBack : ListReply<MaterialListBack> {
    static constexpr auto NAME = "MaterialListBack";
};

/// The keys of the lesson player's configuration.
struct MaterialPlayInfoBack : StatusReply<MaterialPlayInfoBack> {
    static constexpr auto NAME = "MaterialPlayInfoBack";

    QString server;  ///< the media server
    QString media;   ///< the root of the media files
    int32_t classid = 0;
    QString nyr;  ///< the date folder
    QString slyd, tavo, flv;
    // Kept whole as it came, and also the source of the second pass in filled().
    QJsonValue playinfo;

    // The details are listed beside `playinfo`, so they are also accepted at the top level of the
    // reply.
    Fields fields() { return with(joined(details(), {{"playinfo", &playinfo}})); }
    // Needs `playinfo` to be stored already. A detail found in it replaces the value from the top
    // level, and one that it lacks keeps that value. When `playinfo` is null or no object, nothing
    // changes.
    void filled(const QJsonValue&) { copyFields(details(), playinfo); }

private:
    // A key added here is read in both passes. `playinfo` itself stays out, or the second pass
    // could overwrite the object that it is reading.
    Fields details() {
        return {{"server", &server}, {"media", &media}, {"classid", &classid}, {"nyr", &nyr},
                {"slyd", &slyd},     {"tavo", &tavo},   {"flv", &flv}};
    }
};

struct MaterialInfoBack : InfoReply<MaterialInfoBack> {
    static constexpr auto NAME = "MaterialInfoBack";

    int32_t rumid = 0, matid = 0, usrid = 0, schoolid = 0, gradeid = 0, disciplineid = 0, pubstatuid = 0;
    int32_t matstyid = 0, teachverid = 0, cost = 0, hotval = 0;
    QString name = "", path = "", pass = "", createtime = "", previewlink = "", downlink = "", remark = "";
    /// These are never taken from `info`.
    int32_t typeId = 0, playcount = 0, salesCount = 0, teachdivide = 0, answerchannel = 0;

    // The five counters and types are added here and not in details(), which is what keeps the
    // second pass away from them: a `playcount` of 3 inside `info` is passed over, while one at
    // the top level is stored.
    Fields fields() {
        return with(joined(details(), {{"typeid", &typeId},
                                       {"playcount", &playcount},
                                       {"salesCount", &salesCount},
                                       {"teachdivide", &teachdivide},
                                       {"answerchannel", &answerchannel},
                                       {"info", &info}}));
    }
    // Runs on the stored `info`, whose values take precedence. With a `hotval` of 2 at the top
    // level and 9 inside, the result is 9; without one inside it stays 2.
    void filled(const QJsonValue&) { copyFields(details(), info); }

private:
    // Points into this object, so it is built anew for each pass and not kept, which leaves the
    // record free to be copied.
    Fields details() {
        return {{"rumid", &rumid},
                {"matid", &matid},
                {"usrid", &usrid},
                {"schoolid", &schoolid},
                {"gradeid", &gradeid},
                {"disciplineid", &disciplineid},
                {"pubstatuid", &pubstatuid},
                {"matstyid", &matstyid},
                {"teachverid", &teachverid},
                {"name", &name},
                {"cost", &cost},
                {"path", &path},
                {"pass", &pass},
                {"hotval", &hotval},
                {"createtime", &createtime},
                {"previewlink", &previewlink},
                {"downlink", &downlink},
                {"remark", &remark}};
    }
};

// Adds nothing but its name to what StatusReply reads.
struct MaterialSetInfoBack : StatusReply<MaterialSetInfoBack> {
    static constexpr auto NAME = "MaterialSetInfoBack";
};

}  // namespace melvix::net
