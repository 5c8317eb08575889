/*
 * Text helpers for the UI: number-to-text conversion that ignores the global locale, substring
 * replacement, and placing a count into translated text with a plural choice. A plural marker is a
 * brace group of forms separated by bars that follows the number. FillCount replaces the marker
 * with the form chosen by the locale's plural rule.
 */
#include "ZEP/ui/TextFormat.h"

#include <algorithm>
#include <locale>
#include <sstream>

#include "ZEP/Application.h"
#include "ZEP/Localization.h"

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
  // Each byte becomes the code point of the same value, so the text is read as Latin-1, not
  // decoded as UTF-8.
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
    // The search resumes after the inserted text, so a replacement that contains the search text
    // cannot loop. Replacing "a" with "aa" in "aba" gives "aabaa".
    at = result.find(what, at + with.size());
  }
  return result;
}

PluralMarker FindPluralMarker(const std::wstring& text, size_t from) {
  PluralMarker marker;
  // Only spaces may stand between the number and the opening brace.
  const size_t open = text.find_first_not_of(L' ', from);
  if (open == std::wstring::npos || text[open] != L'{') return marker;
  const size_t close = text.find(L'}', open);
  if (close == std::wstring::npos) return marker;
  marker.Begin = open;
  marker.End = close + 1;
  // Every "|" separates two forms, so "{a|}" has an empty second form.
  size_t start = open + 1;
  for (;;) {
    const size_t bar = text.find(L'|', start);
    // A bar after the closing brace belongs to later text. "{one|few|many}" gives three forms.
    if (bar == std::wstring::npos || bar > close) break;
    marker.Forms.push_back(text.substr(start, bar - start));
    start = bar + 1;
  }
  marker.Forms.push_back(text.substr(start, close - start));
  return marker;
}

std::wstring FillCount(const std::wstring& text, const std::wstring& placeholder, int value,
                       const std::string& locale) {
  if (placeholder.empty()) return text;
  const size_t at = text.find(placeholder);
  // Only the first placeholder is filled.
  if (at == std::wstring::npos) return text;
  std::wstring result = text;
  const std::wstring number = ToWString<int>(value);
  result.replace(at, placeholder.size(), number);
  const PluralMarker marker = FindPluralMarker(result, at + number.size());
  // With no marker after the number, only the number is placed.
  if (marker.Begin == std::wstring::npos) return result;
  // An index past the last form picks the last one. Example: "# {file|files}" with placeholder "#"
  // and value 5 first becomes "5 {file|files}"; the marker is then replaced by the chosen form,
  // with the index capped at 1.
  const size_t form = std::min(static_cast<size_t>(PluralFormIndex(locale, value)), marker.Forms.size() - 1);
  result.replace(marker.Begin, marker.End - marker.Begin, marker.Forms[form]);
  return result;
}

std::wstring FillCount(const std::wstring& text, const std::wstring& placeholder, int value) {
  static const std::string kNoLocale;
  // The application's current locale is used when an application exists.
  const std::string& locale = g_Application ? g_Application->Localization.GetLocale() : kNoLocale;
  return FillCount(text, placeholder, value, locale);
}

}  // namespace ZEP
