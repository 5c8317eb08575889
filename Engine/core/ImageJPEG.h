#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace ZEP {

// Whether the bytes begin like a JPEG stream (start-of-image marker).
bool IsJpeg(const uint8_t* bytes, size_t size);

// Decodes a baseline or progressive JPEG held in memory into rows of B, G, R, A bytes (alpha 255),
// width * 4 bytes apart. False for damaged or truncated data and for a side above maxSize; the
// process never ends on a bad file. On failure, `error` (when given) says why.
bool DecodeJpeg(const uint8_t* bytes, size_t size, int maxSize, int& width, int& height,
                std::vector<uint8_t>& bgra, std::string* error = nullptr);

// Reads only the header: the picture's size, with the same refusals of the header as DecodeJpeg.
// Damage inside the picture data is found only when it is decoded.
bool ReadJpegSize(const uint8_t* bytes, size_t size, int maxSize, int& width, int& height,
                  std::string* error = nullptr);

}  // namespace ZEP
