/*
 * Turns recorded actions into ink on whichever surface the board names at that moment. A path may
 * come in pieces: `trace` keeps the stroke, its thickness and its effort between calls, so the
 * pieces must follow in order, the first from 0. The eraser wipes pixels that are already
 * flattened or queued, and the pointer leaves no ink.
 */
#include "lesson/replay/InkActions.h"

#include "lesson/Figure.h"
#include "lesson/props/BanCa.h"

namespace melvix::lesson {
namespace {

constexpr Rgb CHALK = 0xFFFFFF;

/// Files before payloads were written draw in the tools' own style.
bool hasStyle(const MouseAction& action) {
    return action.data && action.data->length() > 0;
}

}  // namespace

bool InkActions::goesByPoints(uint32_t code) {
    return code == MouseAction::ACTION_DRAW || code == MouseAction::ACTION_GUN || code == MouseAction::ACTION_BANCA;
}

void InkActions::takeTools(const BoardProps& props) {
    // A tool missing from `props` leaves the earlier one in place.
    if (props.teachGun) _tools[MouseAction::ACTION_GUN] = props.teachGun;
    if (props.teachPen) _tools[MouseAction::ACTION_DRAW] = props.teachPen;
    if (props.banca) _tools[MouseAction::ACTION_BANCA] = make<Bitmap>(props.banca);
}

// Positions count values, two to a point. A path of 6 values traced from 0 to 6 moves to the first
// point and draws lines to those at 2 and 4; tracing 0 to 4 and then 4 to 6 gives the same stroke.
void InkActions::trace(MouseAction& action, size_t begin, size_t end, std::optional<bool> chalk) {
    // The first point only sets the tool down.
    const size_t first = std::max<size_t>(begin, 2);
    if (action.action == MouseAction::ACTION_DRAW) {
        if (begin == 0) beginStroke(action, chalk.value_or(_board.blackboardOpen()));
        extendStroke(action, first, end);
        // Flattening between two pieces takes the stroke off its surface, so it is put back before
        // it goes on.
        if (Sprite& surface = _board.surface(); _stroke->parent() != &surface) surface.addChild(_stroke);
    } else if (action.action == MouseAction::ACTION_BANCA) {
        for (size_t index = first; index < end; index += 2) {
            Flattener::wipe(_board.surface(), {action.pathPoint(index), QSize(BanCa::SIDE, BanCa::SIDE)});
        }
    }
}

void InkActions::beginStroke(MouseAction& action, bool chalk) {
    const bool styled = hasStyle(action);
    _thickness = std::max(0, styled ? action.readShort() : int(MouseAction::LINE_SIZE));
    // The colour is read for chalk too, because the alpha comes after it in the payload.
    const Rgb color = styled ? action.readUnsignedInt() : MouseAction::LINE_COLOR;
    const double alpha = styled ? action.readFload() : MouseAction::ALPHA;
    _effort = 0;
    _stroke = make<Shape>();
    _stroke->graphics().lineStyle(_thickness, chalk ? CHALK : color, alpha);
    _stroke->graphics().moveTo(action.pathPoint());
}

void InkActions::extendStroke(const MouseAction& action, size_t begin, size_t end) {
    for (size_t index = begin; index < end; index += 2) {
        const QPointF point = action.pathPoint(index);
        // A step of 30 across and 40 down at thickness 3 adds 70 + 3 + 1 = 74. The sum keeps
        // growing past the limit, so once a line is left out, the rest of the stroke is too.
        _effort += (point - action.pathPoint(index - 2)).manhattanLength() + _thickness + 1;
        if (_effort <= limits::MAX_STROKE_EFFORT) _stroke->graphics().lineTo(point);
    }
}

void InkActions::goOnWith(Stroke stroke) {
    _stroke = std::move(stroke.shape);
    _thickness = stroke.thickness;
    _effort = stroke.effort;
}

void InkActions::showTool(uint32_t code, QPointF point) const {
    const auto tool = _tools.find(code);
    if (tool == _tools.end()) return;
    tool->second->setPosition(point);
    (code == MouseAction::ACTION_GUN ? _board.container() : _board.surface()).addChild(tool->second);
}

void InkActions::putToolsAwayBut(uint32_t code) const {
    for (const auto& [toolCode, tool] : _tools) {
        if (toolCode != code) tool->removeFromParent();
    }
}

void InkActions::drawFigure(MouseAction& action) const {
    const auto figure = make<Shape>();
    Figure drawn = Figure::readFrom(action);
    // The figure is read first in either case; without a payload just its style is replaced.
    if (!hasStyle(action)) {
        drawn.style = {
            .thickness = int(MouseAction::LINE_SIZE), .color = MouseAction::LINE_COLOR, .alpha = MouseAction::ALPHA};
    }
    drawn.draw(figure->graphics());
    _board.surface().addChild(figure);
}

}  // namespace melvix::lesson
