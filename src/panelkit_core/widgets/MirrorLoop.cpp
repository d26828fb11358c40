/*
 * Paints a bar from a cut skin, stretching along one axis while the pieces fix the other. The work
 * mode picks the axis and must be settled before setup, which reads the thickness by it, and
 * before draw, which takes the length from it.
 */
#include "panelkit_core/widgets/MirrorLoop.h"

#include "platform/core/Log.h"

namespace melvix::panelkit_core {

MirrorLoop::MirrorLoop(Pictures pieces, uint32_t cutSize, uint32_t workMode) : _cutSize(cutSize), _workMode(workMode) {
    MirrorLoop::setup(std::move(pieces));
}

void MirrorLoop::init(const QString& file, uint32_t cutsize, uint32_t workMode, const QString& nameString) {
    _cutSize = cutsize;
    _workMode = workMode;
    requestSkin(file, nameString, [this](const Skin& skin) { adopt(skin); });
}

void MirrorLoop::adopt(const Skin& skin) {
    if (skin.cuts) {
        // A zero second cut means a horizontal bar: (12, 0) gives XLOOP with cut size 12, and (0,
        // 9) gives YLOOP with 9.
        _workMode = (*skin.cuts)[1] == 0 ? XLOOP : YLOOP;
        _cutSize = (*skin.cuts)[_workMode == XLOOP ? 0 : 1];
    }
    Pictures pieces = skin.picture ? cutBar(*skin.picture, _cutSize, _workMode) : Pictures();
    if (pieces.empty()) return debugLog("VxMirrorLoop", "无效的素材设置");
    setup(std::move(pieces));
    reapplySize();
}

void MirrorLoop::setup(Pictures pieces) {
    // Fewer than two pieces are ignored, so _resource[1] exists below and a former skin survives.
    if (pieces.size() < 2) return;
    Widget::setup(std::move(pieces));
    if (_workMode == XLOOP) _height = _resource[1]->height();
    if (_workMode == YLOOP) _width = _resource[0]->width();
}

void MirrorLoop::draw() {
    if (!_resource.empty()) {
        // The three shapes are made once; later draws clear and repaint them instead of adding
        // more children.
        if (!_starter) {
            _starter = emplaceChild<Shape>();
            _looper = emplaceChild<Shape>();
            _ender = emplaceChild<Shape>();
        }
        paintBar(_starter->graphics().clear(), _looper->graphics().clear(), _ender->graphics().clear(), _resource,
                 _workMode, _workMode == XLOOP ? _width : _height);
    }
    Widget::draw();
}

WrittenElement MirrorLoop::describe() {
    WrittenElement element(className());
    element.skin("file", skinPath()).text("name", name()).number("width", _width).number("height", _height);
    return element.number("x", x()).number("y", y()).number("workmode", _workMode).number("cutsize", _cutSize);
}

}  // namespace melvix::panelkit_core
