#include "GlyphPacker.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace ZEP::fontbake {

namespace {

const int kPadding = 1;
const int kSmallestSize = 16;

// Shelf packing in the given order: rectangles left to right, a new shelf below the tallest of
// the current one when the next does not fit across.
bool PackInto(std::vector<PackedRect>& rects, const std::vector<size_t>& order, int width, int height) {
  int x = kPadding, y = kPadding, shelfHeight = 0;
  for (size_t index : order) {
    PackedRect& rect = rects[index];
    if (rect.Width <= 0 || rect.Height <= 0) {
      rect.X = rect.Y = 0;
      continue;
    }
    if (rect.Width + 2 * kPadding > width) return false;
    if (x + rect.Width + kPadding > width) {
      y += shelfHeight + kPadding;
      x = kPadding;
      shelfHeight = 0;
    }
    if (y + rect.Height + kPadding > height) return false;
    rect.X = x;
    rect.Y = y;
    x += rect.Width + kPadding;
    shelfHeight = std::max(shelfHeight, rect.Height);
  }
  return true;
}

}  // namespace

bool PackRects(std::vector<PackedRect>& rects, int maxSize, int& textureWidth, int& textureHeight) {
  // Tallest first keeps the shelves tight; ties go by width, then by position, so the result
  // never depends on the sort's internals.
  std::vector<size_t> order(rects.size());
  std::iota(order.begin(), order.end(), size_t{0});
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    if (rects[a].Height != rects[b].Height) return rects[a].Height > rects[b].Height;
    if (rects[a].Width != rects[b].Width) return rects[a].Width > rects[b].Width;
    return a < b;
  });

  // Square sizes and those twice as wide as high, by growing area.
  std::vector<std::pair<int, int>> sizes;
  for (int side = kSmallestSize; side <= maxSize && side > 0; side *= 2) {
    sizes.emplace_back(side, side);
    if (side * 2 <= maxSize) sizes.emplace_back(side * 2, side);
  }
  for (const auto& [width, height] : sizes) {
    if (PackInto(rects, order, width, height)) {
      textureWidth = width;
      textureHeight = height;
      return true;
    }
  }
  return false;
}

}  // namespace ZEP::fontbake
