#pragma once
// The board's occupancy grid: 31 columns by 19 rows by 20 floors of half-tile cells, each holding
// the id of the tile anchored there or -1. A tile covers the 2 x 2 half-cells [x, x+2) x [y, y+2)
// of its floor; its id is written only into its anchor (upper-left) cell.
#include <array>

struct BoardCell {
  int X = -1;
  int Y = -1;
  int Floor = -1;

  bool operator==(const BoardCell& o) const { return X == o.X && Y == o.Y && Floor == o.Floor; }
  bool operator!=(const BoardCell& o) const { return !(*this == o); }
};

class BoardGrid {
 public:
  static constexpr int Columns = 31;
  static constexpr int Rows = 19;
  static constexpr int Floors = 20;
  static constexpr int CellCount = Columns * Rows * Floors;
  static constexpr int Empty = -1;

  BoardGrid() { Clear(); }

  // Every cell empty.
  void Clear() { Cells.fill(Empty); }

  static constexpr bool Contains(int x, int y, int floor) {
    return x >= 0 && x < Columns && y >= 0 && y < Rows && floor >= 0 && floor < Floors;
  }
  static constexpr bool Contains(const BoardCell& cell) { return Contains(cell.X, cell.Y, cell.Floor); }
  // Position of a cell in the flat array: x * 380 + y * 20 + floor.
  static constexpr int Index(int x, int y, int floor) { return (x * Rows + y) * Floors + floor; }

  // The id anchored at the cell; -1 for an empty cell or one outside the grid.
  int Get(int x, int y, int floor) const { return Contains(x, y, floor) ? Cells[Index(x, y, floor)] : Empty; }
  int Get(const BoardCell& cell) const { return Get(cell.X, cell.Y, cell.Floor); }
  // Writes the id into the cell; false (and nothing written) for a cell outside the grid.
  bool Set(const BoardCell& cell, int id) {
    if (!Contains(cell)) return false;
    Cells[Index(cell.X, cell.Y, cell.Floor)] = id;
    return true;
  }
  bool Set(int x, int y, int floor, int id) { return Set(BoardCell{x, y, floor}, id); }

  const std::array<int, CellCount>& GetCells() const { return Cells; }

 private:
  std::array<int, CellCount> Cells;
};
