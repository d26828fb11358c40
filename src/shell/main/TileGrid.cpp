#include "shell/main/TileGrid.h"

namespace melvix::shell {
namespace {

constexpr QSizeF GAP(6, 14);

}  // namespace

Ref<ClassViewBox> TileGrid::borrowTile() const {
    auto tile = ClassViewBox::borrowObject();
    tile->type = _type;
    tile->on(Event::SELECT, &_container, [selected = _selected, self = tile.get()] {
        if (self->data()) selected(*self);
    });
    return tile;
}

void TileGrid::append(const std::vector<Ref<OnlineData>>& records) {
    for (const auto& record : records) {
        const auto [row, column] = std::div(int(_tiles.size()), perLine);
        const auto& tile = _tiles.emplace_back(borrowTile());
        tile->setData(record);
        tile->setPosition((tile->width() + GAP.width()) * column, (tile->height() + GAP.height()) * row + _top);
        _container.addChild(tile);
    }
}

void TileGrid::returnToPool() {
    for (const auto& tile : std::exchange(_tiles, {})) ClassViewBox::returnObject(tile);
}

void TileGrid::release() {
    for (const auto& tile : std::exchange(_tiles, {})) tile->unsetup();
}

}  // namespace melvix::shell
