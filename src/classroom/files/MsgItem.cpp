/*
 * Fills a row of three text cells from a notice and turns clicks on its links into calls of the
 * row's callback. The row holds the shared record itself, so a change made to the record elsewhere
 * shows here only after the next `setData`. A click marks the record as used, redraws the row and
 * then calls back.
 */
#include "classroom/files/MsgItem.h"

namespace melvix::classroom {
namespace {

constexpr int32_t LINK_COLOR = 0x0000FF;
constexpr int32_t USED_COLOR = 0x3E3E3E;

QString tagOf(const TempMsgData& msg) {
    return msg.type == msg.TYPE_IMAGE ? "[图] " : msg.type == msg.TYPE_TEXT ? "[文] " : "[？] ";
}

QString linksOf(const TempMsgData& msg) {
    const auto link = [&](const QString& action, const QString& label) {
        return QString("<a href='event:%1_%2'><u>%3</u></a>").arg(action, QString::number(msg.id), label);
    };
    const bool canPreview = msg.type == msg.TYPE_IMAGE || msg.type == msg.TYPE_TEXT;
    return (canPreview ? link("view", "预览") : "") + "   " +
           (msg.type != msg.TYPE_STRING ? link("download", "下载") : "");
}

}  // namespace

MsgItem::MsgItem(Ref<TempMsgData> msg, LinkBack linkback, const CellSizes& tdSize) : _linkback(std::move(linkback)) {
    double left = 0;
    for (const QSize size : tdSize) {
        const auto cell = emplaceChild<panelkit_old::VxText>("", 0);
        cell->setSize(size.width(), size.height());
        // `std::exchange` hands over the old left edge while moving it on: widths of 95, 90 and 75
        // put the cells at 0, 100 and 195.
        cell->setX(std::exchange(left, left + size.width() + xpading));
        cell->on(TextEvent::LINK, this, &MsgItem::linkClicked);
        _cells.push_back(cell);
    }
    setData(std::move(msg));
}

void MsgItem::setData(Ref<TempMsgData> msg) {
    _data = std::move(msg);
    if (_cells.empty()) return;
    for (const auto& cell : _cells) cell->setTextColor(_data && _data->isload ? USED_COLOR : LINK_COLOR);
    _cells[0]->setText(_data ? tagOf(*_data) + _data->nickName : QString());
    _cells[1]->setText(_data ? _data->fileName : QString());
    _cells[2]->setHtmlText(_data ? linksOf(*_data) : QString());
}

void MsgItem::linkClicked(const TextEvent& event) {
    // The local copy keeps the callback alive while it runs, even if it disposes of this row,
    // which clears `_linkback`.
    const LinkBack linkback = _linkback;
    if (!linkback || !_data) return;
    _data->isload = true;
    setData(_data);
    linkback(*this, event.text.contains("view") ? TYPE_VIEW : TYPE_DOWNLOAD);
}

void MsgItem::dispose() {
    cancelCallbacks();
    _cells.clear();
    _data = nullptr;
    _linkback = nullptr;
}

}  // namespace melvix::classroom
