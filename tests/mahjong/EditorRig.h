#pragma once
// The mahjong scene test application with what the editor's windows show as well: the texts,
// the fonts and the atlases.
#include <gtest/gtest.h>

#include "ZEP/Font.h"
#include "ZEP/Atlas.h"
#include "mahjong/SceneMahjongTestRig.h"

namespace zeptest {

class EditorTest : public SceneMahjongTest {
 protected:
  void SetUp() override {
    SceneMahjongTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(App->Localization.LoadFromXML("xml/strings.xml"));
    ASSERT_TRUE(ZEP::LoadFonts(App->FontsFile));
    if (App->Atlases.empty()) ZEP::LoadAtlases("atlases");
  }

  void TearDown() override {
    SceneMahjongTest::TearDown();
    if (App != nullptr) ZEP::ClearFonts(App->Fonts);
  }
};

}  // namespace zeptest
