/*
 * Ties tool codes to the command that carries a figure and to the strokes that draw it.
 * ToolRecorder takes a tool for a figure when figureCommand has a value, so the two switches must
 * cover the same tools.
 */
#include "classroom/tools/Figures.h"

#include "classroom/tools/ToolCodes.h"
#include "lesson/StyleLine.h"
#include "net/media/codec/CommandCodes.h"

namespace melvix::classroom {

std::optional<uint32_t> figureCommand(int tool) {
    switch (tool) {
        case ToolCodes::TOOL_CIRCLE: return net::cmd::ELLIPSE;
        case ToolCodes::TOOL_RECT: return net::cmd::RECTANGLE;
        case ToolCodes::TOOL_LINE: return net::cmd::LINE;
        case ToolCodes::TOOL_CLINE: return net::cmd::DASHED_LINE;
        case ToolCodes::TOOL_ALINE: return net::cmd::ARROW;
        case ToolCodes::TOOL_WLINE: return net::cmd::WAVY_LINE;
        case ToolCodes::TOOL_DLINE: return net::cmd::DOUBLE_LINE;
        default: return std::nullopt;
    }
}

void drawFigure(Graphics& graphics, int tool, const Pen& pen, QPointF from, QPointF to) {
    using lesson::StyleLine;
    // A drag may go up or left: from (50, 40) to (10, 20) gives the box at (10, 20), sized 40 by
    // 20. Lines use the raw points and keep their direction.
    const QRectF box = QRectF(from, to).normalized();
    graphics.lineStyle(pen.thickness, pen.color, pen.alpha);
    // Other tools set the line style and add no shape.
    switch (tool) {
        case ToolCodes::TOOL_CIRCLE: graphics.drawEllipse(box.x(), box.y(), box.width(), box.height()); break;
        case ToolCodes::TOOL_RECT: graphics.drawRect(box.x(), box.y(), box.width(), box.height()); break;
        case ToolCodes::TOOL_LINE: graphics.moveTo(from).lineTo(to); break;
        case ToolCodes::TOOL_CLINE: StyleLine::drawLine(graphics, from, to); break;
        case ToolCodes::TOOL_ALINE: StyleLine::drawALine(graphics, from, to); break;
        case ToolCodes::TOOL_WLINE: StyleLine::drawWLine(graphics, from, to); break;
        case ToolCodes::TOOL_DLINE: StyleLine::drawDLine(graphics, from, to); break;
    }
}

}  // namespace melvix::classroom
