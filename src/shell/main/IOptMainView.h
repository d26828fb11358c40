#pragma once

namespace melvix::shell {

/// What the main screen tells the view of a tab.
class IOptMainView {
public:
    virtual ~IOptMainView() = default;

    /// On every frame of a fling, and when the screen comes back.
    virtual void update() = 0;
    /// The content was let go while pulled past its top, or past its bottom.
    virtual void updateUp() = 0;
    virtual void updateDown() = 0;
    /// A press, a move that drags the content, and the release.
    virtual void beginMove() = 0;
    virtual void move() = 0;
    virtual void endMove() = 0;
    /// The view has slid out, and may come back.
    virtual void removeMe() = 0;
    /// The view is over: it ends its timers and requests.
    virtual void unsetup() = 0;
};

}  // namespace melvix::shell
