#pragma once

#include "net/Callback.h"
#include "shell/main/ClassViewBox.h"

namespace melvix::shell {

/// Lays borrowed tiles out in rows on a container, each where the one before ended.
class TileGrid {
public:
    using Selected = net::Callback<ClassViewBox&>;

    /// The first row lies at `top`.
    TileGrid(Container& container, int type, Selected selected, double top = 0)
        : _container(container), _type(type), _selected(std::move(selected)), _top(top) {}

    void append(const std::vector<Ref<OnlineData>>& records);
    /// A tile that reports to the same listener, for the caller to place.
    Ref<ClassViewBox> borrowTile() const;
    bool isEmpty() const { return _tiles.empty(); }

    void returnToPool();
    /// Ends the tiles instead.
    void release();

    int perLine = 2;

private:
    Container& _container;
    int _type;
    Selected _selected;
    double _top;
    std::vector<Ref<ClassViewBox>> _tiles;
};

}  // namespace melvix::shell
