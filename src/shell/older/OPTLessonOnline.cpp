/*
 * Lists the live classes of a media server and joins the one that is clicked. Requests go out
 * through class_entry, and the answers come back to receive(), which sorts them by command code.
 * `calling` lets one request run at a time: turnPage() and onClickLesson() set it, and an answer
 * or the mask's time-out clears it. The class clicked is kept in targetData until the answer to
 * the join fills it in.
 */
#include "shell/older/OPTLessonOnline.h"

#include "net/media/VxDecorder.h"
#include "net/media/codec/CommandCodes.h"
#include "shell/facade/ClassEntry.h"
#include "shell/facade/MelvixOnline.h"

namespace melvix::shell::ui {

OPTLessonOnline::OPTLessonOnline() : LayoutHost(816, 452) {
    bindField("configBtn", _configBtn);
    bindField("closeBtn", _closeBtn);
    bindField("flybox", _flybox);
    bindField("msgT", _msgT);
    bindHandler("onClose", &OPTLessonOnline::onClose);
    bindHandler("onConfig", &OPTLessonOnline::onConfig);
}

void OPTLessonOnline::buildUI() {
    panelkit_old::VxComponent::getComponentByURL(layoutPath("optlessonOnline"), this, guard([this] { connect(); }));
}

void OPTLessonOnline::connect() {
    // Listening starts before the connection is renewed, so that the first status event finds its
    // receiver.
    net::VxDecorder::me().listenEvent(&OPTLessonOnline::receive, this);
    // Without this, an answer that never comes would leave `calling` set and block paging and
    // joining for good.
    MelvixOnline::me().on(MelvixOnline::MASK_TIMED_OUT, this, [this] { calling = false; });
    simplePage = emplaceChild<stuff::SimplePage>(guard([this](int page) { turnPage(page); }));
    simplePage->setPosition(360, 422);
    MelvixOnline::me().maskMsg("正在连接服务器...");
    MelvixOnline::me().reloadOnline();
}

void OPTLessonOnline::receive(net::VxnetEvent& event) {
    const QVariantList& data = event.data();
    // Cleared before the status is checked, so that a refusal also frees the list for the next
    // request.
    calling = false;
    MelvixOnline::me().maskMsg(std::nullopt);
    // An event without data reads as status 0, and so counts as an error.
    if (const int status = data.value(0).toInt(); status <= 0) return net::VxDecorder::Error(status);

    switch (event.cmdcode()) {
        case net::cmd::STATUS: return restartOn(data.value(1).toString());
        case net::cmd::CLASS_LIST_CHANGED: return turnPage(simplePage->min());
        case net::cmd::CLASS_LIST: return showPage(data);
        case net::cmd::JOIN: return enterClass(data);
        default: return;
    }
}

void OPTLessonOnline::restartOn(const QString& status) {
    if (!status.contains("Success") && !status.contains("NetworkChange")) return;
    simplePage->setMax(1);
    simplePage->setPage(1);
}

void OPTLessonOnline::turnPage(int page) {
    // A turn asked for while a request runs is dropped, not kept for later.
    if (calling || !class_entry::reachable()) return;
    calling = true;
    class_entry::askForList(perNumber, page);
}

void OPTLessonOnline::showPage(const QVariantList& reply) {
    enum { ROW_COUNT = 2 };
    auto list = class_entry::readList(reply, perNumber);
    // As many rows as the reply says it holds, and no more than it does.
    list.classes.resize(std::clamp<qsizetype>(reply.value(ROW_COUNT).toLongLong(), 0, std::ssize(list.classes)));
    showMsg(QString("共有 %1 个在线课堂").arg(list.total));
    setMax(list.pages);
    freshList(list.classes);
}

void OPTLessonOnline::freshList(const std::vector<Ref<OnlineData>>& records) {
    // Cards are taken off the screen but stay in _boxlist for the next page. New ones are made
    // only when a page needs more than there are, and each gets its listener at that moment, so
    // reuse does not add a second one.
    for (const auto& card : _boxlist) card->removeMe();
    while (_boxlist.size() < records.size()) {
        _boxlist.emplace_back(make<stuff::OnlineBox>())->on(Event::SELECT, this, &OPTLessonOnline::onClickLesson);
    }
    for (size_t index = 0; _flybox && index < records.size(); ++index) {
        _boxlist[index]->setData(records[index]);
        _flybox->addChild(_boxlist[index]);
    }
}

void OPTLessonOnline::onClickLesson(Event& event) {
    const auto& card = static_cast<stuff::OnlineBox&>(*event.currentTarget());
    if (!card.data() || calling || !class_entry::reachable()) return;
    calling = true;
    targetData = card.data();
    MelvixOnline::me().maskMsg("正在进入教室。。。");
    class_entry::request(*targetData, card.password());
}

void OPTLessonOnline::enterClass(const QVariantList& reply) {
    // A join reply counts only after a click here, and only if it is this user's own.
    if (!targetData || !class_entry::isOwnReply(reply)) return;
    // The record is completed before enter() is given it.
    class_entry::fill(*targetData, reply);
    class_entry::fillWhiteboard(*targetData, reply);
    class_entry::enter(*targetData, reply);
}

void OPTLessonOnline::onClose() {
    MelvixOnline::me().enterHome(1);
    dispatch(Event::CLOSE);
}

void OPTLessonOnline::setMin(int page) {
    // The pager exists only between connect() and dispose(); outside that time the call does
    // nothing.
    if (simplePage) simplePage->setMin(page);
}

void OPTLessonOnline::setMax(int count) {
    if (simplePage) simplePage->setMax(count);
}

void OPTLessonOnline::showMsg(const QString& text) {
    showText(_msgT, text);
}

void OPTLessonOnline::dispose() {
    // Callbacks end first, so no late answer reaches a list that is being taken apart. Each member
    // is emptied before its object is ended, and a second call finds nothing left to end.
    cancelCallbacks();
    if (const auto pager = std::exchange(simplePage, nullptr)) pager->dispose();
    _boxlist.clear();
    targetData.reset();
    for (auto* widget : {&_closeBtn, &_flybox}) {
        if (const auto released = std::exchange(*widget, nullptr)) released->unsetup();
    }
}

}  // namespace melvix::shell::ui
