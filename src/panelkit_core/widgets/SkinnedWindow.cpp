/*
 * Keeps a scalable background at the bottom of a window and resizes it along with the window. The
 * grid corners come from the layout or the skin, and both the background's slicing and the minimum
 * size derive from them.
 */
#include "panelkit_core/widgets/SkinnedWindow.h"

#include "platform/core/Limits.h"

namespace melvix::panelkit_core {

SkinnedWindow::SkinnedWindow(const Ref<BitmapData>& picture, const std::optional<QRect>& grid, int width, int height) {
    // The background goes in before the sizes are stored, so the given size does not stretch it.
    setBG(picture, grid);
    _width = origWidth = width;
    _height = origHeight = height;
}

void SkinnedWindow::initBg(const QString& path, int x1, int y1, int x2, int y2, const QString& nameString) {
    setGridCorners(x1, y1, x2, y2);
    requestSkin(path, nameString, [this](const Skin& skin) {
        // Corners that come with the skin override the layout's, and must be set before grid is
        // read in the next line.
        if (const auto& cuts = skin.cuts) setGridCorners((*cuts)[0], (*cuts)[1], (*cuts)[2], (*cuts)[3]);
        setBG(skin.picture, grid());
    });
}

void SkinnedWindow::setGridCorners(int x1, int y1, int x2, int y2) {
    const auto bounded = [](int value) { return std::clamp(value, -1, limits::MAX_WIDGET_SIDE); };
    leftupPoint = QPoint(bounded(x1), bounded(y1));
    rightdownPoitn = QPoint(bounded(x2), bounded(y2));
}

void SkinnedWindow::setBG(const Ref<BitmapData>& picture, const std::optional<QRect>& grid) {
    if (!picture) return;
    // The member is emptied first, so a grid that throws below leaves null and not a disposed
    // background.
    if (const auto before = std::exchange(_bg, nullptr)) before->dispose();

    const auto background = make<ScaleBitmap>(picture);
    background->setScale9Grid(grid);
    if (_width != origWidth || _height != origHeight) background->setSize(_width, _height);
    _bg = addChildAt(background, 0);
}

void SkinnedWindow::applySize(int width, int height) {
    if (_bg) _bg->setSize(width, height);
    Widget::applySize(width, height);
}

std::optional<QRect> SkinnedWindow::grid() const {
    if (!leftupPoint || !rightdownPoitn) return std::nullopt;
    // QRect counts its second corner as inside, hence the minus one: (10, 10) and (30, 20) give a
    // grid 20 wide and 10 high.
    return QRect(*leftupPoint, *rightdownPoitn - QPoint(1, 1));
}

QSize SkinnedWindow::minimumSize() const {
    // A skin of 50 by 40 with that grid needs at least 30 by 30. Crossed corners give a negative
    // grid size, which counts as 0.
    return grid() ? QSize(origWidth, origHeight) - grid()->size().expandedTo({0, 0}) : QSize(0, 0);
}

void SkinnedWindow::unsetup() {
    Widget::unsetup();
    if (const auto background = std::exchange(_bg, nullptr)) background->dispose();
    path.clear();
    leftupPoint = rightdownPoitn = std::nullopt;
}

WrittenElement SkinnedWindow::describe() {
    const QPoint first = leftupPoint.value_or(QPoint());
    const QPoint second = rightdownPoitn.value_or(QPoint());
    WrittenElement element = placedElement(className()).number("width", _width).number("height", _height);
    element.skin("file", skinPath()).number("origW", origWidth).number("origH", origHeight);
    element.number("x1", first.x()).number("y1", first.y()).number("x2", second.x()).number("y2", second.y());
    return element.children(describeChildren());
}

}  // namespace melvix::panelkit_core
