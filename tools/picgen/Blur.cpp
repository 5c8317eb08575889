// Gaussian-like blur of premultiplied ARGB32 rows: three box blurs whose sizes together match
// the wanted standard deviation. Integer sums with rounding, so the result is exact and repeatable.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "CairoSupport.h"

namespace ZEP::picgen::detail {

namespace {

constexpr int kPasses = 3;

// Odd box widths whose three passes give about the variance of a gaussian of `sigma`.
void BoxSizes(float sigma, int sizes[kPasses]) {
  double ideal = std::sqrt(12.0 * sigma * sigma / kPasses + 1.0);
  int lower = static_cast<int>(std::floor(ideal));
  if (lower % 2 == 0) --lower;
  int upper = lower + 2;
  double m = (12.0 * sigma * sigma - kPasses * lower * lower - 4.0 * kPasses * lower - 3.0 * kPasses) /
             (-4.0 * lower - 4.0);
  int lowerCount = static_cast<int>(std::lround(m));
  for (int i = 0; i < kPasses; ++i) sizes[i] = i < lowerCount ? lower : upper;
}

// One box pass along a line of `count` pixels, `step` bytes apart; zero beyond both ends.
void BoxLine(unsigned char* line, int count, int step, int radius, std::vector<uint8_t>& scratch) {
  const int width = 2 * radius + 1;
  scratch.resize(static_cast<size_t>(count) * 4);
  for (int i = 0; i < count; ++i) std::copy(line + i * step, line + i * step + 4, &scratch[i * 4]);
  for (int channel = 0; channel < 4; ++channel) {
    int sum = 0;
    for (int i = 0; i <= std::min(radius, count - 1); ++i) sum += scratch[i * 4 + channel];
    for (int i = 0; i < count; ++i) {
      line[i * step + channel] = static_cast<unsigned char>((sum + width / 2) / width);
      int entering = i + radius + 1;
      int leaving = i - radius;
      if (entering < count) sum += scratch[entering * 4 + channel];
      if (leaving >= 0) sum -= scratch[leaving * 4 + channel];
    }
  }
}

}  // namespace

void BlurPixels(unsigned char* data, int width, int height, int stride, float sigma) {
  if (data == nullptr || !(sigma > 0)) return;
  int sizes[kPasses];
  BoxSizes(sigma, sizes);
  std::vector<uint8_t> scratch;
  for (int pass = 0; pass < kPasses; ++pass) {
    int radius = (sizes[pass] - 1) / 2;
    if (radius <= 0) continue;
    for (int y = 0; y < height; ++y) BoxLine(data + y * stride, width, 4, radius, scratch);
    for (int x = 0; x < width; ++x) BoxLine(data + x * 4, height, stride, radius, scratch);
  }
}

}  // namespace ZEP::picgen::detail
