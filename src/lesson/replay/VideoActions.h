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
    Ref<MyVideo> show(MouseAction& action, bool playsAtOnce);
    /// Reaches the clips of the page that shows.
    void control(MouseAction& action) const;
    /// Shows a clip that a seek passed over: where its controls had put it, at the time where playing would have it
    /// at `now`, playing or not.
    Ref<MyVideo> showAsPlayed(MouseAction& action, bool playsAtOnce, const std::vector<Ref<MouseAction>>& controls,
                              double now);
    /// Closes every clip, wherever it is.
    void closeAll();
    /// The id that a clip or a control is for; from the start of the payload, which is left there.
    static int idOf(MouseAction& action);

private:
    void enrol(const Ref<MyVideo>& clip);

    Board& _board;
    std::deque<std::weak_ptr<MyVideo>> _clips;
};

}  // namespace melvix::lesson
