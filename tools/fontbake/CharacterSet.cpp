/*
 * Gathers character codes from strings, UTF-8 files and every text of an XML file into a
 * CCharacterSet. Each code passes through Add, which ignores controls and the byte-order mark,
 * moves codes above kMaxCode to the dropped set and keeps the rest. Both std::set members sort
 * their codes and hold each one once, so sources can be added in any order and overlap freely.
 */
#include "CharacterSet.h"

#include <cstdio>
#include <fstream>
#include <pugixml.hpp>
#include <sstream>

namespace ZEP::fontbake {

namespace {

const uint32_t kByteOrderMark = 0xFEFF;

// Walks the tree depth first: an element's attribute values, then its text and CDATA children in
// order, recursing into child elements. Comments and processing instructions add nothing.
void AddNodeTexts(const pugi::xml_node& node, CCharacterSet& set) {
  for (pugi::xml_attribute attribute : node.attributes()) set.AddText(attribute.value());
  for (pugi::xml_node child : node.children()) {
    if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
      set.AddText(child.value());
    else if (child.type() == pugi::node_element)
      AddNodeTexts(child, set);
  }
}

}  // namespace

std::string CodeName(uint32_t code) {
  char name[16];
  // %04X pads to at least four digits, so 0x41 gives "U+0041" and 0x1F600 gives "U+1F600"; 16
  // bytes hold even "U+FFFFFFFF".
  std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(code));
  return name;
}

void CCharacterSet::Add(uint32_t code) {
  // C0 and C1 controls and DEL draw nothing.
  if (code < 0x20 || (code >= 0x7F && code < 0xA0) || code == kByteOrderMark) return;
  if (code > kMaxCode) {
    Dropped_.insert(code);
    return;
  }
  Codes_.insert(code);
}

void CCharacterSet::AddBasics() {
  Add(' ');
  for (uint32_t code = '0'; code <= '9'; ++code) Add(code);
  // Digits were added above and letters are skipped here, so 0x21 '!' is added and 0x41 'A' is
  // not.
  for (uint32_t code = 0x21; code < 0x7F; ++code) {
    const bool letterOrDigit = (code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z') ||
                               (code >= 'a' && code <= 'z');
    if (!letterOrDigit) Add(code);
  }
}

void CCharacterSet::AddText(const std::string& utf8) {
  for (wchar_t character : pugi::as_wide(utf8)) Add(static_cast<uint32_t>(character));
}

bool CCharacterSet::AddTextFile(const std::string& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    *error = "cannot read the character file " + path;
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  AddText(text.str());
  return true;
}

bool CCharacterSet::AddXmlTexts(const std::string& path, std::string* error) {
  pugi::xml_document document;
  pugi::xml_parse_result result = document.load_file(path.c_str());
  if (!result) {
    *error = "cannot read the XML file " + path + ": " + result.description();
    return false;
  }
  AddNodeTexts(document, *this);
  return true;
}

}  // namespace ZEP::fontbake
