#pragma once
// Writes 8-bit RGBA pixels as a PNG file. The file carries no time or text chunks, so the same
// pixels always give the same bytes.
#include <cstdint>
#include <string>
#include <vector>

namespace ZEP::fontbake {

// pixels: width * height * 4 bytes, rows top to bottom, red, green, blue, alpha.
bool WriteRgbaPng(const std::string& path, int width, int height, const std::vector<uint8_t>& pixels,
                  std::string* error);

}  // namespace ZEP::fontbake
