#pragma once
// Colour conversion of decoded pictures.
#include <cstdint>

#include <theora/codec.h>

namespace ZEP {

// The region (x, y, width x height) of a Y'CbCr picture with studio-range BT.601 values as red,
// green, blue bytes, tightly packed. The chroma planes are subsampled by 1 << xShift across and
// 1 << yShift down (4:2:0 is 1, 1; 4:2:2 is 1, 0; 4:4:4 is 0, 0).
void ConvertYCbCrToRgb(const th_ycbcr_buffer picture, int x, int y, int width, int height, int xShift, int yShift,
                       uint8_t* rgb);

}  // namespace ZEP
