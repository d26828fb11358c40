#pragma once

#include "platform/display/Sprite.h"

namespace melvix::platform {

/// A sprite with frames, counted from 1. This class shows one of the objects given to `addFrame` at a time; loaded
/// movies and slide decks override the frame operations.
class MovieClip : public Sprite {
public:
    /// The first frame shows at once. The frame that shows is the bottom child.
    void addFrame(Ref<DisplayObject> content);

    virtual int currentFrame() const { return _currentFrame; }
    /// At least 1.
    virtual int totalFrames() const { return std::max(1, int(_frames.size())); }
    /// A frame out of range counts as the nearest one.
    virtual void gotoAndStop(int frame);
    /// Advances on each frame of the stage, round and round.
    virtual void play();
    virtual void stop();

    void gotoAndPlay(int frame);
    virtual void nextFrame() { gotoAndStop(currentFrame() + 1); }
    virtual void prevFrame() { gotoAndStop(currentFrame() - 1); }

private:
    void showFrame(int frame);
    void advance();

    Children _frames;
    int _currentFrame = 1;
};

}  // namespace melvix::platform
