// The rules of a running level: the selection and the pairs it takes, steps and stars, the gold
// and the shuffle charge, the end of each move with its win, shuffle, no-shuffle and dead-end
// outcomes, the trophies, and the hint after ten idle seconds.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "MahjongPlayRig.h"
#include "mahjong/HintMarker.h"
#include "mahjong/LevelScore.h"

using namespace ZEP;
using namespace ZEP::veldra::ui;

namespace {

// Six free tiles in one row of floor 0, far enough apart to block nothing: 0 and 1 are a pair
// (suit 1), 2 and 5 (suit 2), 3 and 4 the two gold tiles (suit 3); 6 and 7 two marks that pair.
const char* const kRow = R"(<?xml version="1.0"?>
<tiles pack="-1" level="-1" distance="0" min_step_task="1" max_step_task="2">
	<object x="0" y="4" floor="0" type="1" suit="1" />
	<object x="4" y="4" floor="0" type="1" suit="1" />
	<object x="8" y="4" floor="0" type="1" suit="2" />
	<object x="12" y="4" floor="0" type="3" suit="3" />
	<object x="16" y="4" floor="0" type="3" suit="3" />
	<object x="20" y="4" floor="0" type="1" suit="2" />
	<object x="24" y="4" floor="0" type="1" suit="44" />
	<object x="28" y="4" floor="0" type="1" suit="47" />
</tiles>
)";
enum { Ones, OnesToo, Two, Gold, GoldToo, TwoToo, Mark, MarkToo };

using PlayTest = zeptest::MahjongPlayRig<zeptest::SceneMahjongTest>;

TEST(LevelScore, CounterLooksAndStarsAgainstTheStepTasks) {
  struct Case {
    int steps;
    int task;
    std::string key;
    int stars;
  };
  // Tasks 20 and 30.
  const std::vector<Case> cases = {{0, 20, "steps_counter_gold", 3},    {20, 20, "steps_counter_gold", 3},
                                   {21, 30, "steps_counter_silver", 2}, {30, 30, "steps_counter_silver", 2},
                                   {31, -1, "steps_counter_bronze", 1}, {90, -1, "steps_counter_bronze", 1}};
  for (const Case& c : cases) {
    const StepsCounterLook look = GetStepsCounterLook(c.steps, 20, 30);
    EXPECT_EQ(look.Steps, c.steps);
    EXPECT_EQ(look.Task, c.task) << c.steps;
    EXPECT_EQ(look.PictureKey, c.key) << c.steps;
    EXPECT_EQ(GetLevelStarsFor(false, c.steps, 20, 30), c.stars) << c.steps;
    EXPECT_EQ(GetLevelStarsFor(true, c.steps, 20, 30), 3) << c.steps;
  }
}

TEST(LevelScore, ShuffleBarFractions) {
  EXPECT_FLOAT_EQ(GetShuffleBarFraction(1, 10), 0.18f);
  EXPECT_FLOAT_EQ(GetShuffleBarFraction(5, 10), 0.5f);
  EXPECT_FLOAT_EQ(GetShuffleBarFraction(9, 10), 0.82f);
  EXPECT_FLOAT_EQ(GetShuffleBarFraction(10, 10), 0.9f);
  // Nothing at charge 0, and no division when nothing is required (relaxed mode).
  EXPECT_EQ(GetShuffleBarFraction(0, 10), 0.0f);
  EXPECT_EQ(GetShuffleBarFraction(0, 0), 0.0f);
  EXPECT_EQ(GetShuffleBarFraction(3, 0), 0.0f);
}

TEST_F(PlayTest, SelectionMovesOnMismatchAndStaysOnASecondClick) {
  zeptest::PlayScene* scene = LoadPlay(kRow);
  ASSERT_EQ(scene->GetTiles().size(), 8u);
  for (CGameTile* tile : scene->GetTiles()) ASSERT_FALSE(tile->IsBlocked());

  ClickTile(scene, Ones);
  EXPECT_EQ(scene->GetSelectedTileId(), Ones);
  EXPECT_TRUE(Tile(scene, Ones)->IsSelected());
  ClickTile(scene, Ones);
  EXPECT_EQ(scene->GetSelectedTileId(), Ones);
  EXPECT_EQ(scene->CountSound("tile_select"), 1);

  ClickTile(scene, Two);
  EXPECT_EQ(scene->GetSelectedTileId(), Two);
  EXPECT_FALSE(Tile(scene, Ones)->IsSelected());
  EXPECT_TRUE(Tile(scene, Two)->IsSelected());
  EXPECT_EQ(scene->CountSound("tile_select"), 2);
  EXPECT_EQ(scene->GetSteps(), 0);

  // A release on the board away from every tile clears the selection.
  zeptest::SceneMahjongTest::Click(scene, zeptest::SceneMahjongTest::Centre(Tile(scene, Two)) + Vector(0, 200, 0));
  EXPECT_EQ(scene->GetSelectedTileId(), -1);
  EXPECT_FALSE(Tile(scene, Two)->IsSelected());
}

