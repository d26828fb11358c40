#pragma once

#include "panelkit/VxComponent.h"

namespace melvix::panelkit {

/// A filled rectangle or circle with an optional outline. Changes show at the next frame.
class VxShape : public VxComponent {
public:
    static constexpr uint32_t RECT = 0;
    static constexpr uint32_t CIRCLE = 1;

    /// For a circle, the width given to `setSize` is the radius; switching to one applies the present width so.
    uint32_t workMode() const { return _workMode; }
    void setWorkMode(uint32_t mode);
    Rgb fillColor() const { return _fillColor; }
    void setFillColor(Rgb color) { change(_fillColor, color); }
    /// The outline's thickness and colour.
    double tickNess() const { return _tickNess; }
    void setTickNess(double thickness) { change(_tickNess, thickness); }
    Rgb color() const { return _color; }
    void setColor(Rgb color) { change(_color, color); }
    /// The rectangle's top-left corner, or the circle's centre.
    double offX() const { return _offX; }
    void setOffX(double offset) { change(_offX, offset); }
    double offY() const { return _offY; }
    void setOffY(double offset) { change(_offY, offset); }
    double radius() const { return _radius; }
    void setRadius(double radius) { change(_radius, radius); }

    QString className() const override { return "VxShape"; }
    panelkit_core::WrittenElement describe() override;

protected:
    void applySize(int width, int height) override;
    void draw() override;

private:
    template <class T>
    void change(T& setting, T value) {
        if (std::exchange(setting, value) != value) invalidate();
    }

    uint32_t _workMode = RECT;
    Rgb _fillColor = 0;
    Rgb _color = 0;
    double _tickNess = 0;
    double _offX = 0;
    double _offY = 0;
    double _radius = 0;
};

}  // namespace melvix::panelkit
