#pragma once
// Coverage maps of one glyph (fill, outline, shadow) and their composition into RGBA pixels.
// Coordinates are pixels with y growing downwards; the glyph's pen position on the baseline is 0, 0.
#include <cstdint>
#include <string>
#include <vector>

namespace ZEP::fontbake {

// A colour written "#AARRGGBB".
struct ArgbColor {
  uint8_t A = 255;
  uint8_t R = 255;
  uint8_t G = 255;
  uint8_t B = 255;
};

// Reads "#AARRGGBB" (eight hexadecimal digits after "#"); false on anything else.
bool ParseArgbColor(const std::string& text, ArgbColor& color);

// 8-bit coverage over a rectangle whose top-left pixel is at Left, Top.
struct CoverageMap {
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
  std::vector<uint8_t> Alpha;  // Width * Height, rows top to bottom

  bool Empty() const { return Width <= 0 || Height <= 0; }
  uint8_t At(int x, int y) const;  // 0 outside the rectangle; x, y in glyph coordinates
};

// The map moved by dx, dy pixels.
CoverageMap Shifted(const CoverageMap& map, int dx, int dy);
// The map blurred by a box of (2 * radius + 1) pixels across and down; it grows by radius on
// every side.
CoverageMap Softened(const CoverageMap& map, int radius);

// One coverage map painted in one colour.
struct GlyphLayer {
  CoverageMap Coverage;
  ArgbColor Color;
};

// RGBA pixels (8 bits a channel, not premultiplied) over a rectangle.
struct RgbaImage {
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
  std::vector<uint8_t> Pixels;  // Width * Height * 4
};

// Paints the layers one over the other, the first at the bottom, over the union of their
// rectangles. Transparent pixels take the bottom layer's colour, so that filtering at a glyph's
// edge blends towards that colour rather than towards black.
RgbaImage ComposeLayers(const std::vector<GlyphLayer>& layers);

}  // namespace ZEP::fontbake
