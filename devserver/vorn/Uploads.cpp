/*
 * Takes a file in numbered blocks, with the task map carrying the state from one request to the
 * next. "create" must come first, as it gives the "tid" that the later requests name; "upload"
 * then appends the block that is due, and "saveas" only reports whether all have come.
 */
#include "devserver/vorn/Uploads.h"

#include "platform/io/Files.h"

namespace melvix::devserver {

QJsonObject Uploads::answer(const QJsonObject& request, const QByteArray& block) {
    const QString action = request["action"].toString();
    if (action == "create") return create(request);

    // A missing "tid" reads as 0, which no task has, since `create` counts from 1.
    const int id = request["tid"].toInt();
    if (!_tasks.contains(id)) return refusal("没有这个上传任务");
    if (action == "upload") return take(id, request["index"].toInt(), block);
    if (action != "saveas") return refusal("不支持的操作");
    return _tasks[id].complete() ? success() : refusal("文件还没有传完");
}

QJsonObject Uploads::create(const QJsonObject& request) {
    const int id = ++_lastId;
    if (!writeFile(pathOf(id), {})) return refusal("无法保存文件");
    Task& task = _tasks[id];
    task.promisedMd5 = request["md5"].toString().toLower();
    task.blockCount = request["blockcount"].toInt();
    return success({{"tid", id}, {"next", task.next()}, {"size", request["size"]}, {"count", task.blockCount}});
}

QJsonObject Uploads::take(int id, int index, const QByteArray& block) {
    Task& task = _tasks[id];
    // A block out of turn is passed over, and the one that is due asked for again.
    if (!task.complete() && index == task.next()) {
        const bool stored = appendToFile(pathOf(id), block).ok();
        task.digest.add(block);
        task.size += block.size();
        ++task.blocksTaken;
        // The digest can be judged only after the last block: of three, `next()` asks for 1, 2, 3
        // and then gives 0.
        if (!stored || (task.complete() && task.digest.hex() != task.promisedMd5)) {
            _tasks.erase(id);
            (void)removeFile(pathOf(id));
            return refusal("文件校验失败");
        }
    }
    return success({{"tid", id}, {"next", task.next()}, {"size", task.size}});
}

}  // namespace melvix::devserver
