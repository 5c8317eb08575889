/*
 * String helpers: splitting text on a separator without empty pieces, replacing one or every
 * occurrence of a substring, and cutting a file name at its last dot.
 */
#include "ZEP/StringUtils.h"

namespace ZEP {

std::vector<std::string> SplitString(const std::string& text, char separator) {
  std::vector<std::string> pieces;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find(separator, start);
    if (end == std::string::npos) end = text.size();
    // Empty pieces are skipped, so "a,,b" split on ',' gives {"a", "b"}, and leading or trailing
    // separators add nothing.
    if (end > start) pieces.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return pieces;
}

std::string ReplaceAll(const std::string& text, const std::string& what, const std::string& with,
                       bool all) {
  std::string result = text;
  // Searching for nothing would match everywhere and never advance.
  if (what.empty()) return result;
  size_t at = result.find(what);
  while (at != std::string::npos) {
    result.replace(at, what.size(), with);
    if (!all) break;
    // The search resumes after the inserted text, so a replacement that contains `what` is never
    // rescanned: "aa" with "a" replaced by "aa" gives "aaaa" and stops.
    at = result.find(what, at + with.size());
  }
  return result;
}

std::string GetFileStem(const std::string& name) {
  size_t dot = name.rfind('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

std::string GetFileExtension(const std::string& name) {
  size_t dot = name.rfind('.');
  return dot == std::string::npos ? name : name.substr(dot + 1);
}

}  // namespace ZEP