TEST_F(PlayTest, AMatchTakesThePairAndCountsIt) {
  zeptest::PlayScene* scene = LoadPlay(kRow);
  ClickTile(scene, Two);
  ClickTile(scene, TwoToo);

  EXPECT_EQ(scene->GetSteps(), 1);
  EXPECT_EQ(scene->GetSelectedTileId(), -1);
  for (int id : {Two, TwoToo}) {
    CGameTile* tile = Tile(scene, id);
    EXPECT_TRUE(tile->IsRemoved());
    EXPECT_FALSE(tile->IsSelected());
    EXPECT_FALSE(tile->IsCatchTouch());
    EXPECT_EQ(tile->GetLayer(), 9999999);
    EXPECT_EQ(scene->GetBoard().Grid.Get(tile->GetCell()), BoardGrid::Empty);
    EXPECT_TRUE(scene->GetBoard().Tiles[static_cast<size_t>(id)].Removed);
  }
  EXPECT_EQ(scene->CountSound("tile_take"), 1);
  EXPECT_EQ(scene->GetStepsText()->GetShownText(), L"1/1");
  EXPECT_EQ(TrophyCount("trophy_10"), 1);
  EXPECT_EQ(TrophyCount("trophy_12"), 1);
  EXPECT_EQ(TrophyCount("trophy_16"), 0);

  // Marks pair with their complement and advance the mark trophies too; gold counts twice.
  ClickTile(scene, Mark);
  ClickTile(scene, MarkToo);
  EXPECT_EQ(TrophyCount("trophy_11"), 2);
  EXPECT_EQ(TrophyCount("trophy_17"), 1);
  EXPECT_EQ(scene->GetStepsText()->GetShownText(), L"2/2");
  EXPECT_EQ(scene->GetStepsCounter()->GetTextureName(), "images/ui/hud/steps_silver.png");
  EXPECT_EQ(scene->GetGoldText()->GetShownText(), L"0/2");
  ClickTile(scene, Gold);
  ClickTile(scene, GoldToo);
  EXPECT_EQ(scene->GetGoldText()->GetShownText(), L"2/2");
  EXPECT_EQ(scene->GetStepsText()->GetShownText(), L"3");
  EXPECT_EQ(scene->GetStepsCounter()->GetTextureName(), "images/ui/hud/steps_bronze.png");
}

TEST_F(PlayTest, TwoPairsInFlightAtTheWinEndTheLevelOnceAndRecordTheStars) {
  zeptest::PlayScene* scene = LoadPlay(kRow);
  // Played as a numbered level, so that the result is recorded.
  scene->SetPack(1);
  scene->SetLevel(3);
  ClickTile(scene, Ones);
  ClickTile(scene, OnesToo);
  ClickTile(scene, Gold);
  ClickTile(scene, GoldToo);
  EXPECT_FALSE(scene->IsFinished());

  // Both pairs land; the first landing wins, the tiles fly off, and the win window follows once.
  Run(scene, 0.7f);
  EXPECT_TRUE(scene->IsFinished());
  EXPECT_EQ(scene->GetStars(), 2);
  EXPECT_FALSE(scene->GetTilesContainer()->IsCatchTouch());
  EXPECT_EQ(Player->GetLevelStars(3), 2);
  Run(scene, 1.5f);
  EXPECT_EQ(scene->NormalWins, 1);
  EXPECT_EQ(scene->RelaxedWins, 0);
  EXPECT_EQ(OpenDialog(scene), nullptr);

  // The stars are in the saved profile.
  App->Players.LoadAll();
  auto* reloaded = dynamic_cast<CMahjongPlayer*>(App->Players.GetCurrentPlayer());
  ASSERT_NE(reloaded, nullptr);
  EXPECT_EQ(reloaded->GetLevelStars(3), 2);
}

