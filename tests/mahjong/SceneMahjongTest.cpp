// The mahjong scene as far as the board goes: a level file becomes tile widgets in the current
// player's tile set, laid out around the middle of the tiles container, dealt by the level
// builder, blocked and dimmed by the free-tile rule; bad and missing levels leave a sound board.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "SceneMahjongTestRig.h"
#include "ZEP/Random.h"
#include "ZEP/particles/EmmiterWidget.h"
#include "mahjong/FreeTileRule.h"
#include "mahjong/HintMarker.h"
#include "mahjong/TilesAnimator.h"
#include "shell/MahjongPlayer.h"

using namespace ZEP;
using namespace ZEP::veldra::ui;

namespace {

// Loads level fixtures into fresh scenes and checks the result three ways: the board records, the
// tile widgets and the grid must agree. Layout, dealt suits, gold, player tile sets, refused
// objects, missing levels and reloads are covered.
class SceneMahjongLoad : public zeptest::SceneMahjongTest {
 protected:
  // Copies the fixture as the temporary level and loads level -1, -1, so the scene reads that
  // fixture. The opening is finished at once, so callers check the board as it stands after the
  // opening. The relaxed flag goes straight to LoadLevel.
  CSceneMahjong* LoadFixture(const std::string& fixture, bool relaxed = false) {
    View.CopyTempLevel(fixture);
    CSceneMahjong* scene = MakeScene();
    scene->LoadLevel(-1, -1, relaxed);
    scene->FinishOpeningAtOnce();
    return scene;
  }

  // Only CGameTile children are counted. The same container also holds the hint marker and the
  // particle emitters, so its plain child count is larger than the number of tiles.
  static int CountTileWidgets(const CSceneMahjong* scene) {
    int count = 0;
    for (CBaseWidget* child : scene->GetTilesContainer()->GetChildren()) count += dynamic_cast<CGameTile*>(child) != nullptr;
    return count;
  }

