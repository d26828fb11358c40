#include "player/controls/Notice.h"

#include "platform/display/Stage.h"

namespace melvix::player {
namespace {

constexpr double VEIL_ALPHA = 0.5;
constexpr double LINE_HEIGHT = 20;
/// The line is laid out for a desktop, and would be too small to read on a phone.
constexpr double MAGNIFICATION = 2.6;

}  // namespace

Notice::Notice() {
    _text->setSelectable(false);
    _text->setHeight(LINE_HEIGHT);
    _text->setTextColor(0xFFFFFF);
    _text->setFilters({Filter::glow(0, 1, 2, 2, 1000)});
}

void Notice::show(Stage* stage, const QString& text) {
    if (!stage) return;
    graphics().clear().beginFill(0, VEIL_ALPHA).drawRect(0, 0, stage->stageWidth(), stage->stageHeight());
    placeText(*stage);
    _text->setHtmlText("<p align='center'>" + text.toHtmlEscaped() + "</p>");
    stage->addChild(refOf(this));
}

bool Notice::contentContains(QPointF point) const {
    const auto spared = _spared.lock();
    return Sprite::contentContains(point) && !(spared && spared->getBounds(this).contains(point));
}

void Notice::placeText(const Stage& stage) {
    // A turned device stretches the stage's width over its height, and the reverse.
    const bool turned = stage.aspectRatio() == AspectRatio::Landscape;
    const double stretch = turned ? double(stage.stageHeight()) / stage.stageWidth() : 1;
    _text->setScale(1, 1);
    _text->setWidth(stage.stageWidth() * stretch / MAGNIFICATION);
    _text->setScale(MAGNIFICATION / stretch, MAGNIFICATION * stretch);
    _text->setY(std::trunc((stage.stageHeight() - _text->height()) / 2));
}

}  // namespace melvix::player
