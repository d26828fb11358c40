/*
 * Paints the same black rectangle twice, as backdrop and as mask, so the animation shows just
 * inside the frame.
 */
#include "lesson/props/SWFContainer.h"

namespace melvix::lesson {

void SWFContainer::resize(uint32_t w, uint32_t h) {
    for (Graphics* g : {&graphics(), &_window->graphics()}) g->clear().beginFill(0).drawRect(0, 0, w, h).endFill();
}

void SWFContainer::setSwf(const Ref<DisplayObject>& animation) {
    addChild(animation);
    setMask(addChild(_window));
}

}  // namespace melvix::lesson
