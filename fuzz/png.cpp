// The PNG decoder on arbitrary bytes.
#include "core/ImagePNG.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ZEP::PngPicture picture;
  ZEP::DecodePng(data, size, 4096, picture);
  return 0;
}
