/*
 * Follows a press from down through move to up, drawing the line or figure on the sprite itself.
 * sample turns an event or the mouse into whole layer coordinates, follow updates cursor and
 * drawing, and store keeps samples for the board. Pen and pointer fill pointList; a figure is
 * described by fp and tp alone. Other tools are ignored by all three handlers.
 */
#include "classroom/tools/ToolRecorder.h"

#include "classroom/tools/Figures.h"
#include "platform/core/Clock.h"
#include "platform/core/Numbers.h"
#include "platform/display/Stage.h"

namespace melvix::classroom {

ToolRecorder::ToolRecorder(Ref<InteractiveObject> shower, const Ref<Container>& pt, int type,
                           std::optional<QRectF> rect, Ref<Container> showerContent)
    : Type(type), _shower(std::move(shower)), _showerContent(std::move(showerContent)), _layer(pt), _rect(rect) {}

bool ToolRecorder::isFigure() const {
    return figureCommand(Type).has_value();
}

QPoint ToolRecorder::sample(const PointerEvent* event) const {
    const auto layer = parentContent();
    const DisplayObject& space = layer ? static_cast<const DisplayObject&>(*layer) : *this;
    QPointF point = event ? space.globalToLocal(event->stagePosition()) : space.mousePosition();
    if (!event && _rect) {
        point = {std::min(std::max(point.x(), _rect->left()), _rect->right()),
                 std::min(std::max(point.y(), _rect->top()), _rect->bottom())};
    }
    // The stage's scale leaves a hair less than a whole number, which must not be cut to the one below.
    const auto whole = [](double value) { return toInt32(value + std::copysign(1e-6, value)); };
    // So 119.9999999 gives 120, while 119.5 still gives 119.
    return {whole(point.x()), whole(point.y())};
}

void ToolRecorder::down(const PointerEvent* event) {
    if (!isGesture() && !isFigure()) return;
    fp = sample(event);
    if (Type == TOOL_DRAW) graphics().lineStyle(border, color, Alpha).moveTo(*fp);
    addChildMe(*fp);
}

void ToolRecorder::move(const PointerEvent* event) {
    if (!isGesture() && !isFigure()) return;
    const QPoint point = sample(event);
    // Drawn at full rate but stored at a limited one, so the line shown can be finer than the
    // samples kept.
    follow(point);
    if (isGesture()) store(point);
}

void ToolRecorder::up(const PointerEvent* event) {
    if (!isGesture() && !isFigure()) return;
    const QPoint point = sample(event);
    follow(point);
    tp = point;
    removeShower();
}

void ToolRecorder::follow(QPoint point) {
    if (_shower) _shower->setPosition(point);
    if (Type == TOOL_DRAW) graphics().lineTo(point);
    if (!isFigure() || tp == point) return;
    if (!fp) fp = point;
    tp = point;
    // A figure is redrawn whole, so the previous one is cleared; pen lines add up instead.
    drawFigure(graphics().clear(), Type, {border, color, Alpha}, *fp, point);
}

void ToolRecorder::store(QPoint point) {
    // With fps at 10, samples at 0, 4 and 12 ms keep the first and the last.
    if (_storedAt && Clock::now() - *_storedAt < fps) return;
    _storedAt = Clock::now();
    pointList.push_back(point);
}

void ToolRecorder::addChildMe(QPointF showpoint) {
    if (const auto layer = parentContent()) layer->addChild(refOf(this));
    if (!_shower) return;

    // Remembered apart from stage(), which may differ or be null by the time the press ends.
    _stageWithoutPointer = refOf(stage());
    if (stage()) stage()->setPointerVisible(false);
    // The cursor lies under the pointer and would otherwise catch its events.
    _shower->setMouseEnabled(false);
    if (const auto container = as<Container>(_shower)) container->setMouseChildren(false);
    _shower->setPosition(showpoint);
    (_showerContent ? *_showerContent : *this).addChild(_shower);
}

void ToolRecorder::removeShower() {
    // The exchange makes a second call, as from dispose after up, leave the pointer alone.
    if (const auto stage = std::exchange(_stageWithoutPointer, {}).lock()) stage->setPointerVisible(true);
    if (const auto shower = std::exchange(_shower, nullptr)) shower->removeFromParent();
    _showerContent = nullptr;
}

void ToolRecorder::dispose() {
    removeShower();
    // Samples not yet taken are lost, so they must be collected before this.
    pointList = {};
    fp = tp = std::nullopt;
    _layer.reset();
}

void ToolRecorder::unsetup() {
    dispose();
    removeMe();
}

}  // namespace melvix::classroom
