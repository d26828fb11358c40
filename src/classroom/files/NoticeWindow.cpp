/*
 * Keeps a list of notices and shows one page of it in a fixed set of rows, with buttons to turn
 * the page and a countdown that closes the window. Notices that come before the layout are only
 * listed; `built` then makes the rows, draws the list and shows the window. Afterwards `flushList`
 * refills the rows from the list and the current page. A new notice or a click restarts the
 * countdown. Its end and the layout's close handler both lead to `onClose`, where the subclass's
 * `hide` decides what closing means.
 */
#include "classroom/files/NoticeWindow.h"

#include "platform/core/Log.h"

namespace melvix::classroom {
namespace {

constexpr double ROW_MARGIN = 5;
constexpr int LAST_SECONDS = 5;
constexpr int32_t CALM_COLOR = 0x3E3E3E;
constexpr int32_t HURRY_COLOR = 0xFF0000;

}  // namespace

NoticeWindow::NoticeWindow(const Design& design, MsgItem::LinkBack linkBack, const MsgItem::CellSizes& tdSize)
    : FileWindow(design.size.width(), design.size.height()),
      _design(design),
      _linkBack(std::move(linkBack)),
      _tdSize(tdSize),
      _waiting(design.waiting),
      _timer(1000, design.waiting) {}

void NoticeWindow::created() {
    bindField("content", content);
    bindField("timeText", timeText);
    bindField("leftBtn", leftBtn);
    bindField("rightBtn", rightBtn);
    bindHandler("turnLeft", &NoticeWindow::turnLeft);
    bindHandler("turnRight", &NoticeWindow::turnRight);
    bindHandler("onClose", &NoticeWindow::onClose);
    bindHandler("dispose", &NoticeWindow::dispose);
    _timer.on(Timer::TIMER, this, &NoticeWindow::tick);
    _timer.on(Timer::TIMER_COMPLETE, this, &NoticeWindow::onClose);
    on(MouseEvent::CLICK, this, &NoticeWindow::restartCountdown);
    loadOlderLayout(_design.layout, [this] { built(); });
}

void NoticeWindow::built() {
    if (!content || !timeText) return debugLog("NoticeWindow", "the layout lacks a widget");
    setWaiting(_waiting);
    content->addChild(_rowContent);
    // The rows share this forwarder, which looks up `_linkBack` at each click, so clearing that
    // one field in `dispose` silences them all.
    const auto forward = guard([this](MsgItem& row, int kind) {
        if (const auto linkBack = _linkBack) linkBack(row, kind);
    });
    for (size_t index = 0; index < _design.rows; ++index) {
        _rows.push_back(make<MsgItem>(nullptr, forward, _tdSize));
        _rows.back()->setPosition(ROW_MARGIN, ROW_MARGIN + double(index) * _tdSize[0].height());
    }
    if (_list.empty()) return;
    flushList();
    show();
}

void NoticeWindow::flushList() {
    if (_rows.empty()) return;
    // With 12 rows and 15 notices, page 1 starts at index 12: three rows take notices 12 to 14,
    // and the other nine get null and leave the display.
    size_t index = _page * _design.rows;
    for (const auto& row : _rows) {
        row->setData(index < _list.size() ? _list[index++] : nullptr);
        row->data() ? void(_rowContent->addChild(row)) : _rowContent->removeChild(row);
    }
    for (const auto& button : {leftBtn, rightBtn}) {
        _list.size() > _design.rows ? void(addChild(button)) : removeChild(button);
    }
}

void NoticeWindow::addMsg(const Ref<TempMsgData>& msg, bool unshift) {
    if (!msg) return;
    if (_design.maxCount > 0 && _list.size() >= _design.maxCount)
        _list.erase(unshift ? _list.end() - 1 : _list.begin());
    _list.insert(unshift ? _list.begin() : _list.end(), msg);
    flushList();
    restartCountdown();
    // Without rows the layout is not built yet, and `built` will show the window instead.
    if (!_rows.empty()) show();
}

void NoticeWindow::deleteMsg(int id) {
    if (id < 0) {
        _list.clear();
        return flushList();
    }
    const auto found = std::ranges::find(_list, id, &TempMsgData::id);
    if (found != _list.end()) deleteMsgData(*found);
}

void NoticeWindow::deleteMsgData(const Ref<TempMsgData>& msg) {
    const auto found = std::ranges::find(_list, msg);
    if (found == _list.end()) return;
    // Asked before erasing: `msg` may be the list's own entry.
    const bool shown = std::ranges::count(_rows, msg, &MsgItem::data) > 0;
    _list.erase(found);
    if (shown) flushList();
}

void NoticeWindow::turnLeft() {
    if (_page == 0) return;
    --_page;
    flushList();
}

void NoticeWindow::turnRight() {
    // A full last page has no empty one after it: with 12 rows and 24 notices, page 1 gives 24 >=
    // 24 and stays.
    if ((_page + 1) * _design.rows >= _list.size()) return;
    ++_page;
    flushList();
}

void NoticeWindow::setWaiting(int seconds) {
    _waiting = seconds;
    if (timeText) seconds > 0 ? showSeconds(seconds) : timeText->setText({});
}

void NoticeWindow::showSeconds(int seconds) {
    timeText->setText(QString::number(seconds) + " 秒");
}

void NoticeWindow::restartCountdown() {
    if (_waiting > 0) _timer.restart();
}

void NoticeWindow::tick() {
    if (!timeText) return;
    // With 21 seconds to wait, a count of 15 leaves 6 in the calm colour, and a count of 16 leaves
    // 5 in the hurried one.
    const int left = _waiting - _timer.currentCount();
    timeText->setTextColor(left > LAST_SECONDS ? CALM_COLOR : HURRY_COLOR);
    showSeconds(left);
}

void NoticeWindow::onClose() {
    // Closing by hand has to stop the countdown too, or it would run on and close the window a
    // second time.
    _timer.reset();
    hide();
}

void NoticeWindow::dispose() {
    _timer.reset();
    // Emptying the list also refills the rows with null, so they let go of their notices as well.
    deleteMsg();
    _linkBack = nullptr;
    FileWindow::dispose();
}

}  // namespace melvix::classroom
