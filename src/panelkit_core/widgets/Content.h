#pragma once

#include <variant>

#include "platform/display/DisplayObject.h"

namespace melvix::panelkit_core {

/// What a list's row or a table's cell is made from: a text, or an object that is shown as it is.
/// An empty text and a null object are both nothing.
using Content = std::variant<QString, Ref<DisplayObject>>;

}  // namespace melvix::panelkit_core
