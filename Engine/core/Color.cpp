/*
 * Parses colour text into packed 32-bit values, with alpha in the top byte and then red, green and
 * blue. Color::FromString accepts either "#" followed by eight hex digits or four space-separated
 * decimal numbers, and on any failure it prints a notice and leaves the value unchanged.
 * FloatColor keeps float channels and packs them by truncation. ParseHexColorW is a lenient
 * wide-string reader that starts from all bits set and overwrites only the bytes it can read.
 */
#include "ZEP/Color.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "ZEP/Diagnostics.h"
#include "ZEP/StringUtils.h"

namespace ZEP {

namespace {

// Both the hex and the decimal failures print this same message.
const char kFourElementsNotice[] = "Error: color must contain 4 elements! - %s";

// The leading decimal number of a piece, 0 when there is none; out-of-range values are clamped
// to the int range instead of overflowing.
int LeadingInt(const std::string& piece) {
  // strtol skips leading white space and takes a sign, so "12abc" gives 12 and "abc" gives 0.
  long value = std::strtol(piece.c_str(), nullptr, 10);
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Truncation toward zero of a channel; a value that no int can hold (never produced by the
// colour code itself) packs as 0 instead of being undefined.
uint32_t TruncateChannel(float value) {
  // The negated comparison also catches NaN, because every comparison with NaN is false;
  // 2147483648 is 2^31, the first magnitude that is out of range.
  if (!(std::fabs(value) < 2147483648.0f)) return 0;
  return static_cast<uint32_t>(static_cast<int32_t>(value));
}

}  // namespace

void Color::SetColor(int a, int r, int g, int b) {
  // Each channel is masked to its low 8 bits, so 256 packs as 0 and −1 as 255; SetColor(255, 255,
  // 0, 0) gives 0xFFFF0000.
  Value = (static_cast<uint32_t>(a & 0xFF) << 24) | (static_cast<uint32_t>(r & 0xFF) << 16) |
          (static_cast<uint32_t>(g & 0xFF) << 8) | static_cast<uint32_t>(b & 0xFF);
}

// Each setter clears just its own byte and ORs in the masked value, leaving the other three bytes
// as they were.
void Color::SetA(int a) { Value = (Value & 0x00FFFFFFu) | (static_cast<uint32_t>(a & 0xFF) << 24); }
void Color::SetR(int r) { Value = (Value & 0xFF00FFFFu) | (static_cast<uint32_t>(r & 0xFF) << 16); }
void Color::SetG(int g) { Value = (Value & 0xFFFF00FFu) | (static_cast<uint32_t>(g & 0xFF) << 8); }
void Color::SetB(int b) { Value = (Value & 0xFFFFFF00u) | static_cast<uint32_t>(b & 0xFF); }

void Color::FromString(const std::string& text) {
  // The digits after "#" are handed on without the "#"; anything other than eight valid digits
  // fails.
  if (!text.empty() && text[0] == '#') {
    uint32_t packed = 0;
    if (ParseHexColor(text.substr(1), packed))
      Value = packed;
    else
      PrintNotice(kFourElementsNotice, text.c_str());
    return;
  }
  // Exactly four pieces are needed, taken in the order alpha, red, green, blue.
  std::vector<std::string> pieces = SplitString(text, ' ');
  if (pieces.size() != 4) {
    PrintNotice(kFourElementsNotice, text.c_str());
    return;
  }
  SetColor(LeadingInt(pieces[0]), LeadingInt(pieces[1]), LeadingInt(pieces[2]),
           LeadingInt(pieces[3]));
}

uint32_t FloatColor::GetPackedColor() const {
  // Unsigned arithmetic: an opaque alpha does not fit a signed int once shifted.
  return ((TruncateChannel(a) * 256u + TruncateChannel(r)) * 256u + TruncateChannel(g)) * 256u +
         TruncateChannel(b);
}

void FloatColor::FromString(const std::string& text) {
  std::vector<std::string> pieces = SplitString(text, ' ');
  if (pieces.size() != 4) {
    PrintNotice(kFourElementsNotice, text.c_str());
    return;
  }
  // Only the integer part is read, so "0.5" gives a channel of 0.
  SetColor(static_cast<float>(LeadingInt(pieces[0])), static_cast<float>(LeadingInt(pieces[1])),
           static_cast<float>(LeadingInt(pieces[2])), static_cast<float>(LeadingInt(pieces[3])));
}

bool ParseHexColor(const std::string& digits, uint32_t& outPacked) {
  if (digits.size() != 8) return false;
  Color color;  // opaque white
  int bytes[4];
  for (int i = 0; i < 4; ++i) {
    int high = HexDigit(digits[2 * i]);
    int low = HexDigit(digits[2 * i + 1]);
    if (high < 0 || low < 0) return false;
    // The two digits of a pair combine high-first: "80" gives 8×16+0 = 128.
    bytes[i] = high * 16 + low;
  }
  // The four bytes are taken in the order alpha, red, green, blue.
  color.SetColor(bytes[0], bytes[1], bytes[2], bytes[3]);
  outPacked = color.GetPackedColor();
  return true;
}

// The value of one hexadecimal digit, or -1.
int WideHexDigit(wchar_t c) {
  if (c >= L'0' && c <= L'9') return c - L'0';
  if (c >= L'a' && c <= L'f') return c - L'a' + 10;
  if (c >= L'A' && c <= L'F') return c - L'A' + 10;
  return -1;
}

Color ParseHexColorW(const std::wstring& text) {
  uint32_t packed = 0xFFFFFFFF;
  for (size_t piece = 0; piece < 4; ++piece) {
    const size_t at = piece * 2;
    if (at >= text.size()) break;
    // A lone last digit is read as a whole byte by itself: "FF8" sets alpha to 0xFF and red to
    // 0x08, and green and blue keep 0xFF, giving 0xFF08FFFF.
    const size_t length = text.size() - at < 2 ? 1 : 2;
    int value = 0;
    bool valid = true;
    for (size_t i = 0; i < length; ++i) {
      const int digit = WideHexDigit(text[at + i]);
      if (digit < 0) {
        valid = false;
        break;
      }
      value = value * 16 + digit;
    }
    // A pair containing a non-hex character leaves that byte at 0xFF while later pairs are still
    // read.
    if (!valid) continue;
    const int shift = 24 - static_cast<int>(piece) * 8;
    // Piece 0 lands in bits 24–31 (alpha) and piece 3 in bits 0–7 (blue).
    packed = (packed & ~(0xFFu << shift)) | (static_cast<uint32_t>(value) << shift);
  }
  return Color(packed);
}

}  // namespace ZEP
