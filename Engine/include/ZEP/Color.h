#pragma once
#include <cstdint>
#include <string>

namespace ZEP {

// One packed 0xAARRGGBB value, the Direct3D vertex colour layout. Opaque white by default.
struct Color {
  uint32_t Value = 0xFFFFFFFF;

  Color() = default;
  explicit Color(uint32_t packed) : Value(packed) {}

  void SetColor(int a, int r, int g, int b);
  void SetA(int a);
  void SetR(int r);
  void SetG(int g);
  void SetB(int b);
  int GetA() const { return (Value >> 24) & 0xFF; }
  int GetR() const { return (Value >> 16) & 0xFF; }
  int GetG() const { return (Value >> 8) & 0xFF; }
  int GetB() const { return Value & 0xFF; }
  uint32_t GetPackedColor() const { return Value; }
  void Normalize() {}
  // "#AARRGGBB" or four blank-separated decimals "a r g b"; anything else keeps the colour
  // and prints a notice.
  void FromString(const std::string& text);
};

// Four floats on the 0 to 255 scale.
struct FloatColor {
  float r, g, b, a;

  void SetColor(float a_, float r_, float g_, float b_) { a = a_; r = r_; g = g_; b = b_; }
  // Each channel truncated toward zero, no clamping.
  uint32_t GetPackedColor() const;
  void Normalize() {}
  // Four blank-separated decimals "a r g b" (fractions cut off).
  void FromString(const std::string& text);
};

// "#AARRGGBB" without the "#": starts from opaque white; false when the text is not 8 hex digits.
bool ParseHexColor(const std::string& digits, uint32_t& outPacked);

// A colour from eight hexadecimal digits, alpha first ("80FFFFFF" is white at alpha 128).
// The text is cut into two-character pieces at 0, 2, 4 and 6; each piece made only of hex digits
// sets its byte. A piece that is missing (short text) or holds anything else leaves its byte at
// 0xFF, as the colour starts at 0xFFFFFFFF. Nothing past the text is read.
Color ParseHexColorW(const std::wstring& text);

}  // namespace ZEP
