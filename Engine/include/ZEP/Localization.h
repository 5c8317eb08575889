#pragma once
#include <string>

namespace ZEP {

// Texts by key for the current locale.
class CLocalization {
 public:
  // Filled in when the localization reader exists; until then no text is loaded.
  bool LoadFromXML(const std::string& path);
  // The text of the key, or an empty text when it is unknown.
  std::wstring GetText(const std::string& key);
};

}  // namespace ZEP
