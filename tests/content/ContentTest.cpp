// The content test: every file in Resources/ that the game reads must be usable as the engine
// reads it (the checks are those of content/ContentChecker.h).
#include <gtest/gtest.h>

#include <string>

#include "content/ContentChecker.h"

namespace {

using namespace zeptest::content;

// ---------------------------------------------------------------------------------------------
// The game's own content

class Content : public testing::Test {
 protected:
  static void SetUpTestSuite() { Index = new ContentIndex(std::string(ZEP_SOURCE_DIR) + "/Resources/"); }
  static void TearDownTestSuite() {
    delete Index;
    Index = nullptr;
  }
  static ContentIndex* Index;
};

ContentIndex* Content::Index = nullptr;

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

TEST_F(Content, EditionMapPointsAtExistingFiles) {
  Faults faults = CheckEditionMap(*Index);
  EXPECT_TRUE(faults.Empty()) << faults.Report();
}

TEST_F(Content, LayoutsNameExistingPicturesFontsSoundsAndLayouts) {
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

TEST_F(Content, PluralMarkersFollowACountWithTheFormsOfTheirLanguage) {
  Faults faults = CheckPluralMarkers(*Index);
  EXPECT_TRUE(faults.Empty()) << faults.Report();
}

TEST_F(Content, LayoutTextKeysExistInEveryLanguage) {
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

}  // namespace
