#pragma once
// Numbers as text, placeholder filling and colour codes for displayed (wide) texts; the wide and
// numeric twins of the byte-string helpers in ZEP/StringUtils.h and ZEP/Color.h.
#include <string>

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

// ParseHexColorW lives with the colours (ZEP/Color.h).

}  // namespace ZEP
