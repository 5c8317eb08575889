#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace ZEP::platform {

// One bit per pixel of a picture: set where its alpha is not 0. What an alpha hit test needs of a
// picture whose pixels are no longer kept, at a thirty-second of their size; a picture that is
// wholly opaque or wholly clear keeps no bits at all.
class COpacityBits {
 public:
  // From B, G, R, A pixels, rows width * 4 bytes apart.
  void Build(const uint8_t* bgra, int width, int height);
  // False outside the picture.
  bool IsSet(int x, int y) const;
  size_t GetHeldBytes() const { return Bits.capacity() * sizeof(uint64_t); }

 private:
  enum class Fill { AllClear, AllSet, Mixed };
  int Width = 0;
  int Height = 0;
  Fill Content = Fill::AllClear;
  // Bit y * Width + x.
  std::vector<uint64_t> Bits;
};

}  // namespace ZEP::platform
