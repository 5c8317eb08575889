#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "support/FakeServices.h"
#include "support/TempFolder.h"
#include "ZEP/Application.h"
#include "ZEP/Localization.h"

using namespace ZEP;

namespace {

const char kQLS[] = R"(<?xml version="1.0" encoding="utf-8"?>
<table version="QLS">
  <languages><language name="en"/><language name="ru"/><language name="de"/></languages>
  <strings>
    <s key="hello" en="Hello" ru="Привет" de="Hallo"/>
    <s key="untranslated" en="Only English" ru=""/>
    <s key="alias" en="#hello" ru="#hello" de="#no_such_key"/>
    <s key="last" en="Last" ru="Последний" de="Letzte"/>
  </strings>
</table>)";

// A title row, the language row, a section heading, a row without a key, a row that stops before
// its Russian cell, a rich-text cell, an empty cell and an alias.
const char kSpreadsheet[] = R"(<?xml version="1.0" encoding="utf-8"?>
<Workbook>
  <Worksheet ss:Name="Texts">
    <Table>
      <Row><Cell><Data>Texts of the game</Data></Cell></Row>
      <Row><Cell><Data>key</Data></Cell><Cell><Data>note</Data></Cell><Cell><Data>en</Data></Cell><Cell><Data>ru</Data></Cell></Row>
      <Row><Cell ss:MergeAcross="3"><Data>Common</Data></Cell></Row>
      <Row><Cell><Data>hello</Data></Cell><Cell><Data>greeting</Data></Cell><Cell><Data>Hello</Data></Cell><Cell><Data>Привет</Data></Cell></Row>
      <Row><Cell/><Cell><Data>no key</Data></Cell><Cell><Data>Skipped</Data></Cell><Cell><Data>Skipped</Data></Cell></Row>
      <Row><Cell><Data>untranslated</Data></Cell><Cell/><Cell><Data>Only English</Data></Cell></Row>
      <Row><Cell><Data>rich</Data></Cell><Cell/><Cell><Data><Font>Bold</Font> and <Font>plain</Font></Data></Cell><Cell><Data></Data></Cell></Row>
      <Row><Cell><Data>alias</Data></Cell><Cell/><Cell><Data>#hello</Data></Cell><Cell><Data>#hello</Data></Cell></Row>
      <Row><Cell><Data>last</Data></Cell><Cell/><Cell><Data>Last</Data></Cell><Cell><Data>Последний</Data></Cell></Row>
    </Table>
  </Worksheet>
</Workbook>)";

struct Expected {
  const char* Key;
  const wchar_t* Text;
};

// A fresh application over a fresh Resources folder holding the string table and locale folders.
class LocalizationFiles : public testing::Test {
 protected:
  void SetUp() override {
    App = zeptest::MakeTestApplication();
    App->Environment.ResourcesPath = Resources.Path + "/";
  }

  void Write(const std::string& strings, const std::vector<std::string>& localeFolders) {
    zeptest::WriteText(Resources / "xml/strings.xml", strings);
    for (const std::string& folder : localeFolders)
      std::filesystem::create_directories(Resources / ("localization/" + folder));
  }

  // Loads the table for the locale the environment gives, printing into Printed.
  bool Load(const std::string& locale) {
    App->Environment.Locale = locale;
    testing::internal::CaptureStderr();
    bool loaded = App->Localization.LoadFromXML("xml/strings.xml");
    Printed = testing::internal::GetCapturedStderr();
    return loaded;
  }

  void ExpectTexts(const std::vector<Expected>& expected) {
    for (const Expected& entry : expected) {
      SCOPED_TRACE(entry.Key);
      EXPECT_EQ(App->Localization.GetText(entry.Key), entry.Text);
    }
  }

  zeptest::TempFolder Resources;
  CGameApplication* App = nullptr;
  std::string Printed;
};

}  // namespace

