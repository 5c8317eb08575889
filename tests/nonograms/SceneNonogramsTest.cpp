// The nonograms scene: the paths of a level, the fade, completion and the level flow.
#include <gtest/gtest.h>

#include "ZEP/ResourceManager.h"
#include "nonograms/NonogramsRig.h"
#include "ZEP/ui/TextWidget.h"
#include "shell/Comics.h"
#include "shell/ConfirmWindow.h"

namespace zeptest {
namespace {

using SceneNonogramsTest = NonogramsTest;

TEST_F(SceneNonogramsTest, StarsCountTheWrongLeftClicks) {
  const int expected[] = {3, 2, 2, 2, 1, 1};
  for (int wrong = 0; wrong < 6; ++wrong) EXPECT_EQ(CSceneNonograms::StarsFor(wrong), expected[wrong]);
}

TEST_F(SceneNonogramsTest, SetLevelLoadsThePackLevelAndBackground) {
  StartManager();
  CSceneNonograms* scene = StartLevel(1, 3);
  EXPECT_EQ(scene->GetBackground()->GetTextureName(), "images/game/backgrounds/1.jpg");
  EXPECT_TRUE(App->Resources.Contains("images/game/backgrounds/1.jpg"));
  EXPECT_EQ(scene->GetField()->GetWidth(), 5);
  EXPECT_GT(scene->GetField()->GetFilledCount(), 0);
  // The cover stops catching touch once it has faded.
  EXPECT_TRUE(scene->GetCover()->IsCatchTouch());
  RunFrames(0.4f);
  EXPECT_FALSE(scene->GetCover()->IsCatchTouch());
  EXPECT_EQ(CSceneNonograms::GetInstance(), scene);
}

TEST_F(SceneNonogramsTest, SolvingALevelStoresItsStarsAndOpensTheNextInAFreshScene) {
  StartManager();
  CSceneNonograms* scene = StartLevel(1, 2);
  RunFrames(0.4f);
  CNonogramsField* field = scene->GetField();
  // One wrong left click on an empty cell: two stars, and it does not stop completion.
  for (int x = 0; x < field->GetWidth(); ++x) {
    if (field->GetCell(x, 0)->Colour < 0) {
      Click(field, x, 0, 0);
      break;
    }
  }
  SolveWithRightClicks(field);
  RunFrames(0.1f);
  EXPECT_TRUE(scene->IsSolved());
  EXPECT_EQ(Player->GetLevelStars(CMahjongPlayer::GetLevelIndex(1, 2)), 2);
  EXPECT_GE(Player->GetLastCompletedLevel(), 0);
  EXPECT_EQ(CurrentScene(), scene);
  // The solved picture stays long enough to be taken in, and no longer than three seconds.
  RunFrames(2.0f);
  EXPECT_EQ(CurrentScene(), scene);
  RunFrames(1.0f);
  CSceneNonograms* next = CurrentScene();
  ASSERT_NE(next, nullptr);
  EXPECT_NE(next, scene);
  EXPECT_EQ(next->GetPack(), 1);
  EXPECT_EQ(next->GetLevel(), 3);
  EXPECT_EQ(CSceneNonograms::GetInstance(), next);
}

TEST_F(SceneNonogramsTest, TheLevelIsCompleteWithItsLastColouredCellAndNotBefore) {
  StartManager();
  // Each coloured cell in turn is the one left closed; every empty cell is marked first.
  int last = 0;
  for (;; ++last) {
    CSceneNonograms* scene = StartLevel(1, 1);
    RunFrames(0.4f);
    CNonogramsField* field = scene->GetField();
    NonogramCell* kept = nullptr;
    int coloured = 0;
    for (int y = 0; y < field->GetHeight(); ++y) {
      for (int x = 0; x < field->GetWidth(); ++x) {
        NonogramCell* cell = field->GetCell(x, y);
        if (cell->Colour >= 0 && coloured++ == last) {
          kept = cell;
          continue;
        }
        Click(field, x, y, cell->Colour >= 0 ? (x + y) % 2 * 2 : 2);
      }
    }
    if (kept == nullptr) break;
    RunFrames(CSceneNonograms::kSolvedPause + 0.5f);
    EXPECT_FALSE(field->IsSolved()) << "cell " << last;
    EXPECT_FALSE(scene->IsSolved()) << "cell " << last;
    EXPECT_FALSE(field->IsLocked()) << "cell " << last;
    ASSERT_EQ(CurrentScene(), scene) << "cell " << last;
    if (last == 0) {
      EXPECT_EQ(Player->GetLevelStars(CMahjongPlayer::GetLevelIndex(1, 1)), 0);
    }
    Click(field, kept->X, kept->Y, 0);
    RunFrames(0.1f);
    EXPECT_TRUE(scene->IsSolved()) << "cell " << last;
    EXPECT_TRUE(field->IsLocked()) << "cell " << last;
    EXPECT_EQ(Player->GetLevelStars(CMahjongPlayer::GetLevelIndex(1, 1)), 3) << "cell " << last;
  }
  EXPECT_GT(last, 1);
}

TEST_F(SceneNonogramsTest, TheSolvedPictureIsHeldWithoutTheHoverCross) {
  StartManager();
  CSceneNonograms* scene = StartLevel(1, 1);
  RunFrames(0.4f);
  CNonogramsField* field = scene->GetField();
  // The row and column highlight, the cursor and the counts of a drag still drawn anywhere.
  auto hints = [field] {
    int lit = 0;
    for (int x = 0; x < field->GetWidth(); ++x) {
      for (int y = 0; y < field->GetHeight(); ++y) {
        const NonogramCell* cell = field->GetCell(x, y);
        const ZEP::veldra::ui::CBaseWidget* shown[] = {cell->LineMarker, cell->Cursor, cell->Label};
        for (const ZEP::veldra::ui::CBaseWidget* hint : shown) lit += hint->IsVisible() && hint->GetColor().GetA() > 0 ? 1 : 0;
      }
    }
    return lit;
  };
  // The last click leaves the pointer on the last cell, its cross drawn until the win.
  SolveWithRightClicks(field);
  EXPECT_GT(hints(), 0);
  RunFrames(0.1f);
  ASSERT_TRUE(scene->IsSolved());
  EXPECT_EQ(hints(), 0);
  // The pointer leaves the board while the picture is held.
  field->OnMouseMove(ZEP::Vector(-600.0f, 370.0f, 0.0f));
  RunFrames(CSceneNonograms::kSolvedPause - 0.3f);
  ASSERT_EQ(CurrentScene(), scene);
  EXPECT_EQ(hints(), 0);
  EXPECT_EQ(field->GetHovered(), nullptr);
}

TEST_F(SceneNonogramsTest, ThePackEndLeadsToTheNextPackAndTheLastLevelToTheFinalComics) {
  StartManager();
  int levels = 0;
  App->Config.GetInt("levels_count", &levels);
  ASSERT_GT(levels, 20);
  CSceneNonograms* first = StartLevel(1, 20);
  RunFrames(0.4f);
  SolveWithRightClicks(first->GetField());
  RunFrames(CSceneNonograms::kSolvedPause + 0.5f);
  ASSERT_NE(CurrentScene(), first);
  EXPECT_EQ(CurrentScene()->GetPack(), 2);
  EXPECT_EQ(CurrentScene()->GetLevel(), 1);
  // Past "levels_count" (the last level shipped): the final comics start over the same scene.
  const int lastPack = (levels - 1) / 20 + 1, lastLevel = (levels - 1) % 20 + 1;
  CSceneNonograms* scene = StartLevel(lastPack, lastLevel);
  RunFrames(0.4f);
  SolveWithRightClicks(scene->GetField());
  RunFrames(CSceneNonograms::kSolvedPause + 0.5f);
  EXPECT_EQ(CurrentScene(), scene);
  EXPECT_EQ((scene->GetPack() - 1) * 20 + scene->GetLevel(), levels + 1);
  bool comics = false;
  for (ZEP::veldra::ui::CBaseWidget* child : scene->GetChildren()) comics |= dynamic_cast<CComics*>(child) != nullptr;
  for (ZEP::veldra::ui::CBaseWidget* child : scene->GetPendingChildren()) comics |= dynamic_cast<CComics*>(child) != nullptr;
  EXPECT_TRUE(comics);
  // The end of the comics shows the credits; their closing leads to the title.
  scene->ShowCredits();
  scene->RaiseBackToTitle();
  RunFrames(0.1f);
  EXPECT_NE(dynamic_cast<NonogramsTitleStandIn*>(Manager->GetCurrentScene()), nullptr);
}

// Through the nonograms edition's map the player knows only the trophies a puzzle player can
// earn, and solving the last puzzle of pack 1 earns its pack trophy, which counts towards the
// trophy of all trophies.
TEST_F(SceneNonogramsTest, ThePackEndEarnsItsTrophyInTheNonogramsEdition) {
  const std::filesystem::path root = Folder.Path + "/res";
  std::filesystem::remove(root / "edition.xml");
  WriteText((root / "edition.xml").string(), R"(<elements><element id="edition" type="string" value="nonograms"/></elements>)");
  App->ResourcesMap.Init(App->EditionFile, App->EditionsFolder);
  App->Players.InitPlayers([] { return new CNonogramsPlayer(); });
  App->Players.LoadAll();
  Player = dynamic_cast<CMahjongPlayer*>(App->Players.GetCurrentPlayer());
  ASSERT_NE(Player, nullptr);
  EXPECT_EQ(Player->FindTrophy("trophy_10"), nullptr);
  ASSERT_NE(Player->FindTrophy("trophy_4"), nullptr);
  ASSERT_NE(Player->FindTrophy("trophy_29"), nullptr);
  const int others = Player->GetTrophyTotal() - 1;

  StartManager();
  CSceneNonograms* scene = StartLevel(1, 20);
  RunFrames(0.4f);
  SolveWithRightClicks(scene->GetField());
  RunFrames(0.1f);
  EXPECT_TRUE(Player->FindTrophy("trophy_4")->done);
  EXPECT_EQ(Player->FindTrophy("trophy_29")->count, 1);
  EXPECT_EQ(Player->FindTrophy("trophy_29")->need, others);
}

TEST_F(SceneNonogramsTest, EscapeLeadsBackToTheTitle) {
  StartManager();
  CSceneNonograms* scene = StartLevel(1, 1);
  RunFrames(0.4f);
  scene->OnKeyUp(CSceneNonograms::kEscapeKey);
  RunFrames(0.1f);
  EXPECT_NE(dynamic_cast<NonogramsTitleStandIn*>(Manager->GetCurrentScene()), nullptr);
  EXPECT_EQ(CSceneNonograms::GetInstance(), nullptr);
}

// A level whose file is not there is told in the game's dialog, whose OK goes back to the title
// (where the levels are chosen); nothing is recorded.
TEST_F(SceneNonogramsTest, ALevelThatCannotBeReadIsToldAndLeadsBackToTheTitle) {
  StartManager();
  testing::internal::CaptureStderr();
  CSceneNonograms* scene = StartLevel(7, 1);
  RunFrames(0.4f);
  const std::string errors = testing::internal::GetCapturedStderr();
  EXPECT_NE(errors.find("xml/levels_nonograms/7/1.xml"), std::string::npos) << errors;
  EXPECT_TRUE(scene->IsLevelUnreadable());
  CConfirmWindow* dialog = GetConfirmWindow();
  ASSERT_TRUE(dialog->IsShown());
  EXPECT_EQ(dialog->GetParent(), scene);
  EXPECT_EQ(scene->GetCover()->GetOwnColor().GetA(), 0) << "the scene has faded in under the dialog";
  auto* title = dynamic_cast<ZEP::veldra::ui::CTextWidget*>(dialog->GetChildByTag(CConfirmWindow::kTitleLabel));
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->GetShownText(), App->Localization.GetText("dialog_level_unreadable_title"));
  EXPECT_EQ(CurrentScene(), scene) << "the title waits for the answer";

