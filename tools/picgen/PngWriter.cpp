// Writes premultiplied ARGB32 rows as an 8-bit RGBA PNG with straight alpha. Always an alpha
// channel (the game refuses PNGs without one); the shared PNG writer keeps the bytes stable.
#include <cstdint>
#include <string>

#include "CairoSupport.h"
#include "PngFile.h"
#include "ZEP/Diagnostics.h"

namespace ZEP::picgen::detail {

namespace {

// Straight 8-bit channel from a premultiplied one, rounded to the nearest value.
inline uint8_t Unpremultiply(uint32_t channel, uint32_t alpha) {
  uint32_t value = (channel * 255 + alpha / 2) / alpha;
  return static_cast<uint8_t>(value > 255 ? 255 : value);
}

void ConvertRow(const unsigned char* source, int width, uint8_t* out) {
  const uint32_t* pixels = reinterpret_cast<const uint32_t*>(source);
  for (int x = 0; x < width; ++x) {
    uint32_t p = pixels[x];
    uint32_t a = p >> 24;
    uint8_t* o = out + static_cast<size_t>(x) * 4;
    if (a == 0) {
      o[0] = o[1] = o[2] = o[3] = 0;
      continue;
    }
    o[0] = Unpremultiply((p >> 16) & 0xFF, a);
    o[1] = Unpremultiply((p >> 8) & 0xFF, a);
    o[2] = Unpremultiply(p & 0xFF, a);
    o[3] = static_cast<uint8_t>(a);
  }
}

}  // namespace

bool WritePngFile(const std::string& path, const unsigned char* data, int width, int height, int stride) {
  tools::RgbaImage image;
  if (width > 0 && height > 0) {
    image.Width = width;
    image.Height = height;
    image.Pixels.resize(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
      ConvertRow(data + static_cast<size_t>(y) * stride, width,
                 image.Pixels.data() + static_cast<size_t>(y) * width * 4);
    }
  }
  std::string error;
  if (!tools::WritePng(path, image, error)) {
    PrintError("picgen: %s", error.c_str());
    return false;
  }
  return true;
}

}  // namespace ZEP::picgen::detail
