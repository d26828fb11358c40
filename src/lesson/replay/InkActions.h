#pragma once

#include "lesson/props/BoardProps.h"
#include "lesson/replay/Board.h"
#include "platform/display/Shape.h"

namespace melvix::lesson {

/// The pen, the pointer and the eraser, which go point by point, and the figures, which come whole.
class InkActions {
public:
    explicit InkActions(Board& board) : _board(board) {}

    static bool goesByPoints(uint32_t code);

    void takeTools(const BoardProps& props);
    /// Draws or wipes at the points whose values lie from `begin` up to `end` in the path. 0 begins a new stroke, in
    /// chalk while the blackboard is open, or as `chalk` says.
    void trace(MouseAction& action, size_t begin, size_t end, std::optional<bool> chalk = {});
    void showTool(uint32_t code, QPointF point) const;
    /// Takes every tool off the board but that of `code`.
    void putToolsAwayBut(uint32_t code) const;

    /// The stroke that goes on, which making older strokes must leave as it is.
    struct Stroke {
        Ref<Shape> shape;
        int thickness = 0;
        double effort = 0;
    };
    Stroke stroke() const { return {_stroke, _thickness, _effort}; }
    void goOnWith(Stroke stroke);

    /// A line, a rectangle or an ellipse.
    void drawFigure(MouseAction& action) const;

private:
    void beginStroke(MouseAction& action, bool chalk);
    void extendStroke(const MouseAction& action, size_t begin, size_t end);

    Board& _board;
    std::map<uint32_t, Ref<DisplayObject>> _tools;  ///< by action code
    Ref<Shape> _stroke;
    int _thickness = 0;
    double _effort = 0;
};

}  // namespace melvix::lesson
