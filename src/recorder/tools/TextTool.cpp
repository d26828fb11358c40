/*
 * Splits a text at the bottom of the current surface, places the part that fits and queues the
 * rest for the following page. The placed part is both recorded and drawn, in the format shared
 * through `MouseAction::textFormat`. When a page shows, the text waiting for it goes through the
 * same steps, so a long text can run over several pages.
 */
#include "recorder/tools/TextTool.h"

#include <QScopedValueRollback>

#include "lesson/TextPlacement.h"
#include "platform/display/text/LineMetrics.h"
#include "recorder/WholeNumbers.h"

namespace melvix::recorder {
namespace {

using lesson::TextBox;

constexpr Rgb INK = 0x000000;
constexpr int LEAST_WIDTH = 60;
constexpr double BLACKBOARD_LEEWAY = 10;
// Where a text goes on, on the stage.
constexpr QPointF TOP_OF_PAGE(125, 90);
constexpr QPointF TOP_OF_WHITE_PAGE(140, 40);

Ref<lesson::VxStepText> styledText(const QString& text, bool typewriter) {
    lesson::TextStyle style = MouseAction::textFormat;
    style.typewriter = typewriter;
    return lesson::makeBoardText(text, style);
}

/// How many characters lie on the lines that end above `floor`.
qsizetype fittingLength(const QString& text, int top, double floor) {
    // From top 500 to floor 540, lines that take 20 each end at 520, 540 and 560. The third is the
    // first to pass the floor, so its offset is the length that fits.
    int bottom = top;
    for (const LineMetrics& line : lineMetricsOf(*styledText(text, false)->textField())) {
        bottom = toInt32(bottom + line.leading + line.height);
        if (bottom > floor) return line.offset;
    }
    return text.size();
}

}  // namespace

void TextTool::add(const QString& given, TextBox type, std::optional<QPointF> position) {
    // As a text field has it, so that the offsets of its lines apply.
    const QString text = QString(given).replace("\r\n", "\n").replace(u'\r', u'\n');
    if (!Recording::accepts(text)) return;

    const double leeway = &_surfaces.realparent() == _surfaces.black.picture.get() ? BLACKBOARD_LEEWAY : 0;
    const QSizeF room = _surfaces.realBounds()->size() + QSizeF(leeway, leeway);
    const double stageX = _surfaces.clamp(wholePart(position.value_or(_surfaces.pointer()))).x();
    const int width = wholePart(room.width() - _surfaces.realContainer().globalToLocal({stageX, 0}).x());
    // In a room 800 wide, a text at 745 would have 55 left and is refused. This comes before any
    // change, so what is pending and the format stay as they were.
    if (width < LEAST_WIDTH) return report("过于靠近课件边界，无法插入文字！");

    _recording.dropPending();
    // Must be set before the text is measured, since `styledText` reads this format and the width
    // decides where lines break.
    MouseAction::textFormat.maxWidth = width;
    const QPoint at = anchor(type, position);
    // If not even the first line fits, the part is empty: the callback still hears of it, but
    // nothing is recorded.
    const QString part = text.left(fittingLength(text, at.y(), room.height()));
    if (part.size() < text.size()) carryOver(text.sliced(part.size()));
    if (const Placed placed = onPlaced) placed(part, _textPos);
    if (!part.isEmpty()) place(part, type, at);
}

QPoint TextTool::anchor(TextBox type, std::optional<QPointF> position) {
    const Container& layer = _surfaces.realContainer();
    // A bubble goes to the pointer even when a position is given, and leaves `_textPos` alone.
    if (type != TextBox::Plain) return wholePart(layer.globalToLocal(_surfaces.pointer()));
    if (position) return wholePart(_textPos = *position);

    const QPointF pointer = _surfaces.clamp(_surfaces.pointer());
    // Kept in the page's coordinates, while the returned anchor is in those of the current layer.
    _textPos = _surfaces.page()->globalToLocal(pointer);
    return wholePart(layer.globalToLocal(pointer));
}

void TextTool::carryOver(const QString& rest) {
    if (_surfaces.white.isOpen()) {
        // Widened before adding, so that the number after the largest page does not wrap to 0.
        _nextPageWhiteArr.push_back({qint64(_fields.whitePage) + 1, rest});
    } else if (&_surfaces.realparent() == _surfaces.page().get()) {
        _nextPageArr.push_back({qint64(page) + 1, rest});
    }
}

void TextTool::place(const QString& text, TextBox type, QPoint at) const {
    // Chalk would not show in a bubble, which is white.
    const bool unseen = type != TextBox::Plain && MouseAction::textFormat.color == Blackboard::CHALK;
    // The changed colour must last until the text is both recorded and drawn. The old one returns
    // when the method ends.
    const QScopedValueRollback color(MouseAction::textFormat.color, unseen ? INK : MouseAction::textFormat.color);

    MouseAction& record = _recording.add(MouseAction::ACTION_TEXT);
    record.content = text;
    record.addPath(at.x(), at.y());
    record.writeByte(int(type));
    record.writeTextFormat();
    lesson::drawTextBackGround(type, styledText(text, true), at, _surfaces.realContainer());
}

void TextTool::continueOnPage() {
    const bool white = _surfaces.white.isOpen();
    auto& waiting = white ? _nextPageWhiteArr : _nextPageArr;
    // Only the front is looked at, so an entry for another page holds back those behind it.
    if (waiting.empty() || waiting.front().page != (white ? qint64(_fields.whitePage) : qint64(page))) return;

    const QString text = waiting.front().text;
    // Removed before `add`, which may queue a new rest for the page after this one.
    waiting.pop_front();
    add(text, TextBox::Plain, _surfaces.realContainer().globalToLocal(white ? TOP_OF_WHITE_PAGE : TOP_OF_PAGE));
}

}  // namespace melvix::recorder
