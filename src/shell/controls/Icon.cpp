/*
 * Paints a loaded picture as the face of a button, with an optional label and tooltip. setFace
 * only requests the picture; drawFace runs when it arrives, and takes the size that is set by
 * then.
 */
#include "shell/controls/Icon.h"

#include "net/loader/older/StepLoader.h"

namespace melvix::shell {
namespace {

constexpr int LABEL_SIZE = 14;
constexpr int LABEL_OVERHANG = 20;
constexpr int LABEL_HEIGHT = 20;

}  // namespace

Icon::Icon(uint32_t type, bool withLabel) : _type(type) {
    setMouseChildren(false);
    setButtonMode(true);
    if (!withLabel) return;
    _label = emplaceChild<panelkit_old::VxText>("", 0xFFFFFF, -1, -1, LABEL_SIZE);
    _label->setAlign(panelkit_old::VxText::CENTER);
}

void Icon::setFace(const QString& url) {
    net::older::StepLoader::me().addLoad(url,
                                         {this, [this](const net::Resource& face) { drawFace(face.bitmapData()); }});
}

void Icon::drawFace(const Ref<BitmapData>& picture) {
    if (!picture || picture->isNull()) return;
    // Each missing side is filled in before width() and height() are used below. A size of 36 by 0
    // with a 72 by 72 picture becomes 36 by 72, scaled by 0.5 and 1. The filled size stays for
    // later faces.
    if (_size.width() == 0) _size.setWidth(picture->width());
    if (_size.height() == 0) _size.setHeight(picture->height());

    const auto fit = QTransform::fromScale(width() / picture->width(), height() / picture->height());
    graphics().clear().beginBitmapFill(picture, fit, false, true).drawRect(0, 0, width(), height()).endFill();
    if (!_label) return;
    _label->setSize(width() + LABEL_OVERHANG, LABEL_HEIGHT);
    // The label is wider than the icon, so its x is negative: about -10 for a 56-wide label under
    // a 36-wide icon.
    _label->setPosition(panelkit_core::halved(width() - _label->width()), height());
}

void Icon::setLabel(const QString& text) {
    if (_label) _label->setText(text);
}

void Icon::setLight(bool lit) {
    setFilters(lit ? std::vector{Filter::glow(0xCCCCCC, 1, 2, 2), Filter::dropShadow(3, 45, 0, 0.8)}
                   : std::vector<Filter>());
}

void Icon::openTip(const QString& title, const QString& text, uint32_t width) {
    // A second call thus replaces the tip instead of adding another pair of listeners.
    _tipListening.cancelCallbacks();
    on(MouseEvent::MOUSE_OVER, &_tipListening, [=] {
        if (APP) APP->showTip(title, text, width);
    });
    on(MouseEvent::MOUSE_OUT, &_tipListening, [] {
        if (APP) APP->closeTip();
    });
}

void Icon::dispose() {
    graphics().clear();
    removeChild(std::exchange(_label, nullptr));
    _tipListening.cancelCallbacks();
}

}  // namespace melvix::shell
