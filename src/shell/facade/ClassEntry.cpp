/*
 * Talks to the media server about live classes and turns its positional replies into records. The
 * usual path is reachable(), askForList() and readList() to choose a class, then request() to join
 * it. When the join is reported, isOwnReply() tells whether it concerns this user; if so, fill()
 * and, where wanted, fillWhiteboard() complete the record, and enter() opens the classroom. The
 * connection and the user come from the shared MelvixOnline and UserData.
 */
#include "shell/facade/ClassEntry.h"

#include "net/media/codec/CommandCodes.h"
#include "platform/rtmp/NetStatusEvent.h"
#include "shell/facade/MelvixOnline.h"
#include "shell/records/UserData.h"

namespace melvix::shell::class_entry {
namespace {

// Positions in a join reply, in the server's order: PEOPLE is 2 and STREAMS is 8. Positions 0 and
// 9 are not read here, so inserting a name would shift those after it.
enum Field { USER = 1, PEOPLE, TIME, TEACHER_STREAM, DECK, LESSON, PAGE, STREAMS, WHITE_PAGE = 10, WHITE_OPEN };

}  // namespace

bool reachable() {
    MelvixOnline& application = MelvixOnline::me();
    if (application.isOnline()) return true;
    application.showMsg("与服务器的连接已断开，正在重新连接，请稍后再试");
    // Leaves a connection that is still being made alone, so repeated tries do not restart it.
    application.reloadOnline();
    return false;
}

bool isLost(const QString& statusCode) {
    using Status = platform::NetStatusEvent;
    return statusCode == Status::CONNECT_FAILED || statusCode == Status::CONNECT_REJECTED ||
           statusCode == Status::CONNECT_CLOSED;
}

void askForList(int pageSize, int page) {
    constexpr int allSubjects = -1;
    MelvixOnline::me().maskMsg("正在获取课堂列表...");
    if (const auto& connection = MelvixOnline::me().netOnline()) {
        connection->call(net::cmd::CLASS_LIST, UserData::me().uid, allSubjects, pageSize, page);
    }
}

ClassList readList(const QVariantList& reply, int pageSize) {
    enum { TOTAL = 1, ROWS = 3 };
    const qint64 total = reply.value(TOTAL).toLongLong();
    // Rounds up: 21 classes at 10 a page make 30 / 10 = 3 pages, and none still make 1. `pageSize`
    // must be above 0, as it divides.
    ClassList list{total, int(std::max<qint64>(1, (total + pageSize - 1) / pageSize))};
    // A server that sends more rows than a page holds does not get them shown.
    for (const QVariant& row : reply.value(ROWS).toList()) {
        if (std::ssize(list.classes) >= pageSize) break;
        list.classes.push_back(OnlineData::fromClassRow(row.toList()));
    }
    return list;
}

void request(const OnlineData& record, const QString& password) {
    // Without a connection nothing is sent, and the caller is not told.
    if (const auto& connection = MelvixOnline::me().netOnline()) {
        connection->call(net::cmd::JOIN, UserData::me().uid, record.classID, password);
    }
}

bool isOwnReply(const QVariantList& reply) {
    // The size is checked first, because a missing user field read as 0 would match a user whose
    // uid is 0.
    return reply.size() > USER && reply[USER].toUInt() == UserData::me().uid;
}

void fill(OnlineData& record, const QVariantList& reply) {
    // A server that leaves out the trailing fields means none.
    record.numberPeople = reply.value(PEOPLE).toUInt();
    record.setTime(reply.value(TIME).toInt());
    record.radio = reply.value(TEACHER_STREAM).toString();
    // serverUrl() gives an empty address for an empty path or one that leads to another host, so
    // the record then has no deck; the lesson below is treated alike.
    record.myppt = MelvixOnline::me().serverUrl(reply.value(DECK).toString());
    record.mytavo = MelvixOnline::me().serverUrl(reply.value(LESSON).toString());
    record.page = reply.value(PAGE).toInt();
}

void fillWhiteboard(OnlineData& record, const QVariantList& reply) {
    record.wpage = reply.value(WHITE_PAGE).toInt();
    record.isOpenWB = reply.value(WHITE_OPEN).toBool();
}

void enter(const OnlineData& record, const QVariantList& reply) {
    MelvixOnline& application = MelvixOnline::me();
    // The classroom gets its own copy, so what it changes there does not reach the caller's
    // record.
    const auto copy = record.clone();
    application.clearScene();
    application.enterPlayOnline(copy);

    const auto connection = application.netOnline();
    // The teacher's stream is played only when the class's time is above 0; the streams listed in
    // the reply are played in either case.
    if (copy->time() > 0) connection->play(copy->radio);
    for (const QVariant& stream : reply.value(STREAMS).toList()) connection->play(stream.toString());
}

}  // namespace melvix::shell::class_entry
