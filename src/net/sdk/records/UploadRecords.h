#pragma once

#include "net/sdk/records/Record.h"

namespace melvix::net {

struct UploadCreateData {
    static constexpr auto action = "create";

    uint32_t size = 0, blocksize = 0, blockcount = 0;
    QString md5;
    QString sha1 = "";
    uint32_t shcool = 0;  ///< the school's id, under the key that the server knows

    Fields fields() {
        return {{"size", &size}, {"blocksize", &blocksize}, {"blockcount", &blockcount}, {"md5", &md5},
                {"sha1", &sha1}, {"shcool", &shcool},       {"action", action}};
    }
};

struct UploadDoData {
    static constexpr auto action = "upload";

    uint32_t tid = 0;
    uint32_t index = 0;  ///< from 1
    uint32_t size = 0;   ///< the block size, also for a shorter last block
    uint32_t check = 1;

    Fields fields() {
        return {{"tid", &tid}, {"index", &index}, {"size", &size}, {"check", &check}, {"action", action}};
    }
};

struct UploadSaveData {
    static constexpr auto action = "saveas";

    uint32_t tid = 0, uid = 0, SchoolID = 0, GradeID = 0, DisciplineID = 0, MaterialStyleID = 0, TeachverID = 0;
    uint32_t Cost = 0;
    QString Name, Path, Remark;
    QString Pass = "private";

    Fields fields() {
        return {{"tid", &tid},
                {"uid", &uid},
                {"SchoolID", &SchoolID},
                {"GradeID", &GradeID},
                {"DisciplineID", &DisciplineID},
                {"MaterialStyleID", &MaterialStyleID},
                {"TeachverID", &TeachverID},
                {"Name", &Name},
                {"Cost", &Cost},
                {"Path", &Path},
                {"Pass", &Pass},
                {"Remark", &Remark},
                {"action", action}};
    }
};

struct UploadCreateBack : Reply<UploadCreateBack> {
    static constexpr auto NAME = "UploadCreateBack";

    uint32_t ret = 0;
    uint32_t tid = 0;   ///< the upload task
    uint32_t next = 0;  ///< the block that the server wants, from 1; 0 for none
    uint32_t size = 0;
    uint32_t count = 0;  ///< of blocks
    QString msg;
    QString filePath;  ///< set by the service, so that a server cannot choose the file

    Fields fields() {
        return {{"ret", &ret}, {"tid", &tid}, {"next", &next}, {"size", &size}, {"count", &count}, {"msg", &msg}};
    }
};

struct UploadDoBack : Reply<UploadDoBack> {
    static constexpr auto NAME = "UploadDoBack";

    uint32_t ret = 0, tid = 0, next = 0, size = 0;
    QString msg;
    uint32_t totalPro = 0;  ///< per cent of the whole upload, set by the service

    Fields fields() { return {{"ret", &ret}, {"tid", &tid}, {"next", &next}, {"size", &size}, {"msg", &msg}}; }
};

struct UploadSaveBack : StatusReply<UploadSaveBack> {
    static constexpr auto NAME = "UploadSaveBack";
};

}  // namespace melvix::net
