/*
 * Keeps the picture, the drawing layer, the close button and the handles on one carrier sprite, so
 * that a drag moves them together. Opening switches the shared text and line colours to chalk and
 * saves the old ones, which closing or destruction puts back. A press on a handle starts a drag
 * within limits, and the release, heard on the stage, ends it and sends the event.
 */
#include "recorder/boards/Blackboard.h"

#include "platform/display/Stage.h"
#include "recorder/WholeNumbers.h"

namespace melvix::recorder {
namespace {

constexpr double SHARE_OF_AREA = 0.6;
constexpr QSize FIRST_HANDLE_SIZE(20, 15);
constexpr Rgb HANDLE_COLOR = 0x70370A;
constexpr double HANDLE_ALPHA = 0.9;
constexpr double HANDLE_CORNER = 2;
constexpr double HANDLE_INSET = 2;

}  // namespace

// The array holds ctrl0, ctrl2 and ctrl3 in this order, and `placeHandles` unpacks it as top left,
// bottom left and bottom right.
Blackboard::Blackboard(const RecorderFields& fields) : _fields(fields) {
    // The corner of slot 1 belongs to the close button.
    for (auto handle = _blackBoardControls.begin(); const int slot : {0, 2, 3}) {
        *handle = make<Sprite>();
        (*handle)->setName(QString("ctrl%1").arg(slot));
        (*handle++)->on(MouseEvent::MOUSE_DOWN, this, &Blackboard::beginDrag);
    }
    drawHandles(FIRST_HANDLE_SIZE);
}

void Blackboard::open(Container& parent) {
    picture->graphics().clear();
    showIn(*_blackBoardParent);
    parent.addChild(_blackBoardParent);
    placeHandles();

    // Opened again, it would keep its own chalk for later.
    if (!std::exchange(_blackBoradOpend, true)) _savedColors = {MouseAction::textFormat.color, MouseAction::LINE_COLOR};
    MouseAction::textFormat.color = MouseAction::LINE_COLOR = CHALK;
}

void Blackboard::close() {
    // Otherwise the next release of the mouse would still send the event for a board that is
    // closed.
    endDrag();
    layer->removeChildren();
    layer->graphics().clear();
    _blackBoardParent->removeFromParent();
    _blackBoardParent->removeChildren();
    restoreColors();
}

void Blackboard::restoreColors() {
    // Clearing the flag makes this work once for each opening, so the destructor cannot overwrite
    // colours chosen after `close`.
    if (!std::exchange(_blackBoradOpend, false)) return;
    MouseAction::textFormat.color = _savedColors.text;
    MouseAction::LINE_COLOR = _savedColors.line;
}

void Blackboard::fitAt(QPointF place) {
    if (_fields.realStageWidth <= 0 || _fields.realStageHeight <= 0) return;
    resize(toUint32(_fields.realStageWidth * SHARE_OF_AREA), toUint32(_fields.realStageHeight * SHARE_OF_AREA));
    setPosition(place);
    placeHandles();
}

void Blackboard::describeIn(MouseAction& record) const {
    record.addPath(toInt32(position().x()), toInt32(position().y()));
    // `wholePart` keeps a scaled width of 599.99999999 from being recorded as 599.
    record.writeInt(wholePart(size().width()));
    record.writeInt(wholePart(size().height()));
}

void Blackboard::resizeHandles(QSize size, QMargins margins) {
    _grip = size;
    _margins = margins;
    drawHandles(size);
    placeHandles();
}

void Blackboard::drawHandles(QSize size) const {
    for (const auto& handle : _blackBoardControls) {
        Graphics& g = handle->graphics().clear().beginFill(HANDLE_COLOR, HANDLE_ALPHA);
        g.drawRoundRect(0, 0, size.width(), size.height(), HANDLE_CORNER).endFill();
    }
}

void Blackboard::placeHandles() const {
    if (!picture) return;
    const auto& [topLeft, bottomLeft, bottomRight] = _blackBoardControls;
    // One handle is measured for all, as they share a size. A 600 by 420 board with 20 by 15
    // handles leaves 580 by 405, which puts the bottom right one at (578, 403).
    const QSizeF room = size() - topLeft->localBounds().size();
    topLeft->setPosition(HANDLE_INSET, HANDLE_INSET);
    bottomLeft->setPosition(HANDLE_INSET, room.height());
    bottomRight->setPosition(room.width() - HANDLE_INSET, room.height() - HANDLE_INSET);
    for (const auto& handle : _blackBoardControls) _blackBoardParent->addChild(handle);
}

bool Blackboard::isHandle(const DisplayObject* object) const {
    return std::ranges::any_of(_blackBoardControls, [object](const auto& handle) { return handle.get() == object; });
}

void Blackboard::beginDrag() {
    if (!_blackBoardParent->stage()) return;
    const QSizeF overhang = size() - _grip;
    // These corners limit the carrier's origin. With a 600 by 420 board, the initial grip and
    // margins and a 1000 by 700 area, it may go from (-545, -400) to (975, 680), so at least 25 by
    // 20 stays in reach.
    const QPointF first(_margins.left() - overhang.width(), _margins.top() - overhang.height());
    const QPointF last(_fields.realStageWidth - _grip.width() + _margins.right(),
                       _fields.realStageHeight - _grip.height() + _margins.bottom());
    _blackBoardParent->startDrag(false, QRectF(first, last));
    _blackBoardParent->stage()->on(MouseEvent::MOUSE_UP, &_drag, [this] {
        endDrag();
        dispatch(Event::CHANGE);
    });
}

void Blackboard::endDrag() {
    _drag.cancelCallbacks();
    _blackBoardParent->stopDrag();
}

}  // namespace melvix::recorder
