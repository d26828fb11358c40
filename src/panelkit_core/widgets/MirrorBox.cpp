/*
 * Cuts a skin into pieces and paints a panel from them at the current size. A skin arrives through
 * init and adopt, or ready cut through the constructor or a copy. The pieces must be in place
 * before a size is applied, since the corner piece sets the lower limit.
 */
#include "panelkit_core/widgets/MirrorBox.h"

#include "platform/core/Log.h"

namespace melvix::panelkit_core {

MirrorBox::MirrorBox(Pictures pieces, int width, int height) {
    if (pieces.empty()) return;
    _resource = std::move(pieces);
    // The fields are set directly, without the corner's limit; created applies the size again.
    _width = width;
    _height = height;
}

void MirrorBox::init(const QString& res, uint32_t cutx, uint32_t cuty, const QString& nameString) {
    _cutx = cutx;
    _cuty = cuty;
    requestSkin(res, nameString, [this](const Skin& skin) { adopt(skin); });
}

void MirrorBox::adopt(const Skin& skin) {
    // Cuts that come with the skin replace those given to init.
    if (skin.cuts) {
        _cutx = (*skin.cuts)[0];
        _cuty = (*skin.cuts)[1];
    }
    if (!skin.picture || _cutx == 0 || _cuty == 0) return debugLog("VxMirroBox", "无效的素材设置");

    Pictures pieces = cutPanel(*skin.picture, _cutx, _cuty);
    // An unusable cut leaves the former pieces in place.
    if (pieces.empty()) return;
    setup(std::move(pieces));
    reapplySize();
}

void MirrorBox::applySize(int width, int height) {
    const QSize corner = _resource.empty() ? QSize(0, 0) : _resource[Corner]->size();
    // With a corner of 8 by 6, a request for 10 by 50 becomes 16 by 50.
    Widget::applySize(std::max(width, 2 * corner.width()), std::max(height, 2 * corner.height()));
}

void MirrorBox::draw() {
    if (_resource.size() > Bg) paintPanel(graphics().clear(), _resource, {_width, _height});
    Widget::draw();
}

void MirrorBox::unsetup() {
    Widget::unsetup();
    graphics().clear();
}

Ref<Widget> MirrorBox::copiedInto(const Ref<MirrorBox>& copy) const {
    copy->data = data;
    copy->_cutx = _cutx;
    copy->_cuty = _cuty;
    // In the other order the size would be applied without the corner's limit.
    copy->setup(_resource);
    copy->setSize(_width, _height);
    return copy;
}

WrittenElement MirrorBox::describe() {
    WrittenElement element(className());
    element.text("name", name()).number("width", _width).number("height", _height).number("x", x()).number("y", y());
    return element.number("cutx", _cutx).number("cuty", _cuty).skin("file", skinPath()).children(describeChildren());
}

}  // namespace melvix::panelkit_core
