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


}  // namespace ZEP
