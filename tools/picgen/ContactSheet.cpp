/*
 * Lays pictures out in a grid, row by row, each column as wide as its widest picture and each row
 * as tall as its tallest, with a gap around and between the cells, over a background colour.
 */
#include <algorithm>

#include "picgen.h"

namespace ZEP::picgen {

Canvas ContactSheet(const std::vector<const Canvas*>& pictures, int columns, int gap, const Color& background) {
  columns = std::max(1, columns);
  gap = std::max(0, gap);
  const int count = static_cast<int>(pictures.size());
  // Rows round up: 5 pictures in 2 columns give 3 rows. No pictures still give one row and a sheet
  // of at least 1 x 1.
  const int rows = std::max(1, (count + columns - 1) / columns);
  std::vector<int> columnWidth(columns, 0), rowHeight(rows, 0);
  for (int i = 0; i < count; ++i) {
    // Null and invalid entries add nothing to the sizes, so an all-empty column or row shrinks to
    // width or height 0.
    if (pictures[i] == nullptr || !pictures[i]->Valid()) continue;
    columnWidth[i % columns] = std::max(columnWidth[i % columns], pictures[i]->Width());
    rowHeight[i / columns] = std::max(rowHeight[i / columns], pictures[i]->Height());
  }
  // Gap, then each size plus a gap: columns of 40 and 60 with gap 4 give 4 + 44 + 64 = 112.
  int width = gap, height = gap;
  for (int w : columnWidth) width += w + gap;
  for (int h : rowHeight) height += h + gap;
  Canvas sheet(std::max(1, width), std::max(1, height));
  sheet.Clear(background);
  int y = gap;
  for (int row = 0; row < rows; ++row) {
    int x = gap;
    for (int column = 0; column < columns; ++column) {
      int i = row * columns + column;
      if (i < count && pictures[i] != nullptr) sheet.Draw(*pictures[i], static_cast<float>(x), static_cast<float>(y));
      x += columnWidth[column] + gap;
    }
    y += rowHeight[row] + gap;
  }
  return sheet;
}

}  // namespace ZEP::picgen
