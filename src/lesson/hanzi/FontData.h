#pragma once

#include "lesson/hanzi/FontLineData.h"
#include "lesson/hanzi/FontWritePorcessData.h"

namespace melvix::lesson {

/// A parsed stroke description. Strokes are numbered from 1, by their place in it and not by their ids.
class FontData {
public:
    void format(const Xml& xml);

    size_t strokeCount() const { return _strokes.size(); }
    /// Replaces the drawing of `line` by the outlines of all strokes.
    void drawLine(Shape& line);
    /// The stroke, filled; empty when there is no such stroke.
    Ref<Shape> drawMask(uint32_t id);
    /// Null before `format`.
    FontWritePorcessData* writePorcess() const { return _process.get(); }

private:
    std::vector<FontLineData> _strokes;
    std::unique_ptr<FontWritePorcessData> _process;
};

}  // namespace melvix::lesson
