#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace ZEP {

// A PNG picture decoded to 8-bit channels in the memory order B, G, R (, A).
struct PngPicture {
  uint32_t Width = 0;
  uint32_t Height = 0;
  // After the transformations: 8, and PNG_COLOR_TYPE_RGB (2) or PNG_COLOR_TYPE_RGB_ALPHA (6).
  int BitDepth = 0;
  int ColorType = 0;
  size_t RowBytes = 0;
  // Height rows of RowBytes bytes, one after another.
  std::unique_ptr<uint8_t[]> Pixels;

  bool HasAlpha() const { return ColorType == 6; }
};

enum class PngResult {
  // Pixels hold Width x Height pixels of B, G, R, A.
  Decoded,
  // A well-formed picture without any transparency information (RGB after the expansions).
  NoAlpha,
  // Not a PNG, damaged or truncated data, larger than maxSize on a side, or an unusable layout.
  Failed,
};

// Decodes a PNG held in memory: 16-bit channels reduced to 8, every grey picture and every
// palette expanded to RGB, a transparency chunk made a full alpha channel, channels in B, G, R, A
// order. Only an 8-bit four-channel result is handed out; a picture without alpha gives NoAlpha
// and no pixels. Never reads outside the bytes; on Failed, `error` (when given) says why.
PngResult DecodePng(const uint8_t* bytes, size_t size, int maxSize, PngPicture& picture,
                    std::string* error = nullptr);

// Reads only what comes before the pixel data: the same answer as DecodePng for the size, the
// layout and the refusals of the header, with no pixels decoded or held. Damage inside the pixel
// data is found only when the picture is decoded.
PngResult ReadPngHeader(const uint8_t* bytes, size_t size, int maxSize, PngPicture& picture,
                        std::string* error = nullptr);

}  // namespace ZEP
