// The tutorial of the first level, played on the real level: the offer at the start, each step
// with the tiles and buttons it allows, the pairs it looks for, and the end; declining it leaves
// the level to the normal rules.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <vector>

#include "MahjongPlayRig.h"
#include "mahjong/HintMarker.h"

using namespace ZEP;
using namespace ZEP::veldra::ui;

namespace {

// The idle time after which the scene shows a hint.
constexpr float kHintDelay = 10.0f;

class TutorialTest : public zeptest::MahjongPlayRig<zeptest::SceneMahjongTest> {
 protected:
  // Whether exactly the tiles at these cells are free among the tiles in play.
  static bool OnlyFree(CSceneMahjong* scene, const std::set<int>& ids) {
    for (CGameTile* tile : scene->GetTiles()) {
      if (!tile->IsInPlay()) continue;
      const bool shouldBeFree = ids.count(tile->GetId()) > 0;
      if (tile->IsBlocked() == shouldBeFree || tile->IsDarker() == shouldBeFree) return false;
    }
    return true;
  }

  static int IdAt(CSceneMahjong* scene, int x, int y, int floor) {
    CGameTile* tile = scene->FindTileAt(x, y, floor);
    return tile ? tile->GetId() : -1;
  }

  std::wstring Shown(CSceneMahjong* scene) { return scene->GetTutorial().GetText()->GetShownText(); }

  // Answers the offer at the start of the level.
  void Answer(zeptest::PlayScene* scene, bool yes) {
    scene->ShowGoals();
    CConfirmWindow* dialog = OpenDialog(scene);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(DialogTitle(dialog), Text("dialog_tutorial_title"));
    EXPECT_EQ(scene->Goals, 1);
    const int tag = yes ? CConfirmWindow::kYesButton : CConfirmWindow::kNoButton;
    Run(scene, 0.4f);
    zeptest::SceneMahjongTest::Click(scene, zeptest::SceneMahjongTest::Centre(dialog->GetButton(tag)));
    Run(scene, 1.0f);
    ASSERT_EQ(OpenDialog(scene), nullptr);
  }

