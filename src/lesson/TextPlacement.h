#pragma once

#include "lesson/VxStepText.h"
#include "lesson/file/TextStyle.h"

namespace melvix::lesson {

/// A text for the board, sized to its content.
Ref<VxStepText> makeBoardText(const QString& content, const TextStyle& style);

/// Adds `text` to `surface` at `point`: plain, or in a speech bubble whose tail ends there. A bubble is outlined in
/// `MouseAction::LINE_COLOR`; one of an unknown type has no tail. Returns what was added.
Ref<DisplayObject> drawTextBackGround(TextBox type, const Ref<VxStepText>& text, QPointF point, Container& surface);

}  // namespace melvix::lesson
