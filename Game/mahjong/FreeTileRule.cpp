/*
 * Decides whether a tile is blocked by looking at the grid's anchors. A tile is covered when any
 * anchor on the floor above lies within one column and one row of its own anchor. It is hemmed in
 * when anchors lie two columns away on both sides, within one row.
 */
#include "mahjong/FreeTileRule.h"

#include <algorithm>

namespace {
// Whether any anchor lies in column x, rows y-1..y+1 (clipped to the grid), on the floor.
bool HasAnchorInColumn(const BoardGrid& grid, int x, int y, int floor) {
  const int first = std::max(0, y - 1);
  const int last = std::min(BoardGrid::Rows - 1, y + 1);
  for (int row = first; row <= last; ++row) {
    if (grid.Get(x, row, floor) != BoardGrid::Empty) return true;
  }
  return false;
}
}  // namespace

bool IsFreeAbove(const BoardGrid& grid, int x, int y, int floor) {
  // A floor outside the grid holds nothing, so it counts as free.
  if (floor < 0 || floor >= BoardGrid::Floors) return true;
  const int first = std::max(0, x - 1);
  const int last = std::min(BoardGrid::Columns - 1, x + 1);
  for (int column = first; column <= last; ++column) {
    if (HasAnchorInColumn(grid, column, y, floor)) return false;
  }
  return true;
}

bool IsBlockedSideways(const BoardGrid& grid, int x, int y, int floor) {
  // A tile in columns 0, 1, 29 or 30 lacks a neighbour column on one side and is never blocked
  // sideways.
  if (x - 2 < 0 || x + 2 > BoardGrid::Columns - 1) return false;
  return HasAnchorInColumn(grid, x - 2, y, floor) && HasAnchorInColumn(grid, x + 2, y, floor);
}

bool IsTileBlocked(const BoardGrid& grid, const BoardCell& cell) {
  // The top floor has nothing above it, so only the sideways test applies there.
  if (cell.Floor != BoardGrid::Floors - 1 && !IsFreeAbove(grid, cell.X, cell.Y, cell.Floor + 1)) return true;
  return IsBlockedSideways(grid, cell.X, cell.Y, cell.Floor);
}