  // Walks the tutorial from step 2 on as a player would: the lit button when the step asks for
  // one, otherwise a free pair; `beforeMove`, when given, runs first at every move. Returns the
  // steps seen, in order.
  std::vector<int> PlayOn(zeptest::PlayScene* scene, const std::function<void(int)>& beforeMove = nullptr) {
    std::vector<int> seen;
    CTutorialHelper& tutorial = scene->GetTutorial();
    for (int move = 0; move < 40 && !(tutorial.GetStep() == 8 && tutorial.IsStepDone(8)); ++move) {
      const int step = tutorial.GetStep();
      if (seen.empty() || seen.back() != step) seen.push_back(step);
      if (beforeMove) beforeMove(step);
      if (step == 2) {
        EXPECT_FALSE(scene->GetDarkerButton()->IsDisabled());
        EXPECT_TRUE(scene->GetShuffleButton()->IsDisabled());
        zeptest::SceneMahjongTest::Click(scene, zeptest::SceneMahjongTest::Centre(scene->GetDarkerButton()));
      } else if (step == 5) {
        EXPECT_TRUE(OnlyFree(scene, {}));
        EXPECT_TRUE(scene->GetDarkerButton()->IsDisabled());
        EXPECT_FALSE(scene->GetShuffleButton()->IsDisabled());
        EXPECT_EQ(Shown(scene), Text(scene->IsRelaxed() ? "tutorial_shuffle_relaxed" : "tutorial_shuffle"));
        zeptest::SceneMahjongTest::Click(scene, zeptest::SceneMahjongTest::Centre(scene->GetShuffleButton()));
        Run(scene, 2.0f);
      } else {
        if (step == 3 || step == 4 || step == 6) {
          const std::vector<CGameTile*>& pair = step == 3   ? tutorial.GetFlowerPair()
                                                : step == 4 ? tutorial.GetSeasonPair()
                                                            : tutorial.GetGoldPair();
          EXPECT_TRUE(OnlyFree(scene, {pair[0]->GetId(), pair[1]->GetId()})) << step;
        }
        if (!TakeAnyPair(scene)) {
          ADD_FAILURE() << "no free pair at step " << step;
          break;
        }
        Run(scene, 0.6f);
      }
    }
    return seen;
  }
};

TEST_F(TutorialTest, WalksThroughEveryStepToTheEnd) {
  zeptest::PlayScene* scene = LoadGameLevel(1, 1);
  ASSERT_EQ(scene->GetTiles().size(), 44u);
  CTutorialHelper& tutorial = scene->GetTutorial();
  EXPECT_EQ(tutorial.GetStep(), CTutorialHelper::kNoStep);
  Answer(scene, true);
  ASSERT_TRUE(tutorial.IsActive());
  Run(scene, 0.5f);
  EXPECT_EQ(tutorial.GetArea()->GetOwnColor().GetA(), 255);

  // Step 0: only the two tiles at the ends of the middle row; any other shakes as blocked.
  ASSERT_EQ(tutorial.GetStep(), 0);
  EXPECT_EQ(Shown(scene), Text("tutorial_pair"));
  const int left = IdAt(scene, 0, 10, 1), right = IdAt(scene, 6, 10, 1);
  ASSERT_GE(left, 0);
  ASSERT_GE(right, 0);
  EXPECT_TRUE(OnlyFree(scene, {left, right}));
  EXPECT_TRUE(scene->GetDarkerButton()->IsDisabled());
  EXPECT_TRUE(scene->GetShuffleButton()->IsDisabled());
  const int other = IdAt(scene, 24, 10, 1);
  ClickTile(scene, other);
  EXPECT_TRUE(Tile(scene, other)->IsShaking());
  EXPECT_EQ(scene->GetSelectedTileId(), -1);
  Run(scene, 0.6f);

  ClickTile(scene, left);
  ClickTile(scene, right);
  ASSERT_EQ(tutorial.GetStep(), 1);
  EXPECT_EQ(Shown(scene), Text("tutorial_key"));
  EXPECT_TRUE(OnlyFree(scene, {IdAt(scene, 24, 10, 1), IdAt(scene, 20, 10, 1)}));
  Run(scene, 0.6f);
  // No dialog comes up while the tutorial runs, whatever the board.
  scene->CheckEndOfMove(false);
  EXPECT_EQ(OpenDialog(scene), nullptr);

  ClickTile(scene, IdAt(scene, 24, 10, 1));
  ClickTile(scene, IdAt(scene, 20, 10, 1));
  ASSERT_EQ(tutorial.GetStep(), 2);
  EXPECT_TRUE(OnlyFree(scene, {}));
  Run(scene, 0.6f);

  const std::vector<int> seen = PlayOn(scene);
  ASSERT_GE(seen.size(), 2u);
  EXPECT_EQ(seen.front(), 2);
  for (int step : {3, 4, 5, 6, 7, 8}) EXPECT_NE(std::find(seen.begin(), seen.end(), step), seen.end()) << step;
  // The shuffle comes after the flowers, the seasons and the gold; the end after the shuffle.
  const auto at = [&](int step) { return std::find(seen.begin(), seen.end(), step) - seen.begin(); };
  EXPECT_GT(at(5), at(3));
  EXPECT_GT(at(5), at(4));
  EXPECT_GT(at(5), at(6));
  EXPECT_EQ(seen.back(), 8);
  EXPECT_TRUE(tutorial.IsStepDone(8));
  EXPECT_EQ(tutorial.GetStep(), 8);
  Run(scene, 0.5f);
  EXPECT_EQ(tutorial.GetArea()->GetOwnColor().GetA(), 0);
  EXPECT_EQ(TrophyCount("trophy_13"), 1);
}

TEST_F(TutorialTest, RelaxedModeSkipsTheGoldStep) {
  Player->SetMode(GameMode_Relaxed);
  zeptest::PlayScene* scene = LoadGameLevel(1, 1, true);
  Answer(scene, true);
  CTutorialHelper& tutorial = scene->GetTutorial();
  for (const auto& cells : {std::vector<int>{0, 6}, std::vector<int>{24, 20}}) {
    ClickTile(scene, IdAt(scene, cells[0], 10, 1));
    ClickTile(scene, IdAt(scene, cells[1], 10, 1));
    Run(scene, 0.6f);
  }
  ASSERT_EQ(tutorial.GetStep(), 2);
  const std::vector<int> seen = PlayOn(scene);
  EXPECT_EQ(std::find(seen.begin(), seen.end(), 6), seen.end());
  EXPECT_NE(std::find(seen.begin(), seen.end(), 5), seen.end());
  EXPECT_EQ(seen.back(), 8);
}

TEST_F(TutorialTest, DecliningLeavesTheNormalRules) {
  zeptest::PlayScene* scene = LoadGameLevel(1, 1);
  Answer(scene, false);
  CTutorialHelper& tutorial = scene->GetTutorial();
  EXPECT_FALSE(tutorial.IsActive());
  EXPECT_EQ(tutorial.GetStep(), CTutorialHelper::kNoStep);
  EXPECT_FALSE(tutorial.GetArea()->IsVisible());
  // Every free tile may be taken, and the buttons work as anywhere.
  EXPECT_FALSE(scene->GetDarkerButton()->IsDisabled());
  ASSERT_TRUE(TakeAnyPair(scene));
  EXPECT_EQ(scene->GetSteps(), 1);
  EXPECT_EQ(tutorial.GetStep(), CTutorialHelper::kNoStep);
}

TEST_F(TutorialTest, OtherLevelsOfferNoTutorial) {
  zeptest::PlayScene* scene = LoadGameLevel(1, 2);
  scene->ShowGoals();
  EXPECT_EQ(OpenDialog(scene), nullptr);
  EXPECT_EQ(scene->Goals, 1);
}

// The hint's idle time runs while the goals and the offer are up, so a hint may be showing when the
// tutorial starts; from then on, at every step that limits the tiles, the hint marks only tiles the
// step lets the player take, or nothing.
TEST_F(TutorialTest, TheHintMarksOnlyTilesTheStepAllows) {
  zeptest::PlayScene* scene = LoadGameLevel(1, 1);
  CHintMarker* marker = scene->GetHintMarker();
  ASSERT_NE(marker, nullptr);
  scene->ShowGoals();
  CConfirmWindow* dialog = OpenDialog(scene);
  ASSERT_NE(dialog, nullptr);
  Run(scene, kHintDelay + 1.0f, 0.1f);
  zeptest::SceneMahjongTest::Click(scene, zeptest::SceneMahjongTest::Centre(dialog->GetButton(CConfirmWindow::kYesButton)));
  Run(scene, 1.0f);
  CTutorialHelper& tutorial = scene->GetTutorial();
  ASSERT_EQ(tutorial.GetStep(), 0);

  const auto tileUnder = [&](CBaseWidget* picture) -> CGameTile* {
    for (CGameTile* tile : scene->GetTiles())
      if (tile->IsInPlay() && tile->GetPosition() == picture->GetPosition()) return tile;
    return nullptr;
  };
  std::set<int> shownAt;
  const auto idleAndCheck = [&](int step) {
    if (step == 7 || step == 8) return;  // every free tile may be taken there
    SCOPED_TRACE(step);
    const auto marksOnlyFreeTiles = [&] {
      if (!marker->IsShown()) return true;
      CGameTile* first = tileUnder(marker->GetFirstPicture());
      CGameTile* second = tileUnder(marker->GetSecondPicture());
      return first && second && !first->IsBlocked() && !second->IsBlocked();
    };
    // Also right as the step begins, before the idle time has run out again.
    EXPECT_TRUE(marksOnlyFreeTiles());
    Run(scene, kHintDelay + 0.5f, 0.1f);
    if (marker->IsShown()) shownAt.insert(step);
    EXPECT_TRUE(marksOnlyFreeTiles());
  };
  for (const auto& cells : {std::vector<int>{0, 6}, std::vector<int>{24, 20}}) {
    idleAndCheck(tutorial.GetStep());
    ClickTile(scene, IdAt(scene, cells[0], 10, 1));
    ClickTile(scene, IdAt(scene, cells[1], 10, 1));
    Run(scene, 0.6f);
  }
  ASSERT_EQ(tutorial.GetStep(), 2);
  PlayOn(scene, idleAndCheck);
  EXPECT_TRUE(tutorial.IsStepDone(8));
  // Where a step allows a pair, the hint shows it; where it allows none, it stays hidden.
  for (int step : {0, 1, 3, 4, 6}) EXPECT_EQ(shownAt.count(step), 1u) << step;
  for (int step : {2, 5}) EXPECT_EQ(shownAt.count(step), 0u) << step;
}

TEST_F(TutorialTest, CellsOutsideTheGridBlockEveryTile) {
  zeptest::PlayScene* scene = LoadGameLevel(1, 1);
  scene->GetTutorial().SetFreeOnly(BoardCell{240, 10, 1}, BoardCell{200, 10, 1});
  EXPECT_TRUE(OnlyFree(scene, {}));
  // The hint reads the same flags: nothing to show.
  EXPECT_EQ(GetPathBuilder()->FindPair(scene->GetBoard()).first, -1);
}

}  // namespace
