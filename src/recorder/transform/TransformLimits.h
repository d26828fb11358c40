#pragma once

#include <QSizeF>

#include "recorder/transform/Matrix.h"

namespace melvix::recorder {

/// What a transform tool may do to its target. A change takes effect at the next calculation.
struct TransformLimits {
    static constexpr double UNSET = NAN;

    /// Along the target's own axes, in its parent's units.
    double minWidth = UNSET, maxWidth = UNSET, minHeight = UNSET, maxHeight = UNSET;
    double minScaleX = UNSET, maxScaleX = UNSET, minScaleY = UNSET, maxScaleY = UNSET;
    /// Whether the result may be mirrored.
    bool negativeScaling = true;
    /// Degrees, in force only when both are set. A minimum above the maximum allows the range through 180.
    double minRotation = UNSET, maxRotation = UNSET;

protected:
    /// `base` is the matrix from before the gesture, whose axes say which way round is unmirrored.
    void limitScale(Matrix& matrix, const Matrix& base, QSizeF content, bool enforceNegativeScaling) const;
    void limitRotation(Matrix& matrix) const;
};

}  // namespace melvix::recorder
