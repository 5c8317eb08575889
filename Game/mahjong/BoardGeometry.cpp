/*
 * Reads the cell size and the floor shift from the configuration and maps a board cell to its
 * screen position.
 */
#include "mahjong/BoardGeometry.h"

#include "ZEP/Config.h"

BoardGeometry BoardGeometry::FromConfig(const ZEP::CConfig& config) {
  BoardGeometry geometry;
  config.GetInt("cell_width", &geometry.CellWidth);
  config.GetInt("cell_height", &geometry.CellHeight);
  config.GetFloat("cell_floor_offset_x", &geometry.FloorOffsetX);
  config.GetFloat("cell_floor_offset_y", &geometry.FloorOffsetY);
  return geometry;
}

ZEP::Vector BoardGeometry::CellToPosition(int x, int y, int floor) const {
  // Halved in integers first. With the defaults, cell (2, 1, floor 1) gives x = 2 * 28 + 28 + 4 =
  // 88 and y = 1 * 36 + 36 - 5 = 67.
  const float halfWidth = static_cast<float>(CellWidth / 2);
  const float halfHeight = static_cast<float>(CellHeight / 2);
  return ZEP::Vector(x * halfWidth + halfWidth + floor * FloorOffsetX,
                     y * halfHeight + halfHeight + floor * FloorOffsetY, 0.0f);
}
