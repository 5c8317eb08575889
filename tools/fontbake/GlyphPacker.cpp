#include "GlyphPacker.h"

#include "PageChoice.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <utility>

namespace ZEP::fontbake {

namespace {

const int kPadding = 1;
const int kSmallestSize = 16;

// Shelf packing in the given order: rectangles left to right, a new shelf below the tallest of
// the current one when the next does not fit across. `usedWidth` and `usedHeight` receive the
// extent the rectangles take, with the padding after the last ones.
bool PackInto(std::vector<PackedRect>& rects, const std::vector<size_t>& order, int width, int height,
              int& usedWidth, int& usedHeight) {
  int x = kPadding, y = kPadding, shelfHeight = 0;
  usedWidth = usedHeight = 0;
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
    usedWidth = std::max(usedWidth, x);
    usedHeight = std::max(usedHeight, y + rect.Height + kPadding);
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

  // Every width up to the largest, each texture cut to the height (and width) its glyphs use: the
  // better page wins (the smaller area, then the squarer, then the wider). An empty set still gets
  // the smallest texture.
  int bestWidth = 0, bestHeight = 0;
  std::vector<PackedRect> packed = rects, best;
  for (int width = kSmallestSize; width <= maxSize && width > 0; ++width) {
    int usedWidth = 0, usedHeight = 0;
    if (!PackInto(packed, order, width, maxSize, usedWidth, usedHeight)) continue;
    usedWidth = std::max(usedWidth, kSmallestSize);
    usedHeight = std::max(usedHeight, kSmallestSize);
    if (bestWidth == 0 || tools::IsBetterPage(usedWidth, usedHeight, bestWidth, bestHeight)) {
      bestWidth = usedWidth;
      bestHeight = usedHeight;
      best = packed;
    }
  }
  if (bestWidth == 0) return false;
  rects = best;
  textureWidth = bestWidth;
  textureHeight = bestHeight;
  return true;
}

}  // namespace ZEP::fontbake
