#pragma once
// The characters a font is baked for: collected from strings, text files and XML files, kept as
// sorted, distinct character codes.
#include <cstdint>
#include <set>
#include <string>

namespace ZEP::fontbake {

// "U+0041" for code 65.
std::string CodeName(uint32_t code);

class CCharacterSet {
 public:
  // The engine keeps character codes in 16 bits, so codes above this cannot be looked up.
  static constexpr uint32_t kMaxCode = 0xFFFF;

  // Space, the digits and the ASCII punctuation (which holds "|" and "%"): every font has them.
  void AddBasics();
  // Every character of a UTF-8 text; control characters and the byte-order mark are skipped.
  void AddText(const std::string& utf8);
  // Every character of a UTF-8 text file.
  bool AddTextFile(const std::string& path, std::string* error);
  // Every character of every attribute value and text node of an XML file (the strings table),
  // with entities and character references decoded.
  bool AddXmlTexts(const std::string& path, std::string* error);

  const std::set<uint32_t>& Codes() const { return Codes_; }
  // Codes above kMaxCode that were given and left out.
  const std::set<uint32_t>& Dropped() const { return Dropped_; }

 private:
  void Add(uint32_t code);

  std::set<uint32_t> Codes_;
  std::set<uint32_t> Dropped_;
};

}  // namespace ZEP::fontbake
