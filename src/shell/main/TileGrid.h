#pragma once

#include "net/Callback.h"
#include "platform/display/Shape.h"
#include "shell/main/ClassViewBox.h"

namespace melvix::shell {

/// Lays borrowed tiles out in rows on a container, each where the one before ended. It keeps every record but only
/// the tiles that lie within a few screens of what shows: those scrolled far away go back to the pool, pictures and
/// all, and come again when they are scrolled to, so a list that grows page by page costs what a few screens do.
class TileGrid {
public:
    using Selected = net::Callback<ClassViewBox&>;

    /// Screens kept beyond what shows, above it and below it.
    static constexpr double SCREENS_KEPT_AROUND = 1.5;

    /// The first row lies at `top`.
    TileGrid(Container& container, int type, Selected selected, double top = 0)
        : _container(container), _type(type), _selected(std::move(selected)), _top(top) {}

    void append(const std::vector<Ref<OnlineData>>& records);
    /// A tile that reports to the same listener, for the caller to place.
    Ref<ClassViewBox> borrowTile() const;
    bool isEmpty() const { return _records.empty(); }
    /// The records laid out, shown or not.
    size_t size() const { return _records.size(); }
    /// Places the tiles near what shows now, and lets go of the others: on every move of the content.
    void follow();

    void returnToPool();
    /// Ends the tiles instead.
    void release();

    int perLine = 2;

private:
    QPointF placeOf(size_t index) const;
    /// The first and the last record near what shows.
    std::pair<size_t, size_t> near() const;
    void forget();

    Container& _container;
    int _type;
    Selected _selected;
    double _top;
    std::vector<Ref<OnlineData>> _records;
    std::map<size_t, Ref<ClassViewBox>> _tiles;  ///< by record
    /// At the top of the first row and the bottom of the last, so that the container is as tall as all its rows.
    Ref<Shape> _extent;
};

}  // namespace melvix::shell
