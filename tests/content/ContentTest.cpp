// The content test: every file in Resources/ that the game reads must be usable as the engine
// reads it (the checks are those of content/ContentChecker.h).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>

#include "content/ContentChecker.h"
#include "support/MahjongSetup.h"

namespace {

using namespace zeptest::content;

// ---------------------------------------------------------------------------------------------
// The game's own content

class Content : public testing::Test {
 protected:
  // The index is built once for the whole suite from the source tree's Resources folder, with a
  // trailing slash, and every test in the fixture reads the same instance.
  static void SetUpTestSuite() { Index = new ContentIndex(std::string(ZEP_SOURCE_DIR) + "/Resources/"); }
  static void TearDownTestSuite() {
    // Deleting and then nulling the pointer leaves no dangling index behind once the suite ends.
    delete Index;
    Index = nullptr;
  }
  static ContentIndex* Index;
};

// Null until SetUpTestSuite runs, so no test body may reach it before then.
ContentIndex* Content::Index = nullptr;

// Each check returns its faults instead of failing directly; a test passes only when the list is
// empty, and Report() supplies the failure text.
TEST_F(Content, ComicsNameExistingPicturesSoundsAndTexts) {
  Faults faults = CheckComics(*Index);
  EXPECT_TRUE(faults.Empty()) << faults.Report();
}

TEST_F(Content, EveryXmlFileParses) {
  Faults faults = CheckXmlFiles(*Index);
  EXPECT_TRUE(faults.Empty()) << faults.Report();
}

TEST_F(Content, FontListNamesExistingDescriptorsAndTextures) {
  Faults faults = CheckFontList(*Index);
  EXPECT_TRUE(faults.Empty()) << faults.Report();
}

TEST_F(Content, SoundListNamesExistingOggFiles) {
  Faults faults = CheckSoundList(*Index);
  EXPECT_TRUE(faults.Empty()) << faults.Report();
}

TEST_F(Content, AtlasesNameExistingPages) {
  Faults faults = CheckAtlases(*Index);
  EXPECT_TRUE(faults.Empty()) << faults.Report();
}

TEST_F(Content, NoAtlasPageExceeds2048Square) {
  Faults faults = CheckAtlasPageSizes(*Index);
  EXPECT_TRUE(faults.Empty()) << faults.Report();
}

TEST_F(Content, EveryEditionsMapPointsAtFilesOfTheirKind) {
  Faults faults = CheckEditionMap(*Index);
  EXPECT_TRUE(faults.Empty()) << faults.Report();
}

TEST_F(Content, LayoutsNameExistingPicturesFontsSoundsAndLayouts) {
  // Building a LayoutScan collects its path faults as a side effect; this test only reads those,
  // while the key and font tests hand the scan on to their checks.
  LayoutScan scan(*Index);
  EXPECT_TRUE(scan.PathFaults.Empty()) << scan.PathFaults.Report();
}

TEST_F(Content, EffectFilesNameExistingPictures) {
  Faults faults = CheckEffects(*Index);
  EXPECT_TRUE(faults.Empty()) << faults.Report();
}

TEST_F(Content, EveryPngCarriesAlpha) {
  Faults faults = CheckPngAlpha(*Index);
  EXPECT_TRUE(faults.Empty()) << faults.Report();
}

TEST_F(Content, EveryOggDecodesFullyAt44100Hz) {
  Faults faults = CheckOggFiles(*Index);
  EXPECT_TRUE(faults.Empty()) << faults.Report();
}

TEST_F(Content, EveryStringHasATextInEveryLanguage) {
  Faults faults = CheckStrings(*Index);
  EXPECT_TRUE(faults.Empty()) << faults.Report();
}

TEST_F(Content, EditionTextsGiveSharedKeysATextInEveryLanguage) {
  // This guards that the index found edition texts at all, so the check below is not run over an
  // empty set.
  EXPECT_FALSE(Index->EditionStrings.empty());
  Faults faults = CheckEditionTexts(*Index);
  EXPECT_TRUE(faults.Empty()) << faults.Report();
}

TEST_F(Content, PluralMarkersFollowACountWithTheFormsOfTheirLanguage) {
  Faults faults = CheckPluralMarkers(*Index);
  EXPECT_TRUE(faults.Empty()) << faults.Report();
}

TEST_F(Content, LayoutTextKeysExistInEveryLanguage) {
  // Each test builds its own scan; only the index is shared across the fixture.
  LayoutScan scan(*Index);
  Faults faults = CheckLayoutKeys(*Index, scan);
  EXPECT_TRUE(faults.Empty()) << faults.Report();
}

TEST_F(Content, EveryLevelIsAFileTheSelectionReaches) {
  Faults faults = CheckLevelFlow(*Index);
  EXPECT_TRUE(faults.Empty()) << faults.Report();
}

TEST_F(Content, FontsHaveEveryCharacterTheyShow) {
  LayoutScan scan(*Index);
  Faults faults = CheckFontCoverage(*Index, scan);
  EXPECT_TRUE(faults.Empty()) << faults.Report();
}

// The window's caption in each edition and language, read as the game reads it at start-up: the
// edition's map over the real content, then the texts.
TEST(EditionCaptions, EachEditionsWindowBearsTheNameOfItsGame) {
  // One expected caption per edition and language, given as wide strings because GetText is
  // compared against them directly.
  const struct {
    const char* Edition;
    const wchar_t* English;
    const wchar_t* Russian;
  } editions[] = {{"desktop_paid", L"Mahjong", L"Маджонг"},
                  {"developer", L"Mahjong", L"Маджонг"},
                  {"nonograms", L"Nonograms", L"Японские кроссворды"}};
  for (const auto& expected : editions) {
    // Failures inside the loop are tagged with the edition being tried.
    SCOPED_TRACE(expected.Edition);
    // Each edition gets a fresh temporary folder, so an edition.xml written for one case never
    // reaches the next.
    zeptest::TempFolder folder;
    const std::filesystem::path root = std::filesystem::path(folder.Path) / "Resources";
    // The real Resources entries are linked into the temporary root with edition.xml passed apart;
    // the next line then writes edition.xml holding only the edition id.
    zeptest::LinkEntries(std::filesystem::path(ZEP_SOURCE_DIR) / "Resources", root, {"edition.xml"});
    zeptest::WriteText((root / "edition.xml").string(), std::string("<elements><element id=\"edition\" type=\"string\" "
                                                                    "value=\"") + expected.Edition + "\"/></elements>");
    ZEP::CGameApplication* app = zeptest::MakeTestApplication();
    // The trailing slash matches the form the content index uses for the same folder.
    app->Environment.ResourcesPath = root.string() + "/";
    // Standard error is captured around map set-up and text loading, and the case expects it to
    // stay empty, so any complaint printed while loading fails the edition.
    testing::internal::CaptureStderr();
    // The map is set up before any texts load, matching the order the game uses at start-up.
    app->ResourcesMap.Init(app->EditionFile, app->EditionsFolder);
    for (const auto& [language, caption] : {std::pair{"en", expected.English}, std::pair{"ru", expected.Russian}}) {
      // The locale is set before each load, so LoadFromXML reads the texts again for that
      // language.
      app->Environment.Locale = language;
      ASSERT_TRUE(app->Localization.LoadFromXML(app->StringsFile));
      EXPECT_EQ(app->Localization.GetText("common_window_title"), caption) << language;
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  }
}

}  // namespace
