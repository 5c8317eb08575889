#pragma once
// RGBA pictures read from and written to PNG files, shared by every content tool that handles PNG.
#include <cstdint>
#include <string>
#include <vector>

namespace ZEP::tools {

// 8-bit R, G, B, A pixels (straight alpha), rows top to bottom, Width * 4 bytes apart.
struct RgbaImage {
  int Width = 0;
  int Height = 0;
  std::vector<uint8_t> Pixels;
};

// Reads any PNG (every colour type and bit depth, interlaced or not) as 8-bit RGBA; pictures
// without an alpha channel or transparency get alpha 255. False with a reason in `error`, and
// `image` left as it was.
bool ReadPng(const std::string& path, RgbaImage& image, std::string& error);

// Writes the picture as an 8-bit RGBA PNG at compression level 9, with no time or text chunks,
// so the same pixels always give the same bytes. False with a reason in `error`; a file left
// half written is removed.
bool WritePng(const std::string& path, const RgbaImage& image, std::string& error);

}  // namespace ZEP::tools