TEST_F(LocalizationFiles, ReadsTheQLSForm) {
  Write(kQLS, {"en", "ru", "de", "fr"});
  ASSERT_TRUE(Load("en"));
  EXPECT_EQ(App->Localization.GetLanguages(), (std::vector<std::string>{"en", "ru", "de"}));
  ExpectTexts({{"hello", L"Hello"}, {"untranslated", L"Only English"}, {"alias", L"Hello"},
               {"alias", L"Hello"}, {"last", L"Last"}, {"missing", L"default_text"}, {"", L"default_text"}});

  ASSERT_TRUE(Load("ru"));
  EXPECT_EQ(App->Localization.GetLocale(), "ru");
  ExpectTexts({{"hello", L"Привет"}, {"untranslated", L"!!!TRANSLATE ME - untranslated!!!"},
               {"alias", L"Привет"}, {"last", L"Последний"}});

  // A missing attribute asks for a translation; an alias to an unknown key gives the default.
  ASSERT_TRUE(Load("de"));
  ExpectTexts({{"untranslated", L"!!!TRANSLATE ME - untranslated!!!"}, {"alias", L"default_text"},
               {"alias", L"default_text"}, {"last", L"Letzte"}});

  // A locale with a folder but no column answers the default everywhere.
  ASSERT_TRUE(Load("fr"));
  EXPECT_EQ(App->Localization.GetLocale(), "fr");
  ExpectTexts({{"hello", L"default_text"}, {"last", L"default_text"}});
}

TEST_F(LocalizationFiles, ReadsTheSpreadsheetForm) {
  Write(kSpreadsheet, {"en", "ru"});
  ASSERT_TRUE(Load("en"));
  EXPECT_EQ(App->Localization.GetLanguages(), (std::vector<std::string>{"en", "ru"}));
  ExpectTexts({{"hello", L"Hello"}, {"untranslated", L"Only English"}, {"rich", L"Bold and plain"},
               {"alias", L"Hello"}, {"alias", L"Hello"}, {"last", L"Last"}, {"Common", L"default_text"},
               {"", L"default_text"}, {"key", L"default_text"}, {"missing", L"default_text"}});

  // The heading and the keyless row take no row number, and the short row is filled up, so the
  // last row still finds its own Russian text.
  ASSERT_TRUE(Load("ru"));
  ExpectTexts({{"hello", L"Привет"}, {"untranslated", L"!no_text!"}, {"rich", L"!no_text!"},
               {"alias", L"Привет"}, {"last", L"Последний"}});
}

TEST_F(LocalizationFiles, AliasCyclesEndWithAnError) {
  Write(R"(<t version="QLS"><languages><language name="en"/></languages><strings>
             <s key="a" en="#b"/><s key="b" en="#a"/><s key="self" en="#self"/>
             <s key="into_cycle" en="#a"/><s key="chain" en="#link"/><s key="link" en="#end"/>
             <s key="end" en="End"/></strings></t>)",
        {"en"});
  ASSERT_TRUE(Load("en"));
  testing::internal::CaptureStderr();
  EXPECT_EQ(App->Localization.GetText("a"), L"default_text");
  EXPECT_EQ(App->Localization.GetText("self"), L"default_text");
  std::string printed = testing::internal::GetCapturedStderr();
  EXPECT_NE(printed.find("ERROR: Text alias cycle at key a"), std::string::npos) << printed;
  EXPECT_NE(printed.find("ERROR: Text alias cycle at key self"), std::string::npos) << printed;

  // The cycle's texts are settled, so later questions answer at once and quietly.
  testing::internal::CaptureStderr();
  ExpectTexts({{"a", L"default_text"}, {"b", L"default_text"}, {"into_cycle", L"default_text"},
               {"self", L"default_text"}, {"chain", L"End"}, {"link", L"End"}});
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

