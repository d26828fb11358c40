#pragma once

#include "net/sdk/Operation.h"
#include "net/sdk/records/UploadRecords.h"
#include "platform/core/Md5.h"
#include "platform/core/Timer.h"

namespace melvix::net {

/// Uploads a file in blocks: `create`, then `upload` with its record until a reply's `next` is 0, then `save`.
/// Each refuses a call while its last one is pending; a request that does not get through ends it without a word.
/// No more than one block is ever in memory.
class ServiceFileUpload : public Service {
public:
    static constexpr auto SERVICE = "Fileupload/";
    /// Not a mebibyte: this is what the server counts in.
    static constexpr uint32_t BLOCK_SIZE = 1048567;
    static constexpr auto BLOCK_FILE = "uploadTemp.block";

    ServiceFileUpload();

    /// The bytes that are hashed at each tick.
    static constexpr qint64 MD5Size() { return 102400; }

    /// Hashes the file at path `f`, with progress, and opens an upload task.
    void create(const QString& f, const Back<UploadCreateBack>& back, uint32_t school_id = 0);
    /// Answers with each block's progress and then its record. `data` follows the server's `next`, so an upload that
    /// broke off can be taken up with it. A block number that the file or the task does not have ends it with null.
    void upload(const Ref<UploadCreateBack>& data, const Back<UploadDoBack>& back = {});
    void save(const UploadSaveData& data, const Back<UploadSaveBack>& back) { _save.call(data, back); }

private:
    struct Hashing {
        Hashing(QString path, Back<UploadCreateBack> back, uint32_t school, qint64 size)
            : path(std::move(path)), back(std::move(back)), school(school), size(size) {}

        QString path;
        Back<UploadCreateBack> back;
        uint32_t school;
        qint64 size;
        qint64 step = 0;
        Md5 digest;
    };

    struct Transfer {
        Ref<UploadCreateBack> task;
        Back<UploadDoBack> back;
        bool blockSent = false;
    };

    void hashStep();
    void openTask();
    void endHashing();
    void sendBlock();
    void reportBlockProgress(qint64 sent, qint64 total);
    void takeBlockReply(const Result<QByteArray>& body);
    void endTransfer(const Answer<UploadDoBack>& answer);

    Operation _create;
    Operation _save;
    Timer _tick;
    std::optional<Hashing> _hashing;
    std::optional<Transfer> _transfer;
};

}  // namespace melvix::net
