/*
 * Keeps the shape's settings and redraws the rectangle or circle from them in `draw`, where an
 * outline appears only for a thickness above 0.
 */
#include "panelkit/VxShape.h"

namespace melvix::panelkit {

void VxShape::setWorkMode(uint32_t mode) {
    if (mode == _workMode) return;
    // The mode must change first, because sizing depends on it.
    change(_workMode, mode);
    setSize(_width, _height);
}

void VxShape::applySize(int width, int height) {
    // Width and height stay untouched here, so an 80 by 50 rectangle turned into a circle gets
    // radius 80 and returns as 80 by 50.
    if (_workMode != RECT) return setRadius(width);
    change<double>(_width, width);
    change<double>(_height, height);
}

void VxShape::draw() {
    Graphics& pen = graphics().clear();
    if (_tickNess > 0) pen.lineStyle(_tickNess, _color);
    if (_workMode == RECT) pen.beginFill(_fillColor).drawRect(_offX, _offY, _width, _height).endFill();
    if (_workMode == CIRCLE) pen.beginFill(_fillColor).drawCircle(_offX, _offY, _radius).endFill();
    Widget::draw();
}

panelkit_core::WrittenElement VxShape::describe() {
    auto element = placedElement(className()).number("fillColor", _fillColor).number("workMode", _workMode);
    element.number("tickNess", _tickNess).number("color", _color).number("offX", _offX).number("offY", _offY);
    return element.number("width", _width).number("height", _height).number("radius", _radius);
}

}  // namespace melvix::panelkit
