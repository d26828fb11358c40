/*
 * Keeps a moving window of tiles over a growing list of records. append() stores the records and
 * stretches the invisible extent, and follow() asks near() which records are worth a tile, gives
 * back the tiles outside that range and borrows those that are absent. The tiles are keyed by
 * record index, so one that stays in range is neither moved nor filled again.
 */
#include "shell/main/TileGrid.h"

#include "platform/display/Stage.h"

namespace melvix::shell {
namespace {

constexpr QSizeF GAP(6, 14);
constexpr QSizeF TILE(372, 210);

}  // namespace

Ref<ClassViewBox> TileGrid::borrowTile() const {
    auto tile = ClassViewBox::borrowObject();
    tile->type = _type;
    tile->on(Event::SELECT, &_container, [selected = _selected, self = tile.get()] {
        if (self->data()) selected(*self);
    });
    return tile;
}

// With two tiles a line, record 5 is in row 2, column 1, at x = 378 and y = 448 + _top.
QPointF TileGrid::placeOf(size_t index) const {
    const auto [row, column] = std::div(int(index), perLine);
    return {(TILE.width() + GAP.width()) * column, (TILE.height() + GAP.height()) * row + _top};
}

std::pair<size_t, size_t> TileGrid::near() const {
    const Stage* stage = _container.stage();
    const QRectF screen = stage ? QRectF(0, 0, stage->stageWidth(), stage->stageHeight()) : QRectF(0, 0, 750, 1250);
    // Off the stage, the grid stands where it would at the top of the screen.
    const QRectF shown = stage ? _container.concatenatedMatrix().inverted().mapRect(screen) : screen;
    const double margin = shown.height() * SCREENS_KEPT_AROUND, rowHeight = TILE.height() + GAP.height();
    // Off the stage with _top = 0, the margin is 1875 and a row takes 224: the rows run from -9 to
    // 13, which gives the records from 0 up to, not including, 28, or fewer if the list is
    // shorter.
    const double first = std::floor((shown.top() - margin - _top) / rowHeight);
    const double last = std::floor((shown.bottom() + margin - _top) / rowHeight);
    // Clamped while still a double, because a negative row has no value as a size_t.
    const auto index = [this](double row) { return size_t(std::clamp(row * perLine, 0.0, double(_records.size()))); };
    return {index(first), index(last + 1)};
}

void TileGrid::follow() {
    const auto [first, end] = near();
    // Tiles go back before others are borrowed, so a long jump can be served from the pool.
    for (auto tile = _tiles.begin(); tile != _tiles.end();) {
        if (tile->first >= first && tile->first < end) {
            ++tile;
            continue;
        }
        ClassViewBox::returnObject(tile->second);
        tile = _tiles.erase(tile);
    }
    for (size_t index = first; index < end; ++index) {
        if (_tiles.contains(index)) continue;
        const auto& tile = _tiles[index] = borrowTile();
        tile->setData(_records[index]);
        tile->setPosition(placeOf(index));
        _container.addChild(tile);
    }
}

void TileGrid::append(const std::vector<Ref<OnlineData>>& records) {
    // Also ensures that there is a last record below, where size() - 1 would wrap round on an
    // empty list.
    if (records.empty()) return;
    _records.insert(_records.end(), records.begin(), records.end());
    if (!_extent) _extent = make<Shape>();
    const QPointF last = placeOf(_records.size() - 1);
    _extent->graphics().clear();
    // At the top of the first row too: the tiles scrolled away above leave the content as tall as before.
    _extent->graphics()
        .beginFill(0, 0)
        .drawRect(0, _top, 1, 1)
        .drawRect(0, last.y() + TILE.height() - 1, 1, 1)
        .endFill();
    _container.addChild(_extent);
    follow();
}

void TileGrid::forget() {
    _records.clear();
    if (const auto extent = std::exchange(_extent, nullptr)) _container.removeChild(extent);
}

void TileGrid::returnToPool() {
    for (const auto& [index, tile] : std::exchange(_tiles, {})) ClassViewBox::returnObject(tile);
    forget();
}

void TileGrid::release() {
    for (const auto& [index, tile] : std::exchange(_tiles, {})) tile->unsetup();
    forget();
}

}  // namespace melvix::shell