TEST_F(PlayTest, LevelsOutsideThePacksRecordNothing) {
  for (int pack : {-1, 0}) {
    zeptest::PlayScene* scene = LoadPlay(kRow);
    scene->SetPack(pack);
    scene->SetLevel(-1);
    ClickTile(scene, Gold);
    ClickTile(scene, GoldToo);
    Run(scene, 0.7f);
    EXPECT_TRUE(scene->IsFinished());
  }
  EXPECT_EQ(Player->GetLastCompletedLevel(), 0);
}

TEST_F(PlayTest, RelaxedLevelsAreWonOnAnEmptyBoardWithThreeStars) {
  Player->SetMode(GameMode_Relaxed);
  zeptest::PlayScene* scene = LoadPlay(kRow, true);
  scene->SetPack(1);
  scene->SetLevel(4);
  ClickTile(scene, Gold);
  ClickTile(scene, GoldToo);
  Run(scene, 0.7f);
  EXPECT_FALSE(scene->IsFinished());
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(TakeAnyPair(scene));
  Run(scene, 0.7f);
  EXPECT_TRUE(scene->IsFinished());
  EXPECT_EQ(scene->GetSteps(), 4);
  EXPECT_EQ(scene->GetStars(), 3);
  EXPECT_EQ(scene->RelaxedWins, 1);
  EXPECT_EQ(Player->GetLevelStars(4), 3);
}

TEST_F(PlayTest, ALevelWithoutGoldIsWonWithItsFirstPair) {
  const std::string noGold = R"(<tiles distance="0" min_step_task="5" max_step_task="9">
	<object x="0" y="4" floor="0" type="1" suit="1" />
	<object x="4" y="4" floor="0" type="1" suit="1" />
	<object x="8" y="4" floor="0" type="1" suit="2" />
	<object x="12" y="4" floor="0" type="1" suit="2" />
</tiles>)";
  zeptest::PlayScene* scene = LoadPlay(noGold);
  ASSERT_TRUE(TakeAnyPair(scene));
  Run(scene, 2.0f);
  EXPECT_TRUE(scene->IsFinished());
  EXPECT_EQ(scene->GetStars(), 3);
  EXPECT_EQ(scene->NormalWins, 1);
}

TEST_F(PlayTest, TheShuffleChargesAgainAfterUse) {
  zeptest::PlayScene* scene = LoadPlay(kRow);
  // Full at the start: the button, no bar.
  EXPECT_TRUE(scene->GetShuffleButton()->IsVisible());
  EXPECT_FALSE(scene->GetShuffleBarBack()->IsVisible());
  EXPECT_FALSE(scene->GetShuffleBar()->IsVisible());

  scene->OnShuffleButton();
  EXPECT_EQ(scene->GetShuffleCharge(), 0);
  EXPECT_FALSE(scene->GetShuffleButton()->IsVisible());
  EXPECT_FALSE(scene->GetShuffleButton()->IsCatchTouch());
  EXPECT_TRUE(scene->GetShuffleBarBack()->IsVisible());
  EXPECT_FALSE(scene->GetShuffleBar()->IsVisible());
  EXPECT_EQ(TrophyCount("trophy_13"), 1);
  EXPECT_EQ(scene->CountSound("shuffle_ready"), 0);
  Run(scene, 2.0f);
  ASSERT_FALSE(scene->IsShuffling());

  ASSERT_TRUE(TakeAnyPair(scene));
  EXPECT_EQ(scene->GetShuffleCharge(), 1);
  EXPECT_TRUE(scene->GetShuffleBar()->IsVisible());
  EXPECT_FLOAT_EQ(scene->GetShuffleBar()->GetVisibleFractionY(), 0.18f);
}

TEST_F(PlayTest, RelaxedShufflesAreAlwaysReady) {
  zeptest::PlayScene* scene = LoadPlay(kRow, true);
  EXPECT_EQ(scene->GetChargeRequired(), 0);
  for (int use = 1; use <= 2; ++use) {
    scene->OnShuffleButton();
    Run(scene, 2.0f);
    EXPECT_EQ(scene->CountSound("shuffle_ready"), use);
    EXPECT_TRUE(scene->GetShuffleButton()->IsVisible());
    EXPECT_FALSE(scene->GetShuffleBarBack()->IsVisible());
  }
}

