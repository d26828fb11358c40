/*
 * Decides which layer takes drawings at the moment, how far a point on it may go, and how its
 * drawings become pixels or are cleared away. An open blackboard comes before an open whiteboard,
 * and the page takes what is left; bounds, flattening and clearing all follow that choice. What
 * leaves a layer here is shut down only after it has been taken off.
 */
#include "recorder/boards/Surfaces.h"

#include "lesson/video/MyVideo.h"
#include "panelkit_core/Widget.h"
#include "recorder/pictures/Image.h"
#include "recorder/pictures/ImgEditor.h"

namespace melvix::recorder {
namespace {

constexpr double BLACKBOARD_MARGIN = 8;
constexpr QPointF PAGE_CORNER(25, 25);

void shutDown(const Container::Children& removed) {
    for (const auto& drawing : removed) {
        if (const auto video = as<lesson::MyVideo>(drawing)) video->dispose();
        if (const auto picture = as<Image>(drawing)) picture->dispose();
        if (const auto widget = as<panelkit_core::Widget>(drawing)) widget->unsetup();
    }
}

}  // namespace

Surfaces::Surfaces(Ref<Container> page, const RecorderFields& fields, QSize cacheSize)
    : black(fields),
      _fields(fields),
      _cacheSrc(make<BitmapData>(cacheSize.width(), cacheSize.height())),
      _cacheBlackSrc(make<BitmapData>(cacheSize.width(), cacheSize.height())),
      _cacheWhiteSrc(make<BitmapData>(cacheSize.width(), cacheSize.height())) {
    setPage(std::move(page));
}

void Surfaces::setPage(Ref<Container> page) {
    _page = std::move(page);
    _page->setCacheSettledChildren(true);
}

std::optional<QRectF> Surfaces::realBounds(const Container* of) const {
    if (!of) of = &realContainer();
    if (of == black.layer.get() && black.picture) return black.inner(BLACKBOARD_MARGIN);
    if (of == _page.get()) return QRectF(PAGE_CORNER, QSizeF(_fields.realStageWidth, _fields.realStageHeight));
    if (of == white.layer.get() && white.picture) return white.inner(WHITEBOARD_MARGIN);
    if (!stage()) return std::nullopt;
    return QRectF(0, 0, stage()->stageWidth(), stage()->stageHeight());
}

// Both edges belong to the area: with a realStageWidth of 900 the page runs from x 25 to 925, so
// 940 comes back as 925, while 925 stays and is not outside. Without an area the point passes
// unchanged.
QPointF Surfaces::clamp(QPointF point, const Container* of) const {
    const auto area = realBounds(of);
    if (!area) return point;
    return {std::min(std::max(point.x(), area->left()), area->right()),
            std::min(std::max(point.y(), area->top()), area->bottom())};
}

void Surfaces::realCache() {
    Container& surface = realContainer();
    if (!dynamic_cast<Sprite*>(&surface)) return report("无法在当前的容器中应用板擦功能。");

    auto drawings = surface.children();
    // The handles are no part of the lesson.
    for (const auto& drawing : drawings) {
        if (const auto editor = as<ImgEditor>(drawing)) editor->stopEdit();
    }
    lesson::Flattener::flatten(surface, realCacheSrc());
    // The list was copied before the flattening, so it still holds what that took off. A drawing
    // that has a parent is still in use and must not be shut down.
    drawings.removeIf([](const auto& drawing) { return drawing->parent() != nullptr; });
    shutDown(drawings);
}

void Surfaces::clearDisplayContainer() const {
    const auto drawings = realContainer().children();
    realContainer().removeChildren();
    shutDown(drawings);
}

}  // namespace melvix::recorder
