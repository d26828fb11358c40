#pragma once

#include <QString>

#include <optional>

#include "platform/core/Basics.h"

namespace melvix::platform {

enum class TextAlign { Left, Center, Right };

/// A look of text. Applying it changes only what it sets.
struct TextFormat {
    std::optional<QString> font;  ///< one that is not installed gives the application's own
    std::optional<double> size;   ///< a line is a quarter higher; below 1 counts as 1
    std::optional<Rgb> color;
    std::optional<bool> bold;
    std::optional<bool> italic;
    std::optional<bool> underline;
    std::optional<TextAlign> align;
    std::optional<double> leading;  ///< extra space between lines
    std::optional<QString> url;     ///< only "event:" links do anything

    /// This format with what `other` sets laid over it.
    TextFormat merged(const TextFormat& other) const;

    bool operator==(const TextFormat&) const = default;
};

}  // namespace melvix::platform
