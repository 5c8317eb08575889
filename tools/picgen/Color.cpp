/*
 * Colours held as four floats from 0 to 1, built from packed 0xRRGGBB integers or from "#RRGGBB"
 * and "#RRGGBBAA" text. Mix blends every channel linearly, and Shade lightens or darkens by mixing
 * towards white or black.
 */
#include <algorithm>
#include <cmath>

#include "picgen.h"

namespace ZEP::picgen {

namespace {
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

Color Color::Hex(uint32_t rgb, float alpha) {
  // Each byte is scaled to 0 to 1; 0xFF8000 gives R 1, G 128/255 ≈ 0.502, B 0.
  return Color{((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, alpha};
}

bool Color::Parse(const std::string& text, Color& out) {
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
  int bytes[4] = {0, 0, 0, 255};
  // i walks the digit pairs after the '#': i = 0 reads text[1] and text[2] into bytes[0]; with
  // nine characters, i = 6 fills alpha from text[7] and text[8]. With seven, alpha stays 255.
  for (size_t i = 0; i + 1 < text.size(); i += 2) {
    int high = HexDigit(text[i + 1]);
    int low = HexDigit(text[i + 2]);
    if (high < 0 || low < 0) return false;
    bytes[i / 2] = high * 16 + low;
  }
  out = Color{bytes[0] / 255.0f, bytes[1] / 255.0f, bytes[2] / 255.0f, bytes[3] / 255.0f};
  return true;
}

Color Color::Mix(const Color& other, float t) const {
  return Color{R + (other.R - R) * t, G + (other.G - G) * t, B + (other.B - B) * t, A + (other.A - A) * t};
}

Color Color::Shade(float amount) const {
  // Alpha is kept. 0.25 moves 25 % towards white and -0.3 moves 30 % towards black; a magnitude
  // over 1 is held at 1.
  Color target = amount >= 0 ? Color{1, 1, 1, A} : Color{0, 0, 0, A};
  return Mix(target, std::min(1.0f, std::abs(amount)));
}

}  // namespace ZEP::picgen
