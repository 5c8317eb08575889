#pragma once
// Places glyph rectangles in the smallest texture that holds them all.
#include <vector>

namespace ZEP::fontbake {

struct PackedRect {
  int Width = 0;
  int Height = 0;
  int X = 0;  // filled in by PackRects
  int Y = 0;
};

// Places every rectangle with at least one empty pixel between rectangles and along the texture's
// border, so that filtering never mixes neighbouring glyphs. Tries every width from 16 up to
// maxSize with the height cut to what the glyphs use (at least 16 x 16), and keeps the smallest
// area (then the squarer). Empty rectangles are left at 0, 0. False when even the largest size is
// too small.
bool PackRects(std::vector<PackedRect>& rects, int maxSize, int& textureWidth, int& textureHeight);

}  // namespace ZEP::fontbake
