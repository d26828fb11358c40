#pragma once

#include "classroom/files/FileWindow.h"
#include "classroom/files/MsgItem.h"
#include "panelkit_old/VxButton.h"
#include "panelkit_old/VxMirrorBox.h"
#include "platform/core/Timer.h"

namespace melvix::classroom {

/// A window that lists notices page by page, perhaps for a limited time. Notices may come before its layout does.
class NoticeWindow : public FileWindow {
public:
    /// When the window is full, one at the other end makes room.
    void addMsg(const Ref<TempMsgData>& msg, bool unshift = false);
    /// A negative id empties the window.
    void deleteMsg(int id = -1);
    void deleteMsgData(const Ref<TempMsgData>& msg);

    /// The seconds that the countdown shows; how long it runs is fixed.
    int waiting() const { return _waiting; }
    void setWaiting(int seconds);

    void turnLeft();
    void turnRight();
    void onClose();
    void dispose() override;

    Ref<panelkit_old::VxMirrorBox> content;
    Ref<panelkit_old::VxText> timeText;
    Ref<panelkit_old::VxButton> leftBtn;
    Ref<panelkit_old::VxButton> rightBtn;

protected:
    struct Design {
        const char* layout;
        QSize size;
        size_t rows;
        size_t maxCount;  ///< 0 for no limit
        int waiting;      ///< 0 for no countdown
    };

    NoticeWindow(const Design& design, MsgItem::LinkBack linkBack, const MsgItem::CellSizes& tdSize);

    void created() override;
    /// There is something to see, and the layout is built.
    virtual void show() = 0;
    virtual void hide() = 0;

    std::vector<Ref<TempMsgData>> _list;

private:
    void built();
    void flushList();
    void restartCountdown();
    void showSeconds(int seconds);
    void tick();

    Design _design;
    MsgItem::LinkBack _linkBack;
    MsgItem::CellSizes _tdSize;
    const Ref<Sprite> _rowContent = make<Sprite>();
    std::vector<Ref<MsgItem>> _rows;  ///< none until the layout is built
    size_t _page = 0;
    int _waiting;
    Timer _timer;
};

}  // namespace melvix::classroom
