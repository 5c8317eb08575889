/*
 * Parses a digits-only field into an int capped at largest.
 */
#include "mahjong/NumberField.h"

#include <algorithm>

int ReadNumberField(const std::wstring& text, int largest) {
  if (text.empty()) return -1;
  long long value = 0;
  for (wchar_t c : text) {
    if (c < L'0' || c > L'9') return -1;
    // Clamping at each digit keeps value from overflowing. For example, "509" with largest 50
    // gives 5, then 50, then 50.
    value = std::min<long long>(value * 10 + (c - L'0'), largest);
  }
  return static_cast<int>(value);
}
