/*
 * Runs the Live tab as a dialogue with the media server: reaching the stage renews the connection,
 * and the answers come back through receive(), which hands each to its step by command code. A
 * successful connection starts the list or a join that was waiting for it. The flag calling holds
 * back further requests until an answer or a timeout clears it, and min and max tell whether a
 * pull may ask for another page. The connection belongs to one view at a time, which closes it in
 * unsetup unless handOver was called first.
 */
#include "shell/main/OptMainOnline.h"

#include "net/media/VxDecorder.h"
#include "net/media/Vxcode.h"
#include "net/media/codec/CommandCodes.h"
#include "platform/rtmp/NetStatusEvent.h"
#include "shell/facade/ClassEntry.h"
#include "shell/facade/MelvixOnline.h"

namespace melvix::shell {

OptMainOnline::OptMainOnline()
    : _grid(*this, ClassViewBox::TYPE_ONLINE, {this, &OptMainOnline::select}),
      _input(make<PasswordInput>(MelvixOnline::stageWidth, MelvixOnline::stageHeight)) {
    on(Event::ADDED_TO_STAGE, this, &OptMainOnline::connect);
    on(Event::REMOVED_FROM_STAGE, this, &OptMainOnline::stopListening);
    _input->on(PasswordInput::PASSWORD, this, &OptMainOnline::joinWithPassword);
    // No answer comes to a request that the server never had.
    MelvixOnline::me().on(MelvixOnline::MASK_TIMED_OUT, this, [this] { calling = false; });
}

void OptMainOnline::connect() {
    min = 0;
    // Listening starts before the connection is renewed, so that its first status is not missed.
    net::VxDecorder::me().listenEvent(&OptMainOnline::receive, this);
    MelvixOnline::me().reloadOnline();
}

void OptMainOnline::stopListening() {
    off(net::VxnetEvent::COMPLETE, this, &OptMainOnline::receive);
    _input->removeFromParent();
}

void OptMainOnline::handOver() {
    _ownsConnection = false;
    off(Event::ADDED_TO_STAGE, this);
    stopListening();
}

void OptMainOnline::receive(net::VxnetEvent& event) {
    const QVariantList& data = event.data();
    // An answer of any kind ends the wait, even an error; otherwise later taps and page requests
    // would stay blocked. An empty reply reads as status 0 and so counts as an error.
    calling = false;
    MelvixOnline::me().maskMsg(std::nullopt);
    if (const int status = data.value(0).toInt(); status <= 0)
        return MelvixOnline::me().showMsg(net::Vxcode::Error(status));

    switch (event.cmdcode()) {
        case net::cmd::STATUS: return connectionChanged(data.value(1).toString());
        case net::cmd::CLASS_LIST_CHANGED: return askForPage();
        case net::cmd::CLASS_LIST: return showPage(data);
        case net::cmd::JOIN: return enterClass(data);
        default: return;
    }
}

void OptMainOnline::connectionChanged(const QString& statusCode) {
    if (statusCode == platform::NetStatusEvent::CONNECT_SUCCESS) {
        // Taken out as it is read, so that a later reconnection does not join again. The join goes
        // before the list.
        if (const auto waiting = std::exchange(_joinWhenConnected, std::nullopt))
            return join(waiting->record, waiting->password);
        return restartList();
    }
    if (!class_entry::isLost(statusCode)) return;
    // A tap or a pull connects anew.
    _joinWhenConnected.reset();
    MelvixOnline::me().showMsg(class_entry::UNREACHABLE + "，请稍后下拉重试");
}

void OptMainOnline::restartList() {
    cleanList();
    min = 0;
    max = 1;
    askForPage();
}

void OptMainOnline::updateUp() {
    // Checked before the list is emptied: askForPage would send nothing, and the tiles would be
    // gone.
    if (!calling && class_entry::reachable()) restartList();
}

void OptMainOnline::updateDown() {
    if (min < max) askForPage();
}

void OptMainOnline::askForPage() {
    if (!calling && class_entry::reachable()) {
        calling = true;
        // Pages count from 1: with 2 loaded, page 3 is asked for.
        class_entry::askForList(perNumber, min + 1);
    }
}

void OptMainOnline::showPage(const QVariantList& reply) {
    const auto [total, pages, classes] = class_entry::readList(reply, perNumber);
    max = pages;
    // If the server has 2 pages, the first reply makes min 1 and a pull asks on; the second makes
    // it 2, and updateDown stops.
    if (total > 0) ++min;
    if (classes.empty()) MelvixOnline::me().showMsg(_grid.isEmpty() ? "没有找到直播课程" : "没有更多的直播课程了");
    _grid.append(classes);
}

void OptMainOnline::select(ClassViewBox& tile) {
    if (calling || _moveing) return;
    _selected = refOf(&tile);
    if (tile.data()->usePassword == 0) return join(tile.data(), {});
    // The join then waits for the dialog's PASSWORD event, which leads to joinWithPassword.
    if (stage()) stage()->addChild(_input);
}

void OptMainOnline::joinWithPassword() {
    if (!_selected || !_selected->data()) return;
    _selected->password = _input->password;
    join(_selected->data(), _selected->password);
}

void OptMainOnline::join(const Ref<OnlineData>& record, const QString& password) {
    if (!class_entry::reachable()) {
        // calling stays false here, so a tap on another class can replace the waiting join.
        _joinWhenConnected = Join{record, password};
        return;
    }
    calling = true;
    targetData = record;
    MelvixOnline::me().maskMsg("正在进入教室。。。");
    class_entry::request(*record, password);
}

void OptMainOnline::enterClass(const QVariantList& reply) {
    if (!targetData || !class_entry::isOwnReply(reply)) return;
    // Taken out so that a repeated reply finds no target and does not enter the class twice.
    const auto record = std::exchange(targetData, nullptr);
    class_entry::fill(*record, reply);
    class_entry::fillWhiteboard(*record, reply);
    MelvixOnline::me().setAspectRatio(MelvixOnline::LANDSCAPE);
    class_entry::enter(*record, reply);
}

void OptMainOnline::unsetup() {
    stopListening();
    cleanList();
    _selected.reset();
    // The exchange lets the connection be closed once at most, even if unsetup runs again.
    if (std::exchange(_ownsConnection, false)) MelvixOnline::me().closeOnline();
    TabView::unsetup();
}

}  // namespace melvix::shell
