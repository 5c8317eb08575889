#include "ZEP/Localization.h"

#include <pugixml.hpp>

#include "ZEP/Application.h"
#include "ZEP/Diagnostics.h"
#include "ZEP/StringUtils.h"

namespace ZEP {

namespace {

const char kFallbackLocale[] = "en";
const wchar_t kNoText[] = L"!no_text!";

// All text below the node, nested elements included (a rich-text cell keeps its words in
// "Font" elements inside "Data").
void AppendTextContent(const pugi::xml_node& node, std::string& text) {
  for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
    if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
      text += child.value();
    else if (child.type() == pugi::node_element)
      AppendTextContent(child, text);
  }
}

pugi::xml_node FirstElement(const pugi::xml_node& node) {
  for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling())
    if (child.type() == pugi::node_element) return child;
  return pugi::xml_node();
}

// A spreadsheet cell's text: the text of its first child element (the "Data").
std::string CellText(const pugi::xml_node& cell) {
  std::string text;
  AppendTextContent(FirstElement(cell), text);
  return text;
}

std::vector<pugi::xml_node> Cells(const pugi::xml_node& row) {
  std::vector<pugi::xml_node> cells;
  for (pugi::xml_node cell : row.children("Cell")) cells.push_back(cell);
  return cells;
}

}  // namespace

bool CLocalization::LoadFromXML(const std::string& path) {
  Texts.clear();
  Keys.clear();
  Languages.clear();
  if (g_Application == nullptr) return false;

  std::string locale = g_Application->Environment.GetLocale();
  if (locale.empty()) g_Application->Config.GetString("locale", &locale);
  // An empty locale would name the "localization/" folder itself and answer no text at all.
  if (locale.empty()) {
    locale = kFallbackLocale;
  } else if (!(g_Application->FileSystem &&
               g_Application->FileSystem->IsFolderExists("localization/" + locale))) {
    PrintNotice("No folder localization/%s, using the locale %s", locale.c_str(), kFallbackLocale);
    locale = kFallbackLocale;
  }
  Locale = locale;

  if (!ReadTable(path)) return false;
  ReadEditionTexts();
  return true;
}

bool CLocalization::ReadTable(const std::string& path) {
  CXMLResource* resource = g_Application->Resources.GetXML(path);
  if (resource == nullptr) return false;
  pugi::xml_node root = resource->Document.document_element();
  if (root) {
    if (std::string(root.attribute("version").value()) == "QLS")
      ReadQLS(root);
    else
      ReadSpreadsheet(root);
  }
  resource->Release();
  return static_cast<bool>(root);
}

void CLocalization::ReadEditionTexts() {
  // Only an edition that maps the path has a file there; the others read nothing and hear nothing.
  if (!(g_Application->FileSystem && g_Application->FileSystem->IsFileExists(kEditionStringsFile))) return;
  CLocalization edition;
  if (!edition.ReadTable(kEditionStringsFile)) return;
  for (const auto& [key, editionRow] : edition.Keys) {
    auto row = Keys.find(key);
    if (row == Keys.end()) {
      PrintError("The edition's texts name the key %s, which the string table lacks; its text is not used", key.c_str());
      continue;
    }
    for (auto& [code, texts] : Texts) {
      auto own = edition.Texts.find(code);
      if (own == edition.Texts.end()) continue;  // a language it does not list keeps the shared text
      texts[static_cast<size_t>(row->second)] = own->second[static_cast<size_t>(editionRow)];
    }
  }
}

void CLocalization::ReadSpreadsheet(const pugi::xml_node& root) {
  int rowIndex = 0;
  int entry = 0;
  for (pugi::xml_node row : root.child("Worksheet").child("Table").children("Row")) {
    const int index = rowIndex++;
    if (index == 0) continue;  // the title row
    std::vector<pugi::xml_node> cells = Cells(row);
    if (index == 1) {
      for (size_t column = 2; column < cells.size(); ++column) {
        std::string code = CellText(cells[column]);
        if (code.empty()) continue;
        Languages[static_cast<int>(column)] = code;
        Texts[code];
      }
      continue;
    }
    if (cells.empty()) continue;
    std::string key = CellText(cells[0]);
    if (key.empty() || cells[0].attribute("ss:MergeAcross")) continue;  // a section heading
    Keys[key] = entry++;
    // Every language gets exactly one text per entry, so a row that leaves out trailing cells
    // cannot shift the texts of the rows after it.
    for (const auto& [column, code] : Languages) {
      std::string text;
      if (static_cast<size_t>(column) < cells.size()) text = CellText(cells[static_cast<size_t>(column)]);
      Texts[code].push_back(text.empty() ? std::wstring(kNoText) : pugi::as_wide(text));
    }
  }
}

