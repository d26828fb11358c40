#pragma once

#include "classroom/files/NoticeWindow.h"

namespace melvix::classroom {

/// Lists every file shared in the class. Only its owner opens it.
class MsgListWin : public NoticeWindow {
public:
    explicit MsgListWin(MsgItem::LinkBack linkBack = {},
                        const MsgItem::CellSizes& tdSize = {{{150, 20}, {192, 20}, {111, 20}}})
        : NoticeWindow({.layout = "msgListWin", .size = {450, 300}, .rows = 12}, std::move(linkBack), tdSize) {}

    /// Oldest first. A change to a notice shows at the next redraw.
    const std::vector<Ref<TempMsgData>>& list() const { return _list; }

protected:
    void show() override { setPosition(rest()); }
    void hide() override { removeMe(); }
};

}  // namespace melvix::classroom
