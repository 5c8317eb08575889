// The tutorial of the first level, played on the real level: the offer at the start, each step
// with the tiles and buttons it allows, the pairs it looks for, and the end; declining it leaves
// the level to the normal rules.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "MahjongPlayRig.h"
#include "ZEP/Random.h"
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

  // The pairs of steps 0 and 1, each let fly away, which leads to step 2; `beforePair`, when
  // given, runs first at each with the step.
  void TakeTheFixedPairs(zeptest::PlayScene* scene, const std::function<void(int)>& beforePair = nullptr) {
    for (const auto& cells : {std::vector<int>{0, 6}, std::vector<int>{24, 20}}) {
      if (beforePair) beforePair(scene->GetTutorial().GetStep());
      ClickTile(scene, IdAt(scene, cells[0], 10, 1));
      ClickTile(scene, IdAt(scene, cells[1], 10, 1));
      Run(scene, 0.6f);
    }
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
  TakeTheFixedPairs(scene);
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
  TakeTheFixedPairs(scene, idleAndCheck);
  ASSERT_EQ(tutorial.GetStep(), 2);
  PlayOn(scene, idleAndCheck);
  EXPECT_TRUE(tutorial.IsStepDone(8));
  // Where a step allows a pair, the hint shows it; where it allows none, it stays hidden.
  for (int step : {0, 1, 3, 4, 6}) EXPECT_EQ(shownAt.count(step), 1u) << step;
  for (int step : {2, 5}) EXPECT_EQ(shownAt.count(step), 0u) << step;
}

// A way from this board to a dead end: the pairs to take, one after the other, after which tiles
// are left, the level is not won, and no pair is free. Random games from the board, until one
// ends so or `tries` have been played.
std::vector<std::pair<int, int>> FindDeadEnd(const MahjongBoard& start, bool relaxed, int tries) {
  std::mt19937 random(7);
  for (int game = 0; game < tries; ++game) {
    MahjongBoard board = start;
    std::vector<std::pair<int, int>> path;
    for (;;) {
      if (relaxed ? board.CountInPlay() == 0 : board.CountGoldInPlay() == 0) break;
      std::vector<std::pair<int, int>> pairs;
      for (size_t a = 0; a < board.Tiles.size(); ++a) {
        for (size_t b = a + 1; b < board.Tiles.size(); ++b) {
          const BoardTile& x = board.Tiles[a];
          const BoardTile& y = board.Tiles[b];
          if (x.IsInPlay() && y.IsInPlay() && !x.Blocked && !y.Blocked && SuitsMatch(x.Suit, y.Suit))
            pairs.emplace_back(static_cast<int>(a), static_cast<int>(b));
        }
      }
      if (pairs.empty()) return path;
      const std::pair<int, int> taken = pairs[random() % pairs.size()];
      board.TakeOut(taken.first);
      board.TakeOut(taken.second);
      board.UpdateFreeTiles();
      path.push_back(taken);
    }
  }
  return {};
}

// Once the tutorial has shown its last note the level is like any other: the hint comes after
// ten idle seconds, and a board left without a pair gets its no-moves dialog.
class TutorialEndTest : public TutorialTest, public ::testing::WithParamInterface<bool> {};

TEST_P(TutorialEndTest, ADeadEndAfterTheLastNoteGetsItsDialog) {
  const bool relaxed = GetParam();
  Player->SetMode(relaxed ? GameMode_Relaxed : GameMode_Normal);
  // Only some deals can be led into a dead end after the tutorial; the deals follow the seed.
  zeptest::PlayScene* scene = nullptr;
  std::vector<std::pair<int, int>> path;
  for (unsigned seed = 1; seed <= 60 && path.empty(); ++seed) {
    ZEP::SeedRandom(seed);
    scene = LoadGameLevel(1, 1, relaxed);
    Answer(scene, true);
    TakeTheFixedPairs(scene);
    PlayOn(scene);
    ASSERT_TRUE(scene->GetTutorial().IsStepDone(8));
    path = FindDeadEnd(scene->GetBoard(), relaxed, 2000);
  }
  EXPECT_FALSE(scene->GetTutorial().IsRunning());
  Run(scene, kHintDelay + 0.5f, 0.1f);
  EXPECT_TRUE(scene->GetHintMarker()->IsShown());

  ASSERT_FALSE(path.empty());
  for (const auto& [a, b] : path) {
    EXPECT_EQ(OpenDialog(scene), nullptr);
    ClickTile(scene, a);
    ClickTile(scene, b);
    ASSERT_TRUE(Tile(scene, a)->IsRemoved() && Tile(scene, b)->IsRemoved());
    Run(scene, 0.6f, 0.05f);
  }
  CConfirmWindow* dialog = OpenDialog(scene);
  ASSERT_NE(dialog, nullptr);
  const std::wstring title = DialogTitle(dialog);
  EXPECT_TRUE(title == Text("dialog_shuffle_title") || title == Text("dialog_shuffle_no_title") ||
              title == Text("dialog_deadlock_title"));
  if (relaxed) {
    EXPECT_EQ(title, Text("dialog_shuffle_title"));
  }
}