  ZEP::veldra::ui::CBaseWidget* ok = dialog->GetChildByTag(CConfirmWindow::kOkButton);
  ASSERT_NE(ok, nullptr);
  const std::vector<ZEP::Vector>& quad = ok->GetWorldQuad();
  const ZEP::Vector middle = (quad[0] + quad[2]) * 0.5f;
  Manager->GetRoot()->OnMouseMove(middle);
  Manager->GetRoot()->OnMouseDown(middle, 0);
  Manager->GetRoot()->OnMouseUp(middle, 0);
  RunFrames(1.0f);
  EXPECT_NE(dynamic_cast<NonogramsTitleStandIn*>(Manager->GetCurrentScene()), nullptr);
  EXPECT_EQ(Player->GetLastCompletedLevel(), 0);
}

TEST_F(SceneNonogramsTest, AnOlderSceneLeavesTheInstanceOfANewerOneAlone) {
  auto* older = ZEP::veldra::ui::CreateWidget<CSceneNonograms>();
  auto* newer = ZEP::veldra::ui::CreateWidget<CSceneNonograms>();
  Made.push_back(newer);
  older->Destroy();
  ZEP::veldra::ui::CWidgetRegistry::Get().DeleteQueued();
  EXPECT_EQ(CSceneNonograms::GetInstance(), newer);
}

TEST_F(SceneNonogramsTest, ALayoutWithoutCoverOrBoardBuildsNoBoard) {
  // The real layout with the board and the cover taken out.
  std::string layout = ReadText(std::string(ZEP_SOURCE_DIR) + "/Resources/" + CSceneNonograms::kLayoutPath);
  for (const char* tag : {"tag=\"202\"", "tag=\"201\""}) {
    const size_t at = layout.find(tag);
    ASSERT_NE(at, std::string::npos);
    layout.replace(at, 9, "tag=\"999\"");
  }
  const std::string folder = Folder.Path + "/res/xml/screens";
  std::filesystem::remove(folder);
  LinkEntries(std::filesystem::path(ZEP_SOURCE_DIR) / "Resources/xml/screens", folder, {"nonograms"});
  WriteText(folder + "/nonograms/nonograms.xml", layout);
  auto* scene = ZEP::veldra::ui::CreateWidget<CSceneNonograms>();
  Made.push_back(scene);
  EXPECT_EQ(scene->GetBoard(), nullptr);
  EXPECT_EQ(scene->GetCover(), nullptr);
  scene->SetLevel(1, 1);
  scene->Update(0.02f);
  EXPECT_EQ(scene->GetField()->GetWidth(), 0);
}

TEST_F(SceneNonogramsTest, AMissingLevelsCountFallsBackToTheShippedLevels) {
  App->Config.LoadFromXML("xml/config.xml");
  pugi::xml_document none;
  none.load_string("<elements><element id=\"levels_count\" type=\"int\" value=\"0\"/></elements>");
  App->Config.ParseElements(none.child("elements"));
  int shipped = 0;
  while (std::filesystem::exists(std::string(ZEP_SOURCE_DIR) + "/Resources/xml/levels_nonograms/" +
                                 std::to_string(shipped / 20 + 1) + "/" + std::to_string(shipped % 20 + 1) + ".xml"))
    ++shipped;
  EXPECT_EQ(CSceneNonograms::GetLevelsCount(), shipped);
}

}  // namespace
}  // namespace zeptest
