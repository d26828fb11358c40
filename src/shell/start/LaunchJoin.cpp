/*
 * Waits for the media server's connection, asks once to join the class from the launch parameters,
 * and enters it when the reply comes. A check on each frame bounds the first wait and a delayed
 * call the second, both by PATIENCE_MS. `_asked` parts the two phases: until it is set, receive
 * acts only on a lost connection.
 */
#include "shell/start/LaunchJoin.h"

#include "net/media/VxDecorder.h"
#include "net/media/Vxcode.h"
#include "net/media/codec/CommandCodes.h"
#include "platform/core/Clock.h"
#include "platform/core/Numbers.h"
#include "shell/facade/ClassEntry.h"
#include "shell/facade/MelvixOnline.h"

namespace melvix::shell {
namespace {

constexpr qint64 PATIENCE_MS = 10'000;
constexpr QSize USUAL_BOARD(920, 600);

// A side that is zero or negative gives the usual one: a width of "-5" becomes 920, while "800"
// stays 800.
int32_t sideOf(const QString& parameter, int32_t usual) {
    return toInt32(parameter) > 0 ? toInt32(parameter) : usual;
}

}  // namespace

LaunchJoin::LaunchJoin(const QMap<QString, QString>& parameters) : _startedAt(Clock::now()) {
    _record.classID = toUint32(parameters["class_id"]);
    _record.teacherID = toUint32(parameters["teacher_id"]);
    _record.bwidth = sideOf(parameters["width"], USUAL_BOARD.width());
    _record.bheight = sideOf(parameters["height"], USUAL_BOARD.height());
    on(Event::ENTER_FRAME, this, &LaunchJoin::awaitConnection);
    net::VxDecorder::me().listenEvent(&LaunchJoin::receive, this);
    MelvixOnline::me().reloadOnline();
}

void LaunchJoin::awaitConnection() {
    const bool late = Clock::now() - _startedAt > PATIENCE_MS;
    // Lateness outranks a connection: past 10 seconds the wait ends even if the connection has
    // just come up.
    if (!late && !net::VxDecorder::me().connection()) return;

    off(Event::ENTER_FRAME, this);
    if (late) return giveUp("没有找到在线课堂！");
    _asked = true;
    class_entry::request(_record, _record.passWord);
    // A server that takes the request and never answers it.
    callAfter(PATIENCE_MS, this, [this] { giveUp("没有找到在线课堂！"); });
}

void LaunchJoin::giveUp(const QString& why) {
    off(Event::ENTER_FRAME, this);
    off(net::VxnetEvent::COMPLETE, this);
    cancelCallbacks();
    MelvixOnline::me().msg(why);
}

void LaunchJoin::receive(net::VxnetEvent& event) {
    if (event.cmdcode() == net::cmd::STATUS && class_entry::isLost(event.data().value(1).toString()))
        return giveUp(class_entry::UNREACHABLE + "，请稍后再试");
    if (!_asked) return;
    const int status = event.data().value(0).toInt();
    // Only a successful join is checked for being this client's own; a status of 0 or less is
    // taken as the refusal of this request.
    if (event.cmdcode() != net::cmd::JOIN || (status > 0 && !class_entry::isOwnReply(event.data()))) return;

    off(net::VxnetEvent::COMPLETE, this);
    // Otherwise the time-out would still announce that no class was found, after the class has
    // been entered.
    cancelCallbacks();
    if (status <= 0) return MelvixOnline::me().msg(net::Vxcode::Error(status));
    class_entry::fill(_record, event.data());
    class_entry::fillWhiteboard(_record, event.data());
    MelvixOnline::me().setAspectRatio(MelvixOnline::LANDSCAPE);
    class_entry::enter(_record, event.data());
}

}  // namespace melvix::shell
