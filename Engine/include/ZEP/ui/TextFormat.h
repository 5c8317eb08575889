#pragma once
// Numbers as text, placeholder filling and colour codes for displayed (wide) texts; the wide and
// numeric twins of the byte-string helpers in ZEP/StringUtils.h and ZEP/Color.h.
#include <string>
#include <vector>

#include "ZEP/Color.h"

namespace ZEP {

// Only the types below have a text form; any other type is a compile-time error.
template <typename T>
std::wstring ToWString(T value) {
  static_assert(sizeof(T) == 0, "ToWString has forms for int, unsigned int and const char* only");
  return std::wstring();
}

template <typename T>
std::string ToString(T value) {
  static_assert(sizeof(T) == 0, "ToString has a form for int only");
  return std::string();
}

// The decimal text, with a leading minus for negative values; no grouping, whatever the locale.
template <>
std::wstring ToWString<int>(int value);
template <>
std::wstring ToWString<unsigned int>(unsigned int value);
template <>
std::string ToString<int>(int value);
// Each byte becomes one wide character of the same value (0xE9 gives U+00E9): no UTF-8 decoding.
// UTF-8 texts go through pugi::as_wide instead. A null pointer gives an empty text.
template <>
std::wstring ToWString<const char*>(const char* text);

// A copy of the text with the first occurrence of `what` replaced by `with`; with `all` every
// later occurrence too, the search resuming right after the inserted text (so "a" -> "aa" over
// "aa" gives "aaaa"). An empty `what` gives a plain copy.
std::wstring ReplaceSubstring(const std::wstring& text, const std::wstring& what,
                              const std::wstring& with, bool all = true);

// A plural marker: "{", the forms of a counted word separated by "|", then "}" ("{step|steps}",
// "{ход|хода|ходов}"), standing after a placeholder for a count with nothing but spaces between.
// Its forms are in the order of the locale's plural rule (PluralFormIndex in ZEP/Localization.h).
struct PluralMarker {
  // The "{" and one past the "}"; npos for both when there is no marker.
  size_t Begin = std::wstring::npos;
  size_t End = std::wstring::npos;
  std::vector<std::wstring> Forms;
};
// The marker that begins at `from` after any spaces; none when the first other character is not
// "{" or no "}" closes it.
PluralMarker FindPluralMarker(const std::wstring& text, size_t from);

// The text with its first `placeholder` replaced by the decimal number and the plural marker
// right after it, if there is one, replaced by the form that the locale's rule picks for the
// number (the spaces before the marker stay). A marker with fewer forms than the rule has shows
// its last form where a missing one is picked; forms past the rule's are never shown. A text
// without the placeholder comes back as it is; one without a marker is filled exactly as
// ReplaceSubstring(text, placeholder, ToWString(value), false) fills it.
std::wstring FillCount(const std::wstring& text, const std::wstring& placeholder, int value,
                       const std::string& locale);
// The same in the current locale of the application's localization (the English rule when
// there is no application). Every text that shows a count goes through this.
std::wstring FillCount(const std::wstring& text, const std::wstring& placeholder, int value);

// ParseHexColorW lives with the colours (ZEP/Color.h).

}  // namespace ZEP