// An edition that maps the edition texts path to a table of its own (here in the spreadsheet
// form under the compact shared one) has those texts in place of the shared ones of the same
// keys, in the languages it lists; a key the shared table lacks is reported and left out.
TEST_F(LocalizationFiles, AnEditionsOwnTextsReplaceTheSharedOnesOfTheirKeys) {
  Write(kQLS, {"en", "ru", "de"});
  zeptest::WriteText(Resources / "edition.xml", R"(<elements><element id="edition" type="string" value="own"/></elements>)");
  zeptest::WriteText(Resources / "xml/editions/own/resources_map.xml",
                     R"(<r><resource path="xml/edition_strings.xml" real_path="xml/editions/own/texts.xml"/></r>)");
  zeptest::WriteText(Resources / "xml/editions/own/texts.xml", R"(<Workbook><Worksheet><Table>
      <Row><Cell><Data>Own texts</Data></Cell></Row>
      <Row><Cell><Data>key</Data></Cell><Cell/><Cell><Data>en</Data></Cell><Cell><Data>ru</Data></Cell></Row>
      <Row><Cell><Data>last</Data></Cell><Cell/><Cell><Data>Final</Data></Cell><Cell><Data>Финал</Data></Cell></Row>
      <Row><Cell><Data>nowhere</Data></Cell><Cell/><Cell><Data>Lost</Data></Cell><Cell><Data>Нигде</Data></Cell></Row>
      <Row><Cell><Data>alias</Data></Cell><Cell/><Cell><Data>#last</Data></Cell><Cell><Data>#last</Data></Cell></Row>
    </Table></Worksheet></Workbook>)");
  App->ResourcesMap.Init("edition.xml", "xml/editions");

  ASSERT_TRUE(Load("en"));
  EXPECT_NE(Printed.find("ERROR: The edition's texts name the key nowhere, which the string table lacks"),
            std::string::npos)
      << Printed;
  ExpectTexts({{"last", L"Final"}, {"alias", L"Final"}, {"hello", L"Hello"}, {"nowhere", L"default_text"}});
  ASSERT_TRUE(Load("ru"));
  ExpectTexts({{"last", L"Финал"}, {"alias", L"Финал"}, {"hello", L"Привет"}});
  // A language the edition's table does not list keeps the shared texts.
  ASSERT_TRUE(Load("de"));
  ExpectTexts({{"last", L"Letzte"}, {"alias", L"default_text"}, {"hello", L"Hallo"}});

  // Without the mapping the shared texts stand, and nothing is said.
  zeptest::WriteText(Resources / "xml/editions/own/resources_map.xml", "<r/>");
  App->Resources.Clear();
  App->ResourcesMap.Init("edition.xml", "xml/editions");
  ASSERT_TRUE(Load("en"));
  EXPECT_EQ(Printed, "");
  ExpectTexts({{"last", L"Last"}, {"alias", L"Hello"}});
}

TEST(LocalizationLocale, FallsBackToEnglishWithoutItsFolder) {
  struct Case {
    const char* Environment;
    const char* Config;  // null: no "locale" key at all
    std::vector<std::string> Folders;
    const char* Locale;
    bool Asian;
    const wchar_t* Hello;
  };
  const std::vector<Case> cases = {
      {"ru", nullptr, {"en", "ru"}, "ru", false, L"Привет"},
      {"ru", nullptr, {"en"}, "en", false, L"Hello"},
      {"", "ru", {"en", "ru"}, "ru", false, L"Привет"},
      {"", "", {"en", "ru"}, "en", false, L"Hello"},  // not the "localization/" folder itself
      {"", nullptr, {"ru"}, "en", false, L"Hello"},
      {"jp", nullptr, {"jp"}, "jp", true, L"default_text"},
      {"zh", nullptr, {"zh"}, "zh", true, L"default_text"},
      {"ja", nullptr, {"ja"}, "ja", false, L"default_text"},
      {"jp_JP", nullptr, {"jp_JP"}, "jp_JP", false, L"default_text"},
      {"zh_TW", nullptr, {"zh_TW"}, "zh_TW", false, L"default_text"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(std::string(test.Environment) + "/" + (test.Config ? test.Config : "(none)"));
    zeptest::TempFolder resources;
    CGameApplication* app = zeptest::MakeTestApplication();
    app->Environment.ResourcesPath = resources.Path + "/";
    app->Environment.Locale = test.Environment;
    zeptest::WriteText(resources / "xml/strings.xml", kQLS);
    for (const std::string& folder : test.Folders)
      std::filesystem::create_directories(resources / ("localization/" + folder));
    if (test.Config) {
      pugi::xml_document config;
      std::string xml = std::string(R"(<elements><element id="locale" type="string" value=")") +
                        test.Config + R"("/></elements>)";
      ASSERT_TRUE(config.load_string(xml.c_str()));
      app->Config.ParseElements(config.child("elements"));
    }
    testing::internal::CaptureStderr();
    EXPECT_TRUE(app->Localization.LoadFromXML("xml/strings.xml"));
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(app->Localization.GetLocale(), test.Locale);
    EXPECT_EQ(app->Localization.IsAsianLocale(), test.Asian);
    EXPECT_EQ(app->Localization.GetText("hello"), test.Hello);
    // Only the first mark is replaced.
    EXPECT_EQ(app->Localization.ApplyLocale("localization/%LOCALE%/title_%LOCALE%.png"),
              "localization/" + std::string(test.Locale) + "/title_%LOCALE%.png");
  }
  EXPECT_EQ(g_Application->Localization.ApplyLocale("pictures/plain.png"), "pictures/plain.png");
}

