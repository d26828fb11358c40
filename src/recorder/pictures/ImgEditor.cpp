/*
 * Puts transform handles on a picture and writes each transform to its record. Arriving on the
 * stage starts the editing once. A recorded transform leaves a mark, and the next release outside
 * the picture uses that up or, without one, ends the editing for good.
 */
#include "recorder/pictures/ImgEditor.h"

#include "platform/display/Stage.h"
#include "recorder/transform/controls/ControlSetNorm.h"

namespace melvix::recorder {
namespace {

constexpr double LEAST_SIDE = 50;
constexpr QRectF DEFAULT_BOUNDS(30, 30, 900, 580);

}  // namespace

ImgEditor::ImgEditor() : _tool(make<TransformTool>(ControlSetNorm())) {
    _tool->autoRaise = true;
    _tool->maxWidth = MouseAction::MAX_IMAGE_W;
    _tool->maxHeight = MouseAction::MAX_IMAGE_H;
    _tool->minWidth = _tool->minHeight = LEAST_SIDE;
    _tool->negativeScaling = false;
    setReduction(1);
    _tool->on(TransformTool::TARGET_TRANSFORMED, &_editing, [this] { updata(); });
    on(Event::ADDED_TO_STAGE, this, &ImgEditor::startEdit);
}

void ImgEditor::startEdit() {
    off(Event::ADDED_TO_STAGE, this, &ImgEditor::startEdit);
    if (_locked) return;
    on(Event::REMOVED_FROM_STAGE, &_editing, [this] { releaseTool(); });
    stage()->on(MouseEvent::MOUSE_UP, &_editing, [this](const MouseEvent& event) { judgeRelease(event); });
    parent()->addChild(_tool);
    if (!_tool->bounds) setBounds(DEFAULT_BOUNDS);
    _tool->setTarget(refOf(this));
}

// The record counts from the full-size file: with a factor of 0.5, a picture shown at scale 1 is
// recorded as 500 thousandths, and the handles may go up to 65.534.
void ImgEditor::setReduction(double factor) {
    _reduction = factor;
    // Larger, it would show otherwise than it is recorded.
    _tool->maxScaleX = _tool->maxScaleY = MOST_SCALE / factor;
}

// Equal limits pin scale and turn. The size limits have to go, as LEAST_SIDE would ask a 40-pixel
// animation to grow. A later setReduction would set the largest scale anew.
void ImgEditor::movesOnly() {
    _movesOnly = true;
    _tool->minWidth = _tool->maxWidth = _tool->minHeight = _tool->maxHeight = TransformLimits::UNSET;
    _tool->minScaleX = _tool->maxScaleX = _tool->minScaleY = _tool->maxScaleY = 1;
    _tool->minRotation = _tool->maxRotation = 0;
}

void ImgEditor::setAction(Ref<MouseAction> action) {
    if (!_displayer || _locked) return;
    adopt(std::move(action));
    updata();
    // Writing the record may just have set the mark without any transform; left on, it would make
    // the next release elsewhere keep the handles.
    _transforming = false;
}

void ImgEditor::updata() {
    if (_movesOnly ? writePlace() : writePath(scaleX() * _reduction, scaleY() * _reduction)) _transforming = true;
}

void ImgEditor::judgeRelease(const MouseEvent& event) {
    if (contains(dynamic_cast<DisplayObject*>(event.target()))) return _tool->setVisible(true);
    if (!std::exchange(_transforming, false)) stopEdit();
}

void ImgEditor::stopEdit() {
    _locked = true;
    releaseTool();
}

void ImgEditor::releaseTool() {
    _editing.cancelCallbacks();
    _tool->setTarget(nullptr);
}

}  // namespace melvix::recorder
