#include "platform/OpacityBits.h"

namespace ZEP::platform {

void COpacityBits::Build(const uint8_t* bgra, int width, int height) {
  Width = width > 0 && height > 0 ? width : 0;
  Height = Width > 0 ? height : 0;
  const size_t count = static_cast<size_t>(Width) * static_cast<size_t>(Height);
  std::vector<uint64_t> bits((count + 63) / 64, 0);
  size_t set = 0;
  for (size_t i = 0; i < count; ++i) {
    if (bgra[i * 4 + 3] != 0) {
      bits[i / 64] |= uint64_t{1} << (i % 64);
      ++set;
    }
  }
  Content = set == 0 ? Fill::AllClear : set == count ? Fill::AllSet : Fill::Mixed;
  if (Content == Fill::Mixed)
    Bits.swap(bits);
  else
    std::vector<uint64_t>().swap(Bits);
}

bool COpacityBits::IsSet(int x, int y) const {
  if (x < 0 || y < 0 || x >= Width || y >= Height) return false;
  if (Content != Fill::Mixed) return Content == Fill::AllSet;
  const size_t i = static_cast<size_t>(y) * static_cast<size_t>(Width) + static_cast<size_t>(x);
  return (Bits[i / 64] >> (i % 64)) & 1u;
}

}  // namespace ZEP::platform
