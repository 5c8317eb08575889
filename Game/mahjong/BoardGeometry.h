#pragma once
// Where a board cell lies on the screen. A cell is half a tile: half the configured cell size,
// truncated to whole design units, and each higher floor is shifted by the floor offset so that
// upper tiles show slightly up and to one side.
#include "ZEP/Vector.h"
#include "mahjong/BoardGrid.h"

namespace ZEP { class CConfig; }

struct BoardGeometry {
  // Full tile cell in design units: "cell_width", "cell_height".
  int CellWidth = 56;
  int CellHeight = 72;
  // Shift per floor: "cell_floor_offset_x", "cell_floor_offset_y".
  float FloorOffsetX = 4.0f;
  float FloorOffsetY = -5.0f;

  // The four keys from the configuration; a missing key keeps the value above.
  static BoardGeometry FromConfig(const ZEP::CConfig& config);

  // (x * hw + hw + floor * offset x, y * hh + hh + floor * offset y, 0) with hw and hh the halves
  // of the cell size in integer division.
  ZEP::Vector CellToPosition(int x, int y, int floor) const;
  ZEP::Vector CellToPosition(const BoardCell& cell) const { return CellToPosition(cell.X, cell.Y, cell.Floor); }
};
