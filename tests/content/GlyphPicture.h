#pragma once
// A baked font's glyph picture read back from its PNG, and the rectangle of one glyph in it.
#include <png.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "ZEP/Font.h"
#include "engine/TempFolder.h"

namespace zeptest {

// The colour type and depth as stored in the file's header, and the pixels as straight RGBA.
struct GlyphPicture {
  bool Read = false;
  int Width = 0, Height = 0;
  int BitDepth = 0, ColorType = 0;
  std::vector<uint8_t> Rgba;

  const uint8_t* At(int x, int y) const { return &Rgba[(static_cast<size_t>(y) * Width + x) * 4]; }
};

inline GlyphPicture ReadPicture(const std::string& path) {
  GlyphPicture picture;
  const std::string bytes = ReadText(path);
  // Signature (8), IHDR length and type (8), width, height, then depth and colour type.
  if (bytes.size() < 33 || bytes.compare(12, 4, "IHDR") != 0) return picture;
  picture.BitDepth = static_cast<uint8_t>(bytes[24]);
  picture.ColorType = static_cast<uint8_t>(bytes[25]);
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return picture;
  image.format = PNG_FORMAT_RGBA;
  picture.Width = static_cast<int>(image.width);
  picture.Height = static_cast<int>(image.height);
  picture.Rgba.resize(PNG_IMAGE_SIZE(image));
  picture.Read = png_image_finish_read(&image, nullptr, picture.Rgba.data(), 0, nullptr) != 0;
  png_image_free(&image);
  return picture;
}

// A glyph's rectangle in texture pixels, from its texture coordinates.
struct PixelRect {
  int Left, Top, Right, Bottom;  // right and bottom exclusive
};

inline PixelRect RectOf(const ZEP::FontGlyph& glyph, const GlyphPicture& picture) {
  return {static_cast<int>(glyph.Left * picture.Width + 0.5f), static_cast<int>(glyph.Top * picture.Height + 0.5f),
          static_cast<int>(glyph.Right * picture.Width + 0.5f),
          static_cast<int>(glyph.Bottom * picture.Height + 0.5f)};
}

}  // namespace zeptest
