#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace ZEP::platform {

// Whether the bytes begin like a BMP picture ("BM").
bool IsBMP(const uint8_t* bytes, size_t size);

// Decodes a BMP picture held in memory into rows of B, G, R, A bytes, width * 4 bytes apart.
// Alpha is 255 unless the file carries an alpha channel. False for data that is not a bitmap, is
// damaged, or declares a side above 16384 pixels (checked before any pixel memory is taken).
bool DecodeBMP(const uint8_t* bytes, size_t size, int& width, int& height, std::vector<uint8_t>& bgra);

}  // namespace ZEP::platform
