/*
 * Corrects a matrix in place so that its axis lengths, mirroring and angle stay within the limits
 * that are set. Size limits are turned into scale factors through the content's size and merged
 * with the scale limits.
 */
#include "recorder/transform/TransformLimits.h"

#include <QtMath>

namespace melvix::recorder {
namespace {

/// The limit that `scale` has passed, if any. Comparisons with an unset one are false.
std::optional<double> passedLimit(double scale, double least, double most) {
    // The minimum is tested first and so wins over a smaller maximum.
    if (scale < std::abs(least)) return std::abs(least);
    if (scale > std::abs(most)) return std::abs(most);
    return std::nullopt;
}

bool pointsAgainst(double rotation, double baseRotation) {
    return std::abs(baseRotation - rotation) > M_PI_2;
}

}  // namespace

void TransformLimits::limitScale(Matrix& matrix, const Matrix& base, QSizeF content,
                                 bool enforceNegativeScaling) const {
    // The sizes are divisors below.
    if (content.isEmpty()) return;

    // An axis that was dragged through zero counts as negative, so that a minimum turns it back.
    const bool unmirror = enforceNegativeScaling && !negativeScaling;
    const double sx = matrix.scaleX() * (unmirror && pointsAgainst(matrix.rotationX(), base.rotationX()) ? -1 : 1);
    const double sy = matrix.scaleY() * (unmirror && pointsAgainst(matrix.rotationY(), base.rotationY()) ? -1 : 1);

    // `fmax` and `fmin` pass over an unset limit. For content 200 wide, a least width of 50 means
    // 0.25, so a least scale of 0.4 decides. An axis at -0.5 is then multiplied by 0.4 / -0.5 =
    // -0.8, which both shortens it to 0.4 and turns it back.
    if (const auto wanted = passedLimit(sx, std::fmax(minScaleX, minWidth / content.width()),
                                        std::fmin(maxScaleX, maxWidth / content.width()))) {
        // An axis of length 0 has no direction to stretch along, so it takes that of `base`.
        sx != 0 ? matrix.stretchAxisX(*wanted / sx) : matrix.setAxisX(*wanted, base.rotationX());
    }
    if (const auto wanted = passedLimit(sy, std::fmax(minScaleY, minHeight / content.height()),
                                        std::fmin(maxScaleY, maxHeight / content.height()))) {
        sy != 0 ? matrix.stretchAxisY(*wanted / sy) : matrix.setAxisY(*wanted, base.rotationY());
    }

    if (!unmirror || matrix.isPositive()) return;
    // Looks at which way the image of (1, 1) points across. From an identity base, a = -1 reverses
    // it and the x axis is flipped back; d = -1 does not, and the y axis is.
    const bool reversedAcross = (base.a + base.c < 0) != (matrix.a + matrix.c < 0);
    reversedAcross ? matrix.stretchAxisX(-1) : matrix.stretchAxisY(-1);
}

void TransformLimits::limitRotation(Matrix& matrix) const {
    if (std::isnan(minRotation) || std::isnan(maxRotation)) return;

    const double least = qDegreesToRadians(minRotation);
    const double most = qDegreesToRadians(maxRotation);
    const double angle = matrix.rotationX();
    if (least <= most) {
        if (angle < least || angle > most) matrix.turnTo(std::clamp(angle, least, most));
    } else if (most < angle && angle < least) {
        // Goes to the nearer end. With a minimum of 150 and a maximum of -150, an angle of -100 is
        // 250 from one and 50 from the other, and becomes -150.
        matrix.turnTo(least - angle > angle - most ? most : least);
    }
}

}  // namespace melvix::recorder