TEST(LocalizationPlurals, EachLocaleRulePicksTheFormOfACount) {
  // Form indices: Russian one / few / many, English one / other.
  const struct {
    int count;
    int ru;
    int en;
  } cases[] = {
      {0, 2, 1},   {1, 0, 0},   {2, 1, 1},    {4, 1, 1},   {5, 2, 1},     {11, 2, 1},  {12, 2, 1},
      {14, 2, 1},  {21, 0, 1},  {22, 1, 1},   {25, 2, 1},  {101, 0, 1},   {111, 2, 1}, {112, 2, 1},
      {104, 1, 1}, {-1, 0, 0},  {-22, 1, 1},  {-11, 2, 1}, {INT_MIN, 2, 1}, {INT_MAX, 2, 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PluralFormIndex("ru", c.count), c.ru) << c.count;
    EXPECT_EQ(PluralFormIndex("en", c.count), c.en) << c.count;
    // A locale without a rule of its own counts as English does.
    for (const char* other : {"", "de", "ru_RU", "jp"}) EXPECT_EQ(PluralFormIndex(other, c.count), c.en) << other << c.count;
  }
  EXPECT_EQ(PluralFormCount("ru"), 3);
  for (const char* other : {"en", "", "de"}) EXPECT_EQ(PluralFormCount(other), 2) << other;
}

TEST_F(LocalizationFiles, AMissingTableIsReportedAndAnswersTheDefault) {
  Write(kQLS, {"en"});
  ASSERT_TRUE(Load("en"));
  ASSERT_EQ(App->Localization.GetText("hello"), L"Hello");

  // Loading another file forgets the previous table even when the new one cannot be read.
  testing::internal::CaptureStderr();
  EXPECT_FALSE(App->Localization.LoadFromXML("xml/missing.xml"));
  std::string printed = testing::internal::GetCapturedStderr();
  EXPECT_NE(printed.find("No such file - xml/missing.xml"), std::string::npos) << printed;
  EXPECT_EQ(App->Localization.GetText("hello"), L"default_text");
  EXPECT_TRUE(App->Localization.GetLanguages().empty());

  testing::internal::CaptureStderr();
  EXPECT_FALSE(App->Localization.LoadFromXML("xml/strings.txt"));
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(App->Localization.GetText("hello"), L"default_text");
}

