/*
 * Draws a four-way arrow as one filled polygon around (2, 2), with tips 8 units out at (2, -6),
 * (10, 2), (2, 10) and (-6, 2).
 */
#pragma once

#include "recorder/transform/cursors/Cursor.h"

namespace melvix::recorder {

/// A four-way arrow.
class CursorMove : public Cursor {
public:
    void draw() override {
        drawPolygon({{1, 1},  {1, -2}, {-1, -2}, {2, -6}, {5, -2}, {3, -2}, {3, 1},   {6, 1},  {6, -1},
                     {10, 2}, {6, 5},  {6, 3},   {3, 3},  {3, 5},  {3, 6},  {5, 6},   {2, 10}, {-1, 6},
                     {1, 6},  {1, 5},  {1, 3},   {-2, 3}, {-2, 5}, {-6, 2}, {-2, -1}, {-2, 1}});
    }
};

}  // namespace melvix::recorder
