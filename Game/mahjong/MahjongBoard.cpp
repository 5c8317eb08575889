/*
 * Keeps the tile list and the occupancy grid in step: each tile's id is its index in Tiles, and
 * the grid holds that id at the tile's cell. The blocked flags are read from the grid, either in
 * full or, after a tile leaves it, only around its cell. TakeOut must therefore clear a tile's
 * cell before UpdateAfterRemoval runs for it.
 */
#include "mahjong/MahjongBoard.h"

#include <algorithm>

#include "mahjong/BoardGeometry.h"
#include "mahjong/FreeTileRule.h"
#include "mahjong/LevelFile.h"

void MahjongBoard::Clear() {
  Grid.Clear();
  Tiles.clear();
}

void MahjongBoard::Load(const MahjongLevel& level, const BoardGeometry& geometry) {
  // Clearing first keeps any tile or grid id of a previously loaded level from surviving a reload.
  Clear();
  Tiles.resize(level.Objects.size());
  for (size_t id = 0; id < level.Objects.size(); ++id) {
    const LevelObject& object = level.Objects[id];
    BoardTile& tile = Tiles[id];
    tile.Cell = BoardCell{object.X, object.Y, object.Floor};
    tile.Type = object.Type;
    tile.Suit = object.Suit;
    tile.HomePosition = geometry.CellToPosition(tile.Cell);
    Grid.Set(tile.Cell, static_cast<int>(id));
  }
}

void MahjongBoard::UpdateFreeTiles() {
  for (BoardTile& tile : Tiles) {
    if (tile.IsInPlay()) tile.Blocked = IsTileBlocked(Grid, tile.Cell);
  }
}

void MahjongBoard::UpdateAfterRemoval(const BoardCell& cell, std::vector<int>* freed) {
  auto refresh = [this, freed](int x, int y, int floor) {
    const int id = Grid.Get(x, y, floor);
    // Skips any cell whose value is not an index into Tiles.
    if (id < 0 || id >= static_cast<int>(Tiles.size())) return;
    BoardTile& tile = Tiles[static_cast<size_t>(id)];
    if (!tile.IsInPlay()) return;
    const bool wasBlocked = tile.Blocked;
    tile.Blocked = IsTileBlocked(Grid, tile.Cell);
    // Only a change from blocked to free is reported, so a tile is appended at most once, however
    // many removals touch it.
    if (freed && wasBlocked && !tile.Blocked) freed->push_back(id);
  };
  // The tiles of the floor below that it overlapped.
  if (cell.Floor > 0) {
    // For example, removing the tile at (5, 5, floor 2) rechecks x 4 to 6 and y 4 to 6 on floor 1.
    for (int x = cell.X - 1; x <= cell.X + 1; ++x) {
      for (int y = cell.Y - 1; y <= cell.Y + 1; ++y) refresh(x, y, cell.Floor - 1);
    }
  }
  // The tiles it stood beside.
  for (int y = cell.Y - 1; y <= cell.Y + 1; ++y) {
    refresh(cell.X - 2, y, cell.Floor);
    refresh(cell.X + 2, y, cell.Floor);
  }
}

void MahjongBoard::TakeOut(int id) {
  BoardTile& tile = Tiles[static_cast<size_t>(id)];
  // The cell is cleared only while it still holds this id, so another tile's entry there is left
  // alone.
  if (Grid.Get(tile.Cell) == id) Grid.Set(tile.Cell, BoardGrid::Empty);
  tile.OutOfPlay = true;
}

int MahjongBoard::CountInPlay() const {
  return static_cast<int>(std::count_if(Tiles.begin(), Tiles.end(), [](const BoardTile& t) { return t.IsInPlay(); }));
}

int MahjongBoard::CountGoldInPlay() const {
  return static_cast<int>(
      std::count_if(Tiles.begin(), Tiles.end(), [](const BoardTile& t) { return t.IsInPlay() && t.IsGold(); }));
}
