#pragma once
// Whole-number sums that stop at the ends of the int range instead of overflowing, for totals
// built from values read from files (star sums, trophy counts, text layout widths).
#include <algorithm>
#include <climits>

namespace ZEP {

// a + b held to -INT_MAX..INT_MAX, so that the result can also be negated safely.
inline int SaturatedAdd(int a, int b) {
  const long long sum = static_cast<long long>(a) + b;
  return static_cast<int>(std::clamp<long long>(sum, -INT_MAX, INT_MAX));
}

}  // namespace ZEP
