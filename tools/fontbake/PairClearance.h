#pragma once
// Whether one glyph drawn after another keeps its rim off the other's letter. Glyph pictures are
// drawn in reading order, each over the one before; where a picture's outline or shadow reaches
// over the previous glyph's fill, the later picture darkens the earlier letter.
#include <vector>

#include "GlyphLayers.h"

namespace ZEP::fontbake {

// One glyph's letter and rim in glyph coordinates (origin on the baseline at 0, 0).
class CGlyphInk {
 public:
  CGlyphInk() = default;
  // `fill` is the letter's coverage; `picture` the composed glyph, whose coverage beyond the
  // letter's is the rim.
  CGlyphInk(const CoverageMap& fill, const RgbaImage& picture);

  // The fewest whole pixels, from 0 up to `limit`, that `second` must move right so that none of
  // its rim lies over this glyph's fill, with its origin `step` pixels right of this one's;
  // `limit` when even that does not clear it.
  int ClearingRoom(const CGlyphInk& second, int step, int limit) const;

 private:
  bool Clear(const CGlyphInk& second, int shift) const;

  CoverageMap Fill;
  CoverageMap Rim;
  // Per row from Top: the rightmost solid fill column and the leftmost dark rim column (INT_MIN
  // and INT_MAX for rows without), so that most pairs are settled without a pixel walk.
  int Top = 0;
  std::vector<int> FillRight;
  std::vector<int> RimLeft;
};

}  // namespace ZEP::fontbake
