#pragma once
// RGBA pictures read from and written to PNG files with libpng.
#include <cstdint>
#include <string>
#include <vector>

namespace ZEP::atlas {

// 8-bit R, G, B, A pixels, rows Width * 4 bytes apart.
struct RgbaImage {
  int Width = 0;
  int Height = 0;
  std::vector<uint8_t> Pixels;
};

// Reads any PNG (every colour type and depth; opaque pictures get alpha 255). False with a reason.
bool ReadPng(const std::string& path, RgbaImage& image, std::string& error);
// Writes an 8-bit RGBA PNG. False with a reason.
bool WritePng(const std::string& path, const RgbaImage& image, std::string& error);

}  // namespace ZEP::atlas
