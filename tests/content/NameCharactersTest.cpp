// The name field lets a player type the names of many languages, in every language of the game:
// the digits, the Latin and Cyrillic letters of the keyboard, every letter of Latin-1 and Latin
// Extended-A, and the space, hyphen and apostrophe of names such as "María José" and
// "O'Neil-Brown". Every character it takes is drawn by each font that shows a player's name: the
// field itself, the rows of the players window and the title's welcome plate. A letter a font
// lacks would vanish from the name on that screen.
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

// The characters every language's set holds.
std::wstring RequiredCharacters() {
  std::wstring required = L"0123456789qwertyuiopasdfghjklzxcvbnmQWERTYUIOPASDFGHJKLZXCVBNM"
                          L"йцукенгшщзхъфывапролджэячсмитьбюЙЦУКЕНГШЩЗХЪФЫВАПРОЛДЖЭЯЧСМИТЬБЮёЁіїєІЇЄ -'";
  // Latin-1's letters (all of U+00C0 to U+00FF but the signs × and ÷) and Latin Extended-A.
  for (wchar_t c = 0xC0; c <= 0x17F; ++c)
    if (c != L'×' && c != L'÷') required += c;
  return required;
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

// The name field's font and its set of characters in each language of the game.
struct NameField {
  std::string Font;
  std::vector<std::pair<std::string, std::wstring>> Sets;
};

NameField ReadNameField() {
  NameField read;
  pugi::xml_document window = Load("xml/screens/title/window_add_player.xml");
  pugi::xml_node field = window.find_node([](pugi::xml_node node) {
    return std::string(node.attribute("type").value()) == "input_text" && node.attribute("tag").as_int() == 401;
  });
  const std::string mask = field.attribute("mask").value();
  if (!field || mask.rfind('#', 0) != 0) {
    ADD_FAILURE() << "the name field's set comes from the localization";
    return read;
  }
  read.Font = field.attribute("font").value();
  pugi::xml_document strings = Load("xml/strings.xml");
  pugi::xml_node entry = strings.child("strings_table").child("strings").find_child_by_attribute("s", "key",
                                                                                                  mask.c_str() + 1);
  EXPECT_TRUE(entry) << mask;
  for (pugi::xml_node language : strings.child("strings_table").child("languages").children("language")) {
    const std::string code = language.attribute("name").value();
    read.Sets.push_back({code, pugi::as_wide(entry.attribute(code.c_str()).value())});
  }
  return read;
}

TEST(NameCharacters, TheFieldTakesTheLettersOfManyLanguagesInEveryLanguage) {
  const NameField field = ReadNameField();
  ASSERT_GE(field.Sets.size(), 2u) << "every language of the game";
  for (const auto& [language, set] : field.Sets) {
    for (wchar_t c : RequiredCharacters())
      EXPECT_NE(set.find(c), std::wstring::npos)
          << "the " << language << " name set lacks U+" << std::hex << static_cast<int>(c);
    for (wchar_t sign : {L'×', L'÷', L'\t'})
      EXPECT_EQ(set.find(sign), std::wstring::npos)
          << "the " << language << " name set takes U+" << std::hex << static_cast<int>(sign);
  }
}

TEST(NameCharacters, EveryFontThatShowsANameDrawsEveryLetterTheFieldTakes) {
  const NameField field = ReadNameField();
  ASSERT_FALSE(field.Sets.empty());
  const std::vector<std::pair<std::string, std::string>> shows = {
      {"the name field", field.Font},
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
    for (const auto& [language, set] : field.Sets)
      for (wchar_t c : set)
        EXPECT_TRUE(drawn.count(static_cast<int>(c)))
            << where << " (font " << font << ") cannot draw U+" << std::hex << static_cast<int>(c) << " of the "
            << language << " name set";
  }
}

}  // namespace
