#include "lesson/replay/Magnifier.h"

#include "platform/core/Log.h"
#include "platform/display/Stage.h"

namespace melvix::lesson {
namespace {

constexpr uint32_t OPAQUE_WHITE = 0xFFFFFFFF;
constexpr size_t MAGNIFICATION = 4;
const Filter RIM = Filter::glow(0xFF0000, 1, 6, 6);

}  // namespace

void Magnifier::showMagnifier(const MouseAction& action) {
    const Stage* stage = _board.container().stage();
    if (_still || !stage) return;

    // The board seldom fills the stage, so the part is found through the board's own place on it.
    const QRect part = QRect(action.pathPoint(), QSize(action.pathValue(2), action.pathValue(3)).expandedTo({0, 0})) &
                       QRect({}, _board.size());
    const auto pixels = make<BitmapData>(part.width(), part.height(), OPAQUE_WHITE);
    if (pixels->isNull()) return debugLog("MouseActionPlayer", "MouseActionPlayer::showMagnifier::BitmapData/draw()");
    const QTransform toBoard = _board.container().concatenatedMatrix().inverted();
    pixels->draw(*stage, toBoard * QTransform::fromTranslate(-part.x(), -part.y()));

    const int scale = std::clamp(action.pathValue(MAGNIFICATION), 0, limits::MAX_MAGNIFICATION);
    _still = make<Bitmap>(pixels);
    _still->setScale(scale, scale);
    _still->setFilters({RIM});
    _board.showCentred(_still);
}

void Magnifier::closeMagnifier() {
    if (const auto still = std::exchange(_still, nullptr)) {
        still->setBitmapData(nullptr);  // it may lie in the stash of another page
        still->removeFromParent();
    }
}

}  // namespace melvix::lesson
