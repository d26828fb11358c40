#include "net/sdk/services/ServiceFileUpload.h"

#include "net/loader/upload/StepLoader.h"
#include "platform/core/Log.h"
#include "platform/io/Fetch.h"
#include "platform/io/Files.h"

namespace melvix::net {
namespace {

constexpr auto LOG = "ServiceFileUpload.upload";
constexpr int TICK_MS = 10;
constexpr int WHOLE = 100;

qint64 piecesOf(qint64 size, qint64 pieceSize) {
    return (size + pieceSize - 1) / pieceSize;
}

Operation operation(const char* tag) {
    return {tag, ServiceFileUpload::SERVICE, Operation::Policy::Refuse, {.loader = &upload::StepLoader::me()}};
}

/// A file that has gone is not judged here: it has an error code of its own.
bool isBeyondTheEnd(uint32_t block, const UploadCreateBack& task) {
    const auto size = fileSize(task.filePath);
    return block > task.count || (size && block > piecesOf(*size, ServiceFileUpload::BLOCK_SIZE));
}

}  // namespace

ServiceFileUpload::ServiceFileUpload()
    : _create(operation("ServiceFileUpload.create")), _save(operation("ServiceFileUpload.save")), _tick(TICK_MS) {
    _tick.on(Timer::TIMER, this, &ServiceFileUpload::hashStep);
}

void ServiceFileUpload::create(const QString& f, const Back<UploadCreateBack>& back, uint32_t school_id) {
    if (_hashing || _create.pending()) return back({.error = SdkSettings::ERR_STLL_LOADING});
    const auto size = fileSize(f);
    if (!size) return back({.error = SdkSettings::ERR_FILE_NOTEXIST});
    if (*size > std::numeric_limits<uint32_t>::max()) return back({});  // the request cannot say its size

    _hashing.emplace(f, back, school_id, *size);
    _tick.start();
}

void ServiceFileUpload::hashStep() {
    const qint64 offset = _hashing->step * MD5Size(), wanted = std::min(MD5Size(), _hashing->size - offset);
    const auto bytes = readFilePart(_hashing->path, offset, wanted);
    if (!bytes || bytes->size() != wanted) {
        const auto back = _hashing->back;
        endHashing();
        return back({.error = SdkSettings::ERR_FILE_NOTEXIST});
    }
    _hashing->digest.add(*bytes);

    const qint64 steps = piecesOf(_hashing->size, MD5Size());
    if (++_hashing->step < steps) return _hashing->back({.progress = int(_hashing->step * WHOLE / steps)});
    openTask();
}

void ServiceFileUpload::openTask() {
    const UploadCreateData request{.size = uint32_t(_hashing->size),
                                   .blocksize = BLOCK_SIZE,
                                   .blockcount = uint32_t(piecesOf(_hashing->size, BLOCK_SIZE)),
                                   .md5 = _hashing->digest.hex(),
                                   .shcool = _hashing->school};
    const auto opened = [path = _hashing->path, back = _hashing->back](const Answer<UploadCreateBack>& answer) {
        if (answer.record) answer.record->filePath = path;
        back(answer);
    };
    endHashing();
    _create.call(request, Back<UploadCreateBack>(this, opened));
}

void ServiceFileUpload::endHashing() {
    _tick.stop();
    _hashing.reset();
}

void ServiceFileUpload::upload(const Ref<UploadCreateBack>& data, const Back<UploadDoBack>& back) {
    if (_transfer) return back({.error = SdkSettings::ERR_STLL_LOADING});
    if (!data || data->filePath.isEmpty()) return back({.error = SdkSettings::ERR_FILE_NOTEXIST});
    if (data->next == 0) return back({.error = SdkSettings::ERR_MISSION_COMPLATE});
    _transfer = {data, back};
    sendBlock();
}

void ServiceFileUpload::sendBlock() {
    const UploadCreateBack& task = *_transfer->task;
    const auto block = readFilePart(task.filePath, (qint64(task.next) - 1) * BLOCK_SIZE, BLOCK_SIZE);
    if (!block) return endTransfer({.error = SdkSettings::ERR_FILE_NOTEXIST});
    const QString path = privatePath(BLOCK_FILE);
    if (block->isEmpty() || isBeyondTheEnd(task.next, task) || !writeFile(path, *block)) return endTransfer({});

    const QString url = makeUrl(SERVICE, makeQuery(toJson(UploadDoData{task.tid, task.next, BLOCK_SIZE})));
    trace(LOG, "发送请求：" + loggable(url));
    _transfer->blockSent = false;
    Fetch::start(
        this, url, std::bind_front(&ServiceFileUpload::takeBlockReply, this),
        {.onProgress = std::bind_front(&ServiceFileUpload::reportBlockProgress, this), .upload = Upload{path}});
}

void ServiceFileUpload::reportBlockProgress(qint64 sent, qint64 total) {
    if (_transfer->blockSent) return;
    _transfer->blockSent = sent >= total;
    _transfer->back({.progress = int(sent * WHOLE / total)});
}

void ServiceFileUpload::takeBlockReply(const Result<QByteArray>& body) {
    if (!body) {
        debugLog(LOG, body.error());
        return _transfer.reset();
    }
    const QString text = QString::fromUtf8(*body);
    trace(LOG, "收到反馈：" + text);
    const auto answer = answerOf<UploadDoBack>(makeResponse(text));
    UploadCreateBack& task = *_transfer->task;
    if (!answer.record || isBeyondTheEnd(answer.record->next, task)) return endTransfer({});

    const uint32_t next = answer.record->next;
    answer.record->totalPro = next == 0 ? WHOLE : uint64_t(next) * WHOLE / task.count;
    if (next == 0) return endTransfer(answer);
    runProtected([&] { _transfer->back(answer); });
    task.next = next;
    sendBlock();
}

void ServiceFileUpload::endTransfer(const Answer<UploadDoBack>& answer) {
    runProtected([&] { _transfer->back(answer); });
    _transfer.reset();
}

}  // namespace melvix::net