// A relaxed shuffle plays the ready sound at once. When it also earns a shuffle trophy, the
// button's shuffle plays the sound first and the dialog's OK shows the trophy first.
TEST_F(PlayTest, TheButtonAndTheDialogShuffleInTheirOwnOrder) {
  struct ReadySoundsAtTrophy : ITrophyPresenter {
    bool IsShowing() override { return false; }
    void Present(const Trophy&) override { Counts.push_back(Scene->CountSound("shuffle_ready")); }
    zeptest::PlayScene* Scene = nullptr;
    std::vector<int> Counts;
  } presenter;
  Player->SetMode(GameMode_Relaxed);
  presenter.Scene = LoadPlay(kRow, true);
  SetTrophyPresenter(&presenter);
  struct Case {
    const char* trophy;
    int need;
    void (CSceneMahjong::*shuffle)();
    int soundsBeforeTrophy;
  } cases[] = {{"trophy_13", 5, &CSceneMahjong::OnShuffleButton, 1}, {"trophy_14", 25, &CSceneMahjong::ShuffleFromDialog, 0}};
  for (const Case& c : cases) {
    Player->AddTrophyProgress(c.trophy, c.need - 1 - TrophyCount(c.trophy));
    const int before = presenter.Scene->CountSound("shuffle_ready");
    presenter.Counts.clear();
    (presenter.Scene->*c.shuffle)();
    ASSERT_EQ(presenter.Counts.size(), 1u) << c.trophy;
    EXPECT_EQ(presenter.Counts[0] - before, c.soundsBeforeTrophy) << c.trophy;
    EXPECT_EQ(presenter.Scene->CountSound("shuffle_ready") - before, 1) << c.trophy;
    Run(presenter.Scene, 2.0f);
  }
  SetTrophyPresenter(&Trophies);
}

// Boards whose move has ended without a free pair.
struct DeadEnd {
  const char* name;
  const char* level;
  bool charged;
  const char* titleKey;
  bool restarts;  // the OK restarts the level (otherwise it shuffles)
};

// A tower of four on one cell: only the top is free, though pairs (and gold) are left below.
const char* const kTower = R"(<tiles distance="0">
	<object x="6" y="4" floor="0" type="3" suit="1" />
	<object x="6" y="4" floor="1" type="1" suit="2" />
	<object x="6" y="4" floor="2" type="1" suit="1" />
	<object x="6" y="4" floor="3" type="1" suit="2" />
</tiles>)";
// Two towers of two whose free tops do not match, with gold below.
const char* const kTwoTowers = R"(<tiles distance="0">
	<object x="4" y="4" floor="0" type="3" suit="1" />
	<object x="4" y="4" floor="1" type="1" suit="2" />
	<object x="12" y="4" floor="0" type="1" suit="2" />
	<object x="12" y="4" floor="1" type="1" suit="1" />
</tiles>)";

class EndOfMoveTest : public PlayTest, public ::testing::WithParamInterface<DeadEnd> {};

TEST_P(EndOfMoveTest, OffersTheDialogOfItsKind) {
  const DeadEnd& c = GetParam();
  zeptest::PlayScene* scene = LoadPlay(c.level);
  if (!c.charged) {
    // Empties the charge without running a shuffle: one is already "running".
    scene->SetShuffling(true);
    scene->OnShuffleButton();
    scene->SetShuffling(false);
  }
  scene->CheckEndOfMove(false);
  CConfirmWindow* dialog = OpenDialog(scene);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(DialogTitle(dialog), Text(c.titleKey));
  EXPECT_EQ(dialog->GetMode(), ConfirmWindowMode_Ok);
  EXPECT_EQ(scene->CountSound("error"), 1);
  // A second landing while the dialog is up does not offer it again.
  scene->CheckEndOfMove(false);
  EXPECT_EQ(scene->CountSound("error"), 1);

  const int shuffles = TrophyCount("trophy_13");
  Run(scene, 0.4f);
  zeptest::SceneMahjongTest::Click(scene, zeptest::SceneMahjongTest::Centre(dialog->GetButton(CConfirmWindow::kOkButton)));
  Run(scene, 1.0f);
  EXPECT_EQ(OpenDialog(scene), nullptr);
  EXPECT_EQ(scene->Restarts, c.restarts ? 1 : 0);
  EXPECT_EQ(TrophyCount("trophy_13"), c.restarts ? shuffles : shuffles + 1);
}

