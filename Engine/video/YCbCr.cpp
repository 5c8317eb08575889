#include "video/YCbCr.h"

#include <algorithm>

namespace ZEP {

namespace {

// Fixed-point BT.601 terms, 8 fraction bits, one table per term so that a pixel costs additions.
struct ConversionTables {
  int Luma[256];
  int RedFromCr[256];
  int GreenFromCb[256];
  int GreenFromCr[256];
  int BlueFromCb[256];
  // Clamps a sum shifted down by 8 into 0-255; indexed from kClampBias below zero.
  static constexpr int kClampBias = 512;
  uint8_t Clamp[1536];

  ConversionTables() {
    for (int i = 0; i < 256; ++i) {
      Luma[i] = 298 * (i - 16) + 128;
      RedFromCr[i] = 409 * (i - 128);
      GreenFromCb[i] = -100 * (i - 128);
      GreenFromCr[i] = -208 * (i - 128);
      BlueFromCb[i] = 516 * (i - 128);
    }
    for (int i = 0; i < 1536; ++i) Clamp[i] = static_cast<uint8_t>(std::clamp(i - kClampBias, 0, 255));
  }
};

const ConversionTables& Tables() {
  static const ConversionTables tables;
  return tables;
}

}  // namespace

void ConvertYCbCrToRgb(const th_ycbcr_buffer picture, int x, int y, int width, int height, int xShift, int yShift,
                       uint8_t* rgb) {
  const ConversionTables& t = Tables();
  const uint8_t* clamp = t.Clamp + ConversionTables::kClampBias;
  for (int row = 0; row < height; ++row) {
    const int lumaRow = y + row;
    const int chromaRow = lumaRow >> yShift;
    const uint8_t* luma = picture[0].data + static_cast<ptrdiff_t>(lumaRow) * picture[0].stride;
    const uint8_t* cb = picture[1].data + static_cast<ptrdiff_t>(chromaRow) * picture[1].stride;
    const uint8_t* cr = picture[2].data + static_cast<ptrdiff_t>(chromaRow) * picture[2].stride;
    uint8_t* out = rgb + static_cast<size_t>(row) * width * 3;
    for (int column = 0; column < width; ++column) {
      const int lumaColumn = x + column;
      const int chromaColumn = lumaColumn >> xShift;
      const int l = t.Luma[luma[lumaColumn]];
      const int u = cb[chromaColumn];
      const int v = cr[chromaColumn];
      // The sums stay within -512 to 1023 after the shift, the clamp table's range.
      out[0] = clamp[(l + t.RedFromCr[v]) >> 8];
      out[1] = clamp[(l + t.GreenFromCb[u] + t.GreenFromCr[v]) >> 8];
      out[2] = clamp[(l + t.BlueFromCb[u]) >> 8];
      out += 3;
    }
  }
}

}  // namespace ZEP
