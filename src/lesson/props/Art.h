#pragma once

#include "platform/display/Graphics.h"
#include "platform/display/text/TextField.h"

/// What the drawn props share.
namespace melvix::lesson::art {

inline constexpr Rgb ACCENT = 0x1E7BE6;
inline constexpr Rgb INK = 0x222222;
inline constexpr Rgb MUTED = 0x777777;
inline constexpr Rgb EDGE = 0xD5D9DE;
inline constexpr Rgb GROUND = 0xF1F1F1;
inline constexpr Rgb WHITE = 0xFFFFFF;
inline constexpr double CORNER = 12;

/// Filled, and outlined in the line style that is set.
void polygon(Graphics& g, Rgb color, std::initializer_list<QPointF> corners);
void roundBox(Graphics& g, Rgb color, const QRectF& box, double radius, double alpha = 1);
/// White, with a thin edge that lies inside `size`.
void card(Graphics& g, QSizeF size);
/// Makes `field` a text that takes no input and fills `box`.
void makeLabel(TextField& field, const QRectF& box, const TextFormat& format, const QString& text = {});

}  // namespace melvix::lesson::art