INSTANTIATE_TEST_SUITE_P(
    DeadEnds, EndOfMoveTest,
    ::testing::Values(DeadEnd{"OneFreeTileEvenWhenCharged", kTower, true, "dialog_deadlock_title", true},
                      DeadEnd{"NoPairCharged", kTwoTowers, true, "dialog_shuffle_title", false},
                      DeadEnd{"NoPairNotCharged", kTwoTowers, false, "dialog_shuffle_no_title", true}),
    [](const ::testing::TestParamInfo<DeadEnd>& info) { return std::string(info.param.name); });

// Two free pairs beside two towers whose tops do not match: once both pairs are taken no pair is
// left. Ids 4 and 5 are one pair, 6 and 7 the other.
const char* const kTwoPairsThenNone = R"(<tiles distance="0">
	<object x="4" y="4" floor="0" type="3" suit="1" />
	<object x="4" y="4" floor="1" type="1" suit="2" />
	<object x="12" y="4" floor="0" type="1" suit="2" />
	<object x="12" y="4" floor="1" type="1" suit="1" />
	<object x="4" y="12" floor="0" type="1" suit="3" />
	<object x="8" y="12" floor="0" type="1" suit="3" />
	<object x="14" y="12" floor="0" type="1" suit="5" />
	<object x="18" y="12" floor="0" type="1" suit="5" />
</tiles>)";

struct TrailsCase {
  const char* name;
  bool relaxed;
  bool charged;
  const char* titleKey;
};

class TrailsUnderDialogTest : public PlayTest, public ::testing::WithParamInterface<TrailsCase> {};