// The two fixed pairs of steps 0 and 1, and two towers whose tops do not match, gold at their feet:
// no free pair among them until a shuffle re-deals them, after which they play to the end.
const std::string kFixedPairs = R"(<tiles pack="1" level="1" distance="0" min_step_task="5" max_step_task="7">
	<object x="0" y="10" floor="1" type="1" suit="1" />
	<object x="6" y="10" floor="1" type="1" suit="1" />
	<object x="24" y="10" floor="1" type="1" suit="2" />
	<object x="20" y="10" floor="1" type="1" suit="2" />
)";
const std::string kMismatchedTowers = R"(	<object x="4" y="4" floor="0" type="3" suit="4" />
	<object x="4" y="4" floor="1" type="1" suit="5" />
	<object x="10" y="16" floor="0" type="3" suit="5" />
	<object x="10" y="16" floor="1" type="1" suit="4" />
</tiles>)";
// Tutorial levels that leave no free pair at step 7: right after the darker button, and after one
// more pair taken there.
const std::string kOutOfPairsAfterTheDarkerStep = kFixedPairs + kMismatchedTowers;
const std::string kOutOfPairsAtStep7 = kFixedPairs + R"(	<object x="12" y="4" floor="0" type="1" suit="3" />
	<object x="16" y="4" floor="0" type="1" suit="3" />
)" + kMismatchedTowers;

// Step 7 leaves the free tiles to the normal rules with the shuffle button off; when they hold no
// pair, waiting for a pair would leave the player stuck, so the shuffle step comes at once, whether
// the board ran out of pairs through a landing or through the darker button.
TEST_P(TutorialEndTest, OutOfPairsAtTheContinueStepTheShuffleStepComes) {
  const bool relaxed = GetParam();
  Player->SetMode(relaxed ? GameMode_Relaxed : GameMode_Normal);
  const struct {
    const char* name;
    const std::string& level;
    int pairsAtStep7;
  } cases[] = {{"after the darker step", kOutOfPairsAfterTheDarkerStep, 0},
               {"after a pair at step 7", kOutOfPairsAtStep7, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    View.WriteLevel(1, 1, c.level);
    zeptest::PlayScene* scene = LoadGameLevel(1, 1, relaxed);
    Answer(scene, true);
    CTutorialHelper& tutorial = scene->GetTutorial();
    TakeTheFixedPairs(scene);
    ASSERT_EQ(tutorial.GetStep(), 2);
    zeptest::SceneMahjongTest::Click(scene, zeptest::SceneMahjongTest::Centre(scene->GetDarkerButton()));
    for (int pair = 0; pair < c.pairsAtStep7; ++pair) {
      ASSERT_EQ(tutorial.GetStep(), 7);
      ASSERT_TRUE(TakeAnyPair(scene));
    }
    Run(scene, 0.6f);

    EXPECT_EQ(OpenDialog(scene), nullptr);
    ASSERT_EQ(tutorial.GetStep(), 5);
    EXPECT_EQ(Shown(scene), Text(relaxed ? "tutorial_shuffle_relaxed" : "tutorial_shuffle"));
    ASSERT_TRUE(scene->GetShuffleButton()->IsVisible());
    ASSERT_FALSE(scene->GetShuffleButton()->IsDisabled());
    zeptest::SceneMahjongTest::Click(scene, zeptest::SceneMahjongTest::Centre(scene->GetShuffleButton()));
    Run(scene, 2.0f);
    EXPECT_EQ(tutorial.GetStep(), 8);
    // The re-dealt towers play to the end.
    for (int pair = 0; pair < 2; ++pair) {
      ASSERT_TRUE(TakeAnyPair(scene)) << pair;
      Run(scene, 0.6f);
    }
    Run(scene, 1.5f);
    EXPECT_EQ(relaxed ? scene->RelaxedWins : scene->NormalWins, 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, TutorialEndTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Relaxed" : "Normal"; });

TEST_F(TutorialTest, CellsOutsideTheGridBlockEveryTile) {
  zeptest::PlayScene* scene = LoadGameLevel(1, 1);
  scene->GetTutorial().SetFreeOnly(BoardCell{240, 10, 1}, BoardCell{200, 10, 1});
  EXPECT_TRUE(OnlyFree(scene, {}));
  // The hint reads the same flags: nothing to show.
  EXPECT_EQ(GetPathBuilder()->FindPair(scene->GetBoard()).first, -1);
}

}  // namespace
