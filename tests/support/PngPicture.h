#pragma once
// A PNG read back whole, as the content tools wrote it: the header's depth and colour type as
// stored, and the pixels as straight RGBA; and the rectangle of one baked glyph in a font page.
#include <png.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ZEP/Font.h"
#include "support/TempFolder.h"

namespace zeptest {

struct PngPicture {
  bool Read = false;
  uint32_t Width = 0, Height = 0;
  int BitDepth = 0, ColorType = 0;
  std::vector<uint8_t> Rgba;

  const uint8_t* At(uint32_t x, uint32_t y) const { return &Rgba[(static_cast<size_t>(y) * Width + x) * 4]; }
  uint8_t Alpha(uint32_t x, uint32_t y) const { return At(x, y)[3]; }
};

inline PngPicture ReadPng(const std::string& path) {
  PngPicture file;
  std::string bytes = ReadText(path);
  static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (bytes.size() < 33 || bytes.compare(0, 8, reinterpret_cast<const char*>(kSignature), 8) != 0 ||
      bytes.compare(12, 4, "IHDR") != 0)
    return file;
  auto u8 = [&](size_t i) { return static_cast<uint8_t>(bytes[i]); };
  file.Width = (u8(16) << 24) | (u8(17) << 16) | (u8(18) << 8) | u8(19);
  file.Height = (u8(20) << 24) | (u8(21) << 16) | (u8(22) << 8) | u8(23);
  file.BitDepth = u8(24);
  file.ColorType = u8(25);
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return file;
  image.format = PNG_FORMAT_RGBA;
  file.Rgba.resize(PNG_IMAGE_SIZE(image));
  file.Read = png_image_finish_read(&image, nullptr, file.Rgba.data(), 0, nullptr) != 0 &&
              image.width == file.Width && image.height == file.Height;
  png_image_free(&image);
  return file;
}

// A glyph's rectangle in texture pixels, from its texture coordinates.
struct PixelRect {
  int Left, Top, Right, Bottom;  // right and bottom exclusive
};

inline PixelRect RectOf(const ZEP::FontGlyph& glyph, const PngPicture& picture) {
  const float width = static_cast<float>(picture.Width), height = static_cast<float>(picture.Height);
  return {static_cast<int>(glyph.Left * width + 0.5f), static_cast<int>(glyph.Top * height + 0.5f),
          static_cast<int>(glyph.Right * width + 0.5f), static_cast<int>(glyph.Bottom * height + 0.5f)};
}

}  // namespace zeptest