// The no-moves dialog is modal: it stops the board's updates, so sparks left alive under it would
// stand frozen. It opens once the last pair in flight has landed, with the trails gone.
TEST_P(TrailsUnderDialogTest, NoSparkOrFlyingTileStandsFrozenUnderTheDialog) {
  const TrailsCase& c = GetParam();
  zeptest::PlayScene* scene = LoadPlay(kTwoPairsThenNone, c.relaxed);
  if (!c.charged) {
    scene->SetShuffling(true);
    scene->OnShuffleButton();
    scene->SetShuffling(false);
  }
  // The second pair a moment after the first: the first lands while the second is still flying.
  ClickTile(scene, 4);
  ClickTile(scene, 5);
  Run(scene, 0.2f);
  ClickTile(scene, 6);
  ClickTile(scene, 7);
  int sparksSeen = 0;
  for (int frame = 0; frame < 60 && OpenDialog(scene) == nullptr; ++frame) {
    Run(scene, 0.02f);
    sparksSeen = std::max(sparksSeen, LiveSparks());
  }
  CConfirmWindow* dialog = OpenDialog(scene);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(DialogTitle(dialog), Text(c.titleKey));
  for (int id : {4, 5, 6, 7}) EXPECT_TRUE(Tile(scene, id)->IsOutOfPlay()) << id;
  EXPECT_GT(sparksSeen, 0);
  EXPECT_EQ(LiveSparks(), 0);
  Run(scene, 1.0f);
  EXPECT_NE(OpenDialog(scene), nullptr);
  EXPECT_EQ(LiveSparks(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    NoMoves, TrailsUnderDialogTest,
    ::testing::Values(TrailsCase{"NormalCharged", false, true, "dialog_shuffle_title"},
                      TrailsCase{"NormalNotCharged", false, false, "dialog_shuffle_no_title"},
                      TrailsCase{"Relaxed", true, true, "dialog_shuffle_title"}),
    [](const ::testing::TestParamInfo<TrailsCase>& info) { return std::string(info.param.name); });

TEST_F(PlayTest, AShuffleFromTheDialogEmptiesTheChargeLikeTheButton) {
  zeptest::PlayScene* scene = LoadPlay(kTwoTowers);
  ASSERT_EQ(scene->GetShuffleCharge(), scene->GetChargeRequired());
  scene->CheckEndOfMove(false);
  CConfirmWindow* dialog = OpenDialog(scene);
  ASSERT_NE(dialog, nullptr);
  ASSERT_EQ(DialogTitle(dialog), Text("dialog_shuffle_title"));
  Run(scene, 0.4f);
  zeptest::SceneMahjongTest::Click(scene, zeptest::SceneMahjongTest::Centre(dialog->GetButton(CConfirmWindow::kOkButton)));
  // The answer is taken once the dialog has closed.
  Run(scene, 0.3f);
  ASSERT_EQ(OpenDialog(scene), nullptr);
  EXPECT_TRUE(scene->IsShuffling());
  EXPECT_EQ(scene->GetShuffleCharge(), 0);
  EXPECT_FALSE(scene->GetShuffleButton()->IsVisible());
  EXPECT_FALSE(scene->GetShuffleButton()->IsCatchTouch());
  EXPECT_TRUE(scene->GetShuffleBarBack()->IsVisible());
  EXPECT_FALSE(scene->GetShuffleBar()->IsVisible());
  EXPECT_EQ(scene->CountSound("shuffle_ready"), 0);
  Run(scene, 2.0f);
  ASSERT_FALSE(scene->IsShuffling());
  EXPECT_EQ(scene->Restarts, 0);
  EXPECT_EQ(TrophyCount("trophy_13"), 1);
  EXPECT_EQ(scene->GetShuffleCharge(), 0);
}

TEST_F(PlayTest, AFreePairLeftEndsNothingAndEscapeOnADialogLeavesTheBoard) {
  zeptest::PlayScene* scene = LoadPlay(kRow);
  scene->CheckEndOfMove(false);
  EXPECT_EQ(OpenDialog(scene), nullptr);

  zeptest::PlayScene* stuck = LoadPlay(kTwoTowers);
  stuck->CheckEndOfMove(false);
  CConfirmWindow* dialog = OpenDialog(stuck);
  ASSERT_NE(dialog, nullptr);
  Run(stuck, 0.4f);
  stuck->OnKeyUp(CWindowWidget::kEscapeKey);
  Run(stuck, 1.0f);
  EXPECT_EQ(OpenDialog(stuck), nullptr);
  EXPECT_EQ(stuck->Restarts, 0);
  EXPECT_EQ(TrophyCount("trophy_13"), 0);
  // The next move's end may offer it again.
  stuck->CheckEndOfMove(false);
  EXPECT_NE(OpenDialog(stuck), nullptr);
}

TEST_F(PlayTest, TheHintComesAfterTenIdleSecondsAndAClickTakesItAway) {
  zeptest::PlayScene* scene = LoadPlay(kRow);
  CHintMarker* marker = scene->GetHintMarker();
  ASSERT_NE(marker, nullptr);
  Run(scene, 9.9f, 0.1f);
  EXPECT_FALSE(marker->IsShown());
  Run(scene, 0.2f, 0.1f);
  ASSERT_TRUE(marker->IsShown());
  // Over the two tiles of a free pair.
  const auto tileUnder = [&](CBaseWidget* picture) -> CGameTile* {
    for (CGameTile* tile : scene->GetTiles())
      if (tile->GetPosition() == picture->GetPosition()) return tile;
    return nullptr;
  };
  CGameTile* first = tileUnder(marker->GetFirstPicture());
  CGameTile* second = tileUnder(marker->GetSecondPicture());
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second);
  EXPECT_TRUE(CGameTile::SuitsMatch(first->GetSuit(), second->GetSuit()));
  EXPECT_FALSE(first->IsBlocked() || second->IsBlocked());

  // A click on a blocked tile counts as well as one on a free tile: the count starts again.
  scene->OnBlockedTileClick(nullptr);
  EXPECT_FALSE(marker->IsShown());
  EXPECT_EQ(scene->GetHintIdleTime(), 0.0f);
  Run(scene, 9.5f, 0.1f);
  ClickTile(scene, Ones);
  Run(scene, 9.5f, 0.1f);
  EXPECT_FALSE(marker->IsShown());

  // Never once the level is won.
  scene->CheckEndOfMove(true);
  EXPECT_TRUE(scene->IsFinished());
  EXPECT_EQ(scene->GetStars(), 3);
  Run(scene, 11.0f, 0.1f);
  EXPECT_FALSE(marker->IsShown());
}

TEST_F(PlayTest, TheDarkerButtonTogglesTheShading) {
  zeptest::PlayScene* scene = LoadPlay(kTwoTowers);
  CGameTile* below = Tile(scene, 0);
  ASSERT_TRUE(below->IsBlocked());
  EXPECT_TRUE(below->IsDarker());
  zeptest::SceneMahjongTest::Click(scene, zeptest::SceneMahjongTest::Centre(scene->GetDarkerButton()));
  EXPECT_FALSE(scene->IsDarkerMode());
  EXPECT_FALSE(below->IsDarker());
  EXPECT_TRUE(below->IsBlocked());
  zeptest::SceneMahjongTest::Click(scene, zeptest::SceneMahjongTest::Centre(scene->GetDarkerButton()));
  EXPECT_TRUE(below->IsDarker());
}

}  // namespace
