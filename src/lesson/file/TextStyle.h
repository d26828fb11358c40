#pragma once

#include <QString>

#include "platform/core/Basics.h"

namespace melvix::lesson {

/// The look of a text on the board, in the order in which a record holds it.
struct TextStyle {
    QString font;  ///< stored, never applied
    int size = 20;
    Rgb color = 0;
    int32_t outline = -1;  ///< a colour, or -1 for none
    int reserved = 0;
    int maxWidth = 600;
    bool multiline = true;
    bool typewriter = true;

    bool operator==(const TextStyle&) const = default;
};

/// The first byte of a text record's payload.
enum class TextBox { Plain = 1, TailLeft = 2, TailRight = 3 };

}  // namespace melvix::lesson
