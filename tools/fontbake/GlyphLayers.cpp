/*
 * Parses #AARRGGBB colours and does the pixel work on a glyph's coverage maps: At samples them,
 * Shifted moves them, Softened blurs them, and ComposeLayers flattens a list of coloured layers
 * into one straight-alpha RGBA picture. Each map carries its own Left and Top, so layers at
 * different offsets combine in shared glyph coordinates. At reads 0 outside a map's box, which
 * lets the blur and the compositing sample past edges without bounds checks.
 */
#include "GlyphLayers.h"

#include <algorithm>
#include <climits>

namespace ZEP::fontbake {

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

uint8_t ToByte(float value) {
  // Rounds to nearest and clamps, so 0.5 gives 128, and values beyond 0 or 1 stay at 0 or 255.
  const float scaled = value * 255.0f + 0.5f;
  if (scaled <= 0.0f) return 0;
  if (scaled >= 255.0f) return 255;
  return static_cast<uint8_t>(scaled);
}

}  // namespace

bool ParseArgbColor(const std::string& text, ArgbColor& color) {
  // Only "#AARRGGBB" is accepted, with hex letters in either case. The colour is changed only
  // after all eight digits prove valid, so "#80FF0000" gives A 128, R 255, G 0, B 0.
  if (text.size() != 9 || text[0] != '#') return false;
  uint8_t bytes[4];
  for (int i = 0; i < 4; ++i) {
    const int high = HexDigit(text[1 + 2 * i]);
    const int low = HexDigit(text[2 + 2 * i]);
    if (high < 0 || low < 0) return false;
    bytes[i] = static_cast<uint8_t>(high * 16 + low);
  }
  color.A = bytes[0];
  color.R = bytes[1];
  color.G = bytes[2];
  color.B = bytes[3];
  return true;
}

uint8_t CoverageMap::At(int x, int y) const {
  const int column = x - Left;
  const int row = y - Top;
  if (column < 0 || row < 0 || column >= Width || row >= Height) return 0;
  return Alpha[static_cast<size_t>(row) * Width + column];
}

CoverageMap Shifted(const CoverageMap& map, int dx, int dy) {
  // Only the origin moves; the coverage values are copied unchanged.
  CoverageMap moved = map;
  moved.Left += dx;
  moved.Top += dy;
  return moved;
}

CoverageMap Softened(const CoverageMap& map, int radius) {
  if (radius <= 0 || map.Empty()) return map;
  // A box blur in two passes, across and then down, each widening the box by radius on both sides
  // and rounding the mean. With radius 1, a lone 255 pixel becomes a row of three 85s and then a 3
  // x 3 block of 28s.
  const int span = 2 * radius + 1;
  CoverageMap across;
  across.Left = map.Left - radius;
  across.Top = map.Top;
  across.Width = map.Width + 2 * radius;
  across.Height = map.Height;
  across.Alpha.assign(static_cast<size_t>(across.Width) * across.Height, 0);
  for (int y = across.Top; y < across.Top + across.Height; ++y)
    for (int x = across.Left; x < across.Left + across.Width; ++x) {
      int sum = 0;
      for (int k = -radius; k <= radius; ++k) sum += map.At(x + k, y);
      across.Alpha[static_cast<size_t>(y - across.Top) * across.Width + (x - across.Left)] =
          static_cast<uint8_t>((sum + span / 2) / span);
    }
  CoverageMap down;
  down.Left = across.Left;
  down.Top = across.Top - radius;
  down.Width = across.Width;
  down.Height = across.Height + 2 * radius;
  down.Alpha.assign(static_cast<size_t>(down.Width) * down.Height, 0);
  for (int y = down.Top; y < down.Top + down.Height; ++y)
    for (int x = down.Left; x < down.Left + down.Width; ++x) {
      int sum = 0;
      for (int k = -radius; k <= radius; ++k) sum += across.At(x, y + k);
      down.Alpha[static_cast<size_t>(y - down.Top) * down.Width + (x - down.Left)] =
          static_cast<uint8_t>((sum + span / 2) / span);
    }
  return down;
}

RgbaImage ComposeLayers(const std::vector<GlyphLayer>& layers) {
  RgbaImage image;
  int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
  for (const GlyphLayer& layer : layers) {
    if (layer.Coverage.Empty()) continue;
    left = std::min(left, layer.Coverage.Left);
    top = std::min(top, layer.Coverage.Top);
    right = std::max(right, layer.Coverage.Left + layer.Coverage.Width);
    bottom = std::max(bottom, layer.Coverage.Top + layer.Coverage.Height);
  }
  // When no layer has coverage, or the list is empty, the empty image with Width 0 is returned.
  // This also keeps layers.front() below from being reached on an empty list.
  if (left >= right || top >= bottom) return image;
  image.Left = left;
  image.Top = top;
  image.Width = right - left;
  image.Height = bottom - top;
  image.Pixels.resize(static_cast<size_t>(image.Width) * image.Height * 4);

  const ArgbColor& bottomColor = layers.front().Color;
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x) {
      // Straight-alpha "over", accumulated as premultiplied colour.
      float alpha = 0.0f, red = 0.0f, green = 0.0f, blue = 0.0f;
      // Layers run bottom first, each laid over what lies under it. A black shadow at alpha 128
      // under an opaque white fill at full coverage ends as opaque white, because the fill's keep
      // is 0.
      for (const GlyphLayer& layer : layers) {
        const float a = (layer.Color.A / 255.0f) * (layer.Coverage.At(x, y) / 255.0f);
        if (a <= 0.0f) continue;
        const float keep = 1.0f - a;
        red = layer.Color.R / 255.0f * a + red * keep;
        green = layer.Color.G / 255.0f * a + green * keep;
        blue = layer.Color.B / 255.0f * a + blue * keep;
        alpha = a + alpha * keep;
      }
      uint8_t* pixel = &image.Pixels[(static_cast<size_t>(y - top) * image.Width + (x - left)) * 4];
      const uint8_t alphaByte = ToByte(alpha);
      // Pixels left fully transparent take the bottom layer's colour, the same colour the baker
      // fills the rest of the texture with.
      if (alphaByte == 0) {
        pixel[0] = bottomColor.R;
        pixel[1] = bottomColor.G;
        pixel[2] = bottomColor.B;
        pixel[3] = 0;
      } else {
        // Divides the premultiplied sums back out: one opaque red layer at half coverage gives
        // alpha 128 with red still 255.
        pixel[0] = ToByte(red / alpha);
        pixel[1] = ToByte(green / alpha);
        pixel[2] = ToByte(blue / alpha);
        pixel[3] = alphaByte;
      }
    }
  return image;
}

}  // namespace ZEP::fontbake
