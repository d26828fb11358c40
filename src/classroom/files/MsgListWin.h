#pragma once

#include "classroom/PeerLimits.h"
#include "classroom/files/NoticeWindow.h"

namespace melvix::classroom {

/// Lists the files shared in the class, the newest `MAX_SHARED_FILES` of them. Only its owner opens it.
class MsgListWin : public NoticeWindow {
public:
    explicit MsgListWin(MsgItem::LinkBack linkBack = {},
                        const MsgItem::CellSizes& tdSize = {{{150, 20}, {192, 20}, {111, 20}}})
        : NoticeWindow(
              {.layout = "msgListWin", .size = {450, 300}, .rows = 12, .maxCount = peer_limits::MAX_SHARED_FILES},
              std::move(linkBack), tdSize) {}

    /// Oldest first. A change to a notice shows at the next redraw.
    const std::vector<Ref<TempMsgData>>& list() const { return _list; }

protected:
    void show() override { setPosition(rest()); }
    void hide() override { removeMe(); }
};

}  // namespace melvix::classroom
