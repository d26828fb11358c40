/*
 * Pairs getters and setters of `DisplayObject` as properties for `Tween::to`. They cast the target
 * with `dynamic_cast` to a reference, so a target that is not a `DisplayObject` makes them throw
 * `std::bad_cast`.
 */
#pragma once

#include "platform/core/Tween.h"
#include "platform/display/DisplayObject.h"

/// What a `Tween` can change of a display object.
namespace melvix::platform::animated {

inline const auto x = TweenProperty::of(&DisplayObject::x, &DisplayObject::setX);
inline const auto y = TweenProperty::of(&DisplayObject::y, &DisplayObject::setY);
inline const auto scaleX = TweenProperty::of(&DisplayObject::scaleX, &DisplayObject::setScaleX);
inline const auto scaleY = TweenProperty::of(&DisplayObject::scaleY, &DisplayObject::setScaleY);
inline const auto alpha = TweenProperty::of(&DisplayObject::alpha, &DisplayObject::setAlpha);

}  // namespace melvix::platform::animated
