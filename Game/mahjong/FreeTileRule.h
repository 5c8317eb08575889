#pragma once
// Whether a tile can be taken: the one free-tile rule over the occupancy grid. A tile is blocked
// when a tile of the floor above overlaps it even by half, or when tiles sit directly beside it
// on both sides (anchors two columns away, rows within one) on its own floor.
#include "mahjong/BoardGrid.h"

// True when no anchor lies in columns x-1..x+1, rows y-1..y+1 of the given floor (cells outside
// the grid are skipped). Callers pass the floor above the tile.
bool IsFreeAbove(const BoardGrid& grid, int x, int y, int floor);

// True when x-2 and x+2 are both columns of the grid and anchors lie in column x-2 and in column
// x+2 (rows y-1..y+1) on the tile's floor. Tiles in the two outermost columns of either side are
// never blocked sideways.
bool IsBlockedSideways(const BoardGrid& grid, int x, int y, int floor);

// The whole rule for a tile anchored at the cell: covered from the floor above (never on the top
// floor) or blocked on both sides.
bool IsTileBlocked(const BoardGrid& grid, const BoardCell& cell);