void CLocalization::ReadQLS(const pugi::xml_node& root) {
  int column = 0;
  for (pugi::xml_node language : root.child("languages").children("language")) {
    std::string code = language.attribute("name").value();
    Languages[column++] = code;
    Texts[code];
  }
  int entry = 0;
  for (pugi::xml_node string : root.child("strings").children("s")) {
    std::string key = string.attribute("key").value();
    Keys[key] = entry++;
    for (const auto& [index, code] : Languages) {
      std::string text = string.attribute(code.c_str()).value();
      Texts[code].push_back(text.empty() ? pugi::as_wide("!!!TRANSLATE ME - " + key + "!!!")
                                         : pugi::as_wide(text));
    }
  }
}

std::wstring CLocalization::GetText(const std::string& key) {
  std::set<std::string> resolving;
  return LookUp(key, resolving);
}

std::wstring CLocalization::LookUp(const std::string& key, std::set<std::string>& resolving) {
  auto row = Keys.find(key);
  if (row == Keys.end()) return DefaultText;
  auto texts = Texts.find(Locale);
  if (texts == Texts.end() || texts->second.size() < static_cast<size_t>(row->second) + 1)
    return DefaultText;
  std::wstring& text = texts->second[static_cast<size_t>(row->second)];
  if (!text.empty() && text[0] == L'#') {
    // Aliases that lead back to a key already being resolved would never end.
    if (!resolving.insert(key).second) {
      PrintError("Text alias cycle at key %s", key.c_str());
      return DefaultText;
    }
    // Resolved into a copy first: the recursion may store into the same table.
    std::wstring resolved = LookUp(pugi::as_utf8(text.substr(1)), resolving);
    texts->second[static_cast<size_t>(row->second)] = resolved;
    return resolved;
  }
  return text;
}

std::string CLocalization::ApplyLocale(const std::string& path) const {
  return ReplaceAll(path, "%LOCALE%", Locale, false);
}

std::vector<std::string> CLocalization::GetLanguages() const {
  std::vector<std::string> codes;
  for (const auto& [column, code] : Languages) codes.push_back(code);
  return codes;
}

int PluralFormCount(const std::string& locale) { return locale == "ru" ? 3 : 2; }

int PluralFormIndex(const std::string& locale, int count) {
  // Widened first: the magnitude of the smallest int does not fit in an int.
  const long long n = count < 0 ? -static_cast<long long>(count) : count;
  if (locale == "ru") {
    if (n % 10 == 1 && n % 100 != 11) return 0;
    if (n % 10 >= 2 && n % 10 <= 4 && !(n % 100 >= 12 && n % 100 <= 14)) return 1;
    return 2;
  }
  return n == 1 ? 0 : 1;
}

ColoredText ExtractColorRuns(const std::wstring& text) {
  static const std::wstring kOpen = L"<color:";
  static const std::wstring kClose = L"</color>";
  // "<color:", eight digits and the closing character.
  const size_t kTagLength = kOpen.size() + 8 + 1;

  ColoredText result;
  std::wstring& shown = result.Text;
  shown = text;
  size_t from = 0;
  for (;;) {
    size_t tag = shown.find(kOpen, from);
    if (tag == std::wstring::npos) break;
    // A tag cut short, or one that no "</color>" follows, is no tag: it and the rest of the text
    // stay as they are, uncoloured.
    if (tag + kTagLength > shown.size()) break;
    if (shown.find(kClose, tag + kTagLength) == std::wstring::npos) break;
    const Color color = ParseHexColorW(shown.substr(tag + kOpen.size(), 8));
    shown.erase(tag, kTagLength);
    // The run's closing tag is the first one after it.
    const size_t end = shown.find(kClose, tag);
    shown.erase(end, kClose.size());
    for (size_t i = tag; i < end; ++i) result.Colors[static_cast<int>(i)] = color;
    from = tag;
  }
  // Nested runs can leave indices behind that the cleaned text no longer has.
  result.Colors.erase(result.Colors.lower_bound(static_cast<int>(shown.size())), result.Colors.end());
  return result;
}

std::vector<bool> FindHiddenCharacters(const std::wstring& text) {
  std::vector<bool> hidden(text.size(), false);
  bool inside = false;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == L'^') {
      inside = !inside;
      hidden[i] = true;
    } else {
      hidden[i] = inside;
    }
  }
  return hidden;
}

}  // namespace ZEP
