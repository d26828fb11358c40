#pragma once

#include <deque>

#include "lesson/replay/Board.h"
#include "lesson/video/MyVideo.h"

namespace melvix::lesson {

/// Places video clips on the page, and drives them.
class VideoActions {
public:
    explicit VideoActions(Board& board) : _board(board) {}

    /// One clip more than `limits::MAX_LESSON_VIDEOS` closes the oldest.
    void show(MouseAction& action, bool playsAtOnce);
    /// Reaches the clips of the page that shows.
    void control(MouseAction& action) const;

private:
    void enrol(const Ref<MyVideo>& clip);

    Board& _board;
    std::deque<std::weak_ptr<MyVideo>> _clips;
};

}  // namespace melvix::lesson
