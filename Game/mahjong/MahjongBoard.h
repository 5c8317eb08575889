#pragma once
// The plain model of a board in play: the tiles by id with their cells, kinds, suits, home
// positions and flags, and the occupancy grid that holds the ids of the tiles in play. The game
// scene, the level builder and the level tester work on it; widgets only show it.
#include <vector>

#include "ZEP/Vector.h"
#include "mahjong/BoardGrid.h"
#include "mahjong/TileSuit.h"

struct BoardGeometry;
struct MahjongLevel;

struct BoardTile {
  BoardCell Cell;
  int Type = TileType_Ordinary;
  int Suit = TileSuit_None;
  // Laid-out position in design units; only differences matter (the builder's distances).
  ZEP::Vector HomePosition;
  // Taken off the board for the moment (by the level builder, or after its flight away).
  bool OutOfPlay = false;
  // Taken by the player.
  bool Removed = false;
  // Set by the free-tile update: the tile cannot be taken now.
  bool Blocked = false;

  bool IsInPlay() const { return !OutOfPlay && !Removed; }
  bool IsGold() const { return IsGoldType(Type); }
};

struct MahjongBoard {
  BoardGrid Grid;
  std::vector<BoardTile> Tiles;

  // Empties the grid and the tile list.
  void Clear();
  // Places the level's tiles with ids in file order, in play, their home positions from the
  // geometry. The level's objects are expected as the level reader gives them (inside the grid,
  // one per anchor cell); any other is left out of the grid.
  void Load(const MahjongLevel& level, const BoardGeometry& geometry);

  // Sets the blocked flag of every tile in play from the grid.
  void UpdateFreeTiles();
  // Recomputes the blocked flags that can change when the tile anchored at the cell has just
  // left the grid: tiles it overlapped on the floor below and its side neighbours. After a full
  // update, this keeps the flags exactly as a full update would. Tiles it frees are appended to
  // `freed` when given (a removal never blocks a tile).
  void UpdateAfterRemoval(const BoardCell& cell, std::vector<int>* freed = nullptr);
  // Takes a tile off the grid and out of play (the builder's removal).
  void TakeOut(int id);

  int CountInPlay() const;
  int CountGoldInPlay() const;
};
