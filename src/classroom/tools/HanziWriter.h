#pragma once

#include <deque>

#include "lesson/hanzi/FontDrawer.h"
#include "platform/core/Timer.h"

namespace melvix::classroom {

/// What can be done with a character on the board.
enum HanziCommand { HANZI_FREE_CHOICE = 0, HANZI_STEP = 1, HANZI_WHOLE = 2, HANZI_REMOVE = 3 };

/// Takes the commands for one character, and holds them back while it is being looked up or written.
class HanziWriter : public Object {
public:
    explicit HanziWriter(Action remove);

    /// Looks the character up, and returns its grid.
    Ref<lesson::FontDrawer> show(const QString& hanzi, int borderColor);
    /// The pupil's own commands count only after the teacher's `HANZI_FREE_CHOICE`.
    void command(int type, int step, bool isTeacher);

private:
    struct Held {
        int type;
        int step;
        bool isTeacher;
    };

    void lookedUp(const Xml& description);
    void runHeld();
    void run(const Held& command);

    Action _remove;
    Ref<lesson::FontDrawer> _drawer;
    std::deque<Held> _fontCache;
    Timer _watch;
    bool _ready = false;
    bool _fontControl = false;
};

}  // namespace melvix::classroom
