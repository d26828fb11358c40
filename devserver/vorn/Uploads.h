#pragma once

#include <map>

#include "devserver/vorn/Table.h"
#include "platform/core/Md5.h"

namespace melvix::devserver {

/// The block upload. A file is stored under the number of its task, and kept only when its digest is the promised one.
class Uploads {
public:
    explicit Uploads(QString folder) : _folder(std::move(folder)) {}

    QJsonObject answer(const QJsonObject& request, const QByteArray& block);

private:
    struct Task {
        QString promisedMd5;
        int blockCount = 0;
        int blocksTaken = 0;
        qint64 size = 0;
        Md5 digest;

        bool complete() const { return blocksTaken >= blockCount; }
        int next() const { return complete() ? 0 : blocksTaken + 1; }
    };

    QJsonObject create(const QJsonObject& request);
    QJsonObject take(int id, int index, const QByteArray& block);
    QString pathOf(int id) const { return _folder + '/' + QString::number(id); }

    QString _folder;
    std::map<int, Task> _tasks;
    int _lastId = 0;
};

}  // namespace melvix::devserver
