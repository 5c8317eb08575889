#include "ZEP/ui/TextFormat.h"

#include <locale>
#include <sstream>

namespace ZEP {

namespace {

// Streams carry the global locale by default; the classic one keeps digits ungrouped.
template <typename Stream, typename T>
auto Print(T value) {
  Stream out;
  out.imbue(std::locale::classic());
  out << value;
  return out.str();
}

// The value of one hexadecimal digit, or -1.
int HexDigit(wchar_t c) {
  if (c >= L'0' && c <= L'9') return c - L'0';
  if (c >= L'a' && c <= L'f') return c - L'a' + 10;
  if (c >= L'A' && c <= L'F') return c - L'A' + 10;
  return -1;
}

}  // namespace

template <>
std::wstring ToWString<int>(int value) {
  return Print<std::wostringstream>(value);
}

template <>
std::wstring ToWString<unsigned int>(unsigned int value) {
  return Print<std::wostringstream>(value);
}

template <>
std::string ToString<int>(int value) {
  return Print<std::ostringstream>(value);
}

template <>
std::wstring ToWString<const char*>(const char* text) {
  std::wstring result;
  if (text == nullptr) return result;
  for (const char* c = text; *c != '\0'; ++c) result.push_back(static_cast<wchar_t>(static_cast<unsigned char>(*c)));
  return result;
}

std::wstring ReplaceSubstring(const std::wstring& text, const std::wstring& what,
                              const std::wstring& with, bool all) {
  std::wstring result = text;
  // An empty search text matches everywhere and would insert forever.
  if (what.empty()) return result;
  size_t at = result.find(what);
  while (at != std::wstring::npos) {
    result.replace(at, what.size(), with);
    if (!all) break;
    at = result.find(what, at + with.size());
  }
  return result;
}

Color ParseHexColorW(const std::wstring& text) {
  uint32_t packed = 0xFFFFFFFF;
  for (size_t piece = 0; piece < 4; ++piece) {
    const size_t at = piece * 2;
    if (at >= text.size()) break;
    const size_t length = text.size() - at < 2 ? 1 : 2;
    int value = 0;
    bool valid = true;
    for (size_t i = 0; i < length; ++i) {
      const int digit = HexDigit(text[at + i]);
      if (digit < 0) {
        valid = false;
        break;
      }
      value = value * 16 + digit;
    }
    if (!valid) continue;
    const int shift = 24 - static_cast<int>(piece) * 8;
    packed = (packed & ~(0xFFu << shift)) | (static_cast<uint32_t>(value) << shift);
  }
  return Color(packed);
}

}  // namespace ZEP