TEST(LocalizationContent, TheGameStringsHaveEveryKeyInEveryLanguage) {
  const std::string resources = std::string(ZEP_SOURCE_DIR) + "/Resources/";
  CGameApplication* app = zeptest::MakeTestApplication();
  app->Environment.ResourcesPath = resources;
  app->Environment.Locale = "en";
  ASSERT_TRUE(app->Localization.LoadFromXML("xml/strings.xml"));
  std::vector<std::string> languages = app->Localization.GetLanguages();
  for (const char* needed : {"en", "ru"})
    EXPECT_NE(std::find(languages.begin(), languages.end(), needed), languages.end()) << needed;

  const std::vector<std::pair<std::string, std::vector<Expected>>> known = {
      {"en", {{"common_window_title", L"Mahjong"}, {"common_default_player_name", L"Player"}}},
      {"ru", {{"common_window_title", L"Маджонг"}, {"common_default_player_name", L"Игрок"}}},
  };
  for (const std::string& language : languages) {
    SCOPED_TRACE(language);
    app = zeptest::MakeTestApplication();
    app->Environment.ResourcesPath = resources;
    app->Environment.Locale = language;
    testing::internal::CaptureStderr();
    ASSERT_TRUE(app->Localization.LoadFromXML("xml/strings.xml"));
    std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_EQ(printed, "");
    // Each language has its picture folder, so it is kept as the locale.
    EXPECT_EQ(app->Localization.GetLocale(), language);
    for (const char* key : {"common_window_title", "common_default_player_name"}) {
      SCOPED_TRACE(key);
      std::wstring text = app->Localization.GetText(key);
      EXPECT_FALSE(text.empty());
      EXPECT_NE(text, L"default_text");
      EXPECT_EQ(text.find(L"TRANSLATE ME"), std::wstring::npos);
      EXPECT_NE(text, L"!no_text!");
    }
    for (const auto& [code, texts] : known) {
      if (code != language) continue;
      for (const Expected& entry : texts) EXPECT_EQ(app->Localization.GetText(entry.Key), entry.Text);
    }
  }
}

TEST(TextMarkup, ColourTagsBecomeRuns) {
  struct Case {
    const wchar_t* Text;
    const wchar_t* Shown;
    std::vector<std::pair<int, uint32_t>> Colors;
  };
  const std::vector<Case> cases = {
      {L"plain", L"plain", {}},
      {L"a<color:FF102030>bc</color>d", L"abcd", {{1, 0xFF102030u}, {2, 0xFF102030u}}},
      {L"<color:80ff0000>x</color>-<color:FF00FF00]y</color>", L"x-y", {{0, 0x80FF0000u}, {2, 0xFF00FF00u}}},
      // A tag that no closing tag follows is plain text, and so is a tag cut short.
      {L"a<color:FF0000FF>bc", L"a<color:FF0000FF>bc", {}},
      {L"<color:FF000001>x</color>y<color:FF000002>z", L"xy<color:FF000002>z", {{0, 0xFF000001u}}},
      // A pair of digits that is not hexadecimal leaves its byte at 0xFF.
      {L"<color:zz102030>x</color>", L"x", {{0, 0xFF102030u}}},
      {L"ab<color:12", L"ab<color:12", {}},
      {L"<color:FF102030></color>", L"", {}},
      // A run inside a run: the inner one wins where it lies, nothing points past the text.
      {L"<color:FF000001>x<color:FF000002>y</color>z</color>", L"xyz",
       {{0, 0xFF000001u}, {1, 0xFF000002u}, {2, 0xFF000002u}}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(pugi::as_utf8(test.Text));
    ColoredText result = ExtractColorRuns(test.Text);
    EXPECT_EQ(result.Text, test.Shown);
    std::vector<std::pair<int, uint32_t>> colors;
    for (const auto& [index, color] : result.Colors) colors.emplace_back(index, color.GetPackedColor());
    EXPECT_EQ(colors, test.Colors);
  }
}

TEST(TextMarkup, CaretsHideWhatTheyEnclose) {
  EXPECT_EQ(FindHiddenCharacters(L"a^bc^d^e"),
            (std::vector<bool>{false, true, true, true, true, false, true, true}));
  EXPECT_EQ(FindHiddenCharacters(L"^^x"), (std::vector<bool>{true, true, false}));
  EXPECT_TRUE(FindHiddenCharacters(L"").empty());
}
