// Every character the name field lets a player type is drawn by each font that shows a player's
// name: the field itself, the rows of the players window and the title's welcome plate. A letter
// a font lacks would vanish from the name on that screen.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include <pugixml.hpp>

namespace {

const std::string kResources = std::string(ZEP_SOURCE_DIR) + "/Resources/";

pugi::xml_document Load(const std::string& path) {
  pugi::xml_document document;
  EXPECT_TRUE(document.load_file((kResources + path).c_str())) << path;
  return document;
}

// The font named by the first node of the layout that `match` accepts.
template <typename Match>
std::string FontOf(const std::string& layout, Match match) {
  pugi::xml_document document = Load(layout);
  pugi::xml_node node = document.find_node(match);
  EXPECT_TRUE(node) << layout;
  return node.attribute("font").value();
}

std::set<int> CharactersOfFont(const std::string& name) {
  std::set<int> codes;
  pugi::xml_document list = Load("xml/fonts.xml");
  pugi::xml_node font = list.document_element().find_child_by_attribute("font", "name", name.c_str());
  EXPECT_TRUE(font) << "no font " << name;
  pugi::xml_document descriptor = Load(font.attribute("descPath").value());
  for (pugi::xml_node glyph : descriptor.child("font").child("chars").children("char"))
    codes.insert(glyph.attribute("id").as_int());
  return codes;
}

TEST(NameCharacters, EveryFontThatShowsANameDrawsEveryLetterTheFieldTakes) {
  const char* const addPlayer = "xml/screens/title/window_add_player.xml";
  pugi::xml_document window = Load(addPlayer);
  pugi::xml_node field = window.find_node([](pugi::xml_node node) {
    return std::string(node.attribute("type").value()) == "input_text" && node.attribute("tag").as_int() == 401;
  });
  ASSERT_TRUE(field) << "the name field";
  const std::string mask = field.attribute("mask").value();
  ASSERT_EQ(mask.rfind('#', 0), 0u) << "the field's set comes from the localization";

  pugi::xml_document strings = Load("xml/strings.xml");
  pugi::xml_node entry = strings.child("strings_table").child("strings").find_child_by_attribute("s", "key",
                                                                                                  mask.c_str() + 1);
  ASSERT_TRUE(entry) << mask;
  std::vector<std::pair<std::string, std::wstring>> sets;
  for (pugi::xml_node language : strings.child("strings_table").child("languages").children("language")) {
    const std::string code = language.attribute("name").value();
    sets.push_back({code, pugi::as_wide(entry.attribute(code.c_str()).value())});
    EXPECT_NE(sets.back().second.find(L'ё'), std::wstring::npos) << code;
    EXPECT_NE(sets.back().second.find(L'é'), std::wstring::npos) << code;
  }

  const std::vector<std::pair<std::string, std::string>> shows = {
      {"the name field", field.attribute("font").value()},
      {"the players list", FontOf("xml/screens/title/players.xml",
                                  [](pugi::xml_node node) {
                                    return node.attribute("tag").as_int(-1) == 0 &&
                                           node.parent().attribute("tag").as_int() == 400;
                                  })},
      {"the welcome plate", FontOf("xml/screens/title/title.xml",
                                   [](pugi::xml_node node) { return node.attribute("tag").as_int() == 400; })},
  };
  for (const auto& [where, font] : shows) {
    const std::set<int> drawn = CharactersOfFont(font);
    for (const auto& [language, set] : sets)
      for (wchar_t c : set)
        EXPECT_TRUE(drawn.count(static_cast<int>(c)))
            << where << " (font " << font << ") cannot draw U+" << std::hex << static_cast<int>(c) << " of the "
            << language << " name set";
  }
}

}  // namespace