  // Every tile agrees with its record, its grid cell and the free-tile rule.
  static void ExpectConsistentBoard(const CSceneMahjong* scene) {
    // The index in the tile list is the tile's id. Each id must match its widget, its record, the
    // grid cell holding that id and the tile FindTileAt returns. A fatal ASSERT here ends only
    // this helper, not the calling test.
    const MahjongBoard& board = scene->GetBoard();
    ASSERT_EQ(board.Tiles.size(), scene->GetTiles().size());
    for (size_t id = 0; id < scene->GetTiles().size(); ++id) {
      const CGameTile* tile = scene->GetTiles()[id];
      ASSERT_NE(tile, nullptr) << id;
      const BoardTile& record = board.Tiles[id];
      EXPECT_EQ(tile->GetId(), static_cast<int>(id));
      EXPECT_EQ(tile->GetCell(), record.Cell);
      EXPECT_EQ(board.Grid.Get(record.Cell), static_cast<int>(id));
      EXPECT_EQ(tile->GetSuit(), record.Suit);
      EXPECT_EQ(tile->GetPosition(), record.HomePosition);
      // Both the tile's own GetPosition and the base widget's are compared with the home position.
      // A tile whose two positions disagree fails here.
      EXPECT_EQ(tile->CBaseWidget::GetPosition(), record.HomePosition);
      EXPECT_TRUE(tile->IsInPlay());
      EXPECT_TRUE(tile->IsVisible());
      EXPECT_EQ(tile->IsBlocked(), IsTileBlocked(board.Grid, record.Cell)) << id;
      EXPECT_EQ(scene->FindTileAt(record.Cell.X, record.Cell.Y, record.Cell.Floor), tile);
    }
  }
};

// The pyramid fixture holds 144 tiles with 6 gold ones. Its level values (distance 200, step task
// 80 to 90) are read from the file.
TEST_F(SceneMahjongLoad, AFullLevelLoadsDealsAndLaysOut) {
  CSceneMahjong* scene = LoadFixture("pyramid_144.xml");
  ASSERT_EQ(scene->GetTiles().size(), 144u);
  ExpectConsistentBoard(scene);
  EXPECT_EQ(CountTileWidgets(scene), 144);
  // The hint marker waits hidden above every tile in place.
  CHintMarker* marker = scene->GetHintMarker();
  ASSERT_NE(marker, nullptr);
  EXPECT_EQ(marker->GetParent(), scene->GetTilesContainer());
  EXPECT_EQ(marker->GetLayer(), CHintMarker::kLayer);
  EXPECT_FALSE(marker->IsShown());
  EXPECT_EQ(marker->GetFirstPicture()->GetTextureName(), CBaseTile::GetPicturePath(1, "hint.png"));
  // The pair trails wait in the same container.
  int emitters = 0;
  for (CBaseWidget* child : scene->GetTilesContainer()->GetChildren()) {
    emitters += dynamic_cast<ZEP::veldra::particles::CEmmiterWidget*>(child) != nullptr;
  }
  EXPECT_EQ(emitters, CTilesAnimator::kPoolSize);
  EXPECT_EQ(scene->GetDistance(), 200);
  EXPECT_EQ(scene->GetMinStepTask(), 80);
  EXPECT_EQ(scene->GetMaxStepTask(), 90);
  EXPECT_EQ(scene->GetGoldTotal(), 6);
  EXPECT_EQ(scene->GetGoldTaken(), 0);

  // The container spans 16 by 10 cells; the board's middle cell sits in its middle, 20 lower.
  const BoardGeometry& geometry = scene->GetGeometry();
  const Vector container = scene->GetTilesContainer()->GetSize();
  EXPECT_EQ(container, Vector(geometry.CellWidth * 16.0f, geometry.CellHeight * 10.0f, 0.0f));
  // The start values 99 and -1 work as long as no cell coordinate reaches 99. The first record
  // then sets all four bounds.
  int lowX = 99, highX = -1, lowY = 99, highY = -1;
  for (const BoardTile& record : scene->GetBoard().Tiles) {
    lowX = std::min(lowX, record.Cell.X);
    highX = std::max(highX, record.Cell.X);
    lowY = std::min(lowY, record.Cell.Y);
    highY = std::max(highY, record.Cell.Y);
  }
  // Integer division picks the middle cell. For example, X from 0 to 15 gives (0 + 15) / 2 = 7.
  const Vector centre = geometry.CellToPosition((lowX + highX) / 2, (lowY + highY) / 2, 0);
  EXPECT_EQ(scene->GetBoardCentre(), centre);
  for (const CGameTile* tile : scene->GetTiles()) {
    // For a tile in the middle cell on floor 0, CellToPosition minus the centre is zero. Such a
    // tile lands at half the container plus (0, 20).
    const Vector expected = geometry.CellToPosition(tile->GetCell()) + container * 0.5f - centre + Vector(0, 20, 0);
    EXPECT_EQ(tile->GetPosition(), expected);
  }

  // Every tile got a suit from the deal, and the suits pair off.
  std::map<int, int> perSuit;
  for (const CGameTile* tile : scene->GetTiles()) {
    EXPECT_GT(tile->GetSuit(), 0);
    EXPECT_TRUE(tile->GetFace()->IsVisible());
    ++perSuit[tile->GetSuit()];
  }
  // Suits from the first season to the last flower are left out of the even-count check. Every
  // other suit must appear an even number of times.
  for (const auto& [suit, count] : perSuit) {
    if (suit < TileSuit_FirstSeason || suit > TileSuit_LastFlower) {
      EXPECT_EQ(count % 2, 0) << suit;
    }
  }

  // Darker mode is on: exactly the blocked tiles are dimmed. Gold shows its own bone.
  int blocked = 0;
  // Darker mode is on after a plain load, so IsDarker must equal IsBlocked tile by tile. The bone
  // texture depends only on whether the tile type is gold.
  for (const CGameTile* tile : scene->GetTiles()) {
    EXPECT_EQ(tile->IsDarker(), tile->IsBlocked());
    blocked += tile->IsBlocked();
    const char* bone = tile->GetType() == TileType_Gold ? "bone_gold.png" : "bone_silver.png";
    EXPECT_EQ(tile->GetBone()->GetTextureName(), CBaseTile::GetPicturePath(1, bone));
  }
  // A pyramid has both free and covered tiles. A count of 0 or 144 would mean the blocking rule
  // was not applied.
  EXPECT_GT(blocked, 0);
  EXPECT_LT(blocked, 144);

  // The drag limits span the laid-out board both ways.
  const BoardBox& box = scene->GetBoardBox();
  // The drag box is symmetric about zero on both axes. MaxX must be positive for a non-empty
  // board.
  EXPECT_GT(box.MaxX, 0.0f);
  EXPECT_EQ(box.MinX, -box.MaxX);
  EXPECT_EQ(box.MinY, -box.MaxY);
}

// The third LoadLevel argument turns relaxed mode on. Gold tiles keep their gold type, and all six
// of them are still found, but they are drawn with the silver bone.
TEST_F(SceneMahjongLoad, RelaxedModeShowsGoldTilesSilver) {
  CSceneMahjong* scene = LoadFixture("pyramid_144.xml", true);
  EXPECT_TRUE(scene->IsRelaxed());
  int gold = 0;
  for (const CGameTile* tile : scene->GetTiles()) {
    if (tile->GetType() != TileType_Gold) continue;
    ++gold;
    EXPECT_EQ(tile->GetBone()->GetTextureName(), CBaseTile::GetPicturePath(1, "bone_silver.png"));
  }
  EXPECT_EQ(gold, 6);
}

// This fixture gives each object its own suit, and the first deal keeps them as written. Tile 0 is
// gold and tile 4 shows the normal bone; the level reaches floor 1 and holds two gold tiles.
TEST_F(SceneMahjongLoad, DesignerSuitsAreKeptForTheFirstDeal) {
  CSceneMahjong* scene = LoadFixture("designer_suits.xml");
  ASSERT_EQ(scene->GetTiles().size(), 6u);
  ExpectConsistentBoard(scene);
  const int suits[] = {38, 35, 5, 5, 47, 44};
  for (size_t id = 0; id < 6; ++id) EXPECT_EQ(scene->GetTiles()[id]->GetSuit(), suits[id]) << id;
  EXPECT_EQ(scene->GetTiles()[4]->GetBone()->GetTextureName(), CBaseTile::GetPicturePath(1, "bone_normal.png"));
  EXPECT_EQ(scene->GetTiles()[0]->GetBone()->GetTextureName(), CBaseTile::GetPicturePath(1, "bone_gold.png"));
  EXPECT_EQ(scene->GetHighestFloor(), 1);
  EXPECT_EQ(scene->GetGoldTotal(), 2);
}

TEST_F(SceneMahjongLoad, TilesComeInTheCurrentPlayersTileSet) {
  // Before the game's player records exist, set 1.
  EXPECT_EQ(LoadFixture("designer_suits.xml")->GetTileSet(), 1);

  // Once players exist, the current player's set number decides the tile set of the next loaded
  // scene. It also decides the picture path of each tile's shadow.
  App->Players.InitPlayers([] { return new CMahjongPlayer(); });
  auto* player = dynamic_cast<CMahjongPlayer*>(App->Players.GetCurrentPlayer());
  ASSERT_NE(player, nullptr);
  player->SetCurrentSet(3);
  CSceneMahjong* scene = LoadFixture("designer_suits.xml");
  EXPECT_EQ(scene->GetTileSet(), 3);
  for (const CGameTile* tile : scene->GetTiles()) {
    EXPECT_EQ(tile->GetTileSet(), 3);
    EXPECT_EQ(tile->GetShadow()->GetTextureName(), CBaseTile::GetPicturePath(3, "shadow.png"));
  }
}

// Stderr is captured so the loader's refusal messages can be searched. Five objects survive with
// dense ids 0 to 4, so a refused object leaves no gap. Tile 2 is the one at cell (30, 12, 0).
TEST_F(SceneMahjongLoad, RefusedObjectsLeaveDenseIdsAndAConsistentGrid) {
  testing::internal::CaptureStderr();
  CSceneMahjong* scene = LoadFixture("bad_objects.xml");
  const std::string errors = testing::internal::GetCapturedStderr();
  EXPECT_NE(errors.find("outside the board"), std::string::npos);
  EXPECT_NE(errors.find("WRONG SUIT !"), std::string::npos);
  ASSERT_EQ(scene->GetTiles().size(), 5u);
  ExpectConsistentBoard(scene);
  EXPECT_EQ(scene->GetTiles()[2]->GetCell(), (BoardCell{30, 12, 0}));

  // Placing a tile by hand never writes outside the grid, over another tile or past the list.
  testing::internal::CaptureStderr();
  EXPECT_EQ(scene->AddTile(0, 0, 0, 1, 0, 1, 1), nullptr);   // taken by tile 0
  EXPECT_EQ(scene->AddTile(31, 0, 0, 1, 0, 1, 1), nullptr);  // outside
  EXPECT_EQ(scene->AddTile(2, 2, 0, 1, 0, 5, 1), nullptr);   // no such id
  // The captured refusal messages are thrown away. Only the board's consistency afterwards matters
  // here.
  testing::internal::GetCapturedStderr();
  ExpectConsistentBoard(scene);
}

TEST_F(SceneMahjongLoad, AMissingLevelLeavesAnEmptyBoard) {
  CSceneMahjong* scene = LoadFixture("pyramid_144.xml");
  // A hover tile is set first, so the test can show that a failed load clears it rather than
  // leaving a pointer to a removed tile.
  scene->SetHoverTile(scene->GetTiles().front());
  testing::internal::CaptureStderr();
  // Level 77 of pack 1 has no file. Loading it wipes the tiles, records, marker, gold count and
  // distance, and every grid cell returns to Empty.
  scene->LoadLevel(77, 1, false);
  scene->FinishOpeningAtOnce();
  testing::internal::GetCapturedStderr();
  EXPECT_TRUE(scene->GetTiles().empty());
  EXPECT_TRUE(scene->GetBoard().Tiles.empty());
  EXPECT_EQ(scene->GetHoverTile(), nullptr);
  EXPECT_EQ(scene->GetHintMarker(), nullptr);
  EXPECT_EQ(scene->GetGoldTotal(), 0);
  EXPECT_EQ(scene->GetDistance(), 0);
  for (int cell : scene->GetBoard().Grid.GetCells()) ASSERT_EQ(cell, BoardGrid::Empty);
  // The container is expected to be empty only after a rendered frame has ended. UpdateFreeTiles
  // on the empty board then leaves the drag box at zero.
  EndRenderedFrame(scene);
  EXPECT_TRUE(scene->GetTilesContainer()->GetChildren().empty());
  scene->UpdateFreeTiles(true, false);
  EXPECT_EQ(scene->GetBoardBox().MaxX, 0.0f);
}

TEST_F(SceneMahjongLoad, WithoutATilesContainerTheBoardStaysEmpty) {
  View.CopyTempLevel("designer_suits.xml");
  CSceneMahjong* scene = MakeScene();
  // With no tiles container, loading makes no tiles and no marker. The level's step task is still
  // read, giving 3 for this fixture. A hand-placed tile is refused as well.
  scene->SetTilesContainer(nullptr);
  scene->LoadLevel(-1, -1, false);
  scene->FinishOpeningAtOnce();
  EXPECT_TRUE(scene->GetTiles().empty());
  EXPECT_EQ(scene->GetHintMarker(), nullptr);
  EXPECT_EQ(scene->GetMinStepTask(), 3);
  testing::internal::CaptureStderr();
  EXPECT_EQ(scene->AddTile(0, 0, 0, 1, 0, 0, 1), nullptr);
  testing::internal::GetCapturedStderr();
}

TEST_F(SceneMahjongLoad, LoadingAgainReplacesTheBoard) {
  CSceneMahjong* scene = LoadFixture("pyramid_144.xml");
  View.CopyTempLevel("designer_suits.xml");
  scene->LoadLevel(-1, -1, false);
  scene->FinishOpeningAtOnce();
  // After a rendered frame, none of the 144 pyramid widgets remain. Only the six new tiles are
  // left, with ids and grid cells that agree.
  EndRenderedFrame(scene);
  EXPECT_EQ(scene->GetTiles().size(), 6u);
  EXPECT_EQ(CountTileWidgets(scene), 6);
  ExpectConsistentBoard(scene);
}

TEST_F(SceneMahjongLoad, DarkerModeOffUndimsAndNoVisualLeavesDimmingAlone) {
  CSceneMahjong* scene = LoadFixture("pyramid_144.xml");
  // With darker mode off, a call with second argument true still leaves some tiles dimmed. A call
  // with false then clears the dimming on every tile.
  scene->SetDarkerMode(false);
  scene->UpdateFreeTiles(true, true);
  int dimmed = 0;
  for (const CGameTile* tile : scene->GetTiles()) dimmed += tile->IsDarker();
  EXPECT_GT(dimmed, 0);
  scene->UpdateFreeTiles(true, false);
  for (const CGameTile* tile : scene->GetTiles()) EXPECT_FALSE(tile->IsDarker());
}

TEST_F(SceneMahjongLoad, TheNewestSceneIsCurrent) {
  CSceneMahjong* first = MakeScene();
  EXPECT_EQ(CSceneMahjong::GetCurrent(), first);
  CSceneMahjong* second = MakeScene();
  EXPECT_EQ(CSceneMahjong::GetCurrent(), second);
  Made.clear();
  // Each scene is destroyed and the deletion queue is run. Deleting the older scene keeps the
  // newer one current, and deleting the last one leaves no current scene.
  first->Destroy();
  CWidgetRegistry::Get().DeleteQueued();
  EXPECT_EQ(CSceneMahjong::GetCurrent(), second);
  second->Destroy();
  CWidgetRegistry::Get().DeleteQueued();
  EXPECT_EQ(CSceneMahjong::GetCurrent(), nullptr);
}

TEST_F(SceneMahjongLoad, ANumberedLevelOfTheGameLoads) {
  CSceneMahjong* scene = MakeScene();
  // Level 1 of pack 1 comes from the game's own data, not from a fixture. Its background image is
  // looked up by tag.
  scene->LoadLevel(1, 1, false);
  scene->FinishOpeningAtOnce();
  EXPECT_FALSE(scene->GetTiles().empty());
  ExpectConsistentBoard(scene);
  auto* background = dynamic_cast<CImageWidget*>(scene->GetChildByTag(SceneMahjongTag_Background));
  ASSERT_NE(background, nullptr);
  EXPECT_EQ(background->GetTextureName(), "images/game/backgrounds/1.jpg");
}

TEST_F(SceneMahjongLoad, ARedealDropsDesignerSuitsAndShowsTheNewDeal) {
  CSceneMahjong* scene = LoadFixture("designer_suits.xml");
  ASSERT_EQ(scene->GetTiles().size(), 6u);
  EXPECT_FALSE(scene->IsShuffling());
  scene->SetShuffling(true);
  EXPECT_TRUE(scene->IsShuffling());

  // Seeding makes the re-deal repeat from run to run. Each widget must carry its record's suit,
  // and at least one suit must differ from the designer's.
  ZEP::SeedRandom(7);
  scene->RedealSuits();
  ExpectConsistentBoard(scene);
  const MahjongBoard& board = scene->GetBoard();
  bool changed = false;
  const int designer[] = {38, 35, 5, 5, 47, 44};
  for (size_t id = 0; id < 6; ++id) {
    EXPECT_EQ(scene->GetTiles()[id]->GetSuit(), board.Tiles[id].Suit) << id;
    changed = changed || board.Tiles[id].Suit != designer[id];
  }
  EXPECT_TRUE(changed) << "the designer suits are not kept by a re-deal";
}

}  // namespace
