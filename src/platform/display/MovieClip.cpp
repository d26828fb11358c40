/*
 * Swaps one frame object for another at the bottom of the child list; playing is nothing but a
 * listener on ENTER_FRAME, which `stop` takes off.
 */
#include "platform/display/MovieClip.h"

namespace melvix::platform {

void MovieClip::addFrame(Ref<DisplayObject> content) {
    _frames.append(std::move(content));
    if (_frames.size() == 1) showFrame(1);
}

void MovieClip::gotoAndStop(int frame) {
    stop();
    showFrame(std::clamp(frame, 1, totalFrames()));
}

void MovieClip::gotoAndPlay(int frame) {
    gotoAndStop(frame);
    play();
}

void MovieClip::play() {
    if (totalFrames() > 1) on(Event::ENTER_FRAME, this, &MovieClip::advance);
}

void MovieClip::stop() {
    off(Event::ENTER_FRAME, this, &MovieClip::advance);
}

void MovieClip::advance() {
    // Of three frames, 2 leads to 2 % 3 + 1 = 3, and 3 leads to 3 % 3 + 1 = 1.
    showFrame(_currentFrame % totalFrames() + 1);
}

void MovieClip::showFrame(int frame) {
    if (frame != _currentFrame) removeChild(_frames.value(_currentFrame - 1));
    _currentFrame = frame;
    addChildAt(_frames.value(frame - 1), 0);
}

}  // namespace melvix::platform
