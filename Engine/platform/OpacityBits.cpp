/*
 * Build reads each pixel's alpha into two bit planes, one for alpha not 0 and one for alpha 255,
 * and keeps a plane's bits only when they are mixed. IsSet and IsFull turn a pixel, or each row of
 * a rectangle, into a run of bit indices y * Width + x and ask Plane::AllSet, which answers at
 * once for a uniform plane.
 */
#include "platform/OpacityBits.h"

#include <algorithm>

namespace ZEP::platform {

namespace {

// Sets bit i of the plane's bits for every pixel whose alpha passes; gives how many did.
template <typename Test>
size_t Mark(const uint8_t* bgra, size_t count, std::vector<uint64_t>& bits, Test&& passes) {
  size_t set = 0;
  for (size_t i = 0; i < count; ++i) {
    // The fourth byte of each pixel is its alpha; bits must hold (count + 63) / 64 zeroed words.
    if (passes(bgra[i * 4 + 3])) {
      bits[i / 64] |= uint64_t{1} << (i % 64);
      ++set;
    }
  }
  return set;
}

}  // namespace

void COpacityBits::Build(const uint8_t* bgra, int width, int height) {
  // A size of 0 or less on either side gives count 0: both planes end AllClear and every query
  // answers false.
  Width = width > 0 && height > 0 ? width : 0;
  Height = Width > 0 ? height : 0;
  const size_t count = static_cast<size_t>(Width) * static_cast<size_t>(Height);
  const auto keep = [count](Plane& plane, std::vector<uint64_t>& bits, size_t set) {
    plane.Content = set == 0 ? Fill::AllClear : set == count ? Fill::AllSet : Fill::Mixed;
    // A uniform plane frees its storage by swapping with an empty vector, since clear would keep
    // the capacity that GetHeldBytes counts.
    if (plane.Content == Fill::Mixed)
      plane.Bits.swap(bits);
    else
      std::vector<uint64_t>().swap(plane.Bits);
  };
  std::vector<uint64_t> visible((count + 63) / 64, 0);
  std::vector<uint64_t> full((count + 63) / 64, 0);
  const size_t visibleCount = Mark(bgra, count, visible, [](uint8_t alpha) { return alpha != 0; });
  const size_t fullCount = Mark(bgra, count, full, [](uint8_t alpha) { return alpha == 255; });
  // Every opaque pixel is visible: the planes are equal when they count alike.
  FullIsVisible = visibleCount == fullCount;
  keep(Visible, visible, visibleCount);
  if (FullIsVisible)
    Full = Plane();
  else
    keep(Full, full, fullCount);
}

bool COpacityBits::IsSet(int x, int y) const {
  if (x < 0 || y < 0 || x >= Width || y >= Height) return false;
  const size_t i = static_cast<size_t>(y) * static_cast<size_t>(Width) + static_cast<size_t>(x);
  return Visible.AllSet(i, i + 1);
}

bool COpacityBits::IsFull(int fromX, int fromY, int toX, int toY) const {
  if (fromX < 0 || fromY < 0 || toX > Width || toY > Height || fromX >= toX || fromY >= toY) return false;
  const Plane& plane = FullIsVisible ? Visible : Full;
  for (int y = fromY; y < toY; ++y) {
    const size_t row = static_cast<size_t>(y) * static_cast<size_t>(Width);
    if (!plane.AllSet(row + static_cast<size_t>(fromX), row + static_cast<size_t>(toX))) return false;
  }
  return true;
}

bool COpacityBits::Plane::AllSet(size_t from, size_t to) const {
  if (Content != Fill::Mixed) return Content == Fill::AllSet;
  while (from < to) {
    const size_t word = from / 64;
    const size_t first = from % 64;
    const size_t last = std::min<size_t>(64, first + (to - from));
    // Shifting by 64 is undefined, so a whole word is a case of its own. For from 62 and to 70,
    // bits 62..63 of word 0 are tested, then bits 0..5 of word 1.
    const uint64_t wanted = (last - first == 64 ? ~uint64_t{0} : ((uint64_t{1} << (last - first)) - 1)) << first;
    if ((Bits[word] & wanted) != wanted) return false;
    from += last - first;
  }
  return true;
}

}  // namespace ZEP::platform
