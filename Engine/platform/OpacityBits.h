#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace ZEP::platform {

// What a picture's alpha tells once its pixels are no longer kept, one bit per pixel: where its
// alpha is not 0 (for alpha hit tests) and where it is 255 (for drawing without blending), at a
// thirty-second of the pixels' size each. A plane that is wholly set or wholly clear keeps no bits,
// and neither does the second plane when it equals the first (no pixel between clear and opaque).
class COpacityBits {
 public:
  // From B, G, R, A pixels, rows width * 4 bytes apart.
  void Build(const uint8_t* bgra, int width, int height);
  // Whether the pixel's alpha is not 0; false outside the picture.
  bool IsSet(int x, int y) const;
  // Whether every pixel of [fromX, toX) x [fromY, toY) has alpha 255; false for an empty
  // rectangle or one that reaches beyond the picture.
  bool IsFull(int fromX, int fromY, int toX, int toY) const;
  size_t GetHeldBytes() const { return (Visible.Bits.capacity() + Full.Bits.capacity()) * sizeof(uint64_t); }

 private:
  enum class Fill { AllClear, AllSet, Mixed };
  // Bit y * Width + x of one property of the pixels.
  struct Plane {
    Fill Content = Fill::AllClear;
    std::vector<uint64_t> Bits;
    // The bits [from, to) are all set.
    bool AllSet(size_t from, size_t to) const;
  };
  int Width = 0;
  int Height = 0;
  Plane Visible;
  Plane Full;
  // The opaque pixels are exactly the visible ones; Full holds nothing then.
  bool FullIsVisible = false;
};

}  // namespace ZEP::platform
