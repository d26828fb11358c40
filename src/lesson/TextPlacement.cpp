/*
 * Builds a text widget from a stored style and places it on a surface, either bare or as the child
 * of a drawn speech bubble. The bubble takes its size from the text, so the text has to be
 * complete before it is placed.
 */
#include "lesson/TextPlacement.h"

#include "lesson/file/MouseAction.h"

namespace melvix::lesson {
namespace {

constexpr double LEAST_BUBBLE_SIDE = 100;
constexpr double TAIL_LENGTH = 20;
constexpr double TAIL_HALF_WIDTH = 10;

/// How far to the right of the bubble's middle its tail ends.
double tailOffset(TextBox type) {
    return type == TextBox::TailLeft ? -TAIL_LENGTH : type == TextBox::TailRight ? TAIL_LENGTH : 0;
}

void drawBubble(Graphics& g, double w, double h, double tail) {
    g.lineStyle(2, MouseAction::LINE_COLOR).beginFill(0xFFFFFF);
    g.moveTo(0, 0).lineTo(w, 0).lineTo(w, h).lineTo(w / 2 + TAIL_HALF_WIDTH, h);
    // With a width of 100 and a tail of -20 the tip is at x 30, below a base from 40 to 60.
    if (tail != 0) g.lineTo(w / 2 + tail, h + TAIL_LENGTH);
    g.lineTo(w / 2 - TAIL_HALF_WIDTH, h).lineTo(0, h).endFill();
}

}  // namespace

Ref<VxStepText> makeBoardText(const QString& content, const TextStyle& style) {
    // It starts empty so that no reveal begins before the settings below are made. The mask keeps
    // a colour of 0xFFFFFFFF from becoming -1, which means none.
    auto text = make<VxStepText>(QString(), int32_t(style.color & 0xFFFFFF));
    const int maxWidth = std::max(0, style.maxWidth);
    text->isStep = style.typewriter;
    text->setFontSize(std::clamp(style.size, 1, limits::MAX_LESSON_FONT_SIZE));
    text->setFontBorder(style.outline);
    text->setMultiline(style.multiline);
    text->setMaxWidth(uint32_t(maxWidth));
    text->setWidth(maxWidth);
    // Comes last because assigning the text measures it and starts the typing with the settings of
    // that moment.
    text->setText(content);
    return text;
}

Ref<DisplayObject> drawTextBackGround(TextBox type, const Ref<VxStepText>& text, QPointF point, Container& surface) {
    if (type == TextBox::Plain) {
        text->setPosition(point);
        return surface.addChild(text);
    }
    const auto bubble = make<Sprite>();
    const double tail = tailOffset(type);
    drawBubble(bubble->graphics(), std::max(text->width(), LEAST_BUBBLE_SIDE),
               std::max(text->height(), LEAST_BUBBLE_SIDE), tail);
    // Measured after drawing. A width of 100 and a tail of 20 put the left edge 70 to the left of
    // the point, so that the tip meets it.
    bubble->setPosition(point - QPointF(bubble->width() / 2 + tail, bubble->height()));
    bubble->addChild(text);
    return surface.addChild(bubble);
}

}  // namespace melvix::lesson
