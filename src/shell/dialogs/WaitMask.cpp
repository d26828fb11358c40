#include "shell/dialogs/WaitMask.h"

#include "shell/facade/MelvixOnline.h"

namespace melvix::shell {

WaitMask::WaitMask(int width, int height)
    : _size(width, height), _text(emplaceChild<panelkit_old::VxText>("", 0xFFFFFF, -1, 0, 20)) {
    graphics().beginFill(0, 0.5).drawRect(0, 0, width, height).endFill();
    _text->setMaxWidth(width);
    _text->setSize(width, 200);
    _text->setAlign(panelkit_old::VxText::CENTER);
    _timer.on(Timer::TIMER_COMPLETE, this, &WaitMask::timeOut);
}

void WaitMask::show(Container& stage, const QString& text, int timeoutSeconds) {
    _text->setText(text);
    _text->autoGrow();
    MelvixOnline::me().keepProportions(*_text);
    _text->setPosition(panelkit_core::halved(_size.width() - _text->width() * _text->scaleX()),
                       panelkit_core::halved(_size.height() - _text->height() * _text->scaleY()));
    stage.addChild(refOf(this));
    if (timeoutSeconds <= 0) return;
    _timer.setRepeatCount(timeoutSeconds);
    _timer.start();
}

void WaitMask::hide() {
    _timer.reset();
    removeFromParent();
}

void WaitMask::timeOut() {
    hide();
    dispatch(Event::CLOSE);
}

}  // namespace melvix::shell
