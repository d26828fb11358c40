/*
 * Shows a remark in two steps. `show` adds its record to the lesson and leaves the same record
 * pending; `press` then completes it with the pressed point, puts the board on the page and leaves
 * the remark mode. Until that press, the body's text waits in `_text`.
 */
#include "recorder/boards/RemarkBoard.h"

#include "recorder/WholeNumbers.h"

namespace melvix::recorder {
namespace {

constexpr double MARGIN = 10;
constexpr double BODY_Y = 50;
constexpr double TITLE_SIZE = 20;  // as the replay shows it

}  // namespace

void RemarkBoard::setBoard(Ref<Sprite> board) {
    if (board == _board) return;
    _board = std::move(board);
    // An empty `_title` makes the next `show` build the fields on the new board.
    _title = _body = nullptr;
    _texts = nullptr;
}

void RemarkBoard::buildTexts(const Remark& remark) {
    // A board 320 wide gives 300, and one narrower than both margins gives 0 instead of a negative
    // width.
    const double width = std::max(0.0, _board->width() - 2 * MARGIN);
    const auto texts = _texts = _board->emplaceChild<Sprite>();
    const auto addText = [&](Ref<lesson::VxStepText> text, double y) {
        text->setMultiline(true);
        text->setMaxWidth(toUint32(width));
        text->setWidth(width);
        text->setPosition(MARGIN, y);
        return texts->addChild(std::move(text));
    };
    _title = addText(make<lesson::VxStepText>(remark.title, 0, -1, -1, TITLE_SIZE, false), MARGIN);
    _body = addText(make<lesson::VxStepText>(remark.text, remark.fontColor, remark.background, remark.border,
                                             remark.size, remark.showStep),
                    BODY_Y);
}

void RemarkBoard::show(const Remark& remark) {
    // Both texts are checked before anything changes, so a refused remark leaves no record and an
    // earlier one stays pending.
    if (!_board || !Recording::accepts(remark.title) || !Recording::accepts(remark.text)) return;
    if (!_title) buildTexts(remark);
    _title->setText(remark.title);
    _text = remark.text;

    const auto record = _recording.prepare(MouseAction::ACTION_REMARK);
    record->content = remark.title;
    record->writeByte(remark.showStep);
    for (const int32_t value : {remark.fontColor, remark.background, remark.border, remark.size})
        record->writeInt(value);
    record->writeUTF(remark.text);
    record->addPath(remark.position.x(), remark.position.y());
    _recording.add(record);
    _recording.setPending(record);
}

void RemarkBoard::press(QPointF stagePoint) {
    const auto record = _recording.pending(MouseAction::ACTION_REMARK);
    Container& page = *_surfaces.page();
    const QPoint point = wholePart(page.globalToLocal(stagePoint));
    // A press outside the page changes nothing, and the remark still waits for the next one.
    if (!_title || !record || _surfaces.isOutside(point, &page)) return;

    record->addPath(point.x(), point.y());
    // Centred without its texts, which may hang over the edge.
    _texts->removeFromParent();
    const QSizeF lesson = _surfaces.realBounds(&page).value_or(QRectF()).size();
    // The pressed point is only recorded, as the board is centred: 300 by 200 on a 1000 by 700
    // page lands at (350, 250).
    _board->setPosition((lesson.width() - _board->width()) / 2, (lesson.height() - _board->height()) / 2);
    _board->addChild(_texts);
    page.addChild(_board);
    _body->setText(_text);
    RecorderSettings::workMode = MouseAction::ACTION_CANCLE;
}

void RemarkBoard::close() {
    if (_board) _board->removeFromParent();
    _recording.add(MouseAction::ACTION_CLOSE_REMARK);
}

}  // namespace melvix::recorder
