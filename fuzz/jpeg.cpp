// The JPEG decoder on arbitrary bytes.
#include <vector>

#include "core/ImageJPEG.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> bgra;
  ZEP::DecodeJpeg(data, size, 4096, width, height, bgra);
  return 0;
}
