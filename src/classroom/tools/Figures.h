#pragma once

#include <optional>

#include "classroom/tools/Ink.h"
#include "platform/display/Graphics.h"

namespace melvix::classroom {

/// The command that carries the figure of a tool; none for a tool that draws no figure.
std::optional<uint32_t> figureCommand(int tool);

/// Appends the figure of `tool` that two points span.
void drawFigure(Graphics& graphics, int tool, const Pen& pen, QPointF from, QPointF to);

}  // namespace melvix::classroom
