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

void Magnifier::showMagnifierLater(const Ref<MouseAction>& action) {
    if (_still || !_board.container().stage()) return;
    // What is flattened from now on is not in the still.
    if ((_held = Flattener::waiting(_board.container()))) _held->holdBack();
    // Nor what is drawn on the boards.
    _boards.clear();
    for (Sprite* layer : _board.boardLayers()) _boards.emplace_back(layer, layer->numChildren());
    _still = _board.container().emplaceChild<Bitmap>();
    _later = action;
}

void Magnifier::letGo(const std::function<bool(const DisplayObject&)>& arriving) {
    const auto held = std::exchange(_held, nullptr);
    if (!held) return;
    held->holdBack(false);
    held->catchUp([&](const Container::Children& drawings) {
        return std::ranges::none_of(drawings, [&](const auto& drawing) { return arriving(*drawing); });
    });
}

void Magnifier::takeStill(const std::function<bool(const DisplayObject&)>& arriving, bool now) {
    Sprite& page = _board.container();
    const int index = _later ? page.getChildIndex(_still) : -1;
    if (index < 0) return;
    const Container::Children below = page.children().first(index);
    if (!now && std::ranges::any_of(below, [&](const auto& drawing) { return arriving(*drawing); })) return;
    if (!now && _held && _held->behind()) return;

    // Shown as it was first shown, when nothing above it stood there yet.
    std::vector<std::pair<Ref<DisplayObject>, bool>> above;
    for (const auto& drawing : page.children().sliced(index)) above.emplace_back(drawing, drawing->visible());
    for (const auto& [layer, drawn] : _boards) {
        for (const auto& drawing : layer->children().sliced(std::min(drawn, layer->numChildren())))
            above.emplace_back(drawing, drawing->visible());
    }
    for (const auto& [drawing, visible] : above) drawing->setVisible(false);
    const Ref<Bitmap> placeholder = std::exchange(_still, nullptr);
    showMagnifier(*std::exchange(_later, nullptr));
    for (const auto& [drawing, visible] : above) drawing->setVisible(visible);
    letGo(arriving);
    if (!_still) return;
    page.addChildAt(_still, index);
    page.removeChild(placeholder);
}

void Magnifier::closeMagnifier() {
    if (_held) _held->holdBack(false);
    _held = nullptr;
    _later = nullptr;
    if (const auto still = std::exchange(_still, nullptr)) {
        still->setBitmapData(nullptr);  // it may lie in the stash of another page
        still->removeFromParent();
    }
}

}  // namespace melvix::lesson
