#pragma once

#include "lesson/IMelvix.h"
#include "lesson/file/MouseAction.h"

namespace melvix::lesson {

/// The teacher's recorded camera as the lesson places it. The host hears of it at once while playing, and as it stood
/// once a seek has walked on; a null host hears nothing.
class RecordedCamera {
public:
    void start(IMelvix* host);
    /// Reads the size and place from the action.
    void move(MouseAction& action, IMelvix* host, QSize board);
    void stop(IMelvix* host);
    /// Tells the host how it stands now, if the lesson has ever used it.
    void showAsItStands(IMelvix* host, QSize board) const;
    void putAway() { _shown = false; }

private:
    void place(IMelvix& host, QSize board) const;

    bool _used = false;
    bool _shown = false;
    QPoint _at;
    QSize _size;
};

}  // namespace melvix::lesson
