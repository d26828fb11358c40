#pragma once

#include "classroom/files/NoticeWindow.h"
#include "platform/display/Animated.h"

namespace melvix::classroom {

/// Slides up with the newest shared files, and after a countdown slides away and forgets them.
class TempMsgWin : public NoticeWindow {
public:
    explicit TempMsgWin(MsgItem::LinkBack linkBack = {},
                        const MsgItem::CellSizes& tdSize = {{{95, 20}, {90, 20}, {75, 20}}})
        : NoticeWindow({.layout = "msgWin", .size = {292, 200}, .rows = 7, .maxCount = 7, .waiting = 21},
                       std::move(linkBack), tdSize) {}

    /// Only brings it to the front.
    void addChildMe() override {
        if (parent()) parent()->addChild(refOf(this));
    }

    /// Its size is fixed.
    void setSize() {}

protected:
    void show() override {
        if (Tween::isTweening(this) || parent()) return;
        NoticeWindow::addChildMe();
        setY(rest().y() + height());
        Tween::start(this, SLIDE_SECONDS).to(animated::y, rest().y());
    }

    void hide() override {
        if (Tween::isTweening(this)) return;
        Tween::start(this, SLIDE_SECONDS).to(animated::y, rest().y() + height()).onComplete(this, [this] {
            deleteMsg();
            removeMe();
        });
    }

private:
    static constexpr double SLIDE_SECONDS = 0.8;
};

}  // namespace melvix::classroom
