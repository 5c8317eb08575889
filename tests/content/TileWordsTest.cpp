// Each language of the game's texts names the tiles with one word: wherever the English text
// speaks of tiles, every other language uses its own word for them too, and no text uses one of
// that language's other words for tiles.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include <pugixml.hpp>

namespace {

struct TileWord {
  // The stem every form of the word shares, in lower case.
  std::wstring Stem;
  // Other words for tiles that the texts must not use, in lower case.
  std::vector<std::wstring> Others;
};

const std::map<std::string, TileWord> kTileWords = {
    {"en", {L"tile", {}}},
    {"ru", {L"кост", {L"фишк", L"фишек", L"плит"}}},
};

// Lower case for the Latin and the Cyrillic letters, which is all the texts hold.
std::wstring Lower(std::wstring text) {
  for (wchar_t& c : text) {
    if (c >= L'A' && c <= L'Z') c = static_cast<wchar_t>(c + (L'a' - L'A'));
    if (c >= 0x0410 && c <= 0x042F) c = static_cast<wchar_t>(c + 0x20);
    if (c >= 0x0400 && c <= 0x040F) c = static_cast<wchar_t>(c + 0x50);
  }
  return text;
}

TEST(TileWords, EachLanguageNamesTheTilesWithOneWord) {
  pugi::xml_document doc;
  const std::string path = std::string(ZEP_SOURCE_DIR) + "/Resources/xml/strings.xml";
  ASSERT_TRUE(doc.load_file(path.c_str())) << path;
  const pugi::xml_node root = doc.first_child();
  std::vector<std::string> languages;
  for (pugi::xml_node language : root.child("languages").children("language"))
    languages.push_back(language.attribute("name").value());
  ASSERT_FALSE(languages.empty());
  for (const std::string& language : languages)
    EXPECT_EQ(kTileWords.count(language), 1u) << "no word for tiles known for language " << language;

  int namingTiles = 0;
  for (pugi::xml_node entry : root.child("strings").children("s")) {
    const std::string key = entry.attribute("key").value();
    const bool english = Lower(pugi::as_wide(entry.attribute("en").value())).find(L"tile") != std::wstring::npos;
    namingTiles += english ? 1 : 0;
    for (const std::string& language : languages) {
      auto word = kTileWords.find(language);
      if (word == kTileWords.end()) continue;
      const std::wstring text = Lower(pugi::as_wide(entry.attribute(language.c_str()).value()));
      if (english) {
        EXPECT_NE(text.find(word->second.Stem), std::wstring::npos) << key << " [" << language << "]";
      }
      for (const std::wstring& other : word->second.Others) {
        EXPECT_EQ(text.find(other), std::wstring::npos) << key << " [" << language << "]";
      }
    }
  }
  EXPECT_GT(namingTiles, 0) << "no English text speaks of tiles";
}

}  // namespace
