#pragma once

#include <QVariantList>

#include "shell/records/OnlineData.h"

/// The steps of finding and joining a live class, which the Live tab, the older list and a launch into a class all
/// take.
namespace melvix::shell::class_entry {

/// Whether the media server can be asked. When the connection is down, says so at once and connects anew, so that
/// a later request can be answered.
bool reachable();
/// Whether a status of the connection says that it failed, was refused, or has closed.
bool isLost(const QString& statusCode);
/// What the pupil is told then.
inline const QString UNREACHABLE = "无法连接课堂服务器";

/// Under the mask. Pages count from 1.
void askForList(int pageSize, int page);

struct ClassList {
    qint64 total;  ///< on the server
    int pages;     ///< at least 1
    std::vector<Ref<OnlineData>> classes;
};
ClassList readList(const QVariantList& reply, int pageSize);

void request(const OnlineData& record, const QString& password);
/// Whether a join that the server reports is the signed-in user's own, and so has the fields of the class.
bool isOwnReply(const QVariantList& reply);
/// Fills the record from such a reply, all but the whiteboard.
void fill(OnlineData& record, const QVariantList& reply);
void fillWhiteboard(OnlineData& record, const QVariantList& reply);
/// Clears the scene, opens the classroom with a copy of the record, and plays the streams that are running.
void enter(const OnlineData& record, const QVariantList& reply);

}  // namespace melvix::shell::class_entry
