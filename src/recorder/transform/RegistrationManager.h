#pragma once

#include <map>

#include "platform/display/DisplayObject.h"

namespace melvix::recorder {

/// The point at the fractions `uv` of a rectangle.
inline QPointF pointWithin(const QRectF& area, QPointF uv) {
    return area.topLeft() + QPointF(area.width() * uv.x(), area.height() * uv.y());
}

/// Remembers the point about which each target scales and turns, in the target's own coordinates. It keeps no target
/// alive.
class RegistrationManager {
public:
    virtual ~RegistrationManager() = default;

    /// While off, nothing is saved.
    bool enabled() const { return _enabled; }
    void setEnabled(bool enabled) {
        _enabled = enabled;
        if (!enabled) clear();
    }

    /// Null stands for all targets.
    void clear(const Ref<DisplayObject>& target = nullptr) { target ? void(_points.erase(target)) : _points.clear(); }
    bool contains(const Ref<DisplayObject>& target) const { return _points.contains(target); }

    virtual void setRegistration(const Ref<DisplayObject>& target, QPointF point) {
        std::erase_if(_points, [](const auto& entry) { return entry.first.expired(); });
        if (_enabled && target) _points[target] = point;
    }
    /// The saved point, or else the first default that is set.
    virtual std::optional<QPointF> getRegistration(const Ref<DisplayObject>& target) const {
        if (!target) return std::nullopt;
        if (const auto saved = _points.find(target); saved != _points.end()) return saved->second;
        return defaultUV ? pointWithin(target->localBounds(), *defaultUV) : defaultXY;
    }

    std::optional<QPointF> defaultUV;  ///< fractions of the target's bounds
    std::optional<QPointF> defaultXY;

private:
    std::map<std::weak_ptr<DisplayObject>, QPointF, std::owner_less<>> _points;
    bool _enabled = true;
};

}  // namespace melvix::recorder
