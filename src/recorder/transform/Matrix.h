#pragma once

#include <QTransform>

#include <cmath>

namespace melvix::recorder {

/// An affine matrix whose entries are changed one by one: (a, b) is the image of the x axis, (c, d) that of the y axis.
/// Unlike those of `QTransform`, its operations apply after what it already does. Angles are in radians.
struct Matrix {
    static Matrix of(const QTransform& m) { return {m.m11(), m.m12(), m.m21(), m.m22(), m.dx(), m.dy()}; }
    QTransform toTransform() const { return {a, b, c, d, tx, ty}; }

    void identity() { *this = {}; }
    void concat(const Matrix& m) {
        const QPointF across = m.deltaTransformPoint({a, b});
        const QPointF down = m.deltaTransformPoint({c, d});
        const QPointF origin = m.transformPoint(translation());
        *this = {across.x(), across.y(), down.x(), down.y(), origin.x(), origin.y()};
    }
    /// A collapsed matrix becomes the identity.
    void invert() { *this = of(toTransform().inverted()); }
    void translate(QPointF offset) { setTranslation(translation() + offset); }
    void scale(double sx, double sy) { concat({.a = sx, .d = sy}); }
    void rotate(double angle) { concat({std::cos(angle), std::sin(angle), -std::sin(angle), std::cos(angle)}); }

    QPointF transformPoint(QPointF p) const { return deltaTransformPoint(p) + translation(); }
    QPointF deltaTransformPoint(QPointF p) const { return {a * p.x() + c * p.y(), b * p.x() + d * p.y()}; }

    QPointF translation() const { return {tx, ty}; }
    void setTranslation(QPointF point) { std::tie(tx, ty) = std::pair(point.x(), point.y()); }
    double scaleX() const { return std::hypot(a, b); }
    double scaleY() const { return std::hypot(c, d); }
    double rotationX() const { return std::atan2(b, a); }
    /// Of a pure rotation, it is the negative of `rotationX`.
    double rotationY() const { return std::atan2(c, d); }
    /// Neither mirrored nor collapsed.
    bool isPositive() const { return a * d - c * b > 0; }

    // These leave the translation alone.
    void setAxisX(double length, double rotation) {
        a = length * std::cos(rotation);
        b = length * std::sin(rotation);
    }
    void setAxisY(double length, double rotation) {
        c = length * std::sin(rotation);
        d = length * std::cos(rotation);
    }
    void stretchAxisX(double factor) { std::tie(a, b) = std::pair(a * factor, b * factor); }
    void stretchAxisY(double factor) { std::tie(c, d) = std::pair(c * factor, d * factor); }
    void turnTo(double rotation) {
        const QPointF origin = translation();
        rotate(rotation - rotationX());
        setTranslation(origin);
    }

    bool operator==(const Matrix&) const = default;

    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
};

}  // namespace melvix::recorder
