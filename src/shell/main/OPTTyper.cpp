/*
 * Draws a rounded chip around a title and fits its frame to the measured text; a change of title
 * or selection redraws it from the stored state.
 */
#include "shell/main/OPTTyper.h"

namespace melvix::shell {

OPTTyper::OPTTyper()
    : _selection(emplaceChild<Shape>()), _text(emplaceChild<panelkit::VxText>("", 0x666666, -1, -1, 30)) {
    setMouseChildren(false);
    setButtonMode(true);
    _text->setPosition(10, 10);
    draw();
}

void OPTTyper::setData(const TypeData& data) {
    _data = data;
    _text->setText(data.title);
    // The text must take its final size before it is measured: a title of 80 by 30 gives an inner
    // frame of 90 by 35.
    _text->autoGrow();
    _inner = {_text->width() + 10, _text->height() + 5};
    draw();
}

void OPTTyper::setSelected(bool selected) {
    _selected = selected;
    draw();
}

void OPTTyper::draw() {
    const double w = _inner.width(), h = _inner.height();
    // This fill has alpha 0 and is not seen; it reaches 5 beyond the outline on each side.
    graphics().clear().beginFill(0xCCCCCC, 0).drawRoundRect(0, 0, w + 10, h + 10, 4).endFill();
    graphics().lineStyle(2, 0x999999).drawRoundRect(5, 5, w, h, 6);
    _selection->graphics().clear();
    if (_selected) _selection->graphics().beginFill(0xFA9A59, 0.8).drawRoundRect(7, 7, w - 4, h - 4, 6).endFill();
}

void OPTTyper::unsetup() {
    _data = {};
    removeChildren();
    removeMe();
}

}  // namespace melvix::shell
