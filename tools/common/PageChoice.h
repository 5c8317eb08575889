#pragma once
// The rule both packers choose their page by, among the sizes that hold every picture.
#include <cstdint>
#include <cstdlib>

namespace ZEP::tools {

// Whether a page of aWidth x aHeight is the better one: the smaller area, then the squarer, then
// the wider.
inline bool IsBetterPage(int aWidth, int aHeight, int bWidth, int bHeight) {
  const int64_t areaA = int64_t{aWidth} * aHeight, areaB = int64_t{bWidth} * bHeight;
  if (areaA != areaB) return areaA < areaB;
  const int skewA = std::abs(aWidth - aHeight), skewB = std::abs(bWidth - bHeight);
  if (skewA != skewB) return skewA < skewB;
  return aWidth > bWidth;
}

}  // namespace ZEP::tools
